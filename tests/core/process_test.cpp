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

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <cwchar>
#endif

namespace tolvek::platform {
namespace {

// Arguments that a command line must quote: blanks, an empty one, quotes and
// the backslashes before them.
const std::vector<std::string> kAwkwardArguments = {"a b", "", "c\"d\\", "e\\\\f", "\\\"g", "h\\ i\\"};

#ifdef _WIN32
// Started by the test below with kChildMark first: this program then only
// reads its command line back as the C runtime would and ends with 42 when it
// holds exactly the awkward arguments (43 when not), before any test runs.
constexpr const wchar_t* kChildMark = L"--tolvek-process-child";

[[maybe_unused]] const bool g_childChecked = [] {
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!argv || count < 2 || std::wcscmp(argv[1], kChildMark) != 0) return false;
    bool same = count == static_cast<int>(kAwkwardArguments.size()) + 2;
    for (int i = 2; same && i < count; ++i) {
        const std::string& expected = kAwkwardArguments[static_cast<std::size_t>(i - 2)];
        same = std::wstring(argv[i]) == std::wstring(expected.begin(), expected.end());
    }
    std::_Exit(same ? 42 : 43);
}();
#endif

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

TEST(Process, OnWindowsTheProgramGetsItsArgumentsWhole) {
    TOLVEK_WINDOWS_ONLY("POSIX hands the arguments over one by one");
    std::vector<std::string> arguments = {"--tolvek-process-child"};
    arguments.insert(arguments.end(), kAwkwardArguments.begin(), kAwkwardArguments.end());
    const ProgramRun run = RunInstead(OwnExecutable(), arguments);
    EXPECT_EQ(run.error, 0);
    EXPECT_EQ(run.status, 42) << "43: the program read other arguments back";
}

}  // namespace
}  // namespace tolvek::platform
