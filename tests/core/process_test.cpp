// Starting another program of the installation (core/platform/Process.h):
// the own executable's path, which program files may be run at all, the
// arguments passed whole, the exit status or the signal that ended it, a
// program that is not there, and a program's answer read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "core/Utf8Path.h"
#include "core/platform/Process.h"
#include "support/OrdinaryUser.h"
#include "support/Processes.h"
#include "support/SystemOnly.h"
#include "support/TempDir.h"

#ifndef _WIN32
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#endif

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

// Runs during static initialization, before main and before any test, so a child started with
// kChildMark ends here and never reaches the tests. Any other command line, the test run itself
// included, returns false and goes on as usual. CommandLineToArgvW puts the program name at
// argv[0], so the mark must be argv[1] and the awkward arguments start at argv[2].
[[maybe_unused]] const bool g_childChecked = [] {
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!argv || count < 2 || std::wcscmp(argv[1], kChildMark) != 0) return false;
    // The program name, the mark and the six awkward arguments make 1 + 1 + 6 = 8; one argument
    // split or dropped by the quoting changes the count and gives 43.
    bool same = count == static_cast<int>(kAwkwardArguments.size()) + 2;
    for (int i = 2; same && i < count; ++i) {
        const std::string& expected = kAwkwardArguments[static_cast<std::size_t>(i - 2)];
        // Widening char by char is enough here because every awkward argument is plain ASCII.
        same = std::wstring(argv[i]) == std::wstring(expected.begin(), expected.end());
    }
    // std::_Exit ends the process at once with this status and runs no exit handlers, so the
    // parent sees only 42 or 43.
    std::_Exit(same ? 42 : 43);
}();

// Started with one of these alone, this program never ends by itself: it
// sleeps, or writes without end.
constexpr const wchar_t* kSleepMark = L"--tolvek-process-sleep";
// The Windows test below passes these marks spelled out as strings, so the two spellings must stay
// equal.
constexpr const wchar_t* kFloodMark = L"--tolvek-process-flood";

// Also runs before main. It acts only on a command line of exactly the program and one mark, and
// returns false for every other.
[[maybe_unused]] const bool g_childLingers = [] {
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!argv || count != 2) return false;
    // Sleep(INFINITE) never returns: the child stays until the parent ends it.
    if (std::wcscmp(argv[1], kSleepMark) == 0) Sleep(INFINITE);
    if (std::wcscmp(argv[1], kFloodMark) == 0) {
        const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
        // Each write puts 10 bytes. The loop stops only when a write fails, as when the reading
        // end of the pipe is closed, and the child then exits with 0.
        for (DWORD put = 0; WriteFile(out, "yyyyyyyyy\n", 10, &put, nullptr);) {
        }
        std::_Exit(0);
    }
    return false;
}();
#endif

// stem() drops the folder and the extension, so the name matches with or without .exe.
TEST(Process, OwnExecutableIsThisTestProgram) {
    const std::string own = OwnExecutable();
    ASSERT_FALSE(own.empty());
    const std::filesystem::path path = PathFromUtf8(own);
    EXPECT_TRUE(path.is_absolute()) << own;
    EXPECT_EQ(path.stem().string(), "core_process_test") << own;
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << own;
}

TEST(Process, AProgramThatIsNotThereIsReported) {
    // Appending -brak to this program's own path gives a name beside it that is not there. Both
    // RunAndWait and RunAndRead must report this as ENOENT in error.
    const ProgramRun run = RunAndWait(OwnExecutable() + "-brak", {"x"});
    EXPECT_EQ(run.error, ENOENT);
    std::string output;
    EXPECT_EQ(RunAndRead(OwnExecutable() + "-brak", {}, output, 100, std::chrono::seconds(5)).error, ENOENT);
}

TEST(Process, TheProgramGetsItsArgumentsWholeAndItsStatusComesBack) {
    TOLVEK_POSIX_ONLY("the Windows test below starts this program itself");
    // sh counts the arguments after its script's own name: blanks, an empty
    // one and quotes stay inside theirs.
    const ProgramRun run = RunAndWait("/bin/sh", {"-c", "exit $#", "sh", "a b", "", "c\"d\\", "ż"});
    // With "sh" as $0, $# counts "a b", "", "c\"d\\" and "ż", so the status is 4. A split blank
    // would give 5, and a dropped empty argument 3.
    EXPECT_EQ(run.error, 0);
    EXPECT_EQ(run.status, 4);
    EXPECT_EQ(run.signal, 0);
}

TEST(Process, AProgramEndedByASignalIsToldFromOneThatExited) {
    TOLVEK_POSIX_ONLY("signals are POSIX's");
    const ProgramRun killed = RunAndWait("/bin/sh", {"-c", "kill -KILL $$"});
    EXPECT_EQ(killed.error, 0);
    // The shell kills itself with SIGKILL, signal 9.
    EXPECT_EQ(killed.signal, 9);
    // 137 is 128 + 9, the status a shell reports for a child ended by signal 9. A program that
    // exits with 137 must still come back as status 137 with signal 0.
    const ProgramRun exited = RunAndWait("/bin/sh", {"-c", "exit 137"});
    EXPECT_EQ(exited.signal, 0);
    EXPECT_EQ(exited.status, 137);
}

TEST(Process, RunAndReadKeepsTheStandardOutputAlone) {
    TOLVEK_POSIX_ONLY("the Windows test below uses cmd");
    std::string output;
    // Standard error is thrown away, standard input is empty (cat ends at once).
    const ProgramRun run = RunAndRead("/bin/sh", {"-c", "printf 'ab\\n'; echo zle >&2; cat; exit 3"}, output, 100,
                                      std::chrono::seconds(20));
    EXPECT_EQ(run.error, 0);
    // Status 3 shows the run was waited for to its end. timedOut false shows cat found empty input
    // and did not block for the 20 s.
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 3);
    // The line sent to standard error must not appear. The 3 bytes stay far under the limit of
    // 100.
    EXPECT_EQ(output, "ab\n");
}

TEST(Process, RunAndReadEndsAProgramThatTakesTooLongOrWritesTooMuch) {
    TOLVEK_POSIX_ONLY("the programs are POSIX shell commands");
    const auto start = std::chrono::steady_clock::now();
    std::string output;
    // It closes its output and goes on running: waited for only as long as allowed.
    ProgramRun run = RunAndRead("/bin/sh", {"-c", "echo x; exec >&-; sleep 60"}, output, 100,
                                std::chrono::milliseconds(300));
    // The output ends after "x\n" while the program still runs, so the end of output alone does
    // not end the wait. After 300 ms the run is reported timed out and ended by signal 9.
    EXPECT_TRUE(run.timedOut);
    EXPECT_EQ(run.signal, 9);
    EXPECT_EQ(output, "x\n");
    // A program that writes nothing and only sleeps is ended by the timeout as well.
    run = RunAndRead("/bin/sh", {"-c", "sleep 60"}, output, 100, std::chrono::milliseconds(300));
    EXPECT_TRUE(run.timedOut);
    // This program writes without end and is given 60 s, so only the 100-byte limit can stop it in
    // time. That stop is reported through timedOut too, and the output then holds more than 100
    // bytes.
    run = RunAndRead("/bin/sh", {"-c", "while :; do echo yyyyyyyyyy; done"}, output, 100, std::chrono::seconds(60));
    EXPECT_TRUE(run.timedOut);
    EXPECT_GT(output.size(), 100u);
    // About 0.6 s of timeouts plus the flood must stay under 30 s. This fails if the flood run
    // waits out its 60 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST(Process, OnWindowsTheProgramIsWaitedForAndItsStatusComesBack) {
    TOLVEK_WINDOWS_ONLY("the POSIX test above uses sh");
    // cmd.exe is started by its full path, and /c exit 7 ends it with status 7.
    const ProgramRun run = RunAndWait("C:\\windows\\system32\\cmd.exe", {"/c", "exit 7"});
    EXPECT_EQ(run.error, 0);
    EXPECT_EQ(run.status, 7);
    std::string output;
    const ProgramRun read = RunAndRead("C:\\windows\\system32\\cmd.exe", {"/c", "echo ab& exit 3"}, output, 100,
                                       std::chrono::seconds(20));
    EXPECT_EQ(read.error, 0);
    EXPECT_FALSE(read.timedOut);
    EXPECT_EQ(read.status, 3);
    // With no blank before &, echo prints "ab" alone. cmd ends the line with CR LF, and that comes
    // back as it was written.
    EXPECT_EQ(output, "ab\r\n");
}

TEST(Process, OnWindowsRunAndReadEndsAProgramThatTakesTooLongOrWritesTooMuch) {
    TOLVEK_WINDOWS_ONLY("the POSIX test above uses sh");
    const auto start = std::chrono::steady_clock::now();
    std::string output;
    // Started with the sleep mark (g_childLingers), this program writes nothing and never ends, so
    // it is ended after 500 ms.
    ProgramRun run =
        RunAndRead(OwnExecutable(), {"--tolvek-process-sleep"}, output, 100, std::chrono::milliseconds(500));
    EXPECT_EQ(run.error, 0);
    EXPECT_TRUE(run.timedOut);
    // With the flood mark it writes 10-byte lines without end. As in the POSIX test, the 100-byte
    // limit must end it, not the 60 s timeout, and the 30 s bound at the end checks this.
    run = RunAndRead(OwnExecutable(), {"--tolvek-process-flood"}, output, 100, std::chrono::seconds(60));
    EXPECT_TRUE(run.timedOut);
    EXPECT_GT(output.size(), 100u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST(Process, OnWindowsTheProgramGetsItsArgumentsWhole) {
    TOLVEK_WINDOWS_ONLY("POSIX hands the arguments over one by one");
    std::vector<std::string> arguments = {"--tolvek-process-child"};
    arguments.insert(arguments.end(), kAwkwardArguments.begin(), kAwkwardArguments.end());
    // Windows hands a program one command line, so the arguments must survive being joined into it
    // and split again. The child (g_childChecked) answers 42 only when it gets back exactly
    // kAwkwardArguments.
    const ProgramRun run = RunAndWait(OwnExecutable(), arguments);
    EXPECT_EQ(run.error, 0);
    EXPECT_EQ(run.status, 42) << "43: the program read other arguments back";
}

TEST(Process, OnWindowsOnlyAProgramBesideThisOneIsTrusted) {
    TOLVEK_WINDOWS_ONLY("POSIX looks at owners and permissions");
    const ProgramCheck own = TrustProgram(OwnExecutable());
    EXPECT_EQ(own.trust, ProgramTrust::Trusted);
    EXPECT_EQ(TrustProgram(OwnExecutable() + "-brak").trust, ProgramTrust::Missing);
    test::TempDir dir;
    const std::string elsewhere = dir.File("program.exe");
    // A byte-for-byte copy in a temporary folder is NotBesideProgram, so the check goes by where
    // the file lies, not by its content.
    std::filesystem::copy_file(PathFromUtf8(OwnExecutable()), PathFromUtf8(elsewhere));
    const ProgramCheck check = TrustProgram(elsewhere);
    EXPECT_EQ(check.trust, ProgramTrust::NotBesideProgram);
}

#ifndef _WIN32

// ---- Which program files may be run (POSIX) --------------------------------------

using test::TempDir;

// create_directories also makes missing parents with the default mode; only the last folder gets
// the given mode, and chmod sets it exactly, whatever the umask. Called on an existing folder it
// only changes the mode, which the cases use to close or open a folder after filling it. A failed
// ASSERT here ends only this helper.
void Folder(const std::string& path, mode_t mode) {
    std::filesystem::create_directories(path);
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

// Writes a shell script that exits 0, then sets its mode with chmod so the umask cannot alter it.
void Program(const std::string& path, mode_t mode) {
    TempDir::WriteAll(path, "#!/bin/sh\nexit 0\n");
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

// Gives owner and group to the ordinary user. lchown changes a link itself rather than its target,
// and only root may give a file away.
void GiveAway(const std::string& path) {
    ASSERT_EQ(lchown(path.c_str(), test::AsOrdinaryUser::Uid(), test::AsOrdinaryUser::Gid()), 0) << path;
}

// Gives the file or folder to the ordinary user's group (no group of the
// user's own: the system's nogroup, or a group of root, or of another user).
void GiveToAnotherGroup(const std::string& path) {
    // A uid of -1 leaves the owner as it is and changes only the group.
    ASSERT_EQ(lchown(path.c_str(), static_cast<uid_t>(-1), test::AsOrdinaryUser::Gid()), 0) << path;
}

// One layout for TrustProgram. what names the case in the trace, trust is the expected answer, and
// culprit is the path expected to be blamed.
struct TrustCase {
    const char* what;
    std::function<void(const TempDir&)> make;  // makes the layout under the folder
    const char* program;                       // the path checked, in the folder
    ProgramTrust trust;
    const char* culprit;  // in the folder; "" for none
    // Set where the expectation holds only when run as root: the cases that give files away, and
    // the one that relies on root's group not being private. Without root they are skipped.
    bool needsAnotherUser = false;
};

const TrustCase kTrustCases[] = {
    {"folders and program of the user, writable by the user only",
     [](const TempDir& d) {
         Folder(d.File("a/b"), 0755);
         Program(d.File("a/b/p"), 0755);
     },
     "a/b/p", ProgramTrust::Trusted, ""},
    {"a read-only program is fine too",
     [](const TempDir& d) {
         Folder(d.File("a"), 0755);
         Program(d.File("a/p"), 0500);
         // a becomes 0500 only after p is in it. A non-root user could not write p into a folder
         // closed first.
         Folder(d.File("a"), 0500);
     },
     "a/p", ProgramTrust::Trusted, ""},
    {"a folder everyone may write",
     [](const TempDir& d) {
         Folder(d.File("a/b"), 0755);
         Program(d.File("a/b/p"), 0755);
         // Only the outer folder a is opened to everyone, after b and p exist, so a is blamed
         // though b and p are fine.
         Folder(d.File("a"), 0777);
     },
     "a/b/p", ProgramTrust::OpenToOthers, "a"},
    {"a folder its group may write",
     [](const TempDir& d) {
         Folder(d.File("a"), 0775);
         Program(d.File("a/p"), 0755);
         // As root, the ordinary user's group is another's group, so its write bit on a opens the
         // folder.
         GiveToAnotherGroup(d.File("a"));
     },
     "a/p", ProgramTrust::OpenToOthers, "a", true},
    {"a program its group may write",
     [](const TempDir& d) {
         Folder(d.File("a"), 0755);
         Program(d.File("a/p"), 0775);
         GiveToAnotherGroup(d.File("a/p"));
     },
     "a/p", ProgramTrust::OpenToOthers, "a/p", true},
    {"root's own group may write: for root no group is private",
     [](const TempDir& d) {
         Folder(d.File("a"), 0775);
         // No chown here: the files keep root's group, which may write them. Root's group is
         // private to no one, and the folder a is blamed before the program.
         Program(d.File("a/p"), 0775);
     },
     "a/p", ProgramTrust::OpenToOthers, "a", true},
    {"a program everyone may write",
     [](const TempDir& d) {
         Folder(d.File("a"), 0755);
         // 0757 lets everyone write the program while its group may not, so the program itself is
         // the culprit.
         Program(d.File("a/p"), 0757);
     },
     "a/p", ProgramTrust::OpenToOthers, "a/p"},
    {"a sticky folder everyone may write, with the user's entries in it",
     [](const TempDir& d) {
         Folder(d.File("t/a"), 0755);
         Program(d.File("t/a/p"), 0755);
         // t becomes world-writable with the sticky bit last. Sticky keeps others from removing or
         // renaming the user's entries in t, so t is not blamed.
         Folder(d.File("t"), 01777);
     },
     "t/a/p", ProgramTrust::Trusted, ""},
    {"a sticky folder everyone may write, with another user's folder in it",
     [](const TempDir& d) {
         Folder(d.File("t/a"), 0755);
         Program(d.File("t/a/p"), 0755);
         GiveAway(d.File("t/a"));
         // t/a now belongs to the ordinary user, who could change what lies under it; the culprit
         // is t/a, not the sticky t.
         Folder(d.File("t"), 01777);
     },
     "t/a/p", ProgramTrust::OwnedByOther, "t/a", true},
    {"a program of another user",
     [](const TempDir& d) {
         Folder(d.File("a"), 0755);
         Program(d.File("a/p"), 0755);
         GiveAway(d.File("a/p"));
     },
     "a/p", ProgramTrust::OwnedByOther, "a/p", true},
    {"a folder of another user",
     [](const TempDir& d) {
         Folder(d.File("a/b"), 0755);
         Program(d.File("a/b/p"), 0755);
         GiveAway(d.File("a"));
     },
     "a/b/p", ProgramTrust::OwnedByOther, "a", true},
    {"a symlink in a safe folder to a safe program: the program's own path",
     [](const TempDir& d) {
         Folder(d.File("a"), 0755);
         Folder(d.File("b"), 0755);
         Program(d.File("b/p"), 0755);
         // A relative link from a/p to b/p with both folders safe. The Trusted answer gives the
         // canonical target b/p as check.path.
         std::filesystem::create_symlink("../b/p", d.File("a/p"));
     },
     "a/p", ProgramTrust::Trusted, ""},
    {"a symlinked folder leading into a folder everyone may write",
     [](const TempDir& d) {
         Folder(d.File("a"), 0755);
         Folder(d.File("open"), 0777);
         Program(d.File("open/p"), 0755);
         // a/l links to open, which everyone may write. The real folder open is blamed, not the
         // link.
         std::filesystem::create_directory_symlink(d.File("open"), d.File("a/l"));
     },
     "a/l/p", ProgramTrust::OpenToOthers, "open"},
    {"a symlink that another user may replace",
     [](const TempDir& d) {
         Folder(d.File("a"), 0755);
         Folder(d.File("open"), 0777);
         Program(d.File("a/p"), 0755);
         // The link open/p points at the user's safe a/p, but it sits in a folder everyone may
         // write, where anyone could swap it; that folder is blamed.
         std::filesystem::create_symlink(d.File("a/p"), d.File("open/p"));
     },
     "open/p", ProgramTrust::OpenToOthers, "open"},
    {"\"..\" out of a safe folder into an open one",
     [](const TempDir& d) {
         Folder(d.File("open/a"), 0755);
         Program(d.File("open/p"), 0755);
         // open is made 0777 after its contents. open/a is safe, but the ".." leads from it back
         // into open, which is blamed.
         Folder(d.File("open"), 0777);
     },
     "open/a/../p", ProgramTrust::OpenToOthers, "open"},
    {"nothing there", [](const TempDir& d) { Folder(d.File("a"), 0755); }, "a/p", ProgramTrust::Missing, ""},
    {"a folder", [](const TempDir& d) { Folder(d.File("a/p"), 0755); }, "a/p", ProgramTrust::Missing, ""},
    {"a pipe",
     [](const TempDir& d) {
         Folder(d.File("a"), 0755);
         // A fifo is not a regular file. Like a folder, an empty name and a link to nothing, it is
         // Missing with no culprit.
         ASSERT_EQ(mkfifo(d.File("a/p").c_str(), 0755), 0);
     },
     "a/p", ProgramTrust::Missing, ""},
    {"a broken symlink",
     [](const TempDir& d) {
         Folder(d.File("a"), 0755);
         std::filesystem::create_symlink("brak", d.File("a/p"));
     },
     "a/p", ProgramTrust::Missing, ""},
};

TEST(Process, OnlyAProgramNoOtherUserCanHavePutOrChangedIsTrusted) {
    const bool root = geteuid() == 0;
    for (const TrustCase& c : kTrustCases) {
        SCOPED_TRACE(c.what);
        if (c.needsAnotherUser && !root) continue;  // only root can give a file away
        TempDir dir;
        c.make(dir);
        const std::string real = std::filesystem::canonical(dir.Path()).string();  // the temporary folder may be a link
        // The path is built from the canonical folder, so culprits and paths compare as plain
        // strings.
        const ProgramCheck check = TrustProgram(real + "/" + c.program);
        EXPECT_EQ(check.trust, c.trust);
        // *c.culprit tests the first character. An empty culprit expects an empty string; any
        // other expects its full path in the folder.
        EXPECT_EQ(check.culprit, *c.culprit ? real + "/" + c.culprit : "");
        // Only a Trusted answer carries a path, the canonical one with links and ".." resolved.
        // Every other answer leaves path empty.
        if (c.trust == ProgramTrust::Trusted)
            EXPECT_EQ(check.path, std::filesystem::canonical(real + "/" + c.program).string());
        else
            EXPECT_EQ(check.path, "");
    }
}

TEST(Process, AProgramOfTheUserIsTrustedForThatUserOnly) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make the files of another user";
    TempDir dir;
    const std::string real = std::filesystem::canonical(dir.Path()).string();
    Folder(real + "/a", 0755);
    Program(real + "/a/p", 0755);
    // Folder and program both go to the ordinary user, so for root they are OwnedByOther.
    GiveAway(real + "/a");
    GiveAway(real + "/a/p");
    // Root does not trust the other user's program; that user does.
    EXPECT_EQ(TrustProgram(real + "/a/p").trust, ProgramTrust::OwnedByOther);
    // RunInParallel(1, ...) runs the body once in a child and returns its single result. The
    // child's setuid cannot be undone, and this way the test process stays root.
    const std::vector<int> asOwner = test::RunInParallel(1, [&](int) {
        // setgid must come before setuid: once the uid is the ordinary user's, the process may no
        // longer change its group. 100 marks a failed switch.
        if (setgid(test::AsOrdinaryUser::Gid()) != 0 || setuid(test::AsOrdinaryUser::Uid()) != 0) return 100;
        return static_cast<int>(TrustProgram(real + "/a/p").trust);
    });
    EXPECT_EQ(asOwner, std::vector<int>{static_cast<int>(ProgramTrust::Trusted)});
}

// ---- A group of the user's own (POSIX) ---------------------------------------------

struct PrivateGroupCase {
    const char* what;
    AccountEntry user;
    GroupEntry group;
    std::vector<AccountEntry> primaryOf;  // the accounts whose primary group it is
    bool isPrivate;
};

// anna's uid is 1000 and her primary group is 1000, the id the groups in these cases carry.
const AccountEntry kAnna{"anna", 1000, 1000};

// Taken together, the cases ask this of a private group: it is the user's primary group, bears the
// user's name, lists no member but the user, and is the primary group of no account with another
// uid. anna2 has the same uid and does not count. Root's group is never private, and an empty
// primaryOf still allows it.
const PrivateGroupCase kPrivateGroupCases[] = {
    {"the user's primary group of the user's name, with no members", kAnna, {"anna", 1000, {}}, {kAnna}, true},
    {"the database names no account of it", kAnna, {"anna", 1000, {}}, {}, true},
    {"it lists the user alone", kAnna, {"anna", 1000, {"anna"}}, {kAnna}, true},
    {"another account of the same id", kAnna, {"anna", 1000, {}}, {kAnna, {"anna2", 1000, 1000}}, true},
    {"it lists another member", kAnna, {"anna", 1000, {"bolek"}}, {kAnna}, false},
    {"it lists the user and another member", kAnna, {"anna", 1000, {"anna", "bolek"}}, {kAnna}, false},
    {"it is another account's primary group too", kAnna, {"anna", 1000, {}}, {kAnna, {"bolek", 1001, 1000}}, false},
    {"not the user's primary group", kAnna, {"bolek", 1001, {}}, {{"bolek", 1001, 1001}}, false},
    {"the primary group bears another name", kAnna, {"users", 1000, {}}, {kAnna}, false},
    {"a group of the user's name that is not the primary group", {"anna", 1000, 100}, {"anna", 1000, {}}, {}, false},
    {"root's group", {"root", 0, 0}, {"root", 0, {}}, {{"root", 0, 0}}, false},
};

// IsPrivateGroup takes its entries as values and reads no system database, so these cases run for
// any user.
TEST(Process, OnlyAGroupOfTheUsersOwnIsPrivate) {
    for (const PrivateGroupCase& c : kPrivateGroupCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsPrivateGroup(c.user, c.group, c.primaryOf), c.isPrivate);
    }
}

// An account of this system (not root) that has a group of its own: its
// primary group bears its name, lists no members and is no other account's
// primary group. The uid and that group's id.
struct OwnGroupAccount {
    uid_t uid;
    gid_t group;
};

std::vector<OwnGroupAccount> AccountsWithOwnGroups() {
    std::vector<AccountEntry> accounts;
    // Every passwd entry is read first because the sharing check needs the whole list. The name is
    // copied because the next getpwent call may overwrite the entry.
    setpwent();
    while (const passwd* entry = getpwent()) accounts.push_back({entry->pw_name, entry->pw_uid, entry->pw_gid});
    endpwent();
    std::vector<OwnGroupAccount> found;
    for (const AccountEntry& account : accounts) {
        if (account.uid == 0) continue;
        const group* own = getgrgid(account.group);
        // The group must exist, bear the account's name and list no members; gr_mem is ended by a
        // null pointer, so a non-null first entry means a member.
        if (!own || account.name != own->gr_name || (own->gr_mem && own->gr_mem[0])) continue;
        const auto sharing = [&](const AccountEntry& other) {
            return other.group == account.group && other.uid != account.uid;
        };
        // No other uid may have this group as its primary group. The result keeps getpwent's
        // order.
        if (std::none_of(accounts.begin(), accounts.end(), sharing)) found.push_back({account.uid, account.group});
    }
    return found;
}

struct GroupWriteCase {
    const char* what;
    // Makes the layout under the folder; `user` is the account that checks,
    // `other` another account with a group of its own.
    std::function<void(const TempDir&, const OwnGroupAccount& user, const OwnGroupAccount& other)> make;
    // program and culprit are paths in the folder, as in TrustCase.
    const char* program;
    ProgramTrust trust;
    const char* culprit;
};

// Sets owner and group at once, on the link itself if path is one.
void Own(const std::string& path, uid_t uid, gid_t group) {
    ASSERT_EQ(lchown(path.c_str(), uid, group), 0) << path;
}

const GroupWriteCase kGroupWriteCases[] = {
    {"a folder and program of the user that the user's own group may write (umask 002)",
     [](const TempDir& d, const OwnGroupAccount& u, const OwnGroupAccount&) {
         Folder(d.File("a/b"), 0775);
         Program(d.File("a/b/p"), 0775);
         // The layout a umask of 002 makes: every part is owned by the user and the user's own
         // group, and may be written by that group.
         for (const char* path : {"a", "a/b", "a/b/p"}) Own(d.File(path), u.uid, u.group);
     },
     "a/b/p", ProgramTrust::Trusted, ""},
    {"a folder of root that the user's own group may write",
     [](const TempDir& d, const OwnGroupAccount& u, const OwnGroupAccount&) {
         Folder(d.File("a"), 0775);
         Program(d.File("a/p"), 0755);
         // Owned by root and writable only by the user's own group, so the user trusts it.
         Own(d.File("a"), 0, u.group);
     },
     "a/p", ProgramTrust::Trusted, ""},
    {"a folder of the user that another account's own group may write",
     [](const TempDir& d, const OwnGroupAccount& u, const OwnGroupAccount& o) {
         Folder(d.File("a"), 0775);
         Program(d.File("a/p"), 0755);
         // a's group is the other account's own group, which is private to that account, not to
         // the user.
         Own(d.File("a"), u.uid, o.group);
     },
     "a/p", ProgramTrust::OpenToOthers, "a"},
    {"a program of the user that another account's own group may write",
     [](const TempDir& d, const OwnGroupAccount& u, const OwnGroupAccount& o) {
         Folder(d.File("a"), 0775);
         Program(d.File("a/p"), 0775);
         Own(d.File("a"), u.uid, u.group);
         Own(d.File("a/p"), u.uid, o.group);
     },
     "a/p", ProgramTrust::OpenToOthers, "a/p"},
    {"a folder of the user that root's group may write",
     [](const TempDir& d, const OwnGroupAccount& u, const OwnGroupAccount&) {
         Folder(d.File("a"), 0775);
         Program(d.File("a/p"), 0755);
         // Group 0 is root's and never private, so its write bit opens a.
         Own(d.File("a"), u.uid, 0);
     },
     "a/p", ProgramTrust::OpenToOthers, "a"},
    {"the user's own group is no leave for everyone",
     [](const TempDir& d, const OwnGroupAccount& u, const OwnGroupAccount&) {
         // 0777 adds the write bit for everyone, which the user's own group cannot excuse.
         Folder(d.File("a"), 0777);
         Program(d.File("a/p"), 0775);
         for (const char* path : {"a", "a/p"}) Own(d.File(path), u.uid, u.group);
     },
     "a/p", ProgramTrust::OpenToOthers, "a"},
};

TEST(Process, AGroupWriteBitIsAcceptedOnlyForTheUsersOwnGroup) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make the files of other users";
    const std::vector<OwnGroupAccount> accounts = AccountsWithOwnGroups();
    if (accounts.size() < 2) GTEST_SKIP() << "the system has no two accounts with groups of their own";
    // The first two such accounts in passwd order play the user and the other.
    const OwnGroupAccount user = accounts[0];
    const OwnGroupAccount other = accounts[1];
    for (const GroupWriteCase& c : kGroupWriteCases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        c.make(dir, user, other);
        const std::string real = std::filesystem::canonical(dir.Path()).string();
        const std::string program = real + "/" + c.program;
        // Checked by the user (a child that became that account) ...
        const std::vector<int> asUser = test::RunInParallel(1, [&](int) {
            // setgroups(0, nullptr) drops root's supplementary groups, so the child holds only the
            // user's group. Both it and setgid need root rights, so they come before setuid.
            if (setgroups(0, nullptr) != 0 || setgid(user.group) != 0 || setuid(user.uid) != 0) return 100;
            const ProgramCheck check = TrustProgram(program);
            // 101 marks the right trust with the wrong culprit, so one int checks both.
            if (check.trust == c.trust && check.culprit != (*c.culprit ? real + "/" + c.culprit : "")) return 101;
            return static_cast<int>(check.trust);
        });
        EXPECT_EQ(asUser, std::vector<int>{static_cast<int>(c.trust)}) << "101: another culprit";
        // ... while for root no group is private.
        if (c.trust == ProgramTrust::Trusted) {
            // For root, the user's group write bits open the files, or the files belong to
            // another, so only a result other than Trusted is expected.
            EXPECT_NE(TrustProgram(program).trust, ProgramTrust::Trusted);
        }
    }
}

#endif

}  // namespace
}  // namespace tolvek::platform
