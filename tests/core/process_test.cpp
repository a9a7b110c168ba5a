// Starting another program in place of this one (core/platform/Process.h):
// the own executable's path, the arguments passed whole, the exit status, and
// a program that is not there.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "core/Utf8Path.h"
#include "core/platform/Process.h"
#include "support/Processes.h"
#include "support/SystemOnly.h"

namespace tolvek::platform {
namespace {

TEST(Process, OwnExecutableIsThisTestProgram) {
    const std::string own = OwnExecutable();
    ASSERT_FALSE(own.empty());
    const std::filesystem::path path = PathFromUtf8(own);
    EXPECT_TRUE(path.is_absolute()) << own;
    EXPECT_EQ(path.stem().string(), "core_process_test") << own;
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << own;
}

TEST(Process, AProgramThatIsNotThereIsReportedAndThisOneGoesOn) {
    const ProgramRun run = RunInstead(OwnExecutable() + "-brak", {"x"});
    EXPECT_EQ(run.error, ENOENT);
}

TEST(Process, TheProgramGetsItsArgumentsWholeAndEndsTheProcess) {
    TOLVEK_POSIX_ONLY("the process is replaced: it runs in a child made by fork");
    // sh counts the arguments after its script's own name: blanks, an empty
    // one and quotes stay inside theirs.
    const auto statuses = test::RunInParallel(1, [](int) {
        const ProgramRun run = RunInstead("/bin/sh", {"-c", "exit $#", "sh", "a b", "", "c\"d\\", "ż"});
        return 100 + run.error;  // reached only when the program did not start
    });
    EXPECT_EQ(statuses, std::vector<int>{4});
}

TEST(Process, OnWindowsTheProgramIsWaitedForAndItsStatusComesBack) {
    TOLVEK_WINDOWS_ONLY("POSIX replaces the process instead");
    const ProgramRun run = RunInstead("C:\\windows\\system32\\cmd.exe", {"/c", "exit 7"});
    EXPECT_EQ(run.error, 0);
    EXPECT_EQ(run.status, 7);
}

}  // namespace
}  // namespace tolvek::platform
