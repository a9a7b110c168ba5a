/*
 * Checks the options StarterOptions() builds: the rule tables of BuiltInOptions, a default
 * character named "Bohater" with no second profession, kWeaponRows distinct usable weapons, and
 * treasure asked for by type. The last test saves them to tolvek.ini, reads some keys raw, and
 * loads the file back whole.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Cp1250.h"
#include "core/IniStore.h"
#include "core/Opcje.h"
#include "core/StarterOptions.h"
#include "support/OptionsCompare.h"
#include "support/SampleRecords.h"
#include "support/TempDir.h"

using namespace tolvek;
using tolvek::test::ExpectSameSavedFields;
using tolvek::test::ScopedCurrentDir;
using tolvek::test::TempDir;

namespace {

TEST(StarterOptions, HoldTheBuiltInRuleTables) {
    const COpcje builtIn = tolvek::test::BuiltInOptions();
    const COpcje s = StarterOptions();
    EXPECT_EQ(s.m_rasowe_m, builtIn.m_rasowe_m);
    EXPECT_EQ(s.m_rasowe_k, builtIn.m_rasowe_k);
    EXPECT_EQ(s.m_prof_wsp, builtIn.m_prof_wsp);
    EXPECT_EQ(s.m_odp, builtIn.m_odp);
}

TEST(StarterOptions, ChooseAHumanFighterWithoutASecondProfessionAndAName) {
    const COpcje s = StarterOptions();
    EXPECT_EQ(s.m_rasa, kCzlowiek);
    EXPECT_EQ(s.m_domyslna_profesja1, kWojownik);
    EXPECT_EQ(s.m_domyslna_profesja2, kNoSecondProfession);
    // kNoSecondProfession is itself an index, naming the "--Brak---" row of Professions().
    EXPECT_EQ(Professions()[s.m_domyslna_profesja2].name, "--Brak---");
    EXPECT_EQ(s.m_imie, "Bohater");
    EXPECT_EQ(s.m_drukuj_ekw_pytaj, 0);   // "Pytaj"
    EXPECT_EQ(s.m_drukuj_bron_pytaj, 0);  // "Pytaj"
    EXPECT_TRUE(s.m_potwory.empty());
    EXPECT_TRUE(s.m_nazwa_pliku.empty());
}

TEST(StarterOptions, EquipAStartingFighter) {
    const COpcje s = StarterOptions();
    std::set<std::string> names;
    for (const CBron& b : s.m_bronie) {
        EXPECT_FALSE(b.m_nazwa.empty());
        EXPECT_GT(b.m_tr, 0) << b.m_nazwa;
        EXPECT_GT(b.m_op, 0) << b.m_nazwa;
        EXPECT_GT(b.m_at, 0) << b.m_nazwa;
        EXPECT_GT(b.m_skut_kl + b.m_skut_tn + b.m_skut_ob, 0) << b.m_nazwa;
        names.insert(b.m_nazwa);
    }
    // The set drops repeated names, so its size reaches kWeaponRows only when that many weapons
    // all bear different names.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kWeaponRows));  // ten different weapons
    EXPECT_EQ(s.m_bronie[0].m_nazwa, "Miecz długi"_cp);
    EXPECT_EQ(s.m_tarcza.m_nazwa, "Tarcza średnia"_cp);
    EXPECT_GT(s.m_tarcza.m_obplus, 0);
    EXPECT_GT(s.m_zbroja.m_obplus, 0);
}

TEST(StarterOptions, AskForSomeOfEveryCommonTreasureButNoArmsOrBooks) {
    const COpcje s = StarterOptions();
    const int expectedChance[kTreasureTypes] = {20, 20, 20, 0, 0, 20};
    const int expectedAmount[kTreasureTypes] = {1, 1, 1, 0, 0, 1};
    // Types are labelled from A in the messages: D and E get chance 0 and amount 0, the others 20
    // and 1.
    for (int t = 0; t < kTreasureTypes; ++t) {
        EXPECT_EQ(s.m_szansa[t], expectedChance[t]) << "type " << char('A' + t);
        EXPECT_EQ(s.m_ilosc[t], expectedAmount[t]) << "type " << char('A' + t);
    }
}

// Written and read back through the options file, the starter options come
// back whole: nothing of them lives outside the file's keys.
TEST(StarterOptions, SurviveTheOptionsFile) {
    TempDir dir;
    // The temporary folder becomes the current one, so the relative name tolvek.ini is written and
    // read there.
    ScopedCurrentDir cd(dir.Path());
    std::string error;
    ASSERT_TRUE(StarterOptions().Save(&error)) << error;

    CIniStore ini;
    ini.SetFilePath("tolvek.ini");
    ASSERT_TRUE(ini.Read());
    EXPECT_EQ(ini.GetText("defaults", "domyslna_profesja2"), "18");
    EXPECT_EQ(ini.GetText("defaults", "imie"), "Bohater");
    EXPECT_EQ(ini.GetText("Bron 10", "nazwa"), "Kusza lekka");
    EXPECT_EQ(ini.GetText("czlowiek", "ZYW"), "100");

    COpcje loaded;
    ASSERT_TRUE(loaded.Load());
    // Compares each saved field of the loaded options with a fresh StarterOptions().
    ExpectSameSavedFields(loaded, StarterOptions());
}

}  // namespace
