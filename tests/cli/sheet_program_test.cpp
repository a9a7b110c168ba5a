// tolvek-cli loads no Qt: its sheet command goes on in the helper program
// tolvek-cli-sheet, found beside it (or in the installation's program folder),
// and a missing helper is said plainly. The programs as they were built.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cli/Cli.h"
#include "support/PdfText.h"
#include "support/SampleRecords.h"
#include "support/ShellCommand.h"
#include "support/TempDir.h"

namespace tolvek::cli {
namespace {

using tolvek::test::PdfPageCount;
using tolvek::test::PdfText;
using tolvek::test::RunShell;
using tolvek::test::ShellQuoted;
using tolvek::test::SampleCharacter;
using tolvek::test::TempDir;

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program with the arguments (shell words), in the folder of `dir`.
ProgramRun RunProgram(const TempDir& dir, const std::string& program, const std::string& arguments) {
    const std::string out = dir.File("stdout.txt"), err = dir.File("stderr.txt");
    const std::string command = "cd " + ShellQuoted(dir.File("")) + " && " + ShellQuoted(program) + " " + arguments +
                                " >" + ShellQuoted(out) + " 2>" + ShellQuoted(err);
    const int raw = std::system(command.c_str());
    ProgramRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = TempDir::ReadAll(out);
    run.err = TempDir::ReadAll(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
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

}  // namespace
}  // namespace tolvek::cli
