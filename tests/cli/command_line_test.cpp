// The command line as a whole: help, exit statuses and a failing standard output.

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>

#include "character/Player.h"
#include "cli/Cli.h"
#include "support/OtherPrograms.h"
#include "support/TempDir.h"

namespace tolvek::cli {
namespace {

using test::FailingOutput;
using test::TempDir;

struct OutputRun {
    int status;
    std::string err;
};

// Runs the command line with standard output going to the descriptor `fd`.
OutputRun WithOutputTo(int fd, const Args& args) {
    std::ostringstream err;
    const int status = RunWithCheckedOutput(args, fd, err);
    return {status, err.str()};
}

// ... to the file at `path` (opened for writing).
OutputRun WithOutputTo(const std::string& path, const Args& args) {
    const int fd = test::OpenDescriptorForWriting(path);
    EXPECT_GE(fd, 0) << path;
    const OutputRun run = WithOutputTo(fd, args);
    test::CloseDescriptor(fd);
    return run;
}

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
    const std::size_t section = help.find("Kody wyjścia:\n");
    ASSERT_NE(section, std::string::npos);
    for (const ExitStatusInfo& s : kExitStatuses)
        EXPECT_NE(help.find("  " + std::to_string(s.status) + "  " + std::string(s.meaning) + "\n", section),
                  std::string::npos)
            << s.status;
    EXPECT_EQ(RunCommandLine({}, Streams{out, err}), kUsage);
    EXPECT_EQ(RunCommandLine({"nieznane"}, Streams{out, err}), kUsage);
}

TEST(CommandLine, AFailingStandardOutputIsAFailureWithItsReason) {
    TempDir dir;
    const std::string hero = dir.File("hero.pkc");
    CPlayer p;
    p.m_imie = "Bor";
    TempDir::WriteAll(hero, p.Serialize());
    const Args commands[] = {
        {"show", hero},
        {"roll", "K10", "-n", "100000", "--seed", "7"},
        {"--help"},
    };
    // A full device on POSIX, a pipe nobody reads any more on Windows.
    for (const Args& args : commands) {
        const FailingOutput failing;
        ASSERT_GE(failing.Descriptor(), 0);
        const OutputRun r = WithOutputTo(failing.Descriptor(), args);
        EXPECT_EQ(r.status, kFailure) << args[0];
        EXPECT_EQ(r.err, "Błąd zapisu na standardowe wyjście (" + FailingOutput::Reason() + "): wynik jest niepełny.\n")
            << args[0];
    }
    // A command that failed already keeps its own status.
    const FailingOutput failing;
    const OutputRun usage = WithOutputTo(failing.Descriptor(), {"level", hero, "--first", "x"});
    EXPECT_EQ(usage.status, kUsage);

    // The same commands into a working file succeed and write everything.
    const std::string out = dir.File("wynik.txt");
    TempDir::WriteAll(out, "");
    const OutputRun ok = WithOutputTo(out, {"roll", "K10", "-n", "100000", "--seed", "7"});
    EXPECT_EQ(ok.status, kOk) << ok.err;
    EXPECT_GT(TempDir::ReadAll(out).size(), 200000u);
}

}  // namespace
}  // namespace tolvek::cli
