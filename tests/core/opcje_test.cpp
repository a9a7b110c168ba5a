/*
 * Checks the option record's built-in rule tables and the lookups over them, and pins each with
 * values spelled out here rather than copied from the program. The racial base tables are read
 * through RaceBase and the profession coefficients through m_prof_wsp. The resistance values sit
 * in one run, m_odp, of 27 tables of ten values each. RaceResistanceBonus and
 * ProfessionResistanceBonus read resistance k of a table from that table's stored value k+1.
 * Resistance 10 reads the first stored value of the next table in the run. The tests also cover
 * what RestoreDefaults resets and what it leaves alone.
 */
#include <gtest/gtest.h>

#include <array>

#include "core/Opcje.h"
#include "support/SampleRecords.h"

using namespace tolvek;
using tolvek::test::BuiltInOptions;

namespace {

using Row11 = std::array<int, 11>;
using Row10 = std::array<int, 10>;

// ---- A few values of the rules' tables -------------------------------------------
// Not the tables again: values of the rules that the generation, the sheet and
// the resistance calculator rely on, each checked where the record keeps it.

constexpr int kK100 = -2;       // a racial base rolled with K100
constexpr int kOpenEnded = -1;  // a racial base rolled with an open-ended K10

// One cell of a racial base table: sex picks the men's table (m_rasowe_m) or the women's
// (m_rasowe_k), and base is either a number or one of the two roll markers above.
struct RaceValue {
    Race race;
    unsigned char sex;
    Attribute attribute;
    int base;
};
// Covers both sexes of several races, including both roll markers, so that a swapped sex or race
// table shows up as a wrong value.
const RaceValue kRaceValues[] = {
    {kCzlowiek, kMale, kZYW, 100},    {kCzlowiek, kFemale, kZYW, 90},   {kCzlowiek, kMale, kUM, kK100},
    {kCzlowiek, kFemale, kUM, kK100}, {kCzlowiek, kMale, kWI, 10},      {kCzlowiek, kFemale, kPR, 40},
    {kPolOlbrzym, kMale, kSF, 100},   {kPolOlbrzym, kFemale, kSF, 80},  {kReptilion, kMale, kZYW, 180},
    {kReptilion, kFemale, kZYW, 180}, {kHobbit, kMale, kZR, 60},        {kElf, kFemale, kPR, 60},
    {kKrasnolud, kMale, kZYW, 130},   {kGnom, kFemale, kINT, 70},       {kElf, kMale, kWI, kOpenEnded},
};

// One cell of the profession coefficient table m_prof_wsp; negative entries are compared like any
// other stored value.
struct ProfessionValue {
    Profession profession;
    Attribute attribute;
    int bonus;
};
const ProfessionValue kProfessionValues[] = {
    {kWojownik, kSF, 20},     {kWojownik, kZYW, 10},       {kBarbarzynca, kZYW, 20}, {kBarbarzynca, kSZ, 20},
    {kMag, kINT, 20},         {kKupiec, kCH, 20},          {kKaplan, kWI, 20},       {kZlodziej, kZR, 20},
    {kPaladyn, kINT, -1},     {kGwardzista, kZYW, -1},     {kPolbog, kZYW, 10},      {kAstrolog, kZYW, 0},
};

// The 27 tables of the run in storage order: the racial ones, then the professional ones.
struct RunOwner {
    bool isRace;
    int code;
};
// The index of each entry is its run table number. RunTablesFollowTheStorageOrder checks this
// against RaceRunTable and ProfessionRunTable, so the other tests can address tables through this
// array.
const RunOwner kRunOrder[kResistanceTables] = {
    {true, kCzlowiek},    {true, kElf},         {true, kPolElf},       {true, kPolOrk},
    {true, kPolOlbrzym},  {true, kGnom},        {true, kHobbit},       {true, kKrasnolud},
    {true, kReptilion},   {false, kWojownik},   {false, kLowca},       {false, kGwardzista},
    {false, kBarbarzynca}, {false, kRycerz},    {false, kCzarnyRycerz}, {false, kPaladyn},
    {false, kZlodziej},   {false, kZabojca},    {false, kKupiec},      {false, kKaplan},
    {false, kDruid},      {false, kAstrolog},   {false, kPolbog},      {false, kMag},
    {false, kCzarnoksieznik}, {false, kIluzjonista}, {false, kAlchemik},
};

// Picks the racial or the professional lookup for a run table, so that one loop can walk all 27
// tables.
int Bonus(const COpcje& o, const RunOwner& owner, int k) {
    return owner.isRace ? o.RaceResistanceBonus(owner.code, k) : o.ProfessionResistanceBonus(owner.code, k);
}

// ---- Tests ----------------------------------------------------------------------

TEST(Opcje, FreshRecordIsEmpty) {
    // A default-constructed record holds no rule values at all; the tables only fill in through
    // BuiltInOptions or RestoreDefaults.
    const COpcje o;
    EXPECT_TRUE(o.m_potwory.empty());
    EXPECT_EQ(o.m_domyslna_profesja1, 0);
    EXPECT_EQ(o.m_domyslna_profesja2, 0);
    EXPECT_EQ(o.m_rasa, 0);
    EXPECT_EQ(o.m_charakter, 0);
    EXPECT_EQ(o.m_szansa, (std::array<int, 6>{}));
    EXPECT_EQ(o.m_ilosc, (std::array<int, 6>{}));
    EXPECT_EQ(o.m_tarcza, CTarcza{});
    EXPECT_EQ(o.m_zbroja, CZbroja{});
    for (const CBron& b : o.m_bronie) EXPECT_EQ(b, CBron{});
    EXPECT_EQ(o.m_imie, "");
    EXPECT_FALSE(o.m_losuj_ZDiUl);
    EXPECT_EQ(o.m_nazwa_pliku, "");
    for (int r = 0; r < kRaceCount; ++r) {
        EXPECT_EQ(o.m_rasowe_m[r], Row11{});
        EXPECT_EQ(o.m_rasowe_k[r], Row11{});
    }
    // ASSERT stops at the first nonzero value instead of reporting each of the run's entries.
    for (int v : o.m_odp) ASSERT_EQ(v, 0);
}

TEST(Opcje, BuiltInRacialBasesHoldTheRulesValuesByRaceAndSex) {
    const COpcje o = BuiltInOptions();
    for (const RaceValue& c : kRaceValues)
        EXPECT_EQ(o.RaceBase(c.race, c.sex)[c.attribute], c.base)
            << RaceFileId(c.race) << (c.sex == kMale ? " m " : " k ") << c.attribute;
    for (int r = 0; r < kRaceCount; ++r) {
        // RaceBase must return the same rows as the stored members, so the checks above also cover
        // m_rasowe_m and m_rasowe_k.
        EXPECT_EQ(o.RaceBase(r, kMale), o.m_rasowe_m[r]) << r;
        EXPECT_EQ(o.RaceBase(r, kFemale), o.m_rasowe_k[r]) << r;
        // ZW is always rolled open-ended; only the Człowiek rolls UM with K100
        // and has a fixed WI.
        for (unsigned char sex : {kMale, kFemale}) {
            const Row11& base = o.RaceBase(r, sex);
            EXPECT_EQ(base[kZW], kOpenEnded) << r;
            // Comparing two booleans states an "if and only if": the K100 marker appears exactly
            // for kCzlowiek, in either sex.
            EXPECT_EQ(base[kUM] == kK100, r == kCzlowiek) << r;
            EXPECT_EQ(base[kWI] == kOpenEnded, r != kCzlowiek) << r;
        }
    }
}

TEST(Opcje, BuiltInProfessionBonusesHoldTheRulesValues) {
    const COpcje o = BuiltInOptions();
    for (const ProfessionValue& c : kProfessionValues)
        EXPECT_EQ(o.m_prof_wsp[c.profession][c.attribute], c.bonus) << ProfessionFileId(c.profession) << " " << c.attribute;
    // No profession adds to ZW.
    for (int p = 0; p < kProfessionCount; ++p) EXPECT_EQ(o.m_prof_wsp[p][kZW], 0) << ProfessionFileId(p);
}

TEST(Opcje, RunTablesFollowTheStorageOrder) {
    for (int t = 0; t < kResistanceTables; ++t) {
        const RunOwner& owner = kRunOrder[t];
        // Both mapping functions index into the single run, racial tables first, so professional
        // numbers start after the last race (kWojownik is 9).
        EXPECT_EQ(owner.isRace ? RaceRunTable(owner.code) : ProfessionRunTable(owner.code), t) << t;
    }
    // Codes outside the race range, and kNoSecondProfession, map to -1 rather than to a table.
    EXPECT_EQ(RaceRunTable(-1), -1);
    EXPECT_EQ(RaceRunTable(kRaceCount), -1);
    EXPECT_EQ(ProfessionRunTable(kNoSecondProfession), -1);
}

TEST(Opcje, BuiltInStoredResistanceValuesLieInTheirOwnTables) {
    const COpcje o = BuiltInOptions();
    // StoredOdp(t, k) is the k-th stored value (ODP k) of run table t, counted from 1.
    EXPECT_EQ(o.StoredOdp(RaceRunTable(kCzlowiek), 4), 20);
    EXPECT_EQ(o.StoredOdp(RaceRunTable(kElf), 2), 20);
    EXPECT_EQ(o.StoredOdp(RaceRunTable(kKrasnolud), 10), 10);
    EXPECT_EQ(o.StoredOdp(ProfessionRunTable(kGwardzista), 3), 20);
    EXPECT_EQ(o.StoredOdp(ProfessionRunTable(kAlchemik), 10), 10);
    // No table's first stored value is set: it counts only for the table before.
    for (int t = 0; t < kResistanceTables; ++t) EXPECT_EQ(o.StoredOdp(t, 1), 0) << "run table " << t;

    // A few raw run positions, so that the storage order itself is pinned.
    EXPECT_EQ(o.m_odp[10 * 1 + 1], 20);   // Elf (run table 1), ODP2
    EXPECT_EQ(o.m_odp[10 * 2 + 2], 10);   // PółElf (run table 2), ODP3
    EXPECT_EQ(o.m_odp[10 * 7 + 6], 10);   // Krasnolud (run table 7), ODP7
    EXPECT_EQ(o.m_odp[10 * 5 + 1], 20);   // Gnom (run table 5), ODP2
    EXPECT_EQ(o.m_odp[10 * 14 + 5], 10);  // Czarny Rycerz (run table 14), ODP6
    EXPECT_EQ(o.m_odp[10 * 15 + 6], 10);  // Paladyn (run table 15), ODP7
    EXPECT_EQ(o.m_odp[10 * 21 + 1], 20);  // Astrolog (run table 21), ODP2
    EXPECT_EQ(o.m_odp[10 * 22 + 1], 0);   // Półbóg (run table 22), ODP2
    EXPECT_EQ(o.m_odp[10 * 22 + 5], 20);  // Półbóg, ODP6
}

TEST(Opcje, BuiltInBonusesAreTheNextStoredValue) {
    const COpcje o = BuiltInOptions();
    // Człowiek, as the rules spell it out.
    const Row10 czlowiek = {10, 0, 20, 10, 10, 0, 0, 0, 10, 0};
    // Worked case: resistance 3 of kCzlowiek reads StoredOdp(0, 4), which is 20, the third entry
    // of this row.
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(o.RaceResistanceBonus(kCzlowiek, k), czlowiek[k - 1]) << k;

    // Every table: resistance k takes ODP(k+1); resistance 10 gets 0 from the defaults.
    for (int t = 0; t < kResistanceTables; ++t) {
        for (int k = 1; k <= 9; ++k) EXPECT_EQ(Bonus(o, kRunOrder[t], k), o.StoredOdp(t, k + 1)) << t << " " << k;
        // Every table's built-in ODP1 is zero (checked above), so every built-in resistance 10 is
        // 0.
        EXPECT_EQ(Bonus(o, kRunOrder[t], 10), 0) << t;
    }
    EXPECT_EQ(o.ProfessionResistanceBonus(kAstrolog, 1), 20);
    EXPECT_EQ(o.ProfessionResistanceBonus(kPolbog, 5), 20);
}

TEST(Opcje, ResistanceTenIsTheNextTablesFirstStoredValue) {
    // Each table's ODP1 counts only for the table before it in the run.
    for (int t = 0; t + 1 < kResistanceTables; ++t) {
        // A fresh record on each pass keeps one pass's edit from reaching the next table's check.
        COpcje o = BuiltInOptions();
        o.StoredOdp(t + 1, 1) = 5;
        EXPECT_EQ(Bonus(o, kRunOrder[t], 10), 5) << "run table " << t;
        // Setting the next table's ODP1 leaves that table's own ten bonuses unchanged.
        for (int k = 1; k <= 10; ++k) EXPECT_EQ(Bonus(o, kRunOrder[t + 1], k), Bonus(BuiltInOptions(), kRunOrder[t + 1], k));
    }
}

TEST(Opcje, GnomsFirstStoredValueIsPolOlbrzymsResistanceTen) {
    COpcje o = BuiltInOptions();
    const COpcje before = o;
    // kGnom is run table 5, right after kPolOlbrzym (4), so Gnom's ODP1 is PolOlbrzym's resistance
    // 10.
    o.StoredOdp(RaceRunTable(kGnom), 1) = 5;
    EXPECT_EQ(o.RaceResistanceBonus(kPolOlbrzym, 10), 5);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(o.RaceResistanceBonus(kGnom, k), before.RaceResistanceBonus(kGnom, k));

    // kWojownik's table (9) follows kReptilion's (8), so the link also crosses from the racial
    // half into the professional half.
    o.StoredOdp(ProfessionRunTable(kWojownik), 1) = 15;
    EXPECT_EQ(o.RaceResistanceBonus(kReptilion, 10), 15);
    // Wojownik's own resistance 1 reads its ODP2, not the ODP1 just set.
    EXPECT_EQ(o.ProfessionResistanceBonus(kWojownik, 1), 0);
}

TEST(Opcje, AlchemiksResistanceTenIsAlwaysZero) {
    COpcje o;
    // Filling every stored value with 7 means any 0 below can only come from the lookup itself.
    o.m_odp.fill(7);
    // kAlchemik's table is the last in the run and has no next table, so its resistance 10 is 0
    // whatever is stored.
    EXPECT_EQ(o.ProfessionResistanceBonus(kAlchemik, 10), 0);
    EXPECT_EQ(o.ProfessionResistanceBonus(kAlchemik, 9), 7);
    // Iluzjonista's resistance 10 reads Alchemik's ODP1.
    EXPECT_EQ(o.ProfessionResistanceBonus(kIluzjonista, 10), 7);
}

TEST(Opcje, LookupsOutsideTheTablesGiveNothing) {
    COpcje o;
    o.m_odp.fill(7);
    EXPECT_EQ(o.RaceResistanceBonus(kRaceCount, 1), 0);
    EXPECT_EQ(o.RaceResistanceBonus(-1, 1), 0);
    EXPECT_EQ(o.ProfessionResistanceBonus(kNoSecondProfession, 1), 0);
    // Only resistances 1 to 10 exist; 0 and 11 give 0 even with every stored value set.
    EXPECT_EQ(o.RaceResistanceBonus(kCzlowiek, 0), 0);
    EXPECT_EQ(o.RaceResistanceBonus(kCzlowiek, 11), 0);
    EXPECT_EQ(o.RaceBase(kRaceCount, kMale), Row11{});
    // RaceBase with an out-of-range race still returns a writable row, but a write through it does
    // not show up in a later lookup.
    o.RaceBase(-3, kFemale)[0] = 99;  // lands nowhere that counts
    EXPECT_EQ(o.RaceBase(-3, kFemale), Row11{});
}

TEST(Opcje, EachSwitchRestoresOnlyItsOwnGroup) {
    // Each case turns on exactly one of RestoreDefaults' four groups: racial bases, profession
    // coefficients, racial resistances, professional resistances.
    struct Case {
        bool races, attributes, raceOdp, professionOdp;
    };
    const Case cases[] = {{true, false, false, false},
                          {false, true, false, false},
                          {false, false, true, false},
                          {false, false, false, true}};
    const COpcje full = BuiltInOptions();
    for (const Case& c : cases) {
        COpcje o;
        o.RestoreDefaults(c.races, c.attributes, c.raceOdp, c.professionOdp);
        EXPECT_EQ(o.m_rasowe_m == full.m_rasowe_m && o.m_rasowe_k == full.m_rasowe_k, c.races);
        EXPECT_EQ(o.m_prof_wsp == full.m_prof_wsp, c.attributes);
        bool raceRun = true, professionRun = true;
        for (int i = 0; i < kResistanceRunSize; ++i) {
            // Positions below 10 * kRaceCount are the racial resistance tables and the rest are
            // professional, so each half follows its own switch. A restored half must equal the
            // built-ins and an untouched half must stay zero.
            const int expected = (i < 10 * kRaceCount ? c.raceOdp : c.professionOdp) ? full.m_odp[i] : 0;
            (i < 10 * kRaceCount ? raceRun : professionRun) &= o.m_odp[i] == expected;
        }
        EXPECT_TRUE(raceRun);
        EXPECT_TRUE(professionRun);
    }
}

TEST(Opcje, RestoringLeavesEverythingElseAlone) {
    COpcje o;
    o.m_potwory = {"Smok", "Troll"};
    o.m_domyslna_profesja1 = 5;
    o.m_domyslna_profesja2 = 18;
    // RestoreDefaults does not range-check m_rasa, so a value outside the race codes is kept as
    // set.
    o.m_rasa = 42;  // out of range stays as it is
    o.m_charakter = 7;
    o.m_szansa = {1, 2, 3, 4, 5, -6};
    o.m_ilosc = {7, 8, 9, 10, 11, 12};
    o.m_tarcza = {"Puklerz", 0.5f, 1.5f, 3};
    o.m_zbroja = {"Kolczuga", 2.0f, 3.0f, 4, 5, 6, 7};
    o.m_bronie[0] = {"Miecz", 1, 2, 3, 4, 5, 6, 7, 8};
    o.m_bronie[9] = {"Luk", 9, 8, 7, 6, 5, 4, 3, 2};
    o.m_drukuj_ekw_pytaj = 2;
    o.m_drukuj_bron_pytaj = 1;
    o.m_imie = "Tolvek";
    o.m_losuj_ZDiUl = true;
    o.m_nazwa_pliku = "abc";
    const COpcje before = o;

    o.RestoreDefaults(true, true, true, true);

    EXPECT_EQ(o.m_potwory, before.m_potwory);
    EXPECT_EQ(o.m_domyslna_profesja1, 5);
    EXPECT_EQ(o.m_domyslna_profesja2, 18);
    EXPECT_EQ(o.m_rasa, 42);
    EXPECT_EQ(o.m_charakter, 7);
    EXPECT_EQ(o.m_szansa, before.m_szansa);
    EXPECT_EQ(o.m_ilosc, before.m_ilosc);
    EXPECT_EQ(o.m_tarcza, before.m_tarcza);
    EXPECT_EQ(o.m_zbroja, before.m_zbroja);
    EXPECT_EQ(o.m_bronie, before.m_bronie);
    EXPECT_EQ(o.m_drukuj_ekw_pytaj, 2);
    EXPECT_EQ(o.m_drukuj_bron_pytaj, 1);
    EXPECT_EQ(o.m_imie, "Tolvek");
    EXPECT_TRUE(o.m_losuj_ZDiUl);
    EXPECT_EQ(o.m_nazwa_pliku, "abc");
    // Confirms the restore really ran, so the unchanged fields above are not simply the result of
    // a call that did nothing.
    EXPECT_EQ(o.m_rasowe_m[kCzlowiek][kZYW], 100);  // and the tables did change
}

TEST(Opcje, MissingFileMessage) {
    // The _cp literal gives the message in the record's code page, the form in which the program
    // holds it.
    EXPECT_EQ(kOptionsMissingMessage, "Nie znaleziono pliku opcji. Domyśnle wartości użyte."_cp);
}

}  // namespace
