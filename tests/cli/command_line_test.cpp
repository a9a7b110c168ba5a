// The command line as a whole: help, exit statuses and a failing standard output.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>

#include "character/Player.h"
#include "cli/Commands.h"
#include "cli/Program.h"
#include "support/OtherPrograms.h"
#include "support/TempDir.h"

namespace tolvek::cli {
namespace {

using test::FailingOutput;
using test::TempDir;

// No standard output field: output goes to a descriptor instead of a stream.
struct OutputRun {
    int status;
    std::string err;
};

// Runs the command line with standard output going to the descriptor `fd`.
OutputRun WithOutputTo(int fd, const Args& args) {
    std::ostringstream err;
    // Standard output is the descriptor `fd`; standard error is caught in `err`.
    const int status = RunWithCheckedOutput(args, fd, err);
    return {status, err.str()};
}

// ... to the file at `path` (opened for writing).
OutputRun WithOutputTo(const std::string& path, const Args& args) {
    // EXPECT rather than ASSERT, since this function returns a value; a negative descriptor is
    // still passed on.
    const int fd = test::OpenDescriptorForWriting(path);
    EXPECT_GE(fd, 0) << path;
    const OutputRun run = WithOutputTo(fd, args);
    // The descriptor is closed after the run, before the caller reads the file.
    test::CloseDescriptor(fd);
    return run;
}

// RunGuarded turns an escaping exception into kFailure with one line on standard error.
// std::bad_alloc has its own message. A std::exception adds its what() in parentheses. Anything
// else gets no reason. A normal return keeps its status and writes nothing.
TEST(CommandLine, AnExceptionEscapingACommandIsAFailureWithItsReason) {
    struct Case {
        std::function<int()> run;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {[]() -> int { throw std::bad_alloc(); }, kFailure, "Polecenie przerwane: brak pamięci.\n"},
        {[]() -> int { throw std::runtime_error("zepsute"); }, kFailure,
         "Polecenie przerwane przez nieoczekiwany błąd (zepsute).\n"},
        {[]() -> int { throw 7; }, kFailure, "Polecenie przerwane przez nieoczekiwany błąd.\n"},
        {[] { return kUsage; }, kUsage, ""},
    };
    for (const Case& c : cases) {
        std::ostringstream err;
        EXPECT_EQ(RunGuarded(c.run, err), c.status);
        EXPECT_EQ(err.str(), c.err);
    }
}

TEST(CommandLine, HelpListsEveryExitStatusWithItsMeaning) {
    std::ostringstream out, err;
    ASSERT_EQ(RunCommandLine({"--help"}, Streams{out, err}), kOk);
    const std::string help = out.str();
    // Exit statuses are searched for only after this heading, so an earlier match elsewhere in the
    // help does not count.
    const std::size_t section = help.find("Kody wyjścia:\n");
    ASSERT_NE(section, std::string::npos);
    // Each entry must appear as two spaces, the status, two spaces, its meaning and a newline.
    for (const ExitStatusInfo& s : kExitStatuses)
        EXPECT_NE(help.find("  " + std::to_string(s.status) + "  " + std::string(s.meaning) + "\n", section),
                  std::string::npos)
            << s.status;
    // The streams are reused and only the statuses are checked: no command at all and an unknown
    // command are both kUsage.
    EXPECT_EQ(RunCommandLine({}, Streams{out, err}), kUsage);
    EXPECT_EQ(RunCommandLine({"nieznane"}, Streams{out, err}), kUsage);
}

TEST(CommandLine, AFailingStandardOutputIsAFailureWithItsReason) {
    TempDir dir;
    const std::string hero = dir.File("hero.pkc");
    CPlayer p;
    p.m_imie = "Bor";
    TempDir::WriteAll(hero, p.Serialize());
    // Three commands that write to standard output. The roll of 100000 dice writes over 200000
    // bytes, as the last check shows.
    const Args commands[] = {
        {"show", hero},
        {"roll", "K10", "-n", "100000", "--seed", "7"},
        {"--help"},
    };
    // A full device on POSIX, a pipe nobody reads any more on Windows.
    for (const Args& args : commands) {
        // A fresh failing descriptor for each command.
        const FailingOutput failing;
        ASSERT_GE(failing.Descriptor(), 0);
        const OutputRun r = WithOutputTo(failing.Descriptor(), args);
        EXPECT_EQ(r.status, kFailure) << args[0];
        EXPECT_EQ(r.err, "Błąd zapisu na standardowe wyjście (" + FailingOutput::Reason() + "): wynik jest niepełny.\n")
            << args[0];
    }
    // A command that failed already keeps its own status.
    const FailingOutput failing;
    // A usage error keeps kUsage even though standard output also fails.
    const OutputRun usage = WithOutputTo(failing.Descriptor(), {"level", hero, "--first", "x"});
    EXPECT_EQ(usage.status, kUsage);

    // The same commands into a working file succeed and write everything.
    const std::string out = dir.File("wynik.txt");
    // The file exists and is empty before the run, so its size afterwards is what the command
    // wrote.
    TempDir::WriteAll(out, "");
    const OutputRun ok = WithOutputTo(out, {"roll", "K10", "-n", "100000", "--seed", "7"});
    EXPECT_EQ(ok.status, kOk) << ok.err;
    // More than 200000 bytes for 100000 rolls, i.e. over two bytes a roll, shows the whole output
    // arrived.
    EXPECT_GT(TempDir::ReadAll(out).size(), 200000u);
}

// The declaration the words name ("monsters show": the sub-command), or none
// when this build leaves the command out.
const CommandDecl* NamedDeclaration(const std::string& command, const std::string& sub) {
    // Looks for the command by name. With `sub` empty it returns the command's own declaration,
    // otherwise the sub-command of that name. A known command without that sub-command falls
    // through to nullptr.
    for (const Command& c : Commands()) {
        if (c.decl->name != command) continue;
        if (sub.empty()) return c.decl;
        for (const CommandDecl& s : c.decl->Subcommands())
            if (s.name == sub) return &s;
    }
    return nullptr;
}

// Every kind of malformed command line, across the commands: the message, then
// the usage of the command (or sub-command) and where to read more, on
// standard error, status 2, nothing on standard output and no file touched.
TEST(CommandLine, EveryUsageErrorGivesItsMessageAndTheUsage) {
    // Every case must print the message, then "Użycie: tolvek-cli " with UsageLine for `path`,
    // then the "Spróbuj: … --help" line, all on standard error.
    struct Case {
        Args args;
        std::string path;  // the command's words in the usage line
        std::string message;
    };
    const std::string sixNumbers = "1,2,3,4,5,6";
    const Case cases[] = {
        // Too few arguments.
        {{"show"}, "show", "Brak argumentu PLIK.pkc."},
        {{"import", "-o", "x.pkc"}, "import", "Brak argumentu PLIK.json."},
        {{"export", "--utf8"}, "export", "Brak argumentu PLIK.pkc."},
        {{"level", "--first", "1"}, "level", "Brak argumentu PLIK.pkc."},
        {{"sheet", "-o", "x.pdf"}, "sheet", "Brak argumentu PLIK.pkc."},
        {{"party", "--json"}, "party", "Brak argumentu FOLDER."},
        {{"roll", "-n", "3"}, "roll", "Podaj jedną kość: K100, k10, K12, k20, k5, k4 albo liczbę ścianek."},
        {{"options", "--starter"}, "options", "Brak polecenia: init."},
        {{"monsters"}, "monsters", "Brak polecenia: list, show, add, delete."},
        {{"monsters", "list"}, "monsters list", "Brak argumentu PLIK."},
        {{"monsters", "show", "m.kcm"}, "monsters show", "Brak argumentu NR."},
        {{"monsters", "delete", "m.kcm"}, "monsters delete", "Brak argumentu NR."},
        {{"monsters", "add", "--json", "m.json"}, "monsters add", "Brak argumentu PLIK."},
        {{"encounter"}, "encounter", "Brak polecenia: new, show."},
        {{"encounter", "show", "--json"}, "encounter show", "Brak argumentu PLIK.kcw."},
        // Too many.
        {{"show", "a.pkc", "b.pkc"}, "show", "Nieoczekiwany argument: b.pkc"},
        {{"import", "a.json", "b.json", "-o", "x.pkc"}, "import", "Nieoczekiwany argument: b.json"},
        {{"export", "a.pkc", "b.txt"}, "export", "Nieoczekiwany argument: b.txt"},
        {{"level", "a.pkc", "2"}, "level", "Nieoczekiwany argument: 2"},
        {{"sheet", "a.pkc", "b.pkc", "-o", "x.pdf"}, "sheet", "Nieoczekiwany argument: b.pkc"},
        {{"party", "a", "b"}, "party", "Nieoczekiwany argument: b"},
        {{"roll", "k10", "k12"}, "roll", "Podaj jedną kość: K100, k10, K12, k20, k5, k4 albo liczbę ścianek."},
        {{"resist", "--race", "0", "--prof1", "0", "-1"}, "resist", "Nieoczekiwany argument: -1"},
        {{"treasure", "--chances", sixNumbers, "--amounts", sixNumbers, "A"}, "treasure", "Nieoczekiwany argument: A"},
        {{"character", "-o", "x.pkc", "bor"}, "character", "Nieoczekiwany argument: bor"},
        {{"options", "init", "extra"}, "options", "Nieoczekiwany argument: extra"},
        {{"monsters", "list", "a", "b"}, "monsters list", "Nieoczekiwany argument: b"},
        {{"monsters", "delete", "a", "1", "2"}, "monsters delete", "Nieoczekiwany argument: 2"},
        {{"monsters", "add", "a", "b", "--json", "m.json"}, "monsters add", "Nieoczekiwany argument: b"},
        {{"encounter", "new", "-o", "w.kcw", "bor.pkc"}, "encounter new", "Nieoczekiwany argument: bor.pkc"},
        {{"encounter", "show", "a.kcw", "b.kcw"}, "encounter show", "Nieoczekiwany argument: b.kcw"},
        // An option the command does not declare (some of them another command's).
        {{"show", "a.pkc", "--bogus"}, "show", "Nieznana opcja: --bogus"},
        {{"import", "a.json", "-o", "x.pkc", "--utf8"}, "import", "Nieznana opcja: --utf8"},
        {{"party", "a", "-o", "x"}, "party", "Nieznana opcja: -o"},
        {{"options", "init", "--seed", "1"}, "options", "Nieznana opcja: --seed"},
        {{"monsters", "list", "a", "--json", "m.json"}, "monsters list", "Nieznana opcja: --json"},
        {{"encounter", "show", "a.kcw", "--seed", "1"}, "encounter show", "Nieznana opcja: --seed"},
        {{"monsters", "rename", "a"}, "monsters", "Nieznane polecenie: monsters rename"},
        {{"options", "reset"}, "options", "Nieznane polecenie opcji: reset"},
        {{"options", "--starter", "reset"}, "options", "Nieznane polecenie opcji: reset"},
        // A value option without its value.
        {{"export", "a.pkc", "-o"}, "export", "Opcja -o wymaga wartości."},
        {{"roll", "k10", "--count"}, "roll", "Opcja --count wymaga wartości."},
        {{"resist", "--prof1", "0", "--race"}, "resist", "Opcja --race wymaga wartości."},
        {{"monsters", "add", "a", "--json"}, "monsters add", "Opcja --json wymaga wartości."},
        {{"encounter", "new", "-o", "w.kcw", "--pkc"}, "encounter new", "Opcja --pkc wymaga wartości."},
        // A required option left out, or empty.
        {{"import", "a.json"}, "import", "Podaj plik postaci do zapisania: -o PLIK.pkc"},
        {{"import", "a.json", "-o", ""}, "import", "Podaj plik postaci do zapisania: -o PLIK.pkc"},
        {{"sheet", "a.pkc"}, "sheet", "Brak opcji -o."},
        {{"treasure", "--chances", sixNumbers}, "treasure", "Brak opcji --amounts."},
        {{"resist", "--race", "0"}, "resist", "Podaj profesję: --prof1 P (numer 0–17 albo identyfikator, np. wojownik)."},
        {{"character", "--race", "elf"}, "character", "Podaj plik postaci: -o PLIK.pkc"},
        {{"monsters", "add", "a"}, "monsters add", "Podaj opis potwora: --json M.json"},
        {{"encounter", "new", "--pkc", "bor.pkc"}, "encounter new", "Podaj plik walki: -o PLIK.kcw"},
    };
    TempDir dir;
    tolvek::test::ScopedCurrentDir cwd(dir.Path());
    for (const Case& c : cases) {
        // Splits the path at its first space: "monsters show" gives command "monsters" and
        // sub-command "show", while "show" alone gives an empty sub-command.
        const std::size_t space = c.path.find(' ');
        const std::string command = c.path.substr(0, space);
        const CommandDecl* decl =
            NamedDeclaration(command, space == std::string::npos ? std::string() : c.path.substr(space + 1));
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        if (!decl) {
            EXPECT_EQ(command, "sheet") << "no declaration for " << c.path;  // a build without Qt has no sheet
            // The case is skipped rather than run against a missing declaration.
            continue;
        }
        std::ostringstream out, err;
        EXPECT_EQ(RunCommandLine(c.args, Streams{out, err}), kUsage) << shown;
        EXPECT_EQ(out.str(), "") << shown;
        EXPECT_EQ(err.str(), c.message + "\nUżycie: tolvek-cli " + UsageLine(*decl, c.path) +
                                 "\nSpróbuj: tolvek-cli " + c.path + " --help\n")
            << shown;
    }
    // The working folder is the temporary one, so any file a refused command wrote (x.pkc, x.pdf,
    // w.kcw) would show up here.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

}  // namespace
}  // namespace tolvek::cli
