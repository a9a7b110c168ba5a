// The file layer's rules that every system shares: the reasons, what is
// refused, failures at each step of a save, which leftovers the clean-up
// leaves alone. (POSIX permissions, links, pipes, locks between processes
// and the temporary files' marks: file_io_test.cpp; Windows' own cases:
// file_io_windows_test.cpp.)
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>

#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/platform/Platform.h"
#include "support/SystemOnly.h"
#include "support/TempDir.h"
#include "support/TemporaryWays.h"
#include "support/WriteFaults.h"

namespace tolvek {
namespace {

using test::EntriesIn;
using test::kBothWays;
using test::ScopedWriteFault;
using test::TempDir;
using test::TemporaryWay;
namespace fs = std::filesystem;

// Counts the entries listed under /proc/self/fd, which exists only on Linux; callers take two
// counts and compare them, so a leaked descriptor shows as a difference rather than depending on
// an absolute number.
std::size_t OpenDescriptors() { return EntriesIn("/proc/self/fd"); }

// ---- Reasons -------------------------------------------------------------------

TEST(SystemReason, CommonFailuresSayWhyInPolish) {
    // SystemReason gives CP1250 bytes, so each reason is converted to UTF-8 before being compared
    // with these literals; EACCES and EPERM both map to the same text.
    const struct {
        int error;
        const char* reason;
    } cases[] = {
        {ENOSPC, "brak miejsca na dysku"},        {EACCES, "brak uprawnień"},
        {EPERM, "brak uprawnień"},                {EROFS, "system plików tylko do odczytu"},
        {ENOENT, "nie ma takiego pliku lub folderu"}, {EISDIR, "to jest folder"},
        {EEXIST, "plik już istnieje"},
    };
    for (const auto& c : cases) EXPECT_EQ(Cp1250ToUtf8(SystemReason(c.error)), c.reason) << c.error;
    // An error number with no text of its own falls back to a numbered message.
    EXPECT_EQ(Cp1250ToUtf8(SystemReason(9999)), "błąd systemu nr 9999");
}

// An empty reason leaves the message unchanged, so a caller can pass whatever reason it got
// without first checking that it is empty.
TEST(SystemReason, TheReasonFollowsTheMessageInBrackets) {
    EXPECT_EQ(WithReason("Nie można utworzyć pliku/a.pkc", "brak uprawnień"), "Nie można utworzyć pliku/a.pkc (brak uprawnień)");
    EXPECT_EQ(WithReason("Nie można utworzyć pliku/a.pkc", ""), "Nie można utworzyć pliku/a.pkc");
}

// Each mode gets a fresh folder, so a leftover from one mode cannot hide a failure in the next.
TEST(WriteWholeFile, AFolderIsRefusedWhateverTheWay) {
    for (const WriteMode mode : {WriteMode::CreateOrReplace, WriteMode::ReplaceExisting, WriteMode::Private}) {
        TempDir dir;
        fs::create_directory(dir.Path() / "folder");
        WriteError error;
        EXPECT_FALSE(WriteWholeFile(dir.File("folder"), "x", &error, mode));
        EXPECT_EQ(error.stage, WriteStage::Open);
        EXPECT_EQ(error.reason, SystemReason(EISDIR));
        EXPECT_TRUE(fs::is_directory(dir.Path() / "folder"));
        // One entry means only the folder itself remains: nothing was created beside it.
        EXPECT_EQ(EntriesIn(dir.Path()), 1u);
    }
}

// ReplaceExisting fails at Open with ENOENT rather than creating the file, and CanWriteFile gives
// the same answer beforehand.
TEST(WriteWholeFile, ReplacingOnlyAnExistingFileNeverCreatesOne) {
    TempDir dir;
    WriteError error;
    EXPECT_FALSE(WriteWholeFile(dir.File("brak.pkc"), "x", &error, WriteMode::ReplaceExisting));
    EXPECT_EQ(error.stage, WriteStage::Open);
    EXPECT_EQ(error.reason, SystemReason(ENOENT));
    EXPECT_FALSE(CanWriteFile(dir.File("brak.pkc"), WriteMode::ReplaceExisting));
    EXPECT_EQ(EntriesIn(dir.Path()), 0u);
}

// Each case makes one step fail with its own error number, and checks that the step and reason are
// reported and that the old file survives untouched.
TEST(WriteWholeFile, AFailureAtAnyStepKeepsTheOldFileAndLeavesNoTemporary) {
    const struct {
        WriteStage stage;
        int error;
    } cases[] = {
        {WriteStage::Open, EMFILE},
        {WriteStage::Write, ENOSPC},
        {WriteStage::Sync, EIO},
        {WriteStage::Rename, EXDEV},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string old = dir.File("stary.txt");
        TempDir::WriteAll(old, "stara treść");
        // The count is taken before the save, so a descriptor left open by the failing step shows
        // as a difference afterwards.
        const std::size_t descriptors = test::kOnWindows ? 0 : OpenDescriptors();
        WriteError error;
        bool replaced = true, created = true;
        {
            // The fault is scoped to these two calls; the checks below run with normal file
            // operations.
            ScopedWriteFault fault(c.stage, c.error);
            replaced = WriteWholeFile(old, std::string(10000, 'n'), &error);
            // A save to a missing file must fail at the same step and leave nothing behind, just
            // as a replacing save does.
            created = WriteWholeFile(dir.File("nowy.txt"), "nowy");
        }
        // The stage is printed as a number so that a failure names which case broke.
        const int index = static_cast<int>(c.stage);
        EXPECT_FALSE(replaced) << index;
        EXPECT_FALSE(created) << index;
        EXPECT_EQ(error.stage, c.stage) << index;
        EXPECT_EQ(error.reason, SystemReason(c.error)) << index;
        EXPECT_EQ(TempDir::ReadAll(old), "stara treść") << index;
        EXPECT_EQ(EntriesIn(dir.Path()), 1u) << index;  // no temporary, no new file
        if (!test::kOnWindows) {
            EXPECT_EQ(OpenDescriptors(), descriptors) << index;  // closed even when fsync failed
        }
    }
}

// The save is tried with both kinds of temporary file, unnamed and named, at every step.
TEST(WriteNewFile, AFailureAtAnyStepLeavesNothingEitherWay) {
    for (const bool unnamed : kBothWays) {
        for (const WriteStage stage : {WriteStage::Open, WriteStage::Write, WriteStage::Sync, WriteStage::Rename}) {
            TemporaryWay way(unnamed);
            TempDir dir;
            WriteError error;
            {
                ScopedWriteFault fault(stage, ENOSPC);
                // The generator maps a number to a candidate path; each attempt gets a fresh
                // folder, so zero entries afterwards means nothing was left.
                EXPECT_FALSE(WriteNewFile([&](int n) { return dir.File(std::to_string(n)); }, "dane", &error));
            }
            EXPECT_EQ(error.stage, stage);
            EXPECT_EQ(error.reason, SystemReason(ENOSPC));
            EXPECT_EQ(EntriesIn(dir.Path()), 0u);
        }
    }
}

// ---- Only new files --------------------------------------------------------------

TEST(WriteWholeFile, ANewFileOnlyNeverReplacesAnything) {
    TempDir dir;
    const std::string path = dir.File("tolvek.ini");
    // CreateNew succeeds only when nothing is at the path; the second call below must fail with
    // EEXIST and leave the first contents in place.
    ASSERT_TRUE(WriteWholeFile(path, "pierwszy", nullptr, WriteMode::CreateNew));
    WriteError error;
    EXPECT_FALSE(WriteWholeFile(path, "drugi", &error, WriteMode::CreateNew));
    EXPECT_EQ(error.stage, WriteStage::Open);
    EXPECT_EQ(error.reason, SystemReason(EEXIST));
    EXPECT_EQ(TempDir::ReadAll(path), "pierwszy");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// ---- Leftovers of killed saves ----------------------------------------------------

// Only files of the program's own name form that carry its mark are ever
// removed: files a person named, even like the short temporary names of
// older versions, and unmarked files of the new form stay, however old.
TEST(WriteWholeFile, TheCleanUpLeavesEveryFileItCannotTellItMadeItself) {
    TempDir dir;
    const char* const names[] = {
        ".tvkbackup", ".tvkabc123", ".tvkab12cd", ".tolvek-save-ab12cd34ef56gh78.tmp", ".tolvek-save-kopia.tmp",
    };
    // The files are dated a day back, so age alone would not protect them; only the missing mark
    // does.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (const char* name : names) {
        TempDir::WriteAll(dir.File(name), "dane użytkownika");
        fs::last_write_time(dir.File(name), old);
    }
    // This save into the folder is what runs the clean-up; none of the files above is given a
    // mark, so every one must still hold its contents.
    ASSERT_TRUE(WriteWholeFile(dir.File("tolvek.ini"), "[Opcje]"));
    for (const char* name : names) EXPECT_EQ(TempDir::ReadAll(dir.File(name)), "dane użytkownika") << name;
}

}  // namespace
}  // namespace tolvek
