// tolvek-cli character: "Generuj" and "Zapisz" from the command line.

#include <gtest/gtest.h>

#include <filesystem>

#include <sstream>

#include "character/Player.h"
#include "CliTestRun.h"
#include "cli/Commands.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/Opcje.h"
#include "support/SampleRecords.h"
#include "support/SystemOnly.h"
#include "support/TempDir.h"

namespace tolvek::cli {
namespace {

using tolvek::test::ScopedCurrentDir;
using tolvek::test::TempDir;

using Outcome = tolvek::cli::test::CliRun;

// Runs RunCharacter through RunCommand, so every test sees the status and both streams as strings
// and nothing reaches the real terminal.
Outcome Character(const Args& args) { return tolvek::cli::test::RunCommand(RunCharacter, args); }

class CharacterCommand : public ::testing::Test {
protected:
    TempDir m_dir;
    // Members are built in declaration order and destroyed in reverse, so the temporary folder
    // exists before the working folder moves into it, and the old working folder is back before
    // the folder is removed. Relative names such as "a.pkc" therefore land in m_dir.
    ScopedCurrentDir m_cwd{m_dir.Path()};  // no tolvek.ini here: the built-in rule tables
};

TEST_F(CharacterCommand, WritesTheCharacterAndPrintsItsTextExport) {
    // Sex "k" turns the name into "Księżna Łucja". Alignment "nn" is fifth in the list the help
    // prints (pd, nd, cd, pn, nn, …), so it is stored as 4. Class and birthplace are taken as
    // numbers: 9 is stored as is, and 3 becomes "Ora-gar".
    const Outcome r = Character({"-o", "a.pkc", "--name", "Łucja", "--sex", "k", "--race", "elf", "--prof1", "mag",
                             "--prof2", "brak", "--alignment", "nn", "--class", "9", "--birthplace", "3", "--seed",
                             "11"});
    ASSERT_EQ(r.status, kOk) << r.err;
    // A missing options file only earns a warning on standard error; the run still ends with kOk.
    EXPECT_NE(r.err.find("Nie znaleziono pliku opcji"), std::string::npos);
    CPlayer p;
    ASSERT_EQ(LoadPkcFile("a.pkc", p), PkcLoadResult::Loaded);
    // The stored name is compared with a CP1250 literal, while standard output is checked below in
    // its UTF-8 form.
    EXPECT_EQ(p.m_imie, "Księżna Łucja"_cp);
    EXPECT_EQ(p.m_rasa_int, kElf);
    EXPECT_EQ(p.m_profesja, "Mag");
    EXPECT_EQ(p.m_charakter_int, 4);
    EXPECT_EQ(p.m_ksp_int, 9);
    EXPECT_EQ(p.m_miejsce_ur, "Ora-gar");
    EXPECT_NE(r.out.find("Księżna Łucja"), std::string::npos);  // UTF-8 on the terminal
}

TEST_F(CharacterCommand, TheSameSeedGivesTheSameBytes) {
    // The two runs differ only in the output name. Equal bytes show that the seed fixes every
    // random choice, the random traits included, and that the output path does not enter the file.
    const Args common = {"--name", "Ragnar", "--random-traits", "--levels", "2,1", "--prof2", "zlodziej", "--seed",
                         "777"};
    Args first = common, second = common;
    first.insert(first.end(), {"-o", "one.pkc"});
    second.insert(second.end(), {"-o", "two.pkc"});
    const Outcome a = Character(first);
    const Outcome b = Character(second);
    ASSERT_EQ(a.status, kOk) << a.err;
    ASSERT_EQ(b.status, kOk) << b.err;
    EXPECT_EQ(TempDir::ReadAll("one.pkc"), TempDir::ReadAll("two.pkc"));
    EXPECT_EQ(a.out, b.out);
}

TEST_F(CharacterCommand, ARefusedChoicePrintsItsMessageAndWritesNothing) {
    // The words parse, but the pair of professions is refused. That is kFailure rather than
    // kUsage, and no file is created.
    const Outcome r = Character({"-o", "x.pkc", "--name", "X", "--prof1", "polbog", "--prof2", "wojownik"});
    EXPECT_EQ(r.status, kFailure);
    EXPECT_NE(r.err.find("Taki układ profesji jest niemożliwy"), std::string::npos);
    EXPECT_FALSE(FileExists("x.pkc"));
    EXPECT_EQ(r.out, "");
}

TEST_F(CharacterCommand, ARefusedSavePrintsItsMessagesAndWritesNothing) {
    // "--prof2 18" parses, unlike 19 in the malformed cases, so the run gets as far as saving. The
    // save is then refused for the missing name.
    const Outcome r = Character({"-o", "x.pkc", "--prof2", "18"});  // no name in the options
    EXPECT_EQ(r.status, kFailure);
    EXPECT_NE(r.err.find("Bohater nie ma imienia"), std::string::npos);
    EXPECT_FALSE(FileExists("x.pkc"));
}

TEST_F(CharacterCommand, HandicapAndAbilityCodesFillTheSlotsInOrder) {
    // Codes keep their positions. 49 leaves ability slot 1 at "[brak]" while 3 still lands in slot
    // 2. With only two handicap codes given, the third handicap slot stays "[brak]".
    const Outcome r = Character({"-o", "h.pkc", "--name", "H", "--prof2", "brak", "--handicaps", "8,21",
                             "--abilities", "1,49,3", "--seed", "5"});
    ASSERT_EQ(r.status, kOk) << r.err;
    CPlayer p;
    ASSERT_EQ(LoadPkcFile("h.pkc", p), PkcLoadResult::Loaded);
    EXPECT_EQ(p.m_ulomnosci[0], "Flegmatyk");
    EXPECT_EQ(p.m_ulomnosci[1], "Debil");
    EXPECT_EQ(p.m_ulomnosci[2], "[brak]");
    EXPECT_EQ(p.m_zdolnosci[0], "Siłacz"_cp);
    EXPECT_EQ(p.m_zdolnosci[1], "[brak]");
    EXPECT_EQ(p.m_zdolnosci[2], "Szybki");
}

TEST_F(CharacterCommand, DefaultsComeFromTheNamedOptionsFile) {
    COpcje o = tolvek::test::BuiltInOptions();
    o.m_imie = "Zenon";
    o.m_rasa = kKrasnolud;
    o.m_domyslna_profesja1 = kKaplan;
    o.m_domyslna_profesja2 = kNoSecondProfession;
    o.m_nazwa_pliku = "moje";
    // Save writes "moje" into the working folder, which is m_dir, and --options names it below.
    // Name, race and profession, not given on the command line, come from it.
    ASSERT_TRUE(o.Save());
    const Outcome r = Character({"-o", "z.pkc", "--options", "moje", "--class", "0", "--seed", "1"});
    ASSERT_EQ(r.status, kOk) << r.err;
    // The options file is found this time, so the missing-file warning must be absent.
    EXPECT_EQ(r.err.find("Nie znaleziono pliku opcji"), std::string::npos);
    CPlayer p;
    ASSERT_EQ(LoadPkcFile("z.pkc", p), PkcLoadResult::Loaded);
    EXPECT_EQ(p.m_imie, "Zenon");
    EXPECT_EQ(p.m_rasa_int, kKrasnolud);
    EXPECT_EQ(p.m_profesja, "Kapłan"_cp);
}

TEST_F(CharacterCommand, AFileThatCannotBeCreatedIsReported) {
    // The missing parent folders are not created; the run ends with kFailure.
    const Outcome r = Character({"-o", "no/such/folder/x.pkc", "--name", "X", "--prof2", "brak", "--seed", "2"});
    EXPECT_EQ(r.status, kFailure);
    EXPECT_NE(r.err.find("Nie można utworzyć pliku"), std::string::npos);
}

TEST_F(CharacterCommand, ADeviceIsWrittenInPlaceAndItsFailureReported) {
    // Windows has no full device; its full disk is the write-fault tests' (cli_record_commands).
    TOLVEK_POSIX_ONLY("/dev/full");
    const Outcome r = Character({"-o", "/dev/full", "--name", "X", "--prof2", "brak", "--seed", "2"});
    EXPECT_EQ(r.status, kFailure);
    const std::string message = "Nie można utworzyć pliku/dev/full (brak miejsca na dysku)\n";
    // Guards the substr below, which would throw if standard error were shorter than the message.
    ASSERT_GE(r.err.size(), message.size());
    EXPECT_EQ(r.err.substr(r.err.size() - message.size()), message);
    EXPECT_EQ(r.out, "");
    // The device is still a character file: it was written in place rather than replaced by a
    // regular file.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST_F(CharacterCommand, TheOptionsFileItIsMadeByIsNeverWrittenOver) {
    COpcje opcje = tolvek::test::BuiltInOptions();
    opcje.m_nazwa_pliku = "moje";
    std::string message;
    ASSERT_TRUE(opcje.Save(&message)) << message;
    const std::string before = TempDir::ReadAll("moje.ini");
    // The same file in two spellings; the refusal must not depend on the path text.
    for (const char* output : {"moje.ini", "./moje.ini"}) {
        const Outcome r = Character({"-o", output, "--options", "moje", "--prof1", "wojownik", "--prof2", "brak",
                                     "--seed", "3"});
        EXPECT_EQ(r.status, kFailure);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string("Plik wyjściowy ") + output + " to ten sam plik co wejściowy moje.ini: nic nie zapisano.\n");
        // The options file's bytes are unchanged after each refused run.
        EXPECT_EQ(TempDir::ReadAll("moje.ini"), before);
    }
}

TEST_F(CharacterCommand, MalformedArgumentsAreUsageErrors) {
    // Each line must end with kUsage and leave no x.pkc. The cases cover no arguments, a missing
    // -o, out-of-range or unknown values, too many list items, an empty list item, a name outside
    // CP1250, a non-numeric seed and a stray argument.
    const std::vector<Args> cases = {
        {},
        {"--name", "X"},
        {"-o", "x.pkc", "--race", "ork"},
        {"-o", "x.pkc", "--race", "9"},
        {"-o", "x.pkc", "--prof1", "18"},
        {"-o", "x.pkc", "--prof2", "19"},
        {"-o", "x.pkc", "--alignment", "dobry"},
        {"-o", "x.pkc", "--sex", "x"},
        {"-o", "x.pkc", "--birthplace", "15"},
        {"-o", "x.pkc", "--class", "-1"},
        {"-o", "x.pkc", "--levels", "1001"},
        {"-o", "x.pkc", "--levels", "1,2,3"},
        {"-o", "x.pkc", "--handicaps", "52"},
        {"-o", "x.pkc", "--handicaps", "1,2,3,4,5,6,7,8"},
        {"-o", "x.pkc", "--abilities", "1,,2"},
        {"-o", "x.pkc", "--name", "名"},
        {"-o", "x.pkc", "--seed", "abc"},
        {"-o", "x.pkc", "extra"},
    };
    for (const Args& a : cases) {
        const Outcome r = Character(a);
        std::string line;
        for (const auto& s : a) line += s + " ";
        EXPECT_EQ(r.status, kUsage) << line;
        EXPECT_FALSE(FileExists("x.pkc")) << line;
    }
}

TEST_F(CharacterCommand, HelpNamesTheAlignmentIdentifiers) {
    const Outcome r = Character({"--help"});
    EXPECT_EQ(r.status, kOk);
    // Help must list all nine alignment identifiers in this order.
    EXPECT_NE(r.out.find("pd, nd, cd, pn, nn, cn, pz, nz, cz"), std::string::npos);
}

}  // namespace
}  // namespace tolvek::cli
