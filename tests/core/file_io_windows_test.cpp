// The file layer on Windows: what the POSIX tests of file_io_test show with
// permissions, FIFOs and forked processes, shown here with Windows' own
// means: the read-only attribute, a file another process holds open without
// sharing, file attributes, range locks and the session's folder locks.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>

#include <windows.h>

#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/Utf8Path.h"
#include "core/platform/Platform.h"
#include "core/platform/Win32Error.h"
#include "support/OtherPrograms.h"
#include "support/TempDir.h"
#include "support/TemporaryWays.h"
#include "support/WriteFaults.h"

namespace tolvek {
namespace {

using test::EntriesIn;
using test::ScopedTemporaryWatch;
using test::ScopedWriteFault;
using test::TempDir;
namespace fs = std::filesystem;

// Converts the UTF-8 path to a wide path and returns the raw Win32 attribute mask. For a path that
// cannot be read, GetFileAttributesW returns INVALID_FILE_ATTRIBUTES instead of throwing.
DWORD AttributesOf(const std::string& path) { return ::GetFileAttributesW(PathFromUtf8(path).c_str()); }

// Replaces the whole attribute mask rather than adding bits. SetFileAttributesW returns nonzero on
// success, so the result is true only when the change took effect.
bool SetAttributes(const std::string& path, DWORD attributes) {
    return ::SetFileAttributesW(PathFromUtf8(path).c_str(), attributes) != 0;
}

// A shorter lock wait for the lifetime of the object.
class ShortLockWait {
public:
    // Saves the current wait before shortening it to 150 ms, so a refused Acquire gives up
    // quickly. The destructor restores the saved value, so the shorter wait does not carry into
    // later tests, even after an early return from a failed ASSERT.
    ShortLockWait() : m_old(FileLock::Wait()) { FileLock::SetWait(std::chrono::milliseconds(150)); }
    ~ShortLockWait() { FileLock::SetWait(m_old); }

private:
    // The lock wait that was in force when the object was built.
    std::chrono::milliseconds m_old;
};

// Each Win32 code goes through ErrnoFromWin32 and then SystemReason, so one check covers both the
// mapping and the message table. The two disk-full codes share a reason. ERROR_INVALID_ACCESS has
// no message of its own, so it shows the fallback text that carries the Windows error number.
TEST(WindowsReasons, WindowsFailuresSayWhyInPolish) {
    const struct {
        DWORD code;
        std::string_view reason;  // CP1250
    } cases[] = {
        {ERROR_SHARING_VIOLATION, "plik jest otwarty w innym programie; zamknij go tam i spróbuj ponownie"_cp},
        {ERROR_LOCK_VIOLATION, "plik jest zablokowany przez inny program; spróbuj ponownie"_cp},
        {ERROR_ACCESS_DENIED, "brak uprawnień"_cp},
        {ERROR_WRITE_PROTECT, "system plików tylko do odczytu"_cp},
        {ERROR_PATH_NOT_FOUND, "nie ma takiego pliku lub folderu"_cp},
        {ERROR_DISK_FULL, "brak miejsca na dysku"_cp},
        {ERROR_HANDLE_DISK_FULL, "brak miejsca na dysku"_cp},
        {ERROR_NO_DATA, "odbiorca danych zamknął potok"_cp},
        {ERROR_FILENAME_EXCED_RANGE, "za długa nazwa pliku"_cp},
        {ERROR_CRC, "błąd wejścia-wyjścia urządzenia"_cp},
        {ERROR_INVALID_ACCESS, "błąd systemu Windows nr 12"_cp},
    };
    // Streaming c.code names the failing code when a case does not match.
    for (const auto& c : cases)
        EXPECT_EQ(SystemReason(platform::ErrnoFromWin32(c.code)), c.reason) << c.code;
}

// The folder ends at the last backslash or slash. A root keeps its separator ("C:\\bor.pkc" gives
// "C:\\"). A bare name gives ".", a drive-relative name gives just the drive, and a UNC path keeps
// its server and share.
TEST(WindowsPaths, EitherSlashEndsAFolder) {
    const struct {
        std::string path, folder;
    } cases[] = {
        {"C:\\Gry\\Tolvek\\bor.pkc", "C:\\Gry\\Tolvek"}, {"C:\\bor.pkc", "C:\\"}, {"C:/Gry/bor.pkc", "C:/Gry"},
        {"Gry\\bor.pkc", "Gry"},  {"bor.pkc", "."}, {"C:bor.pkc", "C:"}, {"\\\\serwer\\dzial\\bor.pkc", "\\\\serwer\\dzial"},
    };
    for (const auto& c : cases) EXPECT_EQ(FolderOfPath(c.path), c.folder) << c.path;
}

// The UTF-8 name must reach the disk as the same Unicode name, which is checked through a
// separately built u8 path. A count of one entry shows that no temporary file was left next to it.
TEST(WindowsWriter, APolishNameIsSavedAndReadUnderItsOwnName) {
    TempDir dir;
    const std::string path = dir.File("Świętosław Żółć.pkc");
    ASSERT_TRUE(WriteWholeFile(path, "dane"));
    EXPECT_TRUE(fs::exists(dir.Path() / fs::path(u8"Świętosław Żółć.pkc")));
    EXPECT_EQ(ReadWholeFile(path), "dane");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// A read-only file is refused at the Open stage with the same reason as a missing permission.
// CanWriteFile and WriteAccessRefusal report the refusal before any save is tried. The old content
// and the attribute both survive the failed save.
TEST(WindowsWriter, TheReadOnlyAttributeRefusesTheSaveAsAMissingPermission) {
    TempDir dir;
    const std::string path = dir.File("postac.pkc");
    ASSERT_TRUE(WriteWholeFile(path, "stare"));
    ASSERT_TRUE(SetAttributes(path, FILE_ATTRIBUTE_READONLY));
    WriteError error;
    EXPECT_FALSE(CanWriteFile(path));
    EXPECT_FALSE(WriteWholeFile(path, "nowe", &error));
    EXPECT_EQ(error.stage, WriteStage::Open);
    EXPECT_EQ(error.reason, "brak uprawnień"_cp);
    EXPECT_EQ(WriteAccessRefusal(path), std::optional<std::string>("brak uprawnień"_cp));
    EXPECT_EQ(ReadWholeFile(path), "stare");
    EXPECT_NE(AttributesOf(path) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "no temporary file left";
    // Puts the file back to ordinary attributes before dir goes out of scope.
    SetAttributes(path, FILE_ATTRIBUTE_NORMAL);
}

// The inner scope limits how long the other process holds the file. While it holds the file, the
// save fails at Open with the sharing-violation reason. After the scope ends the hold is gone, and
// the save that follows depends on that.
TEST(WindowsWriter, AFileAnotherProgramHoldsOpenIsRefusedAndKept) {
    TempDir dir;
    const std::string path = dir.File("postac.pkc");
    ASSERT_TRUE(WriteWholeFile(path, "stare"));
    {
        const test::HeldOpenElsewhere editor(path);
        ASSERT_TRUE(editor.Held());
        WriteError error;
        EXPECT_FALSE(WriteWholeFile(path, "nowe", &error));
        EXPECT_EQ(error.stage, WriteStage::Open);
        EXPECT_EQ(error.reason, "plik jest otwarty w innym programie; zamknij go tam i spróbuj ponownie"_cp);
        EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "no temporary file left";
    }
    EXPECT_EQ(ReadWholeFile(path), "stare");
    // Once the other program lets go, the save goes through.
    EXPECT_TRUE(WriteWholeFile(path, "nowe"));
    EXPECT_EQ(ReadWholeFile(path), "nowe");
}

// The save replaces the file, yet the hidden and archive bits of the replaced file come back on
// the result. A file saved where none existed gets no hidden bit.
TEST(WindowsWriter, AReplacementKeepsTheFilesAttributes) {
    TempDir dir;
    const std::string path = dir.File("potwory.dat");
    ASSERT_TRUE(WriteWholeFile(path, "stare"));
    ASSERT_TRUE(SetAttributes(path, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    ASSERT_TRUE(WriteWholeFile(path, "nowe"));
    EXPECT_EQ(ReadWholeFile(path), "nowe");
    const DWORD attributes = AttributesOf(path);
    EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_NE(attributes & FILE_ATTRIBUTE_ARCHIVE, 0u);
    // A new file gets none of them.
    ASSERT_TRUE(WriteWholeFile(dir.File("nowy.dat"), "x"));
    EXPECT_EQ(AttributesOf(dir.File("nowy.dat")) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

// For each stage, a fresh folder and a ScopedWriteFault make just that stage fail with the errno
// mapped from ERROR_DISK_FULL. Every stage must report itself and the disk-full reason, keep the
// old content, and leave exactly one entry.
TEST(WindowsWriter, AFullVolumeIsReportedAndLosesNothing) {
    for (const WriteStage stage : {WriteStage::Open, WriteStage::Write, WriteStage::Sync, WriteStage::Rename}) {
        TempDir dir;
        const std::string path = dir.File("postac.pkc");
        ASSERT_TRUE(WriteWholeFile(path, "stare"));
        WriteError error;
        {
            // The fault lasts only for the one call, so the checks after it run without it.
            const ScopedWriteFault full(stage, platform::ErrnoFromWin32(ERROR_DISK_FULL));
            EXPECT_FALSE(WriteWholeFile(path, std::string(100000, 'x'), &error));
        }
        EXPECT_EQ(error.stage, stage);
        EXPECT_EQ(error.reason, "brak miejsca na dysku"_cp);
        EXPECT_EQ(ReadWholeFile(path), "stare");
        EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "no temporary file left";
    }
}

// Reading refuses the NUL device as not a regular file. Writing to it succeeds directly on the
// device. If the write fails, the stage number and reason are streamed into the failure message.
TEST(WindowsWriter, ADeviceIsNoFileToReadAndIsWrittenInPlace) {
    std::string reason;
    EXPECT_FALSE(ReadWholeFile("NUL", kLargestTextFile, &reason));
    EXPECT_EQ(reason, NotRegularFileReason());
    WriteError error;
    EXPECT_TRUE(WriteWholeFile("NUL", "cokolwiek", &error)) << static_cast<int>(error.stage) << " " << error.reason;
}

TEST(WindowsLocks, ASecondWriterWaitsThenGivesUpAndReadingGoesOn) {
    TempDir dir;
    const std::string path = dir.File("tolvek.ini");
    ASSERT_TRUE(WriteWholeFile(path, "[defaults]\r\n"));
    // Must be built before the other holder appears, so the refused Acquire below waits only 150
    // ms.
    const ShortLockWait wait;
    {
        // HeldLock takes the lock the way another holder would. It is held until the end of this
        // block.
        const test::HeldLock other(path);
        ASSERT_TRUE(other.Held());
        std::string reason;
        EXPECT_FALSE(FileLock::Acquire(path, &reason));
        EXPECT_EQ(reason, FileBusyReason());
        // The lock covers no data: the file still reads.
        EXPECT_EQ(ReadWholeFile(path), "[defaults]\r\n");
    }
    // With the other holder gone, this process takes the lock. A fresh HeldLock then fails, and a
    // second Acquire by the same process still succeeds.
    auto lock = FileLock::Acquire(path);
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->Held());
    EXPECT_FALSE(test::HeldLock(path).Held());
    EXPECT_TRUE(FileLock::Acquire(path));  // nested, in the same command
}

TEST(WindowsLocks, TheLockPassesToTheFileItsHolderSaves) {
    TempDir dir;
    const std::string path = dir.File("potwory.dat");
    ASSERT_TRUE(WriteWholeFile(path, "stare"));
    {
        // The lock is taken before the saves so that each save has to carry it over to the file it
        // creates.
        auto lock = FileLock::Acquire(path);
        ASSERT_TRUE(lock && lock->Held());
        ASSERT_TRUE(WriteWholeFile(path, "nowe"));
        // The save replaces the file, and the lock is already on the new file when it takes its
        // name. So an outside HeldLock still fails, and it fails again after the second save.
        EXPECT_FALSE(test::HeldLock(path).Held()) << "the new file is locked as soon as it has its name";
        WriteError error;
        ASSERT_TRUE(WriteWholeFile(path, "nowsze", &error)) << static_cast<int>(error.stage) << " " << error.reason;
        EXPECT_FALSE(test::HeldLock(path).Held());
    }
    // Leaving the scope releases the lock, so an outside holder can now take it.
    EXPECT_TRUE(test::HeldLock(path).Held());
    EXPECT_EQ(ReadWholeFile(path), "nowsze");
}

// For a path with no file, Acquire locks the containing folder and creates nothing. The first save
// moves the lock from the folder to the file it makes. Releasing the lock frees both.
TEST(WindowsLocks, AMissingFileIsLockedThroughItsFolder) {
    TempDir dir;
    const std::string path = dir.File("nowy.pkc");
    // Opens the folder, tries a lock, and closes the handle, so the probe itself holds nothing
    // afterwards. EWOULDBLOCK means someone else holds the folder.
    const auto folderLocked = [&] {
        platform::Handle folder = platform::kNoHandle;
        // OpenFolderToLock returns 0 on success and fills folder.
        EXPECT_EQ(platform::OpenFolderToLock(dir.Path().string(), folder), 0);
        const int locked = platform::TryLock(folder);
        platform::Close(folder);
        return locked == EWOULDBLOCK;
    };
    {
        auto lock = FileLock::Acquire(path);
        ASSERT_TRUE(lock && lock->Held());
        EXPECT_FALSE(fs::exists(path)) << "nothing is made to be locked";
        EXPECT_TRUE(folderLocked());
        ASSERT_TRUE(WriteWholeFile(path, "dane"));
        EXPECT_FALSE(folderLocked()) << "the lock moved to the file the save made";
        EXPECT_FALSE(test::HeldLock(path).Held());
    }
    EXPECT_FALSE(folderLocked());
    EXPECT_TRUE(test::HeldLock(path).Held());
}

// A save's temporary file is marked as one (the system attribute)
// from its making until just before it takes its name; the clean-up removes
// an old leftover of the program's own name form only with that mark.
TEST(WindowsWriter, TheTemporaryFileIsMarkedAndOnlyMarkedLeftoversAreRemoved) {
    TempDir dir;
    DWORD seen = 0;
    {
        // The callback runs while the temporary file exists under its own name. Its attributes are
        // recorded at that moment. The second argument is not used.
        ScopedTemporaryWatch watch([&](const std::string& name, std::intptr_t) { seen = AttributesOf(name); });
        ASSERT_TRUE(WriteWholeFile(dir.File("postac.pkc"), "dane"));
    }
    // The system bit was set on the temporary file but is absent on the saved file.
    EXPECT_NE(seen & FILE_ATTRIBUTE_SYSTEM, 0u);
    EXPECT_EQ(AttributesOf(dir.File("postac.pkc")) & FILE_ATTRIBUTE_SYSTEM, 0u);

    TempDir other;
    // The two names differ only in their last character, so both have the same leftover name form.
    const std::string marked = other.File(".tolvek-save-ab12cd34ef56gh78.tmp");
    const std::string unmarked = other.File(".tolvek-save-ab12cd34ef56gh79.tmp");
    // Both leftovers are dated a day back, so they count as old. The system attribute is the only
    // difference between them.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (const std::string& path : {marked, unmarked}) {
        TempDir::WriteAll(path, "resztka");
        fs::last_write_time(PathFromUtf8(path), old);
    }
    ASSERT_TRUE(SetAttributes(marked, FILE_ATTRIBUTE_SYSTEM));
    // Saving any file in that folder runs the clean-up. Only the marked leftover is removed.
    ASSERT_TRUE(WriteWholeFile(other.File("tolvek.ini"), "[Opcje]"));
    EXPECT_FALSE(fs::exists(PathFromUtf8(marked)));
    EXPECT_TRUE(fs::exists(PathFromUtf8(unmarked)));
}

// A private file is a new ordinary file in place of what is there: the
// attributes of the file it replaces are not kept.
TEST(WindowsWriter, APrivateFileIsMadeInPlaceOfWhatIsThere) {
    TempDir dir;
    const std::string path = dir.File("walka.kcw");
    TempDir::WriteAll(path, "stara");
    ASSERT_TRUE(SetAttributes(path, FILE_ATTRIBUTE_HIDDEN));
    // nullptr skips the error report. In Private mode the hidden bit of the old file is dropped,
    // no system mark remains, and one entry shows nothing else was left behind.
    ASSERT_TRUE(WriteWholeFile(path, "kopia", nullptr, WriteMode::Private));
    EXPECT_EQ(ReadWholeFile(path), "kopia");
    EXPECT_EQ(AttributesOf(path) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM), 0u);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

}  // namespace
}  // namespace tolvek
