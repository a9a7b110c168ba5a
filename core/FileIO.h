#pragma once
// Whole-file reads, the one safe whole-file writer, locks for
// read-modify-write, and the Polish reasons of system failures. The system
// calls underneath are in core/platform/Platform.h.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tolvek {

// ---- Reasons -------------------------------------------------------------------

// A short Polish phrase (CP1250) for a system error number, e.g. "brak miejsca
// na dysku" for ENOSPC; an uncommon number gives "błąd systemu nr N".
std::string SystemReason(int error);

// `message` followed by the reason in brackets: "Nie można utworzyć pliku/a.pkc
// (brak uprawnień)". An empty reason leaves the message as it is.
std::string WithReason(std::string message, std::string_view reason);

// ---- Reading -------------------------------------------------------------------

// The largest text file (character, options, JSON) the readers take: far beyond
// anything the program writes, small enough that a wrong path costs nothing.
inline constexpr std::uint64_t kLargestTextFile = 64ull * 1024 * 1024;

// The file's bytes, or nothing when it cannot be read; then *reason (when
// given) says why in Polish (CP1250). Only a regular file (or a symlink to
// one) is read, and only when it holds at most `maxBytes` bytes, so a device,
// a pipe or a huge file of another kind is refused before anything is read.
std::optional<std::string> ReadWholeFile(const std::string& path, std::uint64_t maxBytes = kLargestTextFile,
                                         std::string* reason = nullptr);

bool FileExists(const std::string& path);

// What a path names, its symlinks followed.
enum class PathKind { Missing, File, Folder, Special };

// The kind of `path`; nothing when it cannot be looked at (a folder on the
// way that may not be searched...), and then *reason (when given) says why.
std::optional<PathKind> KindOfPath(const std::string& path, std::string* reason = nullptr);

// The folder `path` is in: "." for a bare name.
std::string FolderOfPath(const std::string& path);

// Nothing when the program may write `path`: an existing file to change, or
// a folder to make new files in. Otherwise why not, in Polish (CP1250).
std::optional<std::string> WriteAccessRefusal(const std::string& path);

// A regular file open for reading in parts, for readers that look at a
// header before they decide how much more to read. It is closed when the
// reader goes.
class FileReader {
public:
    FileReader() = default;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    ~FileReader();

    // Opens `path` with the rules of ReadWholeFile (only a regular file, or a
    // symlink to one). False, with *reason (when given) set, when it cannot;
    // Missing() then says whether nothing was there at all.
    bool Open(const std::string& path, std::string* reason = nullptr);
    bool Missing() const { return m_missing; }

    // The file's size when it was opened.
    std::uint64_t Size() const { return m_size; }

    // Appends up to `length` further bytes to `out`: fewer only at the end of
    // the file. False, with *reason set, when the reading fails.
    bool Read(std::uint64_t length, std::string& out, std::string* reason = nullptr);

private:
    std::intptr_t m_handle = -1;  // a platform::Handle
    std::uint64_t m_size = 0;
    bool m_missing = false;
};

// The reason given for a path that is a device, a pipe or another special file (CP1250).
std::string NotRegularFileReason();

// ---- Writing -------------------------------------------------------------------

// Where a write can stop.
enum class WriteStage { Open, Write, Sync, Rename };

enum class WriteMode {
    CreateOrReplace,  // a missing file is created
    ReplaceExisting,  // the file must already be there; it is never created
    // Only a new file: anything at the path, even a symlink, refuses the save
    // (EEXIST), also when it appears while the new file is being written,
    // which then takes its name without replacing anything.
    CreateNew,
    // The program's own file (a recovery copy), private to the user: whatever
    // is at the path (a symlink, which is not followed, a special file,
    // another user's file) is replaced by a new regular file with the
    // permissions 0600 from its first instant (the old file's are not kept);
    // only a folder is refused. On Windows the file is an ordinary one (the
    // user's own folders are private there already) and links are not
    // followed either.
    Private,
};

// Why a write failed: the stage it stopped at (the opening or creating of a
// file, or one of the later steps after a successful opening) and the
// system's reason in Polish (CP1250).
struct WriteError {
    WriteStage stage = WriteStage::Open;
    std::string reason;
    int code = 0;  // the system's error number (<cerrno>)
};

// Replaces the file at `path` with `bytes`, the one way every whole-file save
// of the program goes:
// - the target's path is followed through symlinks: the file a link points
//   to is replaced and the link stays;
// - an existing regular file that may not be opened for writing is refused
//   and stays as it was; otherwise the bytes go to a temporary file beside
//   it, are flushed to the disk and renamed over it, so the target is either
//   the whole old file or the whole new one; the replacement keeps the old
//   file's permission bits (and, where allowed, its owner);
// - a folder is refused; another special file (device, pipe) is written
//   directly, without a temporary file, and a failed write is reported;
// - the temporary file has no name where the system allows it, otherwise a
//   short one of the program's own form (any name the file system takes can
//   be saved); no other user has any access to it from its first instant
//   until it takes the final permissions just before its renaming; on any
//   failure no temporary file is left and *error (when given) says where and
//   why it failed; temporary files that a killed save of this program left in
//   the folder (its own name form and mark, see RemoveStaleTemporaries in
//   core/platform/Platform.h) are removed once they are some minutes old;
// - when this process holds the FileLock of `path`, the lock passes to the
//   new file.
bool WriteWholeFile(const std::string& path, std::string_view bytes, WriteError* error = nullptr,
                    WriteMode mode = WriteMode::CreateOrReplace);

// Saves `bytes` as a new file and never over an existing one: under the
// first of the paths candidate(1), candidate(2) ... (all in one folder) at
// which nothing is, not even a symlink. The name is claimed in one step with
// the file's whole content, so two programs saving into one folder at once
// never take the same name. The path written, or nothing with *error set as
// WriteWholeFile sets it.
std::optional<std::string> WriteNewFile(const std::function<std::string(int n)>& candidate, std::string_view bytes,
                                        WriteError* error = nullptr);

// True when both paths name one existing file (through any path, symlink or
// hard link), so that writing the one would destroy the other.
bool IsSameFile(const std::string& a, const std::string& b);

// The first half of WriteWholeFile: true when its rules let it write `path`
// (nothing is changed by asking); otherwise *error says why (step Open).
bool CanWriteFile(const std::string& path, WriteMode mode = WriteMode::CreateOrReplace, WriteError* error = nullptr);

// ---- Locks ---------------------------------------------------------------------

// An advisory lock for a read-modify-write of a file: an exclusive lock on
// the file itself (the file a symlink points to), which every user who may
// write the file can take, whoever made the file, and which no one who may
// only read it can hold against its writers (POSIX); for a file not there
// yet, on its folder (which a program reading the folder can hold: the wait
// then ends with a reason that says so). A second writer waits up to the lock wait and then
// gives up; one that got the lock after a save replaced (or made) the file
// checks that it holds what is now at the path and otherwise takes that. The
// holder's own saves through WriteWholeFile hand the lock on to the file they
// write, so it is never let go in between. Within one process the lock may be
// taken again for the same file (nested read-modify-writes of one command).
class FileLock {
public:
    FileLock() = default;
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    // Takes the lock of `path`. An empty lock (Held() false) is given where
    // no save can lose another's work: for a missing file with
    // ReplaceExisting (nothing will be made), a device or pipe (written in
    // place), a folder (never written), a file missing from a folder that
    // cannot be opened (the save itself then says why it fails), a file this
    // user may read but not write (the save is refused). Nothing, with
    // *reason set (CP1250), when another writer kept the lock longer than the
    // wait (FileBusyReason()) or a program that reads holds a lock on the
    // file or its folder as long (a reason that says so), or when the file
    // cannot be locked (it may be neither read nor written...).
    // With WriteMode::Private a symlink at the path is not followed: like a
    // missing file (or one of another user), it is locked through its folder,
    // since the save puts a new file in its place.
    static std::optional<FileLock> Acquire(const std::string& path, std::string* reason = nullptr,
                                           WriteMode mode = WriteMode::CreateOrReplace);

    // The lock of the existing file at `path` (a final symlink is not
    // followed) without any waiting: nothing, with *reason set to
    // FileBusyReason(), while another process holds it; nothing with another
    // reason when there is no regular file to lock (missing, a symlink, a
    // folder...). Tells whether the program that keeps a file locked for as
    // long as it runs still runs. A lock this process holds already is taken
    // again (nested), as Acquire does.
    static std::optional<FileLock> TryAcquire(const std::string& path, std::string* reason = nullptr);

    // How long a second writer waits (tests shorten it).
    static void SetWait(std::chrono::milliseconds wait);
    static std::chrono::milliseconds Wait();

    // False for an empty lock.
    bool Held() const { return !m_key.empty(); }

private:
    static std::optional<FileLock> Take(const std::string& key, std::string* reason, WriteMode mode, bool wait);
    void Release();
    std::string m_key;  // the locked file's absolute path; empty for an empty lock
};

// The reason given when another writer holds a file's lock (CP1250).
std::string FileBusyReason();

}  // namespace tolvek
