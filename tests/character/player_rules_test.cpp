// Defence, EŻ, GN, income and the level advance of the character record.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "character/Player.h"
#include "support/SampleRecords.h"
#include "support/ScriptedDice.h"

namespace tolvek {
namespace {

using test::Die;
using test::OfProfessions;
using test::ScriptedDice;

// ---------------------------------------------------------------- defence

TEST(UpdateDefence, BaseFromZrPlusArmourAndShield) {
    struct Case {
        int zr, armour, shield, ob;
    };
    // Below ZR 50 the base is ZR − 30; from 50 on it is ZR − 50. The armour and shield OB+ are
    // then added. For example, ZR 60 with 5 and 3 gives 10 + 8 = 18, and ZR 0 with 2 and −1 gives
    // −30 + 1 = −29.
    const Case cases[] = {
        {10, 0, 0, -20}, {20, 0, 0, -10}, {29, 0, 0, -1}, {30, 0, 0, 0}, {49, 0, 0, 19},
        {50, 0, 0, 0},  // ZR 50 takes the upper rule
        {51, 0, 0, 1},   {60, 5, 3, 18}, {-5, 0, 0, -35}, {100, -4, 0, 46}, {0, 2, -1, -29},
    };
    for (const auto& c : cases) {
        CPlayer p;
        p.m_zr = c.zr;
        p.m_zbroja.m_obplus = c.armour;
        p.m_tarcza.m_obplus = c.shield;
        p.UpdateDefence();
        EXPECT_EQ(p.m_ob, c.ob) << "ZR " << c.zr;
    }
}

TEST(UpdateDefence, ExtremeValuesDoNotOverflow) {
    CPlayer p;
    p.m_zr = std::numeric_limits<std::int32_t>::min();
    p.m_zbroja.m_obplus = std::numeric_limits<int>::min();
    // The sum saturates at the ends of the 32-bit range instead of wrapping around. With both
    // values at minimum, the result stays at the minimum.
    p.UpdateDefence();
    EXPECT_EQ(p.m_ob, std::numeric_limits<std::int32_t>::min());
    p.m_zr = std::numeric_limits<std::int32_t>::max();
    p.m_zbroja.m_obplus = std::numeric_limits<int>::max();
    p.UpdateDefence();
    EXPECT_EQ(p.m_ob, std::numeric_limits<std::int32_t>::max());
}

// ---------------------------------------------------------------- EŻ and GN

CPlayer WithAttributes(std::initializer_list<int> values) {  // in attribute order
    CPlayer p;
    int i = 0;
    for (int v : values) p.Attr(i++) = v;
    p.m_ksp_int = -1;  // no income roll
    return p;
}

TEST(UpdateDerived, EzAndGnDivideEachTermSeparately) {
    //                          ŻYW SF  ZR  SZ  INT MD  UM  CH  PR  WI  ZW
    CPlayer p = WithAttributes({55, 47, 62, 38, 71, 59, 20, 44, 33, 68, 90});
    // EŻ 45 is the sum of ten tenths, each taken separately: 5+4+6+3+7+5+2+4+3+6 for ŻYW through
    // WI.
    p.UpdateDerived();
    EXPECT_EQ(p.m_ez, 45u);
    EXPECT_EQ(p.m_gn, 24u);

    // Nines everywhere: one sum of 99 would give 9, ten terms of 0 give 0. ZW never counts.
    CPlayer q = WithAttributes({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 1000});
    q.UpdateDerived();
    EXPECT_EQ(q.m_ez, 0u);
    EXPECT_EQ(q.m_gn, 0u);
}

TEST(UpdateDerived, NegativeTermsTruncateTowardZeroAndANegativeSumShowsAsZero) {
    // C++ division truncates toward zero, so −15 gives −1, not −2. EŻ = −1 + 2 + 1 = 2, and GN
    // gets 1 from INT 19.
    CPlayer p = WithAttributes({-15, 20, 0, 0, 19, 0, 0, 0, 0, 0, 0});  // -1 + 2 + 1
    p.UpdateDerived();
    EXPECT_EQ(p.m_ez, 2u);
    EXPECT_EQ(p.m_gn, 1u);

    // The tenths sum to −10 − 10 − 3 = −23. The unsigned result shows 0 instead of a wrapped
    // value.
    CPlayer q = WithAttributes({-100, -100, 0, 0, -30, 0, 0, 0, 0, 0, 0});
    q.UpdateDerived();
    EXPECT_EQ(q.m_ez, 0u);
    EXPECT_EQ(q.m_gn, 0u);
}

// ---------------------------------------------------------------- income

TEST(UpdateDerived, IncomeByClassWithOpenEndedRolls) {
    struct Case {
        int ksp;
        std::vector<Die> dice;
        std::uint32_t income;
    };
    // Each die is sides and result. A top result rolls again and adds the new roll. Class 9: 100 +
    // 100 + 5 = 205, times 10 gives 2050. Class 5: 100 + 2 = 102, doubled gives 204. Class 8: 9 ×
    // 5 = 45.
    const Case cases[] = {
        {0, {{10, 7}}, 7},
        {1, {{10, 10}, {10, 3}}, 26},  // one open-ended K10 (13), doubled
        {2, {{10, 4}}, 20},
        {3, {{50, 50}, {50, 1}}, 51},
        {4, {{100, 37}}, 37},
        {5, {{100, 100}, {100, 2}}, 204},
        {6, {{100, 1}}, 1},
        {7, {{100, 50}}, 100},
        {8, {{100, 9}}, 45},
        {9, {{100, 100}, {100, 100}, {100, 5}}, 2050},
    };
    for (const auto& c : cases) {
        CPlayer p;
        p.m_ksp_int = static_cast<std::int8_t>(c.ksp);
        // The income starts at a value no case expects, so a class that skips writing its income
        // fails.
        p.m_dochod = 999999;
        {
            ScriptedDice dice(c.dice);
            p.UpdateDerived();
        }
        EXPECT_EQ(p.m_dochod, c.income) << "class " << c.ksp;
    }
}

TEST(UpdateDerived, UnknownClassKeepsThePreviousIncomeAndRollsNothing) {
    for (int ksp : {-1, 10, 127, -128}) {
        CPlayer p;
        p.m_ksp_int = static_cast<std::int8_t>(ksp);
        p.m_dochod = 321;
        p.m_md = 50;
        // No dice are scripted, so a class outside 0–9 must not roll. Its income keeps 321.
        ScriptedDice none;
        p.UpdateDerived();
        EXPECT_EQ(p.m_dochod, 321u) << ksp;
        EXPECT_EQ(p.m_gn, 5u);  // EŻ and GN are still worked out
    }
}

// ---------------------------------------------------------------- level advance

using Row = std::array<int, kAttributeCount>;  // in attribute order

Row Attributes(const CPlayer& p) {
    Row r{};
    for (int a = 0; a < kAttributeCount; ++a) r[static_cast<std::size_t>(a)] = p.Attr(a);
    return r;
}

// Multiplies a row by n. Advancing n times with a row yields the row times n when the attributes
// start at zero.
Row Times(const Row& row, int n) {
    Row r = row;
    for (int& v : r) v *= n;
    return r;
}

//                             ŻYW SF ZR SZ INT MD UM CH PR WI ZW
constexpr Row kRowWojownik     = {4, 5, 3, 3, 1, 2, 1, 1, 1, 0, 0};
constexpr Row kRowPaladyn      = {4, 4, 2, 2, 2, 3, 2, 3, 1, 2, 2};
constexpr Row kRowCzarnyRycerz = {4, 4, 2, 2, 3, 2, 2, 2, 1, 2, 1};
constexpr Row kRowZabojca      = {2, 3, 5, 4, 0, 3, 0, 3, 1, 1, 0};
constexpr Row kRowAlchemik     = {1, 0, 2, 2, 5, 4, 5, 2, 0, 0, 0};

TEST(AdvanceLevel, OneProfessionGetsItsRowAndAlternatingBases) {
    CPlayer p = OfProfessions(kWojownik, kNoSecondProfession, 0, 0);
    {
        ScriptedDice dice{{10, 7}};
        // The die goes to a base chosen by the advancing profession's old level. From level 0
        // (even) the 7 goes to the psychic base; from level 1 (odd) the next roll goes to the
        // physical base.
        p.AdvanceLevel(true, false);
    }
    EXPECT_EQ(Attributes(p), kRowWojownik);
    EXPECT_EQ(p.m_baza_psych, 7);  // from level 0, even: psychic
    EXPECT_EQ(p.m_baza_fiz, 0);
    EXPECT_EQ(p.m_poziom1, 1u);
    EXPECT_EQ(p.m_poziom2, 0u);
    {
        ScriptedDice dice{{10, 10}};
        p.AdvanceLevel(true, false);
    }
    EXPECT_EQ(Attributes(p), Times(kRowWojownik, 2));
    EXPECT_EQ(p.m_baza_psych, 7);
    EXPECT_EQ(p.m_baza_fiz, 10);  // from level 1, odd: physical
    EXPECT_EQ(p.m_poziom1, 2u);
}

TEST(AdvanceLevel, RowsAreLookedUpByCode) {
    // Paladyn is 5 and Czarny Rycerz 6, whatever order the options file uses.
    struct Case {
        int profession;
        Row row;
    };
    const Case cases[] = {{kPaladyn, kRowPaladyn}, {kCzarnyRycerz, kRowCzarnyRycerz}, {kZabojca, kRowZabojca},
                          {kAlchemik, kRowAlchemik}};
    for (const auto& c : cases) {
        CPlayer p = OfProfessions(c.profession, kNoSecondProfession, 0, 0);
        ScriptedDice dice{{10, 1}};
        p.AdvanceLevel(true, false);
        EXPECT_EQ(Attributes(p), c.row) << c.profession;
    }
}

TEST(AdvanceLevel, TwoProfessionsOnlyTheStrictlyHigherNewLevelCounts) {
    struct Case {
        const char* what;
        std::uint32_t level1, level2;
        bool first;  // which profession advances
        int times;
        std::vector<Die> dice;
        Row attributes;
        int psych, fiz;
        std::uint32_t end1, end2;
    };
    // Row and base are added only if the advancing profession's new level is strictly above the
    // other's. For 1/1 with the second advancing twice, 2 > 1 adds Zabojca with the die 5 to the
    // physical base (old level 1). Then 3 > 1 adds it again with 6 to the psychic base (old level
    // 2).
    const Case cases[] = {
        {"0/0, first twice", 0, 0, true, 2, {{10, 3}, {10, 4}}, Times(kRowWojownik, 2), 3, 4, 2, 0},
        {"3/0, second once: the level only", 3, 0, false, 1, {}, Row{}, 0, 0, 3, 1},
        {"1/1, second twice", 1, 1, false, 2, {{10, 5}, {10, 6}}, Times(kRowZabojca, 2), 6, 5, 1, 3},
        {"1/0, second reaches 1: equal, no row", 1, 0, false, 1, {}, Row{}, 0, 0, 1, 1},
        {"2/5, first reaches 3: below, no row", 2, 5, true, 1, {}, Row{}, 0, 0, 3, 5},
        {"5/5, first: odd level, physical", 5, 5, true, 1, {{10, 2}}, kRowWojownik, 0, 2, 6, 5},
    };
    for (const auto& c : cases) {
        CPlayer p = OfProfessions(kWojownik, kZabojca, c.level1, c.level2);
        {
            ScriptedDice dice(c.dice);
            for (int i = 0; i < c.times; ++i) p.AdvanceLevel(c.first, !c.first);
        }
        EXPECT_EQ(Attributes(p), c.attributes) << c.what;
        EXPECT_EQ(p.m_baza_psych, c.psych) << c.what;
        EXPECT_EQ(p.m_baza_fiz, c.fiz) << c.what;
        EXPECT_EQ(p.m_poziom1, c.end1) << c.what;
        EXPECT_EQ(p.m_poziom2, c.end2) << c.what;
    }
}

TEST(AdvanceLevel, BothFlagsRunTheFirstProfessionFirst) {
    CPlayer p = OfProfessions(kWojownik, kAlchemik, 0, 0);
    {
        ScriptedDice dice{{10, 8}};  // the first reaches 1 over 0; the second then only ties
        // One die only. The first profession goes from 0 to 1 over 0 and takes it. The second then
        // reaches 1 against 1, a tie, so only its level counts.
        p.AdvanceLevel(true, true);
    }
    EXPECT_EQ(Attributes(p), kRowWojownik);
    EXPECT_EQ(p.m_baza_psych, 8);
    EXPECT_EQ(p.m_poziom1, 1u);
    EXPECT_EQ(p.m_poziom2, 1u);
}

TEST(AdvanceLevel, UnknownProfessionCodeOnlyCountsTheLevel) {
    // Codes outside the known professions have no row. Levels still rise, and no die is rolled,
    // since none is scripted.
    for (int code : {-1, 18, 19, 400}) {
        CPlayer p = OfProfessions(code, code, 0, 0);
        ScriptedDice none;
        p.AdvanceLevel(true, false);
        p.AdvanceLevel(false, true);
        p.AdvanceLevel(false, true);
        EXPECT_EQ(Attributes(p), Row{}) << code;
        EXPECT_EQ(p.m_baza_psych + p.m_baza_fiz, 0) << code;
        EXPECT_EQ(p.m_poziom1, 1u) << code;
        EXPECT_EQ(p.m_poziom2, 2u) << code;
    }
}

TEST(AdvanceLevel, LeavesDerivedValuesAlone) {
    CPlayer p = OfProfessions(kWojownik, kNoSecondProfession, 0, 0);
    p.m_ob = 7;
    p.m_ez = 8;
    p.m_gn = 9;
    p.m_dochod = 10;
    ScriptedDice dice{{10, 1}};
    p.AdvanceLevel(true, false);
    EXPECT_EQ(p.m_ob, 7);
    EXPECT_EQ(p.m_ez, 8u);
    EXPECT_EQ(p.m_gn, 9u);
    EXPECT_EQ(p.m_dochod, 10u);
}

TEST(AdvanceLevel, NumbersStopAtTheEndsOfTheirRanges) {
    constexpr auto kMaxLevel = std::numeric_limits<std::uint32_t>::max();
    constexpr auto kMaxValue = std::numeric_limits<std::int32_t>::max();
    CPlayer p = OfProfessions(kWojownik, kNoSecondProfession, kMaxLevel, 0);
    {
        // A level already at the unsigned maximum stays there. That profession then gets neither a
        // row nor a roll.
        ScriptedDice none;  // a level that cannot grow advances nothing
        p.AdvanceLevel(true, false);
    }
    EXPECT_EQ(p.m_poziom1, kMaxLevel);
    EXPECT_EQ(Attributes(p), Row{});

    CPlayer q = OfProfessions(kWojownik, kNoSecondProfession, 0, 0);
    q.m_sf = kMaxValue - 2;
    q.m_baza_psych = kMaxValue - 3;
    {
        // SF is max − 2 and gains 5; the psychic base is max − 3 and gains 10. Both stop at the
        // signed maximum, while ŻYW gains its 4 normally.
        ScriptedDice dice{{10, 10}};
        q.AdvanceLevel(true, false);
    }
    EXPECT_EQ(q.m_sf, kMaxValue);
    EXPECT_EQ(q.m_baza_psych, kMaxValue);
    EXPECT_EQ(q.m_zyw, 4);
}

}  // namespace
}  // namespace tolvek
