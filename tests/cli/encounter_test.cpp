// tolvek-cli encounter new and show.

#include <gtest/gtest.h>

#include <filesystem>

#include "character/Player.h"
#include "cli/Commands.h"
#include "core/Cp1250.h"
#include "core/Json.h"
#include "support/SampleRecords.h"
#include "support/ScriptedDice.h"
#include "support/TempDir.h"
#include "tools/EncounterFile.h"
#include "tools/MonsterFile.h"
#include "CliTestRun.h"

namespace tolvek::cli {
namespace {

using test::RunCommand;
using tolvek::test::ScriptedDice;
using tolvek::test::TempDir;

class EncounterCommand : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_dir.Path() / "druzyna");
        CPlayer bor = tolvek::test::SampleWarrior();  // EŻ 39, OB 45
        ASSERT_TRUE(SavePkcFile((m_dir.Path() / "druzyna" / "bor.pkc").string(), bor));
        bor.m_imie = "Żmija"_cp;
        ASSERT_TRUE(SavePkcFile(m_dir.File("zmija.pkc"), bor));
        CMonster ork = tolvek::test::NamedMonster("Ork");
        ork.m_ez = 12;
        ork.m_ob = 20;
        ASSERT_TRUE(
            RewriteMonsterFile(Catalogue(), std::vector<CMonster>{tolvek::test::NamedMonster("Goblin"), ork}).ok);
    }
    std::string Catalogue() const { return m_dir.File("potwory.kcm"); }
    std::string Party() const { return (m_dir.Path() / "druzyna").string(); }

    TempDir m_dir;
};

TEST_F(EncounterCommand, BuildsAnEncounterRollsTheMonstersAndShowsIt) {
    const std::string file = m_dir.File("walka.kcw");
    test::CliRun run;
    {
        ScriptedDice dice{{10, 3}, {10, 8}};
        run = RunCommand(RunEncounter, {"new", "-o", file, "--party", Party(), "--pkc", m_dir.File("zmija.pkc"),
                                        "--monsters", Catalogue(), "--add", "ork=2", "--roll", "K10"});
    }
    ASSERT_EQ(run.status, kOk) << run.err;
    const std::string table =
        "Runda: 1   Tura: —\n"
        "  Inic.  Mod.  Imię     Rodzaj       EŻ  OB  Stany\n"
        "      8     0  Ork (2)  potwór  12 / 12  20\n"
        "      3     0  Ork (1)  potwór  12 / 12  20\n"
        "      0     0  Bor      postać  39 / 39  45\n"
        "      0     0  Żmija    postać  39 / 39  45\n";
    EXPECT_EQ(run.out, table);

    const test::CliRun shown = RunCommand(RunEncounter, {"show", file});
    EXPECT_EQ(shown.status, kOk);
    EXPECT_EQ(shown.out, table);

    // The JSON has the file's keys, the same as the file.
    const test::CliRun json = RunCommand(RunEncounter, {"show", file, "--json"});
    ASSERT_EQ(json.status, kOk);
    EXPECT_EQ(json.out, TempDir::ReadAll(file));
    const JsonValue value = *ParseJson(json.out).value;
    for (const char* key : {"wersja", "runda", "tura", "uczestnicy", "dziennik"}) EXPECT_TRUE(value.Find(key)) << key;
    const JsonValue& bor = value.Find("uczestnicy")->Items()[2];
    EXPECT_EQ(bor.Find("plik")->AsString(), (std::filesystem::path(Party()) / "bor.pkc").string());
    EXPECT_EQ(value.Find("dziennik")->Items().back().AsString(), "Runda 1 — Ork (2): inicjatywa 8 (K10: 8)");
}

TEST_F(EncounterCommand, TheSameSeedGivesTheSameEncounter) {
    const Args args = {"new", "--monsters", Catalogue(), "--add", "Ork=3", "--roll", "k20", "--seed", "11", "-o"};
    Args first = args, second = args;
    first.push_back(m_dir.File("a.kcw"));
    second.push_back(m_dir.File("b.kcw"));
    ASSERT_EQ(RunCommand(RunEncounter, first).status, kOk);
    ASSERT_EQ(RunCommand(RunEncounter, second).status, kOk);
    EXPECT_EQ(TempDir::ReadAll(m_dir.File("a.kcw")), TempDir::ReadAll(m_dir.File("b.kcw")));
}

TEST_F(EncounterCommand, RefusesWhatItCannotDoAndWritesNothing) {
    const std::string out = m_dir.File("nic.kcw");
    struct Case {
        Args args;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {{"new", "-o", out, "--add", "Ork=2"}, kUsage, "--add wymaga katalogu"},
        {{"new", "-o", out, "--monsters", Catalogue(), "--add", "Ork"}, kUsage, "Nieprawidłowe --add: Ork"},
        {{"new", "-o", out, "--monsters", Catalogue(), "--add", "Ork=0"}, kUsage, "Nieprawidłowe --add"},
        {{"new", "-o", out, "--roll", "K0"}, kUsage, ""},
        {{"new", "-o", out, "--roll", "kostka"}, kUsage, "Nieznana kość: kostka"},
        {{"new"}, kUsage, "Podaj plik walki: -o PLIK.kcw"},
        {{"new", "-o", out, "--monsters", Catalogue(), "--add", "Smok=1"},
         kFailure,
         "Nie ma potwora „Smok” w katalogu"},
        {{"new", "-o", out, "--pkc", m_dir.File("brak.pkc")}, kFailure, "brak.pkc"},
        {{"new", "-o", out, "--monsters", m_dir.File("brak.kcm"), "--add", "Ork=1"}, kFailure, "brak.kcm"},
        {{"show", m_dir.File("zmija.pkc")}, kFailure, "nie jest plikiem walki"},
        {{"fight"}, kUsage, "Nieznane polecenie: encounter fight"},
    };
    for (const Case& c : cases) {
        const test::CliRun run = RunCommand(RunEncounter, c.args);
        EXPECT_EQ(run.status, c.status) << c.args.back();
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.args.back();
    }
}

}  // namespace
}  // namespace tolvek::cli
