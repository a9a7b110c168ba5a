#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "support/OrdinaryUser.h"
#include "support/TempDir.h"

namespace tolvek {
namespace {

using test::AsOrdinaryUser;
using test::TempDir;
namespace fs = std::filesystem;

std::size_t EntriesIn(const fs::path& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}));
}

std::size_t OpenDescriptors() { return EntriesIn("/proc/self/fd"); }

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
}

// ---- Reasons -------------------------------------------------------------------

TEST(SystemReason, CommonFailuresSayWhyInPolish) {
    const struct {
        int error;
        const char* reason;
    } cases[] = {
        {ENOSPC, "brak miejsca na dysku"},        {EACCES, "brak uprawnień"},
        {EPERM, "brak uprawnień"},                {EROFS, "system plików tylko do odczytu"},
        {ENOENT, "nie ma takiego pliku lub folderu"}, {EISDIR, "to jest folder"},
        {EDQUOT, "przekroczony przydział miejsca na dysku"},
    };
    for (const auto& c : cases) EXPECT_EQ(Cp1250ToUtf8(SystemReason(c.error)), c.reason) << c.error;
    EXPECT_EQ(Cp1250ToUtf8(SystemReason(EHOSTDOWN)), "błąd systemu nr " + std::to_string(EHOSTDOWN));
}

TEST(SystemReason, TheReasonFollowsTheMessageInBrackets) {
    EXPECT_EQ(WithReason("Nie można utworzyć pliku/a.pkc", "brak uprawnień"), "Nie można utworzyć pliku/a.pkc (brak uprawnień)");
    EXPECT_EQ(WithReason("Nie można utworzyć pliku/a.pkc", ""), "Nie można utworzyć pliku/a.pkc");
}

// ---- The writer on ordinary files --------------------------------------------------

TEST(WriteWholeFile, CreatesAndReplacesWholeAndKeepsThePermissionBits) {
    TempDir dir;
    const std::string path = dir.File("a.txt");
    ASSERT_TRUE(WriteWholeFile(path, "pierwszy dłuższy tekst"));
    EXPECT_EQ(TempDir::ReadAll(path), "pierwszy dłuższy tekst");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(WriteWholeFile(path, "drugi"));
    EXPECT_EQ(TempDir::ReadAll(path), "drugi");
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(WriteWholeFile, ANewFileTakesTheUsualPermissions) {
    TempDir dir;
    const mode_t mask = ::umask(022);
    const bool written = WriteWholeFile(dir.File("nowy.txt"), "x");
    ::umask(mask);
    ASSERT_TRUE(written);
    EXPECT_EQ(ModeOf(dir.File("nowy.txt")), 0644u);
}

TEST(WriteWholeFile, ASymlinkIsFollowedAndStaysALink) {
    TempDir dir;
    fs::create_directory(dir.Path() / "inny");
    const std::string real = dir.File("inny/cel.txt");
    TempDir::WriteAll(real, "stary");
    fs::create_symlink("inny/cel.txt", dir.Path() / "link.txt");
    ASSERT_TRUE(WriteWholeFile(dir.File("link.txt"), "nowy"));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.txt"));
    EXPECT_EQ(TempDir::ReadAll(real), "nowy");
    // A link to a file not made yet makes that file.
    fs::create_symlink("inny/brak.txt", dir.Path() / "pusty-link.txt");
    ASSERT_TRUE(WriteWholeFile(dir.File("pusty-link.txt"), "jest"));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "pusty-link.txt"));
    EXPECT_EQ(TempDir::ReadAll(dir.File("inny/brak.txt")), "jest");
}

TEST(WriteWholeFile, AFolderIsRefused) {
    TempDir dir;
    fs::create_directory(dir.Path() / "folder");
    WriteError error;
    EXPECT_FALSE(WriteWholeFile(dir.File("folder"), "x", &error));
    EXPECT_EQ(error.reason, SystemReason(EISDIR));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "folder"));
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(WriteWholeFile, ReplacingOnlyAnExistingFileNeverCreatesOne) {
    TempDir dir;
    WriteError error;
    EXPECT_FALSE(WriteWholeFile(dir.File("brak.pkc"), "x", &error, WriteMode::ReplaceExisting));
    EXPECT_EQ(error.stage, WriteStage::Open);
    EXPECT_EQ(error.reason, SystemReason(ENOENT));
    EXPECT_FALSE(CanWriteFile(dir.File("brak.pkc"), WriteMode::ReplaceExisting));
    EXPECT_EQ(EntriesIn(dir.Path()), 0u);
}

// ---- Permissions, as an ordinary user even under root ------------------------------

TEST(WriteWholeFile, AReadOnlyFileInAWritableFolderIsNotReplaced) {
    TempDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    const std::string own = dir.File("moj.pkc");      // the user's own, made read-only
    const std::string other = dir.File("cudzy.pkc");  // another user's
    TempDir::WriteAll(own, "stary");
    TempDir::WriteAll(other, "cudzy");
    ASSERT_EQ(::chmod(own.c_str(), 0444), 0);
    // Only root can hand a file to another user; run as an ordinary user, the
    // "other" file is the user's own read-only one again.
    ASSERT_EQ(::chmod(other.c_str(), ::geteuid() == 0 ? 0644 : 0444), 0);
    ASSERT_EQ(::chown(own.c_str(), AsOrdinaryUser::Uid(), AsOrdinaryUser::Gid()), 0);
    for (const std::string& path : {own, other}) {
        WriteError error;
        bool written = true, writable = true;
        {
            AsOrdinaryUser user;
            writable = CanWriteFile(path);
            written = WriteWholeFile(path, "nowy", &error);
        }
        EXPECT_FALSE(writable) << path;
        EXPECT_FALSE(written) << path;
        EXPECT_EQ(error.stage, WriteStage::Open);
        EXPECT_EQ(error.reason, SystemReason(EACCES));
    }
    EXPECT_EQ(TempDir::ReadAll(own), "stary");
    EXPECT_EQ(TempDir::ReadAll(other), "cudzy");
    EXPECT_EQ(EntriesIn(dir.Path()), 2u);
}

TEST(WriteWholeFile, AReadOnlyFolderKeepsItsFile) {
    TempDir dir;
    const std::string path = dir.File("plik.txt");
    TempDir::WriteAll(path, "stary");
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
    WriteError error;
    bool written = true;
    {
        AsOrdinaryUser user;
        written = WriteWholeFile(path, "nowy", &error);
    }
    ::chmod(dir.Path().c_str(), 0755);
    EXPECT_FALSE(written);
    EXPECT_EQ(error.reason, SystemReason(EACCES));
    EXPECT_EQ(TempDir::ReadAll(path), "stary");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// ---- Failing at each step ------------------------------------------------------------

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
        const std::size_t descriptors = OpenDescriptors();
        WriteError error;
        bool replaced = true, created = true;
        {
            ScopedWriteFault fault(c.stage, c.error);
            replaced = WriteWholeFile(old, std::string(10000, 'n'), &error);
            created = WriteWholeFile(dir.File("nowy.txt"), "nowy");
        }
        const int index = static_cast<int>(c.stage);
        EXPECT_FALSE(replaced) << index;
        EXPECT_FALSE(created) << index;
        EXPECT_EQ(error.stage, c.stage) << index;
        EXPECT_EQ(error.reason, SystemReason(c.error)) << index;
        EXPECT_EQ(TempDir::ReadAll(old), "stara treść") << index;
        EXPECT_EQ(EntriesIn(dir.Path()), 1u) << index;  // no temporary, no new file
        EXPECT_EQ(OpenDescriptors(), descriptors) << index;  // closed even when fsync failed
    }
}

// ---- Special files -------------------------------------------------------------

TEST(WriteWholeFile, APipeIsWrittenInPlaceWhenSomeoneReadsAndRefusedOtherwise) {
    TempDir dir;
    const std::string fifo = dir.File("potok");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    WriteError error;
    EXPECT_FALSE(WriteWholeFile(fifo, "nikt nie czyta", &error));  // and does not hang
    EXPECT_EQ(error.reason, SystemReason(ENXIO));

    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(WriteWholeFile(fifo, "przez potok", &error)) << error.reason;
    char buffer[64] = {};
    const ssize_t n = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), "przez potok");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(WriteWholeFile, AFullDeviceReportsTheFailedWriteAndStaysADevice) {
    ASSERT_TRUE(fs::is_character_file("/dev/full"));
    WriteError error;
    EXPECT_FALSE(WriteWholeFile("/dev/full", "cokolwiek", &error));
    EXPECT_EQ(error.stage, WriteStage::Write);
    EXPECT_EQ(error.reason, SystemReason(ENOSPC));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_TRUE(WriteWholeFile("/dev/null", "cokolwiek"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// ---- Reading -------------------------------------------------------------------

TEST(ReadWholeFile, OnlyARegularFileOfAtMostTheLimitIsRead) {
    TempDir dir;
    const std::string small = dir.File("maly.txt");
    TempDir::WriteAll(small, "abc");
    EXPECT_EQ(ReadWholeFile(small, 3), "abc");

    std::string reason;
    EXPECT_FALSE(ReadWholeFile(small, 2, &reason));
    EXPECT_EQ(Cp1250ToUtf8(reason), "plik jest za duży (ponad 2 bajtów)");

    // A sparse file far beyond the limit costs nothing to refuse.
    const std::string huge = dir.File("duzy.bin");
    TempDir::WriteAll(huge, "");
    fs::resize_file(huge, kLargestTextFile + 1);
    EXPECT_FALSE(ReadWholeFile(huge, kLargestTextFile, &reason));

    EXPECT_FALSE(ReadWholeFile("/dev/zero", kLargestTextFile, &reason));
    EXPECT_EQ(reason, NotRegularFileReason());
    EXPECT_FALSE(ReadWholeFile(dir.Path().string(), kLargestTextFile, &reason));
    EXPECT_EQ(reason, SystemReason(EISDIR));
    EXPECT_FALSE(ReadWholeFile(dir.File("brak"), kLargestTextFile, &reason));
    EXPECT_EQ(reason, SystemReason(ENOENT));
    const std::string fifo = dir.File("potok");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(ReadWholeFile(fifo, kLargestTextFile, &reason));  // and does not hang
    EXPECT_EQ(reason, NotRegularFileReason());
}

// ---- Lock files ----------------------------------------------------------------

// Holds the lock of `path` in a child process until the returned pipe is closed.
struct OtherWriter {
    pid_t pid = -1;
    int release = -1;
};

OtherWriter HoldLockInAnotherProcess(const std::string& path) {
    int ready[2], release[2];
    EXPECT_EQ(::pipe(ready), 0);
    EXPECT_EQ(::pipe(release), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        auto lock = FileLock::Acquire(path);
        const char ok = lock ? '1' : '0';
        (void)!::write(ready[1], &ok, 1);
        char c;
        (void)!::read(release[0], &c, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    char ok = '0';
    EXPECT_EQ(::read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, '1');
    ::close(ready[0]);
    return {pid, release[1]};
}

void Finish(const OtherWriter& w) {
    ::close(w.release);
    int status = 0;
    ::waitpid(w.pid, &status, 0);
}

TEST(FileLock, ASecondWriterWaitsBrieflyThenGivesUpWithAReason) {
    TempDir dir;
    const std::string path = dir.File("potwory.dat");
    const auto wait = FileLock::Wait();
    FileLock::SetWait(std::chrono::milliseconds(200));
    const OtherWriter other = HoldLockInAnotherProcess(path);
    EXPECT_TRUE(fs::exists(path + ".lock"));
    std::string reason;
    const auto start = std::chrono::steady_clock::now();
    const auto refused = FileLock::Acquire(path, &reason);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(refused);
    EXPECT_EQ(reason, FileBusyReason());
    EXPECT_GE(waited, std::chrono::milliseconds(200));
    Finish(other);
    // Once the other writer is done the lock is free again, and its file gone afterwards.
    {
        auto lock = FileLock::Acquire(path, &reason);
        EXPECT_TRUE(lock);
        auto nested = FileLock::Acquire(path, &reason);  // the same command again
        EXPECT_TRUE(nested);
    }
    EXPECT_FALSE(fs::exists(path + ".lock"));
    FileLock::SetWait(wait);
}

TEST(FileLock, AWaitingWriterGetsTheLockWhenTheFirstLetsGo) {
    TempDir dir;
    const std::string path = dir.File("tolvek.ini");
    const OtherWriter other = HoldLockInAnotherProcess(path);
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Finish(other);
    });
    const auto lock = FileLock::Acquire(path);
    release.join();
    EXPECT_TRUE(lock);
}

TEST(FileLock, AFolderWithoutRoomForALockFileGivesAnEmptyLock) {
    TempDir dir;
    EXPECT_TRUE(FileLock::Acquire(dir.File("nie-ma/potwory.dat")));
}

}  // namespace
}  // namespace tolvek
