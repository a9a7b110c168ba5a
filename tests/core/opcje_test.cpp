#include <gtest/gtest.h>

#include <array>

#include "core/Opcje.h"
#include "support/SampleRecords.h"

using namespace tolvek;
using tolvek::test::BuiltInOptions;

namespace {

using Row11 = std::array<int, 11>;
using Row10 = std::array<int, 10>;

// ---- The built-in tables as the rules give them, by code ----------------------

struct RaceBases {
    Race race;
    Row11 men;
    Row11 women;
};
// -2: K100, -1: open-ended K10.
const RaceBases kRaceBases[] = {
    {kCzlowiek, {100, 50, 35, 25, 60, 70, -2, 40, 20, 10, -1}, {90, 40, 35, 25, 60, 70, -2, 40, 40, 10, -1}},
    {kPolElf, {90, 40, 40, 35, 70, 60, 45, 35, 30, -1, -1}, {80, 40, 40, 40, 75, 55, 45, 35, 45, -1, -1}},
    {kElf, {80, 30, 50, 40, 80, 60, 50, 40, 50, -1, -1}, {65, 25, 50, 45, 80, 50, 40, 40, 60, -1, -1}},
    {kPolOrk, {120, 70, 30, 30, 35, 55, 35, 15, 10, -1, -1}, {115, 70, 40, 40, 25, 55, 30, 15, 20, -1, -1}},
    {kPolOlbrzym, {150, 100, 10, 40, 30, 40, 10, 20, 40, -1, -1}, {145, 80, 20, 40, 40, 40, 10, 20, 30, -1, -1}},
    {kKrasnolud, {130, 70, 20, 15, 40, 70, 30, 30, 15, -1, -1}, {125, 65, 20, 20, 45, 75, 25, 20, 15, -1, -1}},
    {kGnom, {100, 50, 40, 15, 80, 80, 40, 15, 25, -1, -1}, {85, 40, 40, 25, 70, 80, 45, 15, 30, -1, -1}},
    {kHobbit, {70, 25, 60, 25, 80, 70, 35, 20, 15, -1, -1}, {65, 20, 60, 25, 80, 70, 35, 20, 35, -1, -1}},
    {kReptilion, {180, 50, 20, 35, 35, 50, 30, 15, 10, -1, -1}, {180, 45, 25, 35, 30, 50, 30, 15, 10, -1, -1}},
};

struct ProfessionBonuses {
    Profession profession;
    Row11 bonus;
};
const ProfessionBonuses kProfessionBonuses[] = {
    {kWojownik, {10, 20, 10, 10, 0, 10, 0, -1, -1, 0, 0}},
    {kLowca, {10, 10, 10, 10, 0, 10, -1, 10, 10, 0, 0}},
    {kGwardzista, {-1, 10, -1, 20, 0, 0, 0, 10, 20, -1, 0}},
    {kBarbarzynca, {20, 20, 20, 20, 0, 0, 0, 0, 0, 0, 0}},
    {kRycerz, {20, 20, 10, -1, 0, -1, 0, 20, 20, 10, 0}},
    {kPaladyn, {10, 20, 0, -1, -1, 10, -1, 20, 20, 10, 0}},
    {kCzarnyRycerz, {20, 20, 0, -1, 10, -1, 10, 10, 20, -1, 0}},
    {kZlodziej, {0, -1, 20, 20, 10, -1, -1, 0, 10, 10, 0}},
    {kZabojca, {0, 10, 20, 20, 10, -1, 0, -1, -1, 0, 0}},
    {kKupiec, {0, 0, 0, 0, 20, 20, 0, 20, 20, -1, 0}},
    {kKaplan, {10, -1, 0, 0, 10, 20, 10, 10, 10, 20, 0}},
    {kDruid, {10, -1, -1, 0, -1, 20, 10, 20, 0, 20, 0}},
    {kAstrolog, {0, 0, 0, 0, 10, 20, 10, 10, -1, 20, 0}},
    {kPolbog, {10, 10, 0, 0, 10, 10, 10, 20, -1, 20, 0}},
    {kMag, {0, 0, 10, 10, 20, -1, 20, 10, 0, 0, 0}},
    {kCzarnoksieznik, {-1, -1, -1, 10, 10, 10, 20, -1, 0, 10, 0}},
    {kIluzjonista, {0, 0, 20, 20, 20, 0, 20, 0, 10, 0, 0}},
    {kAlchemik, {0, 0, 10, 0, 20, 10, 20, 10, 0, 0, 0}},
};

// Stored values ODP1..ODP10 after restoring the defaults.
struct RaceOdp {
    Race race;
    Row10 stored;
};
const RaceOdp kRaceOdp[] = {
    {kCzlowiek, {0, 10, 0, 20, 10, 10, 0, 0, 0, 10}},   {kPolElf, {0, 10, 10, 10, 0, 10, 0, 0, 0, 10}},
    {kElf, {0, 20, 20, 0, 0, 0, 10, 0, 0, 0}},          {kPolOrk, {0, 0, 0, 10, 0, 0, 10, 10, 10, 10}},
    {kPolOlbrzym, {0, 10, 0, 10, 20, 0, 0, 0, 0, 0}},   {kKrasnolud, {0, 0, 0, 0, 0, 0, 10, 10, 10, 10}},
    {kGnom, {0, 20, 0, 0, 0, 10, 10, 10, 0, 0}},        {kHobbit, {0, 10, 10, 20, 0, 0, 10, 10, 0, 0}},
    {kReptilion, {0, 20, 0, 0, 10, 0, 20, 10, 0, 0}},
};

struct ProfessionOdp {
    Profession profession;
    Row10 stored;
};
const ProfessionOdp kProfessionOdp[] = {
    {kWojownik, {0, 0, 10, 0, 10, 0, 10, 10, 10, 10}},       {kLowca, {0, 0, 10, 10, 0, 0, 10, 10, 10, 0}},
    {kGwardzista, {0, 10, 20, 10, 0, 0, 0, 10, 10, 0}},      {kBarbarzynca, {0, 0, 0, 0, 10, 10, 10, 10, 10, 0}},
    {kRycerz, {0, 0, 10, 0, 20, 0, 0, 20, 10, 10}},          {kPaladyn, {0, 0, 10, 0, 20, 0, 10, 20, 10, 0}},
    {kCzarnyRycerz, {0, 0, 10, 0, 20, 10, 0, 20, 10, 0}},    {kZlodziej, {0, 0, 10, 10, 0, 0, 20, 20, 0, 0}},
    {kZabojca, {0, 10, 10, 10, 10, 0, 20, 0, 0, 0}},         {kKupiec, {0, 20, 20, 10, 10, 0, 0, 0, 0, 0}},
    {kKaplan, {0, 10, 10, 20, 10, 0, 10, 0, 0, 0}},          {kDruid, {0, 20, 0, 10, 0, 10, 10, 0, 10, 0}},
    {kAstrolog, {0, 20, 0, 0, 10, 0, 10, 0, 0, 20}},         {kPolbog, {0, 0, 0, 0, 0, 20, 0, 0, 0, 20}},
    {kMag, {0, 20, 0, 0, 10, 0, 20, 10, 0, 0}},              {kCzarnoksieznik, {0, 10, 10, 10, 0, 10, 10, 10, 0, 0}},
    {kIluzjonista, {0, 20, 20, 0, 10, 0, 0, 0, 0, 0}},       {kAlchemik, {0, 0, 0, 0, 0, 10, 20, 10, 10, 10}},
};

// The 27 tables of the run in storage order: the racial ones, then the professional ones.
struct RunOwner {
    bool isRace;
    int code;
};
const RunOwner kRunOrder[kResistanceTables] = {
    {true, kCzlowiek},    {true, kElf},         {true, kPolElf},       {true, kPolOrk},
    {true, kPolOlbrzym},  {true, kGnom},        {true, kHobbit},       {true, kKrasnolud},
    {true, kReptilion},   {false, kWojownik},   {false, kLowca},       {false, kGwardzista},
    {false, kBarbarzynca}, {false, kRycerz},    {false, kCzarnyRycerz}, {false, kPaladyn},
    {false, kZlodziej},   {false, kZabojca},    {false, kKupiec},      {false, kKaplan},
    {false, kDruid},      {false, kAstrolog},   {false, kPolbog},      {false, kMag},
    {false, kCzarnoksieznik}, {false, kIluzjonista}, {false, kAlchemik},
};

int Bonus(const COpcje& o, const RunOwner& owner, int k) {
    return owner.isRace ? o.RaceResistanceBonus(owner.code, k) : o.ProfessionResistanceBonus(owner.code, k);
}

// ---- Tests ----------------------------------------------------------------------

TEST(Opcje, FreshRecordIsEmpty) {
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
    for (int v : o.m_odp) ASSERT_EQ(v, 0);
}

TEST(Opcje, BuiltInRacialBasesByRaceAndSex) {
    const COpcje o = BuiltInOptions();
    for (const RaceBases& c : kRaceBases) {
        EXPECT_EQ(o.RaceBase(c.race, kMale), c.men) << RaceFileId(c.race);
        EXPECT_EQ(o.RaceBase(c.race, kFemale), c.women) << RaceFileId(c.race);
        EXPECT_EQ(o.m_rasowe_m[c.race], c.men);
        EXPECT_EQ(o.m_rasowe_k[c.race], c.women);
    }
}

TEST(Opcje, BuiltInProfessionBonusesToAttributes) {
    const COpcje o = BuiltInOptions();
    for (const ProfessionBonuses& c : kProfessionBonuses)
        EXPECT_EQ(o.m_prof_wsp[c.profession], c.bonus) << ProfessionFileId(c.profession);
}

TEST(Opcje, RunTablesFollowTheStorageOrder) {
    for (int t = 0; t < kResistanceTables; ++t) {
        const RunOwner& owner = kRunOrder[t];
        EXPECT_EQ(owner.isRace ? RaceRunTable(owner.code) : ProfessionRunTable(owner.code), t) << t;
    }
    EXPECT_EQ(RaceRunTable(-1), -1);
    EXPECT_EQ(RaceRunTable(kRaceCount), -1);
    EXPECT_EQ(ProfessionRunTable(kNoSecondProfession), -1);
}

TEST(Opcje, BuiltInStoredResistanceValuesLieInTheirOwnTables) {
    const COpcje o = BuiltInOptions();
    for (const RaceOdp& c : kRaceOdp)
        for (int k = 1; k <= 10; ++k)
            EXPECT_EQ(o.StoredOdp(RaceRunTable(c.race), k), c.stored[k - 1]) << RaceFileId(c.race) << " ODP" << k;
    for (const ProfessionOdp& c : kProfessionOdp)
        for (int k = 1; k <= 10; ++k)
            EXPECT_EQ(o.StoredOdp(ProfessionRunTable(c.profession), k), c.stored[k - 1])
                << ProfessionFileId(c.profession) << " ODP" << k;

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
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(o.RaceResistanceBonus(kCzlowiek, k), czlowiek[k - 1]) << k;

    // Every table: resistance k takes ODP(k+1); resistance 10 gets 0 from the defaults.
    for (const RaceOdp& c : kRaceOdp) {
        for (int k = 1; k <= 9; ++k)
            EXPECT_EQ(o.RaceResistanceBonus(c.race, k), c.stored[k]) << RaceFileId(c.race) << " " << k;
        EXPECT_EQ(o.RaceResistanceBonus(c.race, 10), 0) << RaceFileId(c.race);
    }
    for (const ProfessionOdp& c : kProfessionOdp) {
        for (int k = 1; k <= 9; ++k)
            EXPECT_EQ(o.ProfessionResistanceBonus(c.profession, k), c.stored[k])
                << ProfessionFileId(c.profession) << " " << k;
        EXPECT_EQ(o.ProfessionResistanceBonus(c.profession, 10), 0) << ProfessionFileId(c.profession);
    }
    EXPECT_EQ(o.ProfessionResistanceBonus(kAstrolog, 1), 20);
    EXPECT_EQ(o.ProfessionResistanceBonus(kPolbog, 5), 20);
}

TEST(Opcje, ResistanceTenIsTheNextTablesFirstStoredValue) {
    // Each table's ODP1 counts only for the table before it in the run.
    for (int t = 0; t + 1 < kResistanceTables; ++t) {
        COpcje o = BuiltInOptions();
        o.StoredOdp(t + 1, 1) = 5;
        EXPECT_EQ(Bonus(o, kRunOrder[t], 10), 5) << "run table " << t;
        for (int k = 1; k <= 10; ++k) EXPECT_EQ(Bonus(o, kRunOrder[t + 1], k), Bonus(BuiltInOptions(), kRunOrder[t + 1], k));
    }
}

TEST(Opcje, GnomsFirstStoredValueIsPolOlbrzymsResistanceTen) {
    COpcje o = BuiltInOptions();
    const COpcje before = o;
    o.StoredOdp(RaceRunTable(kGnom), 1) = 5;
    EXPECT_EQ(o.RaceResistanceBonus(kPolOlbrzym, 10), 5);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(o.RaceResistanceBonus(kGnom, k), before.RaceResistanceBonus(kGnom, k));

    o.StoredOdp(ProfessionRunTable(kWojownik), 1) = 15;
    EXPECT_EQ(o.RaceResistanceBonus(kReptilion, 10), 15);
    EXPECT_EQ(o.ProfessionResistanceBonus(kWojownik, 1), 0);
}

TEST(Opcje, AlchemiksResistanceTenIsAlwaysZero) {
    COpcje o;
    o.m_odp.fill(7);
    EXPECT_EQ(o.ProfessionResistanceBonus(kAlchemik, 10), 0);
    EXPECT_EQ(o.ProfessionResistanceBonus(kAlchemik, 9), 7);
    EXPECT_EQ(o.ProfessionResistanceBonus(kIluzjonista, 10), 7);
}

TEST(Opcje, LookupsOutsideTheTablesGiveNothing) {
    COpcje o;
    o.m_odp.fill(7);
    EXPECT_EQ(o.RaceResistanceBonus(kRaceCount, 1), 0);
    EXPECT_EQ(o.RaceResistanceBonus(-1, 1), 0);
    EXPECT_EQ(o.ProfessionResistanceBonus(kNoSecondProfession, 1), 0);
    EXPECT_EQ(o.RaceResistanceBonus(kCzlowiek, 0), 0);
    EXPECT_EQ(o.RaceResistanceBonus(kCzlowiek, 11), 0);
    EXPECT_EQ(o.RaceBase(kRaceCount, kMale), Row11{});
    o.RaceBase(-3, kFemale)[0] = 99;  // lands nowhere that counts
    EXPECT_EQ(o.RaceBase(-3, kFemale), Row11{});
}

TEST(Opcje, EachSwitchRestoresOnlyItsOwnGroup) {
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
    EXPECT_EQ(o.m_rasowe_m[kCzlowiek][kZYW], 100);  // and the tables did change
}

TEST(Opcje, MissingFileMessage) {
    EXPECT_EQ(kOptionsMissingMessage, "Nie znaleziono pliku opcji. Domyśnle wartości użyte."_cp);
}

}  // namespace
