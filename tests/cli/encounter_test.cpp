// tolvek-cli encounter new and show.

#include <gtest/gtest.h>

#include <filesystem>

#include "character/Player.h"
#include "cli/Commands.h"
#include "core/Cp1250.h"
#include "core/Json.h"
#include "core/Utf8Path.h"
#include "support/SampleRecords.h"
#include "support/ScriptedDice.h"
#include "support/SystemOnly.h"
#include "support/TempDir.h"
#include "tools/EncounterFile.h"
#include "tools/MonsterFile.h"
#include "CliTestRun.h"

namespace tolvek::cli {
namespace {

using test::RunCommand;
using tolvek::test::ScopedCurrentDir;
using tolvek::test::ScriptedDice;
using tolvek::test::TempDir;

// "Plik wyjściowy OUT to ten sam plik co wejściowy IN: nic nie zapisano."
std::string OverInput(const std::string& output, const std::string& input) {
    // The exact standard error for an output that names one of the command's inputs, the output
    // spelled as typed.
    return "Plik wyjściowy " + output + " to ten sam plik co wejściowy " + input + ": nic nie zapisano.\n";
}

class EncounterCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // The party folder holds bor.pkc. zmija.pkc, with the same figures but another name, sits
        // beside it. The catalogue holds a Goblin and an Ork with EŻ 12 and OB 20.
        std::filesystem::create_directories(m_dir.Path() / "druzyna");
        CPlayer bor = tolvek::test::SampleWarrior();  // EŻ 39, OB 45
        ASSERT_TRUE(SavePkcFile((m_dir.Path() / "druzyna" / "bor.pkc").string(), bor));
        // The same record is reused after saving, so Żmija has Bor's EŻ and OB.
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
        // The block ends the scripted dice before "show" runs. The two K10 results, 3 then 8, go
        // to Ork (1) and Ork (2) in turn, and the characters, not rolled, stay at 0.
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
    // "--json" prints the file byte for byte.
    EXPECT_EQ(json.out, TempDir::ReadAll(file));
    const JsonValue value = *ParseJson(json.out).value;
    for (const char* key : {"wersja", "runda", "tura", "uczestnicy", "dziennik"}) EXPECT_TRUE(value.Find(key)) << key;
    // In the file, Bor is the third participant, after the two orcs.
    const JsonValue& bor = value.Find("uczestnicy")->Items()[2];
    // Beside the encounter file: the path from its folder.
    EXPECT_EQ(bor.Find("plik")->AsString(), "druzyna/bor.pkc");
    // The last log line is the second orc's roll, with its die and result.
    EXPECT_EQ(value.Find("dziennik")->Items().back().AsString(), "Runda 1 — Ork (2): inicjatywa 8 (K10: 8)");
}

TEST_F(EncounterCommand, TheSameSeedGivesTheSameEncounter) {
    // k20 rolls come from the seed. Equal bytes from two output names show that the output path
    // does not enter the file.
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
    // Malformed words give kUsage. A monster missing from the catalogue, a missing input file or a
    // file of the wrong kind give kFailure. The output file is never created in either case.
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
        // The last argument tells the cases apart in a failure report.
        EXPECT_EQ(run.status, c.status) << c.args.back();
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.args.back();
    }
}

// ---- The encounter file is none of the files it is made from -----------------------

struct OverInputCase {
    std::string what;
    // Every case starts with "new", "-o", so args[2] is the output.
    Args args;          // args[2] is the output
    std::string input;  // the file it would destroy, as the command names it
};

void ExpectRefusedOverInput(const std::vector<OverInputCase>& cases) {
    for (const OverInputCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The input's bytes are read before the run so they can be compared afterwards.
        const std::string before = TempDir::ReadAll(c.input);
        const test::CliRun run = RunCommand(RunEncounter, c.args);
        EXPECT_EQ(run.status, kFailure);
        EXPECT_EQ(run.out, "");
        // The message spells the output as typed and the input as the command names it.
        EXPECT_EQ(run.err, OverInput(c.args[2], c.input));
        EXPECT_EQ(TempDir::ReadAll(c.input), before);
    }
}

TEST_F(EncounterCommand, RefusesToWriteOverACharacterOrTheCatalogueItReads) {
    const std::string zmija = m_dir.File("zmija.pkc");
    // Joined the way the command joins the party folder and its file names, so the expected text
    // matches the message.
    const std::string bor = Utf8FromPath(PathFromUtf8(Party()) / "bor.pkc");
    ExpectRefusedOverInput({
        {"--pkc", {"new", "-o", zmija, "--pkc", zmija}, zmija},
        {"--pkc by another path", {"new", "-o", m_dir.File("druzyna/../zmija.pkc"), "--pkc", zmija}, zmija},
        {"--monsters", {"new", "-o", Catalogue(), "--monsters", Catalogue(), "--add", "Ork=1"}, Catalogue()},
        {"--monsters without --add", {"new", "-o", Catalogue(), "--monsters", Catalogue()}, Catalogue()},
        {"a character of --party", {"new", "-o", m_dir.File("druzyna/bor.pkc"), "--party", Party()}, bor},
    });
}

TEST_F(EncounterCommand, RefusesToWriteOverAnInputThroughALink) {
    // The refusal must hold when the output is the same file under another name: a symbolic link,
    // a hard link to the file, or a party folder reached through a linked folder.
    TOLVEK_POSIX_ONLY("symbolic links");
    const std::string zmija = m_dir.File("zmija.pkc");
    const std::string bor = Utf8FromPath(PathFromUtf8(Party()) / "bor.pkc");
    std::filesystem::create_symlink(zmija, m_dir.Path() / "symlink.kcw");
    std::filesystem::create_hard_link(Catalogue(), m_dir.Path() / "hardlink.kcw");
    std::filesystem::create_hard_link(bor, m_dir.Path() / "bor-hardlink.kcw");
    std::filesystem::create_directory_symlink(m_dir.Path() / "druzyna", m_dir.Path() / "inna");
    ExpectRefusedOverInput({
        {"symlink to --pkc", {"new", "-o", m_dir.File("symlink.kcw"), "--pkc", zmija}, zmija},
        {"hard link to --monsters",
         {"new", "-o", m_dir.File("hardlink.kcw"), "--monsters", Catalogue(), "--add", "Ork=1"},
         Catalogue()},
        {"hard link to a --party character", {"new", "-o", m_dir.File("bor-hardlink.kcw"), "--party", Party()}, bor},
        {"the party through a linked folder", {"new", "-o", m_dir.File("inna/bor.pkc"), "--party", Party()}, bor},
    });
}

// ---- Limits and messages -------------------------------------------------------------

TEST_F(EncounterCommand, MoreFightersThanTheLimitAreRefusedAloud) {
    const std::string out = m_dir.File("tlum.kcw");
    Args args = {"new", "-o", out, "--pkc", m_dir.File("zmija.pkc"), "--monsters", Catalogue()};
    for (int i = 0; i < 100; ++i) {
        args.push_back("--add");
        args.push_back("Ork=100");
    }
    // 1 + 100 × 100 fighters: one beyond the limit.
    const test::CliRun refused = RunCommand(RunEncounter, args);
    EXPECT_EQ(refused.status, kFailure);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err,
              "Walka może mieć najwyżej 10 000 uczestników: jest ich 9 901, dodawanych 100. Nikogo nie dodano.\n");
    EXPECT_FALSE(std::filesystem::exists(out));

    // Exactly the limit is taken.
    args.erase(args.begin() + 3, args.begin() + 5);
    const test::CliRun taken = RunCommand(RunEncounter, args);
    ASSERT_EQ(taken.status, kOk) << taken.err;
    const EncounterRead read = LoadEncounterFile(out);
    ASSERT_TRUE(read.encounter) << read.message;
    EXPECT_EQ(read.encounter->Fighters().size(), kMaxFighters);
}

TEST_F(EncounterCommand, ADamagedCharacterOfThePartyIsNamed) {
    const std::string damaged = Utf8FromPath(PathFromUtf8(Party()) / "zepsuty.pkc");
    // A few bytes that are not a character record; the error names the file's full path.
    TempDir::WriteAll(damaged, "krótki");
    const std::string out = m_dir.File("walka.kcw");
    const test::CliRun run = RunCommand(RunEncounter, {"new", "-o", out, "--party", Party()});
    EXPECT_EQ(run.status, kFailure);
    EXPECT_EQ(run.err, "Błąd odczytu pliku " + damaged + ": plik jest za krótki lub uszkodzony.\n");
    EXPECT_FALSE(std::filesystem::exists(out));
}

// ---- Where the characters are -----------------------------------------------------------

TEST_F(EncounterCommand, CharacterPathsFindTheFilesWhicheverFolderTheProgramStartsIn) {
    const std::string elsewhere = (m_dir.Path() / "gdzie indziej").string();
    std::filesystem::create_directories(PathFromUtf8(elsewhere));
    const std::string file = m_dir.File("walka.kcw");
    TempDir outside;  // a character beyond the encounter file's folder
    ASSERT_TRUE(SavePkcFile(outside.File("obcy.pkc"), tolvek::test::SampleWarrior()));
    {
        // Inputs are typed relative to m_dir, and the previous working folder returns at the end
        // of the block.
        const ScopedCurrentDir here(m_dir.Path());  // paths typed relative to this folder
        ASSERT_EQ(RunCommand(RunEncounter, {"new", "-o", "walka.kcw", "--pkc", "zmija.pkc", "--party", "druzyna",
                                            "--pkc", outside.File("obcy.pkc")})
                      .status,
                  kOk);
    }
    const JsonValue saved = *ParseJson(TempDir::ReadAll(file)).value;
    std::vector<std::string> stored;
    for (const JsonValue& f : saved.Find("uczestnicy")->Items()) stored.push_back(f.Find("plik")->AsString());
    // Files inside the encounter file's folder are stored relative to it, the party's first even
    // though "--pkc zmija.pkc" came earlier. A file outside is stored as its normalised full path.
    EXPECT_EQ(stored, (std::vector<std::string>{"druzyna/bor.pkc", "zmija.pkc",
                                                Utf8FromPath(PathFromUtf8(outside.File("obcy.pkc")).lexically_normal())}));

    // Read from another folder, each names its file.
    const ScopedCurrentDir there(PathFromUtf8(elsewhere));
    const EncounterRead read = LoadEncounterFile(file);
    ASSERT_TRUE(read.encounter) << read.message;
    for (const Fighter& f : read.encounter->Fighters()) {
        ASSERT_TRUE(f.file);
        CPlayer player;
        EXPECT_EQ(LoadPkcFile(*f.file, player), PkcLoadResult::Loaded) << *f.file;
        EXPECT_EQ(player.m_imie, f.name);
    }
    // "show --json" gives the file back as it is.
    EXPECT_EQ(RunCommand(RunEncounter, {"show", file, "--json"}).out, TempDir::ReadAll(file));
}

TEST_F(EncounterCommand, PolishFileNamesGoInAndComeBackWhole) {
    // A folder and files beyond ASCII, wherever the system's code page falls short.
    const std::filesystem::path folder = m_dir.Path() / PathFromUtf8("drużyna Żmii");
    std::filesystem::create_directories(folder);
    CPlayer zmija = tolvek::test::SampleWarrior();
    zmija.m_imie = "Żmija"_cp;
    const std::string pkc = Utf8FromPath(folder / PathFromUtf8("Żmija Łuczniczka.pkc"));
    ASSERT_TRUE(SavePkcFile(pkc, zmija));
    const std::string kcw = Utf8FromPath(m_dir.Path() / PathFromUtf8("walka pod Świętą Górą.kcw"));
    const std::string catalogue = Utf8FromPath(m_dir.Path() / PathFromUtf8("potwory żółte.kcm"));
    ASSERT_TRUE(RewriteMonsterFile(catalogue, std::vector<CMonster>{tolvek::test::NamedMonster("Ork")}).ok);

    const test::CliRun run = RunCommand(
        RunEncounter, {"new", "-o", kcw, "--party", Utf8FromPath(folder), "--monsters", catalogue, "--add", "Ork=1"});
    ASSERT_EQ(run.status, kOk) << run.err;
    const JsonValue saved = *ParseJson(TempDir::ReadAll(kcw)).value;
    // The stored relative path keeps the Polish letters in UTF-8.
    EXPECT_EQ(saved.Find("uczestnicy")->Items()[0].Find("plik")->AsString(), "drużyna Żmii/Żmija Łuczniczka.pkc");
    const EncounterRead read = LoadEncounterFile(kcw);
    ASSERT_TRUE(read.encounter) << read.message;
    // Read back, the path equals the original UTF-8 path exactly.
    EXPECT_EQ(*read.encounter->Fighters()[0].file, pkc);
    EXPECT_EQ(RunCommand(RunEncounter, {"show", kcw}).out, run.out);
    // And an encounter file is none of its inputs under a Polish name too.
    const test::CliRun refused = RunCommand(RunEncounter, {"new", "-o", pkc, "--pkc", pkc});
    EXPECT_EQ(refused.err, OverInput(pkc, pkc));
}

}  // namespace
}  // namespace tolvek::cli
