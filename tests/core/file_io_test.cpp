#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <grp.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/platform/Platform.h"
#include "core/platform/TemporaryNames.h"
#include "support/OrdinaryUser.h"
#include "support/Processes.h"
#include "support/TempDir.h"
#include "support/TemporaryWays.h"
#include "support/WriteFaults.h"

namespace tolvek {
namespace {

using test::AsOrdinaryUser;
using test::EntriesIn;
using test::kBothWays;
using test::ScopedTemporaryWatch;
using test::ScopedWriteFault;
using test::TempDir;
using test::TemporaryWay;
namespace fs = std::filesystem;

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
}

// The mark of a save's temporary file: the permissions 0200, or the
// extended attribute it keeps up to its renaming.
bool CarriesTemporaryMark(const std::string& path) {
    if (ModeOf(path) == 0200) return true;
    char value = 0;
    return ::getxattr(path.c_str(), "user.tolvek.temporary", &value, 1) == 1 && value == '1';
}

// ---- Reasons -------------------------------------------------------------------

TEST(SystemReason, PosixFailuresOfTheirOwnSayWhyInPolish) {
    EXPECT_EQ(Cp1250ToUtf8(SystemReason(EDQUOT)), "przekroczony przydział miejsca na dysku");
    EXPECT_EQ(Cp1250ToUtf8(SystemReason(EHOSTDOWN)), "błąd systemu nr " + std::to_string(EHOSTDOWN));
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

// Whether another process (or another opening in this one) holds the lock
// FileLock takes on the file now at `path`: on a file, a lock for writing of
// its open file description; on a folder, flock(2).
bool FileIsLocked(const std::string& path) {
    if (fs::is_directory(path)) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(fd);
        return locked;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    const bool locked = ::fcntl(fd, F_OFD_SETLK, &range) != 0 && (errno == EAGAIN || errno == EACCES);
    ::close(fd);
    return locked;
}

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
    EXPECT_TRUE(FileIsLocked(dir.Path().string()));  // the file is not there yet: its folder stands for it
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

TEST(FileLock, TheLockIsOnTheFileAndPassesToTheFileItsHolderSaves) {
    TempDir dir;
    const std::string path = dir.File("potwory.dat");
    TempDir::WriteAll(path, "stary");
    {
        auto lock = FileLock::Acquire(path);
        ASSERT_TRUE(lock && lock->Held());
        EXPECT_TRUE(FileIsLocked(path));
        ASSERT_TRUE(WriteWholeFile(path, "nowy"));
        // A writer that opens the new file now must wait for this holder too.
        EXPECT_TRUE(FileIsLocked(path));
        ASSERT_TRUE(WriteWholeFile(path, "nowszy"));
        EXPECT_TRUE(FileIsLocked(path));
    }
    EXPECT_FALSE(FileIsLocked(path));
    EXPECT_EQ(TempDir::ReadAll(path), "nowszy");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);  // no lock file, no temporary file
}

TEST(FileLock, AMissingFileIsLockedThroughItsFolderUntilItsSaveMakesIt) {
    TempDir dir;
    const std::string path = dir.File("tolvek.ini");
    const std::string folder = dir.Path().string();
    {
        auto lock = FileLock::Acquire(path);
        ASSERT_TRUE(lock && lock->Held());
        EXPECT_FALSE(fs::exists(path));  // nothing is made to be locked
        EXPECT_TRUE(FileIsLocked(folder));
        ASSERT_TRUE(WriteWholeFile(path, "[Opcje]\r\n"));
        EXPECT_TRUE(FileIsLocked(path));
        EXPECT_FALSE(FileIsLocked(folder));
    }
    EXPECT_FALSE(FileIsLocked(path));
    EXPECT_EQ(TempDir::ReadAll(path), "[Opcje]\r\n");
    {
        auto lock = FileLock::Acquire(dir.File("potwory.dat"));
        ASSERT_TRUE(lock && lock->Held());
    }
    EXPECT_FALSE(FileIsLocked(folder));
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
    // A file that may only be replaced, never created, needs no lock while missing.
    const std::string pkc = dir.File("postac.pkc");
    auto lock = FileLock::Acquire(pkc, nullptr, WriteMode::ReplaceExisting);
    ASSERT_TRUE(lock);
    EXPECT_FALSE(lock->Held());
    EXPECT_FALSE(fs::exists(pkc));
}

TEST(FileLock, EveryUserWhoMayChangeTheFileSharesItsLock) {
    TempDir dir;
    ::chmod(dir.Path().c_str(), 02777);  // a folder the group shares
    const std::string path = dir.File("potwory.dat");
    TempDir::WriteAll(path, "katalog");
    // Another user's file the group may write, and the lock files of an
    // older version left behind: a folder and a file nobody else may write.
    ASSERT_EQ(::chown(path.c_str(), ::geteuid(), AsOrdinaryUser::Gid()), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
    fs::create_directory(path + ".lock");
    const std::string ini = dir.File("tolvek.ini");
    TempDir::WriteAll(ini, "[Opcje]");
    TempDir::WriteAll(ini + ".lock", "");
    for (const std::string& f : {ini, ini + ".lock"}) ASSERT_EQ(::chown(f.c_str(), ::geteuid(), AsOrdinaryUser::Gid()), 0);
    ::chmod(ini.c_str(), 0664);
    ::chmod((ini + ".lock").c_str(), 0644);
    AsOrdinaryUser user;
    for (const std::string& f : {path, ini}) {
        auto lock = FileLock::Acquire(f);
        ASSERT_TRUE(lock) << f;
        EXPECT_TRUE(lock->Held()) << f;
        EXPECT_TRUE(FileIsLocked(f)) << f;
    }
}

// A program of another user that may only read a file holds a lock of its
// own on it (flock -s, or a read lock of fcntl) until destroyed. (Run by an
// ordinary user, the reader is a program of the same user that reads.)
class ReaderHoldingALock {
public:
    enum class Kind { Flock, FcntlRead };
    ReaderHoldingALock(const std::string& path, Kind kind) {
        int ready[2], release[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(release), 0);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            const bool root = ::geteuid() == 0;
            if (root) {
                // Wholly another user, not only for the file system.
                if (::setgroups(0, nullptr) != 0 || ::setgid(AsOrdinaryUser::Gid()) != 0 ||
                    ::setuid(AsOrdinaryUser::Uid()) != 0)
                    ::_exit(1);
            }
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            bool ok = fd >= 0 && (!root || ::access(path.c_str(), W_OK) != 0);  // reading only
            if (ok && kind == Kind::Flock) ok = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
            if (ok && kind == Kind::FcntlRead) {
                struct flock range {};
                range.l_type = F_RDLCK;
                range.l_whence = SEEK_SET;
                ok = ::fcntl(fd, F_SETLK, &range) == 0;
            }
            const char answer = ok ? '1' : '0';
            (void)!::write(ready[1], &answer, 1);
            char c;
            (void)!::read(release[0], &c, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        char answer = '0';
        EXPECT_EQ(::read(ready[0], &answer, 1), 1);
        m_held = answer == '1';
        ::close(ready[0]);
        m_release = release[1];
    }
    ~ReaderHoldingALock() {
        ::close(m_release);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
    ReaderHoldingALock(const ReaderHoldingALock&) = delete;
    ReaderHoldingALock& operator=(const ReaderHoldingALock&) = delete;
    bool Held() const { return m_held; }

private:
    pid_t m_pid = -1;
    int m_release = -1;
    bool m_held = false;
};

TEST(FileLock, AUserWhoMayOnlyReadAFileCannotHoldOffItsOwnersSaves) {
    const auto wait = FileLock::Wait();
    FileLock::SetWait(std::chrono::milliseconds(1500));
    TempDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string path = dir.File("bor.pkc");
    TempDir::WriteAll(path, "stara");
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    {
        // flock -s on the file: the owner's lock and save go through at once.
        ReaderHoldingALock reader(path, ReaderHoldingALock::Kind::Flock);
        ASSERT_TRUE(reader.Held());
        const auto start = std::chrono::steady_clock::now();
        std::string reason;
        {
            auto lock = FileLock::Acquire(path, &reason);
            ASSERT_TRUE(lock) << Cp1250ToUtf8(reason);
            EXPECT_TRUE(lock->Held());
            EXPECT_TRUE(WriteWholeFile(path, "nowa"));
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
        EXPECT_EQ(TempDir::ReadAll(path), "nowa");
    }
    {
        // A read lock of fcntl still stands in the way, and the reason says whose it is.
        ReaderHoldingALock reader(path, ReaderHoldingALock::Kind::FcntlRead);
        ASSERT_TRUE(reader.Held());
        std::string reason;
        EXPECT_FALSE(FileLock::Acquire(path, &reason));
        EXPECT_EQ(Cp1250ToUtf8(reason),
                  "inny program trzyma ten plik otwarty i zablokowany do odczytu; zamknij go tam i spróbuj ponownie");
    }
    {
        // A file not there yet is locked through its folder, which a reader can
        // lock too: the reason says so.
        ReaderHoldingALock reader(dir.Path().string(), ReaderHoldingALock::Kind::Flock);
        ASSERT_TRUE(reader.Held());
        std::string reason;
        EXPECT_FALSE(FileLock::Acquire(dir.File("nowa.pkc"), &reason));
        EXPECT_EQ(Cp1250ToUtf8(reason),
                  "inny program trzyma folder tego pliku otwarty i zablokowany; zamknij go tam i spróbuj ponownie");
        // ... while the existing file's lock is not held off by it.
        EXPECT_TRUE(FileLock::Acquire(path, &reason)) << Cp1250ToUtf8(reason);
    }
    FileLock::SetWait(wait);
}

TEST(FileLock, AFileThatCannotBeLockedIsRefusedWithAReason) {
    TempDir dir;
    fs::create_directory(dir.File("folder"));
    TempDir::WriteAll(dir.File("zamkniety.dat"), "x");
    ::chmod(dir.File("zamkniety.dat").c_str(), 0);
    fs::create_directory(dir.File("tylko-do-odczytu"));
    ::chmod(dir.File("tylko-do-odczytu").c_str(), 0555);
    AsOrdinaryUser user;
    std::string reason;
    EXPECT_FALSE(FileLock::Acquire(dir.File("zamkniety.dat"), &reason));
    EXPECT_EQ(reason, SystemReason(EACCES));
    // A folder that takes no new files is locked all the same, and nothing is made in it.
    auto readOnly = FileLock::Acquire(dir.File("tylko-do-odczytu/potwory.dat"), &reason);
    ASSERT_TRUE(readOnly);
    EXPECT_FALSE(fs::exists(dir.File("tylko-do-odczytu/potwory.dat")));
    // Where no save can write: a folder that is not there, a folder at the path.
    for (const std::string& path : {dir.File("nie-ma/potwory.dat"), dir.File("folder")}) {
        auto none = FileLock::Acquire(path, &reason);
        ASSERT_TRUE(none) << path;
        EXPECT_FALSE(none->Held()) << path;
    }
}

TEST(FileLock, ParallelReadModifyWritesInSeveralProcessesLoseNothing) {
    TempDir dir;
    const std::string path = dir.File("licznik.txt");  // missing at first
    constexpr int kProcesses = 10, kRounds = 10;
    const std::vector<int> statuses = test::RunInParallel(kProcesses, [&](int) {
        for (int round = 0; round < kRounds; ++round) {
            auto lock = FileLock::Acquire(path);
            if (!lock) return 1;
            const auto text = FileExists(path) ? ReadWholeFile(path) : std::string();
            if (!text) return 2;
            const int n = text->empty() ? 0 : std::stoi(*text);
            if (!WriteWholeFile(path, std::to_string(n + 1))) return 3;
        }
        return 0;
    });
    EXPECT_EQ(statuses, std::vector<int>(kProcesses, 0));
    EXPECT_EQ(TempDir::ReadAll(path), std::to_string(kProcesses * kRounds));
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// ---- Names and temporary files -------------------------------------------------

TEST(WriteWholeFile, EveryNameTheFileSystemTakesCanBeSavedEitherWay) {
    for (const bool unnamed : kBothWays) {
        for (const std::size_t length : {245u, 250u, 254u, 255u}) {
            TemporaryWay way(unnamed);
            TempDir dir;
            const std::string path = dir.File(std::string(length - 4, 'a') + ".pkc");
            EXPECT_TRUE(WriteWholeFile(path, "pierwsza")) << length;
            EXPECT_TRUE(WriteWholeFile(path, "druga", nullptr, WriteMode::ReplaceExisting)) << length;
            {
                auto lock = FileLock::Acquire(path, nullptr, WriteMode::ReplaceExisting);
                ASSERT_TRUE(lock && lock->Held()) << length;
                EXPECT_TRUE(WriteWholeFile(path, "trzecia", nullptr, WriteMode::ReplaceExisting)) << length;
            }
            EXPECT_EQ(TempDir::ReadAll(path), "trzecia") << length;
            EXPECT_EQ(EntriesIn(dir.Path()), 1u) << length;
        }
    }
}

// A killed save leaves the old or the new file whole, and no part of a file
// beside it. (A kill in the instant between the new file's getting a short
// name and its renaming, two system calls, leaves that whole file under the
// program's own name and mark; the first save into the folder after a
// quarter of an hour removes it.)
TEST(WriteWholeFile, ASaveKilledAtAnyMomentLeavesNoPartOfAFile) {
    TempDir dir;
    const std::string path = dir.File("potwory.dat");
    const std::string big(16 * 1024 * 1024, 'p');
    for (int kill = 0; kill < 8; ++kill) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (;;) (void)WriteWholeFile(path, big);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 15 * kill));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            if (entry.path().string() == path) continue;
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(platform::IsTemporaryName(name)) << name << " after kill " << kill;
            EXPECT_TRUE(CarriesTemporaryMark(entry.path().string())) << name << " after kill " << kill;
            EXPECT_EQ(fs::file_size(entry.path()), big.size()) << name;
            fs::remove(entry.path());
        }
        if (fs::exists(path)) {
            EXPECT_EQ(fs::file_size(path), big.size());
        }
    }
}

TEST(WriteWholeFile, TheShortNamedWayKeepsEveryPromise) {
    TemporaryWay way(false);
    TempDir dir;
    const std::string path = dir.File("postac.pkc");
    TempDir::WriteAll(path, "stara");
    ::chmod(path.c_str(), 0640);
    for (const WriteStage stage : {WriteStage::Open, WriteStage::Write, WriteStage::Sync, WriteStage::Rename}) {
        ScopedWriteFault fault(stage, EIO);
        EXPECT_FALSE(WriteWholeFile(path, "nowa"));
    }
    EXPECT_EQ(TempDir::ReadAll(path), "stara");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
    {
        auto lock = FileLock::Acquire(path);
        ASSERT_TRUE(WriteWholeFile(path, "nowa"));
        EXPECT_TRUE(FileIsLocked(path));
    }
    EXPECT_EQ(TempDir::ReadAll(path), "nowa");
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// Another user never sees what a save is writing: its temporary file gives
// no one else any access from the instant it is made, and takes the final
// permissions only when whole.
TEST(WriteWholeFile, NoOtherUserCanOpenTheTemporaryFileOfASaveEitherWay) {
    for (const bool unnamed : kBothWays) {
        TemporaryWay way(unnamed);
        TempDir dir;
        ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
        const std::string old = dir.File("postac.pkc");
        TempDir::WriteAll(old, "stara");
        ASSERT_EQ(::chmod(old.c_str(), 0644), 0);
        int seen = 0;
        const mode_t mask = ::umask(0);
        {
            ScopedTemporaryWatch watch([&](const std::string& name, std::intptr_t handle) {
                ++seen;
                struct stat st {};
                ASSERT_EQ(::fstat(static_cast<int>(handle), &st), 0);
                EXPECT_EQ(st.st_mode & 077, 0u) << std::oct << (st.st_mode & 07777);
                EXPECT_EQ(name.empty(), unnamed);
                if (!name.empty()) {
                    AsOrdinaryUser user;
                    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
                    EXPECT_LT(fd, 0) << name;
                    if (fd >= 0) ::close(fd);
                }
            });
            EXPECT_TRUE(WriteWholeFile(old, "nowa"));
            EXPECT_TRUE(WriteWholeFile(dir.File("nowy.pkc"), "nowy"));
            EXPECT_TRUE(WriteNewFile([&](int n) { return dir.File(std::to_string(n) + ".pkc"); }, "trzeci"));
        }
        ::umask(mask);
        EXPECT_EQ(seen, 3);
        EXPECT_EQ(ModeOf(old), 0644u);  // widened only to what they are to be
        EXPECT_EQ(ModeOf(dir.File("nowy.pkc")), 0666u);
        EXPECT_EQ(ModeOf(dir.File("1.pkc")), 0666u);
        EXPECT_EQ(TempDir::ReadAll(old), "nowa");
    }
}

void MakeOld(const std::string& path) {
    const struct timeval old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    EXPECT_EQ(::utimes(path.c_str(), old), 0);
}

TEST(WriteWholeFile, OnlyTheProgramsOwnMarkedTemporaryFilesAreRemovedAndOnlyWhenOld) {
    TempDir dir;
    const std::string ours = ".tolvek-save-ab12cd34ef56gh78.tmp";
    enum class Mark { Mode, Attribute, None };
    struct Leftover {
        std::string name;
        Mark mark;
        mode_t mode;
        bool old;
        bool otherUser;
        bool removed;
    };
    const Leftover leftovers[] = {
        {ours, Mark::Mode, 0200, true, false, true},  // a killed save's, an hour old
        {".tolvek-save-ab12cd34ef56gh79.tmp", Mark::Attribute, 0644, true, false, true},  // killed as it was renamed
        {".tolvek-save-ab12cd34ef56gh7a.tmp", Mark::Mode, 0200, false, false, false},  // maybe a save still running
        {".tolvek-save-ab12cd34ef56gh7b.tmp", Mark::None, 0644, true, false, false},   // a person's, who chose the name
        {".tolvek-save-ab12cd34ef56gh7c.tmp", Mark::None, 0600, true, false, false},
        {".tolvek-save-ab12cd34ef56gh7d.tmp", Mark::Mode, 0200, true, true, false},    // another user's
        {".tolvek-save-AB12CD34EF56GH78.tmp", Mark::Mode, 0200, true, false, false},   // not one of our names
        {".tolvek-save-ab12cd34ef56gh7.tmp", Mark::Mode, 0200, true, false, false},
        {".tolvek-save-ab12cd34ef56gh78.txt", Mark::Mode, 0200, true, false, false},
        {".tvkbackup", Mark::None, 0644, true, false, false},  // a person's own files (cp -p, tar)
        {".tvkabc123", Mark::None, 0644, true, false, false},  // the short names of older versions
        {".tvkab12cd", Mark::Mode, 0200, true, false, false},
    };
    for (const Leftover& l : leftovers) {
        if (l.otherUser && ::geteuid() != 0) continue;  // only root can give a file away
        const std::string path = dir.File(l.name);
        TempDir::WriteAll(path, "resztka");
        ASSERT_EQ(::chmod(path.c_str(), l.mode), 0);
        if (l.mark == Mark::Attribute) {
            ASSERT_EQ(::setxattr(path.c_str(), "user.tolvek.temporary", "1", 1, 0), 0) << "extended attributes";
        }
        if (l.otherUser) {
            ASSERT_EQ(::chown(path.c_str(), AsOrdinaryUser::Uid() + 1, AsOrdinaryUser::Gid()), 0);
        }
        if (l.old) MakeOld(path);
    }
    // A link of our name form to a marked file elsewhere: neither goes.
    fs::create_directory(dir.Path() / "inny");
    const std::string elsewhere = dir.File("inny/plik");
    TempDir::WriteAll(elsewhere, "cudze");
    ASSERT_EQ(::chmod(elsewhere.c_str(), 0200), 0);
    MakeOld(elsewhere);
    const std::string link = dir.File(".tolvek-save-ab12cd34ef56gh7e.tmp");
    ASSERT_EQ(::symlink(elsewhere.c_str(), link.c_str()), 0);
    ASSERT_TRUE(WriteWholeFile(dir.File("tolvek.ini"), "[Opcje]"));
    for (const Leftover& l : leftovers)
        if (!l.otherUser || ::geteuid() == 0) {
            EXPECT_EQ(fs::exists(dir.File(l.name)), !l.removed) << l.name;
        }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::exists(elsewhere));
}

// What a save killed at any moment leaves beside its file is recognised as
// the program's own and removed once it is old.
TEST(WriteWholeFile, WhatAKilledSaveLeavesIsRecognisedAndCleanedUpEitherWay) {
    for (const bool unnamed : kBothWays) {
        TemporaryWay way(unnamed);
        TempDir dir;
        const std::string path = dir.File("potwory.dat");
        std::vector<std::string> left;
        for (int kill = 0; kill < 40 && left.size() < 3; ++kill) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                for (int i = 0;; ++i) (void)WriteWholeFile(path, std::string(1000 + i % 2000, 'p'));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5 + kill % 7));
            ::kill(pid, SIGKILL);
            int status = 0;
            ::waitpid(pid, &status, 0);
            for (const auto& entry : fs::directory_iterator(dir.Path())) {
                if (entry.path().string() == path) continue;
                const std::string name = entry.path().filename().string();
                EXPECT_TRUE(platform::IsTemporaryName(name)) << name;
                EXPECT_TRUE(CarriesTemporaryMark(entry.path().string())) << name;
                MakeOld(entry.path().string());
                left.push_back(entry.path().string());
            }
        }
        if (!unnamed) {
            EXPECT_FALSE(left.empty());  // a named file is there for most of a save
        }
        ASSERT_TRUE(WriteWholeFile(dir.File("inny"), "x"));  // a new process's first save into the folder
        for (const std::string& name : left) EXPECT_FALSE(fs::exists(name)) << name;
    }
}

// ---- Private files ----------------------------------------------------------------

TEST(WriteWholeFile, APrivateFileReplacesWhateverIsAtItsPathButAFolder) {
    TempDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    const std::string elsewhere = dir.File("cudzy-cel.txt");
    TempDir::WriteAll(elsewhere, "nie ruszać");
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"brak.kcw", [](const std::string&) {}},
        {"link.kcw", [&](const std::string& p) { ASSERT_EQ(::symlink(elsewhere.c_str(), p.c_str()), 0); }},
        {"pusty-link.kcw", [&](const std::string& p) { ASSERT_EQ(::symlink("nie-ma", p.c_str()), 0); }},
        {"moj.kcw",
         [](const std::string& p) {
             TempDir::WriteAll(p, "stary");
             ASSERT_EQ(::chmod(p.c_str(), 0644), 0);
         }},
        {"cudzy.kcw",
         [](const std::string& p) {
             TempDir::WriteAll(p, "cudzy");
             ASSERT_EQ(::chmod(p.c_str(), 0444), 0);
             if (::geteuid() == 0) {
                 ASSERT_EQ(::chown(p.c_str(), AsOrdinaryUser::Uid() + 1, AsOrdinaryUser::Gid()), 0);
             }
         }},
        {"potok.kcw", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }},
    };
    const mode_t mask = ::umask(0);
    for (const Case& c : cases) {
        const std::string path = dir.File(c.name);
        c.make(path);
        std::vector<mode_t> created;
        WriteError error;
        bool written = false;
        {
            ScopedTemporaryWatch watch([&](const std::string&, std::intptr_t handle) {
                struct stat st {};
                EXPECT_EQ(::fstat(static_cast<int>(handle), &st), 0);
                created.push_back(st.st_mode & 07777);
            });
            written = WriteWholeFile(path, "kopia", &error, WriteMode::Private);
        }
        EXPECT_TRUE(written) << c.name << ": " << error.reason;
        ASSERT_EQ(created.size(), 1u) << c.name;
        EXPECT_EQ(created[0] & 077, 0u) << c.name;  // nobody else, not even for a moment
        struct stat st {};
        ASSERT_EQ(::lstat(path.c_str(), &st), 0) << c.name;
        EXPECT_TRUE(S_ISREG(st.st_mode)) << c.name;
        EXPECT_EQ(st.st_mode & 07777, 0600u) << c.name;
        EXPECT_EQ(st.st_uid, ::geteuid()) << c.name;
        EXPECT_EQ(TempDir::ReadAll(path), "kopia") << c.name;
        // ... and stays so when saved again.
        ASSERT_TRUE(WriteWholeFile(path, "kopia 2", nullptr, WriteMode::Private)) << c.name;
        EXPECT_EQ(ModeOf(path), 0600u) << c.name;
    }
    ::umask(mask);
    EXPECT_EQ(TempDir::ReadAll(elsewhere), "nie ruszać");
    EXPECT_FALSE(fs::exists(dir.File("nie-ma")));

    fs::create_directory(dir.Path() / "folder.kcw");
    WriteError error;
    EXPECT_FALSE(WriteWholeFile(dir.File("folder.kcw"), "x", &error, WriteMode::Private));
    EXPECT_EQ(error.stage, WriteStage::Open);
    EXPECT_EQ(error.reason, SystemReason(EISDIR));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "folder.kcw"));
    EXPECT_EQ(EntriesIn(dir.Path()), std::size(cases) + 2);  // no temporary file left
}

TEST(FileLock, ThePrivateFileOfARunningProgramIsBusyForAnother) {
    TempDir dir;
    const std::string path = dir.File("walka.kcw");
    TempDir::WriteAll(dir.File("cel"), "cel");
    ASSERT_EQ(::symlink("cel", path.c_str()), 0);
    // The program holds the lock of its own file for as long as it runs; the
    // link at the path is replaced, never followed, and the lock passes on.
    std::optional<FileLock> held;  // the other program's, alive while it runs
    test::ProgramBeside other([&](std::string&) {
        held = FileLock::Acquire(path, nullptr, WriteMode::Private);
        const bool ok = held && held->Held() && WriteWholeFile(path, "1", nullptr, WriteMode::Private) &&
                        WriteWholeFile(path, "2", nullptr, WriteMode::Private);
        return ok ? 0 : 1;
    });
    ASSERT_TRUE(other.Running());
    EXPECT_EQ(TempDir::ReadAll(dir.File("cel")), "cel");
    EXPECT_FALSE(fs::is_symlink(path));

    const auto wait = FileLock::Wait();
    FileLock::SetWait(std::chrono::milliseconds(3000));
    std::string reason;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(FileLock::TryAcquire(path, &reason));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));  // it never waits
    EXPECT_EQ(reason, FileBusyReason());
    EXPECT_EQ(other.Finish(), 0);
    FileLock::SetWait(wait);

    // Once that program has ended, the lock is free.
    {
        auto lock = FileLock::TryAcquire(path, &reason);
        ASSERT_TRUE(lock) << reason;
        EXPECT_TRUE(lock->Held());
        EXPECT_TRUE(FileIsLocked(path));
        EXPECT_EQ(TempDir::ReadAll(path), "2");
    }
    EXPECT_FALSE(FileIsLocked(path));
    // Only an existing regular file is tried: never a link, a folder, nothing.
    ASSERT_EQ(::symlink("cel", dir.File("link").c_str()), 0);
    const struct {
        std::string path;
        std::string reason;
    } refused[] = {
        {dir.File("brak.kcw"), SystemReason(ENOENT)},
        {dir.File("link"), SystemReason(ELOOP)},
        {dir.Path().string(), SystemReason(EISDIR)},
        {"", SystemReason(ENOENT)},
    };
    for (const auto& r : refused) {
        reason.clear();
        EXPECT_FALSE(FileLock::TryAcquire(r.path, &reason)) << r.path;
        EXPECT_EQ(reason, r.reason) << r.path;
    }
}

// ---- New files under free names ---------------------------------------------------

TEST(WriteNewFile, TwoProgramsSavingIntoOneFolderNeverTakeTheSameNameEitherWay) {
    for (const bool unnamed : kBothWays) {
        TemporaryWay way(unnamed);
        TempDir dir;
        const auto candidate = [&](int n) { return dir.File("Postać " + std::to_string(n) + ".pkc"); };
        ::symlink("nie-ma", candidate(1).c_str());  // even a dangling symlink takes a name
        constexpr int kPrograms = 2, kFiles = 20;
        const std::vector<int> statuses = test::RunInParallel(kPrograms, [&](int program) {
            for (int i = 0; i < kFiles; ++i)
                if (!WriteNewFile(candidate, std::to_string(program) + "/" + std::to_string(i))) return 1;
            return 0;
        });
        EXPECT_EQ(statuses, std::vector<int>(kPrograms, 0));
        std::set<std::string> contents;
        for (int n = 2; n <= kPrograms * kFiles + 1; ++n) contents.insert(TempDir::ReadAll(candidate(n)));
        EXPECT_EQ(contents.size(), static_cast<std::size_t>(kPrograms * kFiles));
        EXPECT_EQ(fs::read_symlink(candidate(1)), "nie-ma");
        EXPECT_EQ(EntriesIn(dir.Path()), static_cast<std::size_t>(kPrograms * kFiles + 1));
    }
}

TEST(IsSameFile, AnyPathOrLinkToTheFileIsTheSameFile) {
    TempDir dir;
    const std::string file = dir.File("a.pkc");
    TempDir::WriteAll(file, "postać");
    TempDir::WriteAll(dir.File("b.pkc"), "postać");
    ::symlink("a.pkc", dir.File("link.pkc").c_str());
    ::link(file.c_str(), dir.File("twardy.pkc").c_str());
    fs::create_directory(dir.File("sub"));
    EXPECT_TRUE(IsSameFile(file, file));
    EXPECT_TRUE(IsSameFile(file, dir.File("sub/../a.pkc")));
    EXPECT_TRUE(IsSameFile(file, dir.File("link.pkc")));
    EXPECT_TRUE(IsSameFile(dir.File("twardy.pkc"), file));
    EXPECT_FALSE(IsSameFile(file, dir.File("b.pkc")));
    EXPECT_FALSE(IsSameFile(file, dir.File("nowy.pkc")));
    EXPECT_FALSE(IsSameFile(dir.File("nowy.pkc"), dir.File("nowy.pkc")));
}

}  // namespace
}  // namespace tolvek
