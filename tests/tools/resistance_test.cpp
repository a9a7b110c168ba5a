/*
 * Tests the resistance calculator: CalculateResistances on a ResistanceInput, the list and row
 * helpers, and GenerateResistances on a ResistanceForm. A ScriptedDice is created before each
 * call, so every case fixes the exact roll order: psychic base, physical base, then bonus rolls.
 * The form tests check that bad list positions leave the form untouched and that a press
 * overwrites the stored results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Cp1250.h"
#include "support/ScriptedDice.h"
#include "tools/Resistance.h"

using namespace tolvek;
using tolvek::test::Die;
using tolvek::test::ScriptedDice;

namespace {

using Attributes = std::array<std::int32_t, kAttributeCount>;  // ŻYW SF ZR SZ INT MD UM CH PR WI ZW

struct RollCase {
    const char* name;
    ResistanceInput input;
    std::vector<Die> dice;  // psychic base, physical base, then one per nonzero profession bonus, Odp 1 first
    std::int32_t psychicBase;
    std::int32_t physicalBase;
    std::array<std::int32_t, kResistanceCount> odp;
};

// Bases use integer division that truncates toward zero. Psychic is ŻYW/20 + INT/10 + MD/10 + D10,
// and physical is ŻYW/10 + SF/10 + D10. In the second case the psychic base is 1 + 1 + 0 plus the
// open-ended 10 then 3, giving 15. In the third, psychic is -1 - 1 - 1 + 5 = 2 and physical is -3
// - 1 + 1 = -3.
const RollCase kRollCases[] = {
    {"zeros_Ludzie_Wojownik_alone",
     {kCzlowiek, kWojownik, kBrak, Attributes{}},
     // Wojownik favours Odp 2, 4, 6, 7, 8, 9.
     {{10, 4}, {10, 6}, {10, 1}, {10, 2}, {10, 3}, {10, 5}, {10, 7}, {10, 9}},
     4, 6,
     {14, 15, 24, 26, 14, 19, 21, 23, 35, 6}},
    {"truncating_tenths_Elfy_Polbog_with_Kupiec_disjoint_bonuses",
     // ŻYW 39, SF 25, INT 19, MD 9, WI 47: psychic 1+1+0, physical 3+2.
     {kElf, kPolbog, kKupiec, Attributes{39, 25, 0, 0, 19, 9, 0, 0, 0, 47, 0}},
     // psychic base rolls 10 then 3 (open-ended: 13); Odp 6..8 favoured by neither: no roll.
     {{10, 10}, {10, 3}, {10, 2}, {10, 1}, {10, 2}, {10, 3}, {10, 4}, {10, 5}, {10, 6}, {10, 10}, {10, 1}},
     15, 7,
     {57, 57, 32, 29, 40, 17, 7, 7, 33, 48}},
    {"negative_attributes_truncate_toward_zero_same_profession_twice",
     // ŻYW -39, SF -15, INT -15, MD -19, WI -5: psychic -1-1-1, physical -3-1; WI/10 is 0.
     {kKrasnolud, kPolbog, kPolbog, Attributes{-39, -15, 0, 0, -15, -19, 0, 0, 0, -5, 0}},
     {{10, 5}, {10, 1}, {10, 7}, {10, 4}, {10, 9}},
     2, -3,
     {1, 1, 2, 2, 29, 7, 7, 7, 31, 26}},
    {"larger_bonus_of_two_professions_Reptilioni_Rycerz_with_Kaplan",
     // P = {10, 10, 20, 20, 0, 10, 20, 10, 10, 0}
     {kReptilion, kRycerz, kKaplan, Attributes{}},
     {{10, 1}, {10, 1}, {10, 2}, {10, 3}, {10, 4}, {10, 5}, {10, 6}, {10, 7}, {10, 8}, {10, 9}},
     1, 1,
     {33, 14, 25, 36, 1, 37, 38, 19, 20, 1}},
    {"CH_PR_UM_SZ_ZR_ZW_play_no_part",
     {kHobbit, kAlchemik, kBrak, Attributes{0, 0, 77, 88, 0, 0, 99, 55, 66, 0, 44}},
     // Alchemik favours Odp 5..9; Hobbici {10,10,20,0,0,10,10,0,0,0}.
     {{10, 3}, {10, 8}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}},
     3, 8,
     {13, 13, 23, 3, 14, 39, 29, 19, 19, 8}},
};

// Lets gtest name a failing parameter by its case name.
void PrintTo(const RollCase& c, std::ostream* os) { *os << c.name; }

class ResistanceRoll : public ::testing::TestWithParam<RollCase> {};

TEST_P(ResistanceRoll, BasesBonusesAndRollOrder) {
    const RollCase& c = GetParam();
    ScriptedDice dice{std::vector<Die>(c.dice)};
    const ResistanceOutcome out = CalculateResistances(c.input);
    ASSERT_TRUE(out.result.has_value());
    EXPECT_TRUE(out.message.empty());
    EXPECT_EQ(out.result->psychicBase, c.psychicBase);
    EXPECT_EQ(out.result->physicalBase, c.physicalBase);
    EXPECT_EQ(out.result->odp, c.odp);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResistanceRoll, ::testing::ValuesIn(kRollCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Picking the same profession in both lists must give exactly the row of that profession alone,
// for every first-list position.
TEST(ResistanceCalculator, SameProfessionTwiceIsTheProfessionAlone) {
    for (int p = 0; p < kCalculatorProfession1Count; ++p)
        EXPECT_EQ(CalculatorProfessionRow(p, p), CalculatorProfessionRow(p, kNoSecondProfession)) << p;
}

struct BadPositions {
    int race, profession1, profession2;
    std::string_view message;
};

// Race 9 and -1, first-list 18 and -1, and second-list 19 and -1 all fall outside the lists. The
// race error wins when both are bad. The form is primed with non-default values so the checks can
// see that neither psychicBase nor Odp is written. The empty ScriptedDice fails on any roll.
TEST(ResistanceCalculator, OutOfRangePositionsShowTheirErrorAndRollNothing) {
    const BadPositions cases[] = {
        {9, 0, 18, "Błąd!!!!!!(1029)"_cp},  {-1, 0, 18, "Błąd!!!!!!(1029)"_cp},
        {9, 99, 99, "Błąd!!!!!!(1029)"_cp},  // the race is checked first
        {0, 18, 18, "Błąd!!!1063"_cp},       {0, -1, 18, "Błąd!!!1063"_cp},
        {0, 0, 19, "Błąd!!!1063"_cp},        {0, 0, -1, "Błąd!!!1063"_cp},
    };
    for (const auto& c : cases) {
        ScriptedDice dice;  // any roll fails the test
        ResistanceForm form;
        form.race = c.race;
        form.profession1 = c.profession1;
        form.profession2 = c.profession2;
        form.attributes[kZYW] = 50;
        form.psychicBase = 7;
        form.odp[9] = 70;
        const ResistanceForm before = form;
        EXPECT_EQ(GenerateResistances(form), c.message) << c.race << " " << c.profession1 << " " << c.profession2;
        EXPECT_EQ(form.psychicBase, before.psychicBase);
        EXPECT_EQ(form.odp, before.odp);
    }
}

// One past the end of each list gives empty text. Some profession texts keep a trailing blank, and
// second-list position 18 is the no-profession entry.
TEST(ResistanceCalculator, ListsShowPluralRacesAndProfessionsWithTheirBlanks) {
    EXPECT_EQ(CalculatorRaceText(0), "Ludzie"_cp);
    EXPECT_EQ(CalculatorRaceText(7), "Hobbici"_cp);
    EXPECT_EQ(CalculatorRaceText(8), "Reptilioni"_cp);
    EXPECT_EQ(CalculatorRaceText(9), "");
    EXPECT_EQ(CalculatorProfessionText(8), "Zabójca "_cp);
    EXPECT_EQ(CalculatorProfessionText(15), "Czarnoksiężnik "_cp);
    EXPECT_EQ(CalculatorProfessionText(18), "--Brak---"_cp);
    EXPECT_EQ(CalculatorProfessionText(19), "");
    for (int i = 0; i < kCalculatorProfession2Count; ++i) EXPECT_FALSE(CalculatorProfessionText(i).empty()) << i;
}

// ---- The window's fields -----------------------------------------------------

TEST(ResistanceCalculator, GenerujRollsFromTheAttributeFieldsAsTheyStand) {
    // The first two scripted dice feed the bases. The remaining six serve the bonus rolls, and the
    // attribute fields must come through the press unchanged.
    ResistanceForm form;
    form.attributes[kZYW] = 20;
    form.attributes[kINT] = 40;
    form.attributes[kMD] = 30;

    // Psychic base 20/20 + 40/10 + 30/10 + 2 = 10.
    ScriptedDice dice{{10, 2}, {10, 5}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}};
    EXPECT_TRUE(GenerateResistances(form).empty());
    EXPECT_EQ(form.psychicBase, 10);
    EXPECT_EQ(form.physicalBase, 2 + 5);
    EXPECT_EQ(form.odp[0], 10 + 10 + 4);  // Odp 1 = base + Ludzie 10 + INT/10
    EXPECT_EQ(form.attributes[kINT], 40);
}

TEST(ResistanceCalculator, EachPressStartsAfreshFromTheAttributes) {
    ResistanceForm form;
    // Stale results are planted so the check shows they are replaced, not added to. With all
    // attributes zero and every die 1, psychicBase comes out 1, not 501.
    form.psychicBase = 500;
    form.odp.fill(900);
    ScriptedDice dice{{10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}};
    EXPECT_TRUE(GenerateResistances(form).empty());
    EXPECT_EQ(form.psychicBase, 1);
    EXPECT_EQ(form.odp, (std::array<std::int32_t, kResistanceCount>{11, 12, 21, 22, 11, 12, 12, 12, 22, 1}));
}

}  // namespace
