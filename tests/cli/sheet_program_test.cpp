// tolvek-cli loads no Qt: its sheet command goes on in the helper program
// tolvek-cli-sheet, found beside it (or in the installation's program folder),
// and a missing helper is said plainly. Only a helper that no other user can
// have put there, that is not tolvek-cli itself and that answers as this
// version's helper is run, and the command succeeds only when it wrote the
// PDF. The programs as they were built, and copies of them.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "cli/ExitStatus.h"
#include "core/Version.h"
#include "support/OrdinaryUser.h"
#include "support/PdfText.h"
#include "support/SampleRecords.h"
#include "support/ShellCommand.h"
#include "support/TempDir.h"

namespace tolvek::cli {
namespace {

using tolvek::test::AsOrdinaryUser;
using tolvek::test::PdfPageCount;
using tolvek::test::PdfText;
using tolvek::test::ProgramRun;
using tolvek::test::RunShell;
using tolvek::test::ShellQuoted;
using tolvek::test::SampleCharacter;
using tolvek::test::TempDir;

// Runs the program with the arguments (shell words), in the folder of `dir`
// (ended after half a minute: a program that starts itself again and again).
ProgramRun RunProgram(const TempDir& dir, const std::string& program, const std::string& arguments) {
    return tolvek::test::RunProgram(dir.Path().string(), program, arguments, 30);
}

// The shared libraries the system loads for a program, as ldd lists them.
std::string LoadedLibraries(const std::string& program) {
    return RunShell("ldd " + ShellQuoted(program) + " 2>&1").out;
}

std::string SaveHero(const TempDir& dir) {
    const std::string path = dir.File("hero.pkc");
    TempDir::WriteAll(path, SampleCharacter().Serialize());
    return path;
}

TEST(SheetProgram, TolvekCliLoadsNoQtAndTheHelperDoes) {
    const std::string cli = LoadedLibraries(TOLVEK_CLI_PROGRAM);
    ASSERT_NE(cli.find("libc.so"), std::string::npos) << cli;  // ldd did list it
    EXPECT_EQ(cli.find("libQt"), std::string::npos) << cli;
    EXPECT_NE(LoadedLibraries(TOLVEK_CLI_SHEET_PROGRAM).find("libQt6Gui"), std::string::npos);
}

TEST(SheetProgram, TolvekCliSheetWritesThePdfThroughTheHelper) {
    TempDir dir;
    SaveHero(dir);
    const ProgramRun run = RunProgram(dir, TOLVEK_CLI_PROGRAM, "sheet hero.pkc -o 'karta postaci.pdf' --seed 4");
    ASSERT_EQ(run.status, kOk) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    const std::string pdf = dir.File("karta postaci.pdf");
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_NE(PdfText(pdf).find("El Łucja Żmija"), std::string::npos);

    // The helper gives what tolvek-cli gives: the same page for the same seed.
    ASSERT_EQ(RunProgram(dir, TOLVEK_CLI_SHEET_PROGRAM, "sheet hero.pkc -o helper.pdf --seed 4").status, kOk);
    EXPECT_EQ(PdfText(dir.File("helper.pdf"), true), PdfText(pdf, true));
}

TEST(SheetProgram, ErrorsOfTheCommandComeAsTheyAre) {
    TempDir dir;
    SaveHero(dir);
    const ProgramRun bad = RunProgram(dir, TOLVEK_CLI_PROGRAM, "sheet hero.pkc -o k.pdf --weapons tak");
    EXPECT_EQ(bad.status, kUsage);
    EXPECT_NE(bad.err.find("--weapons przyjmuje yes albo no"), std::string::npos) << bad.err;
    const ProgramRun missing = RunProgram(dir, TOLVEK_CLI_PROGRAM, "sheet brak.pkc -o k.pdf");
    EXPECT_EQ(missing.status, kFailure);
    EXPECT_FALSE(std::filesystem::exists(dir.File("k.pdf")));
}

TEST(SheetProgram, AMissingHelperIsSaidAndNothingIsWritten) {
    TempDir dir;
    SaveHero(dir);
    // tolvek-cli alone in a folder, with no helper beside it or in ../libexec/tolvek.
    std::filesystem::create_directories(dir.File("bin"));
    const std::string lonely = dir.File("bin/tolvek-cli");
    std::filesystem::copy_file(TOLVEK_CLI_PROGRAM, lonely);
    const ProgramRun run = RunProgram(dir, lonely, "sheet hero.pkc -o karta.pdf");
    EXPECT_EQ(run.status, kFailure);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("Brak programu rysującego kartę postaci (tolvek-cli-sheet): karty nie zapisano. "
                            "Zainstaluj program ponownie. Szukano: ",
                            0),
              0u)
        << run.err;
    EXPECT_NE(run.err.find(dir.File("bin/tolvek-cli-sheet")), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("karta.pdf")));
    // The other commands, and the command's own help, need no helper.
    EXPECT_EQ(RunProgram(dir, lonely, "sheet --help").status, kOk);
    EXPECT_EQ(RunProgram(dir, lonely, "show hero.pkc").status, kOk);

    // Installed: the helper in the installation's program folder is found.
    std::filesystem::create_directories(dir.File("libexec/tolvek"));
    std::filesystem::copy_file(TOLVEK_CLI_SHEET_PROGRAM, dir.File("libexec/tolvek/tolvek-cli-sheet"));
    const ProgramRun installed = RunProgram(dir, lonely, "sheet hero.pkc -o karta.pdf");
    EXPECT_EQ(installed.status, kOk) << installed.err;
    EXPECT_EQ(PdfPageCount(dir.File("karta.pdf")), 1);
}

// The line of the page (its columns kept) that holds `what`.
std::string LineWith(const std::string& text, const std::string& what) {
    const std::size_t at = text.find(what);
    if (at == std::string::npos) return {};
    const std::size_t start = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
    return text.substr(start, text.find('\n', at) - start);
}

TEST(SheetProgram, TheCardOfACharacterMadeByTheCommandLineShowsTheSexWhereTheTitleTellsIt) {
    TempDir dir;
    // The file keeps no sex: only the title of the highest class differs for
    // a woman and a man. The other classes' cards leave the box to the pen.
    const struct {
        const char* options;
        const char* sex;  // on the card's "Płeć" line; "" for none
    } cases[] = {
        {"--class 9 --sex k", "Kobieta"},
        {"--class 9 --sex m", "Mężczyzna"},
        {"--class 4 --sex k", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        const ProgramRun made = RunProgram(
            dir, TOLVEK_CLI_PROGRAM,
            std::string("character --name Ala --prof1 wojownik --prof2 brak --seed 3 -o ala.pkc ") + c.options);
        ASSERT_EQ(made.status, kOk) << made.err;
        const ProgramRun drawn = RunProgram(dir, TOLVEK_CLI_PROGRAM, "sheet ala.pkc -o ala.pdf --seed 3");
        ASSERT_EQ(drawn.status, kOk) << drawn.err;
        const std::string line = LineWith(PdfText(dir.File("ala.pdf"), true), "Płeć");
        ASSERT_NE(line, "");
        if (*c.sex) {
            EXPECT_NE(line.find(c.sex), std::string::npos) << line;
        } else {
            EXPECT_EQ(line.find("Kobieta"), std::string::npos) << line;
            EXPECT_EQ(line.find("Mężczyzna"), std::string::npos) << line;
        }
        std::filesystem::remove(dir.File("ala.pkc"));
        std::filesystem::remove(dir.File("ala.pdf"));
    }
}

TEST(SheetProgram, OnlyTheHelperAnswersTheQuestionWhatItIs) {
    TempDir dir;
    const ProgramRun helper = RunProgram(dir, TOLVEK_CLI_SHEET_PROGRAM, "--sheet-helper-version");
    EXPECT_EQ(helper.status, kOk);
    EXPECT_EQ(helper.out, "tolvek-cli-sheet " TOLVEK_VERSION "\n");
    EXPECT_EQ(helper.err, "");
    EXPECT_EQ(RunProgram(dir, TOLVEK_CLI_PROGRAM, "--sheet-helper-version").status, kUsage);
}

// ---- Which helper is run ---------------------------------------------------------

// A copy of tolvek-cli as installed under a folder: FOLDER/bin/tolvek-cli, and
// the folder of its helper, FOLDER/libexec/tolvek, without a helper yet.
struct Installation {
    std::string cli;
    std::string beside;  // FOLDER/bin/tolvek-cli-sheet
    std::string helper;  // FOLDER/libexec/tolvek/tolvek-cli-sheet
};

Installation Install(const std::string& folder) {
    std::filesystem::create_directories(folder + "/bin");
    std::filesystem::create_directories(folder + "/libexec/tolvek");
    std::filesystem::copy_file(TOLVEK_CLI_PROGRAM, folder + "/bin/tolvek-cli");
    return {folder + "/bin/tolvek-cli", folder + "/bin/tolvek-cli-sheet", folder + "/libexec/tolvek/tolvek-cli-sheet"};
}

// A shell script as the helper: it answers the question with `answer`, and
// otherwise notes in the current folder that it ran and does `then`.
void ScriptHelper(const std::string& path, const std::string& answer, const std::string& then) {
    TempDir::WriteAll(path, "#!/bin/sh\n"
                            "if [ \"$1\" = --sheet-helper-version ]; then printf '%s\\n' " +
                                ShellQuoted(answer) +
                                "; exit 0; fi\n"
                                ": > helper-ran\n" +
                                then + "\n");
    ASSERT_EQ(chmod(path.c_str(), 0755), 0);
}

const std::string kAnswer = "tolvek-cli-sheet " TOLVEK_VERSION;

std::string NotRun(const std::string& program) {
    return "Nie uruchomiono programu rysującego kartę postaci " + program + ": ";
}

std::string NoHelper(const Installation& at) {
    return "Brak programu rysującego kartę postaci (tolvek-cli-sheet): karty nie zapisano. Zainstaluj program "
           "ponownie. Szukano: " +
           at.beside + " " + at.helper + "\n";
}

struct HelperCase {
    const char* what;
    std::function<void(const Installation&)> make;  // puts the helper in place
    int status;
    std::function<std::string(const Installation&)> err;  // the whole of standard error
    bool helperRuns;     // the helper was started with the command
    bool needsAnotherUser = false;
};

void GiveAway(const std::string& path) {
    ASSERT_EQ(lchown(path.c_str(), AsOrdinaryUser::Uid(), AsOrdinaryUser::Gid()), 0) << path;
}

const HelperCase kHelperCases[] = {
    {"the system's true as the helper: no answer",
     [](const Installation& at) { std::filesystem::copy_file("/bin/true", at.helper); }, kFailure,
     [](const Installation& at) {
         return NotRun(at.helper) + "nie odpowiada jako " + kAnswer + " (to inna wersja albo inny program).\n" +
                NoHelper(at);
     },
     false},
    {"a helper of another version",
     [](const Installation& at) { ScriptHelper(at.helper, "tolvek-cli-sheet 0.9", "exit 0"); }, kFailure,
     [](const Installation& at) {
         return NotRun(at.helper) + "nie odpowiada jako " + kAnswer + " (to inna wersja albo inny program).\n" +
                NoHelper(at);
     },
     false},
    {"a copy of tolvek-cli as the helper: no answer",
     [](const Installation& at) { std::filesystem::copy_file(TOLVEK_CLI_PROGRAM, at.helper); }, kFailure,
     [](const Installation& at) {
         return NotRun(at.helper) + "nie odpowiada jako " + kAnswer + " (to inna wersja albo inny program).\n" +
                NoHelper(at);
     },
     false},
    {"tolvek-cli itself (a second name of the same file) as the helper",
     [](const Installation& at) { std::filesystem::create_hard_link(at.cli, at.helper); }, kFailure,
     [](const Installation& at) { return NotRun(at.helper) + "to ten sam program co tolvek-cli.\n" + NoHelper(at); },
     false},
    {"tolvek-cli itself beside itself, under a link",
     [](const Installation& at) { std::filesystem::create_symlink("tolvek-cli", at.beside); }, kFailure,
     [](const Installation& at) { return NotRun(at.beside) + "to ten sam program co tolvek-cli.\n" + NoHelper(at); },
     false},
    {"a helper killed by a signal while it draws",
     [](const Installation& at) { ScriptHelper(at.helper, kAnswer, "kill -KILL $$"); }, kFailure,
     [](const Installation& at) {
         return "Program rysujący kartę postaci " + at.helper + " został przerwany (sygnał 9): karty nie zapisano.\n";
     },
     true},
    {"a helper that ends well but writes no PDF",
     [](const Installation& at) { ScriptHelper(at.helper, kAnswer, "exit 0"); }, kFailure,
     [](const Installation& at) {
         return "Program rysujący kartę postaci " + at.helper + " nie zapisał pliku karta.pdf: karty nie zapisano.\n";
     },
     true},
    {"a helper that ends with a status of its own",
     [](const Installation& at) { ScriptHelper(at.helper, kAnswer, "exit 7"); }, kFailure,
     [](const Installation& at) {
         return "Program rysujący kartę postaci " + at.helper + " zakończył się błędem (kod 7): karty nie zapisano.\n";
     },
     true},
    {"a helper's own refusal comes as it is",
     [](const Installation& at) { ScriptHelper(at.helper, kAnswer, "echo 'jego komunikat' >&2; exit 2"); }, kUsage,
     [](const Installation&) { return std::string("jego komunikat\n"); }, true},
    {"a helper its group (not the user's own) may write",
     [](const Installation& at) {
         std::filesystem::copy_file(TOLVEK_CLI_SHEET_PROGRAM, at.helper);
         ASSERT_EQ(chmod(at.helper.c_str(), 0775), 0);
         ASSERT_EQ(lchown(at.helper.c_str(), static_cast<uid_t>(-1), AsOrdinaryUser::Gid()), 0);
     },
     kFailure,
     [](const Installation& at) {
         return NotRun(at.helper) + at.helper + " mogą zmieniać inni użytkownicy.\n" + NoHelper(at);
     },
     false, true},
    {"a folder on the way that everyone may write",
     [](const Installation& at) {
         std::filesystem::copy_file(TOLVEK_CLI_SHEET_PROGRAM, at.helper);
         const std::string folder = std::filesystem::path(at.helper).parent_path().parent_path().string();
         ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
     },
     kFailure,
     [](const Installation& at) {
         return NotRun(at.helper) + std::filesystem::path(at.helper).parent_path().parent_path().string() +
                " mogą zmieniać inni użytkownicy.\n" + NoHelper(at);
     },
     false},
    {"a helper of another user",
     [](const Installation& at) {
         std::filesystem::copy_file(TOLVEK_CLI_SHEET_PROGRAM, at.helper);
         GiveAway(at.helper);
     },
     kFailure,
     [](const Installation& at) {
         return NotRun(at.helper) + at.helper + " należy do innego użytkownika.\n" + NoHelper(at);
     },
     false, true},
};

TEST(SheetProgram, OnlyATrustedHelperThatAnswersRunsAndOnlyAWrittenPdfIsASuccess) {
    for (const HelperCase& c : kHelperCases) {
        SCOPED_TRACE(c.what);
        if (c.needsAnotherUser && geteuid() != 0) continue;  // only root can give a file away
        TempDir dir;
        SaveHero(dir);
        const Installation at = Install(std::filesystem::canonical(dir.Path()).string() + "/inst");
        c.make(at);
        const ProgramRun run = RunProgram(dir, at.cli, "sheet hero.pkc -o karta.pdf");
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err(at));
        EXPECT_EQ(std::filesystem::exists(dir.File("helper-ran")), c.helperRuns);
        EXPECT_FALSE(std::filesystem::exists(dir.File("karta.pdf")));
    }
}

TEST(SheetProgram, AHelperThatWritesNothingLeavesTheOldPdfAndFails) {
    TempDir dir;
    SaveHero(dir);
    const Installation at = Install(std::filesystem::canonical(dir.Path()).string() + "/inst");
    ScriptHelper(at.helper, kAnswer, "exit 0");
    TempDir::WriteAll(dir.File("karta.pdf"), "stara karta");
    const ProgramRun run = RunProgram(dir, at.cli, "sheet hero.pkc -o karta.pdf");
    EXPECT_EQ(run.status, kFailure);
    EXPECT_EQ(run.err,
              "Program rysujący kartę postaci " + at.helper + " nie zapisał pliku karta.pdf: karty nie zapisano.\n");
    EXPECT_EQ(TempDir::ReadAll(dir.File("karta.pdf")), "stara karta");
    // The real helper replaces it.
    std::filesystem::remove(at.helper);
    std::filesystem::copy_file(TOLVEK_CLI_SHEET_PROGRAM, at.helper);
    const ProgramRun real = RunProgram(dir, at.cli, "sheet hero.pkc -o karta.pdf");
    EXPECT_EQ(real.status, kOk) << real.err;
    EXPECT_EQ(PdfPageCount(dir.File("karta.pdf")), 1);
}

TEST(SheetProgram, AHelperAnotherUserPutBesideACopyInTheTemporaryFolderNeverRuns) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make the files of another user";
    // A copy of tolvek-cli in a folder of a folder that everyone may write
    // (sticky, as /tmp): another user makes FOLDER/libexec/tolvek there, with
    // a helper that answers as the real one would.
    TempDir dir;
    SaveHero(dir);
    const std::string shared = std::filesystem::canonical(dir.Path()).string() + "/shared";
    std::filesystem::create_directories(shared + "/bin");
    std::filesystem::create_directories(shared + "/libexec/tolvek");
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    const std::string cli = shared + "/bin/tolvek-cli";
    std::filesystem::copy_file(TOLVEK_CLI_PROGRAM, cli);
    const std::string planted = shared + "/libexec/tolvek/tolvek-cli-sheet";
    ScriptHelper(planted, kAnswer, ": > karta.pdf");
    for (const char* path : {"/libexec", "/libexec/tolvek", "/libexec/tolvek/tolvek-cli-sheet"})
        GiveAway(shared + path);

    const ProgramRun run = RunProgram(dir, cli, "sheet hero.pkc -o karta.pdf");
    EXPECT_EQ(run.status, kFailure);
    EXPECT_EQ(run.err, NotRun(planted) + shared + "/libexec należy do innego użytkownika.\n" +
                           "Brak programu rysującego kartę postaci (tolvek-cli-sheet): karty nie zapisano. "
                           "Zainstaluj program ponownie. Szukano: " +
                           shared + "/bin/tolvek-cli-sheet " + planted + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("helper-ran")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("karta.pdf")));

    // The same layout made by the user alone works: the sticky folder keeps the user's own entries.
    for (const char* path : {"/libexec", "/libexec/tolvek"}) ASSERT_EQ(lchown((shared + path).c_str(), 0, 0), 0);
    std::filesystem::remove(planted);
    std::filesystem::copy_file(TOLVEK_CLI_SHEET_PROGRAM, planted);
    const ProgramRun own = RunProgram(dir, cli, "sheet hero.pkc -o karta.pdf");
    EXPECT_EQ(own.status, kOk) << own.err;
    EXPECT_EQ(PdfPageCount(dir.File("karta.pdf")), 1);
}

}  // namespace
}  // namespace tolvek::cli
