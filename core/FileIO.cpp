#include "core/FileIO.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "core/Cp1250.h"
#include "core/platform/Platform.h"

// The rules of reading, saving and locking files; every system call they make
// goes through core/platform/Platform.h.

namespace tolvek {

namespace {

using platform::FolderOf;
using platform::Handle;
using platform::kNoHandle;

struct ReasonText {
    int error;
    std::string_view text;  // CP1250
};

// The reasons every system gives; each system adds its own (SystemOnlyReason).
constexpr ReasonText kReasons[] = {
    {ENOSPC, "brak miejsca na dysku"_cp},
    {EACCES, "brak uprawnień"_cp},
    {EPERM, "brak uprawnień"_cp},
    {EROFS, "system plików tylko do odczytu"_cp},
    {ENOENT, "nie ma takiego pliku lub folderu"_cp},
    {ENOTDIR, "część ścieżki nie jest folderem"_cp},
    {EISDIR, "to jest folder"_cp},
    {ENAMETOOLONG, "za długa nazwa pliku"_cp},
    {ELOOP, "za dużo dowiązań symbolicznych"_cp},
    {EIO, "błąd wejścia-wyjścia urządzenia"_cp},
    {EMFILE, "za dużo otwartych plików"_cp},
    {ENFILE, "za dużo otwartych plików"_cp},
    {EBUSY, "plik jest zajęty"_cp},
    {ETXTBSY, "plik jest zajęty"_cp},
    {EFBIG, "plik jest za duży"_cp},
    {ENXIO, "nikt nie odbiera danych z tego urządzenia lub potoku"_cp},
    {EPIPE, "odbiorca danych zamknął potok"_cp},
    {EEXIST, "plik już istnieje"_cp},
};

constexpr std::string_view kNotRegularReason = "to nie jest zwykły plik"_cp;
constexpr std::string_view kNoInodesReason = "brak wolnych i-węzłów w systemie plików"_cp;
constexpr std::string_view kBusyReason = "plik zapisuje właśnie inny program; spróbuj ponownie"_cp;
// A program that only reads may hold a lock of its own on the file (or, for a
// file not there yet, on its folder) that keeps a save waiting.
constexpr std::string_view kReadLockReason =
    "inny program trzyma ten plik otwarty i zablokowany do odczytu; zamknij go tam i spróbuj ponownie"_cp;
constexpr std::string_view kFolderReadLockReason =
    "inny program trzyma folder tego pliku otwarty i zablokowany; zamknij go tam i spróbuj ponownie"_cp;

// ENOSPC also stands for a file system that has room but no free inodes.
std::string SpaceReason(int error, const std::string& folder) {
    if (platform::OutOfFileEntries(error, folder)) return std::string(kNoInodesReason);
    return SystemReason(error);
}

// ---- Paths ---------------------------------------------------------------------

// The path with its symlinks followed to the file they point to (which need
// not exist yet). Nothing, with *error set, when the chain cannot be followed.
std::optional<std::string> FollowLinks(const std::string& path, int* error) {
    std::string target;
    if (const int e = platform::FollowLinks(path, target)) {
        *error = e;
        return std::nullopt;
    }
    return target;
}

// ---- The writing steps -----------------------------------------------------------

// Writes all bytes; 0 or the error.
int WriteAll(Handle handle, std::string_view bytes) {
    while (!bytes.empty()) {
        std::size_t put = 0;
        if (const int error = platform::WriteSome(handle, bytes.data(), bytes.size(), put)) return error;
        bytes.remove_prefix(put);
    }
    return 0;
}

int Sync(Handle handle, bool special) {
    const int error = platform::Sync(handle);
    // Pipes and many devices cannot be synced; that is no failure of the write.
    if (special && (error == EINVAL || error == EROFS || error == ENOTSUP)) return 0;
    return error;
}

bool Fail(WriteError* error, WriteStage step, std::string reason, int code = 0) {
    if (error) *error = WriteError{step, std::move(reason), code};
    return false;
}

// A device, a pipe or another special file: written in place.
bool WriteSpecial(const std::string& target, std::string_view bytes, WriteError* error) {
    Handle handle = kNoHandle;
    if (const int e = platform::OpenSpecial(target, handle)) return Fail(error, WriteStage::Open, SystemReason(e), e);
    if (const int w = WriteAll(handle, bytes)) {
        platform::Close(handle);
        return Fail(error, WriteStage::Write, SystemReason(w), w);
    }
    if (const int s = Sync(handle, true)) {
        platform::Close(handle);
        return Fail(error, WriteStage::Sync, SystemReason(s), s);
    }
    if (const int c = platform::Close(handle)) return Fail(error, WriteStage::Sync, SystemReason(c), c);
    return true;
}

// ---- Lock registry -------------------------------------------------------------

// The locks this process holds, by the absolute path of the locked file.
struct HeldLock {
    Handle handle = kNoHandle;  // the open file (or folder) that holds the lock
    platform::FileId id;        // of what `handle` is open on
    int count = 0;              // nested acquisitions
    bool folder = false;        // the file is missing: its folder is locked for it
};
std::mutex g_locksMutex;
std::map<std::string, HeldLock> g_heldLocks;
std::chrono::milliseconds g_lockWait{5000};

// The held lock of the file `id`, or end().
std::map<std::string, HeldLock>::iterator HeldLockOf(const platform::FileId& id) {
    for (auto it = g_heldLocks.begin(); it != g_heldLocks.end(); ++it)
        if (it->second.id == id) return it;
    return g_heldLocks.end();
}

// ---- Stale temporary files ------------------------------------------------------

// How old a temporary file of a killed save must be before it is removed: far
// longer than any save takes to write.
constexpr std::chrono::minutes kStaleTemporaryAge{15};

// Looks for leftovers once per folder and process: a folder is read only at
// its first save.
void CleanFolderOnce(const std::string& folder) {
    static std::mutex mutex;
    static std::set<std::string> cleaned;
    {
        std::lock_guard<std::mutex> guard(mutex);
        if (!cleaned.insert(platform::Absolute(folder)).second) return;
    }
    platform::RemoveStaleTemporaries(folder, kStaleTemporaryAge);
}

}  // namespace

std::string SystemReason(int error) {
    // The system's own reading comes first: Windows gives some shared numbers a
    // meaning of its own (a sharing violation arrives as ETXTBSY).
    if (std::optional<std::string> own = platform::SystemOnlyReason(error)) return *own;
    for (const ReasonText& r : kReasons)
        if (r.error == error) return std::string(r.text);
    return std::string("błąd systemu nr "_cp) + std::to_string(error);
}

// ---- Reasons -------------------------------------------------------------------

std::string WithReason(std::string message, std::string_view reason) {
    if (reason.empty()) return message;
    message += " (";
    message += reason;
    message += ')';
    return message;
}

// ---- Reading -------------------------------------------------------------------

FileReader::~FileReader() { platform::Close(m_handle); }

bool FileReader::Open(const std::string& path, std::string* reason) {
    auto fail = [&](std::string text) {
        if (reason) *reason = std::move(text);
        return false;
    };
    platform::Close(m_handle);
    m_handle = kNoHandle;
    m_size = 0;
    m_missing = false;
    platform::Info info;
    if (path.empty()) {
        m_missing = true;
        return fail(SystemReason(ENOENT));
    }
    if (const int e = platform::Look(path, info)) {
        m_missing = e == ENOENT;
        return fail(SystemReason(e));
    }
    if (info.kind == platform::Kind::Folder) return fail(SystemReason(EISDIR));
    if (info.kind != platform::Kind::Regular) return fail(std::string(kNotRegularReason));
    Handle handle = kNoHandle;
    if (const int e = platform::OpenToRead(path, handle)) return fail(SystemReason(e));
    // The path may have changed between the look and the opening.
    if (platform::LookAt(handle, info) != 0 || info.kind != platform::Kind::Regular) {
        platform::Close(handle);
        return fail(std::string(kNotRegularReason));
    }
    m_handle = handle;
    m_size = info.size;
    return true;
}

bool FileReader::Read(std::uint64_t length, std::string& out, std::string* reason) {
    std::array<char, 65536> buffer{};
    while (length > 0) {
        std::size_t got = 0;
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(length, buffer.size()));
        if (const int e = platform::ReadSome(m_handle, buffer.data(), want, got)) {
            if (reason) *reason = SystemReason(e);
            return false;
        }
        if (got == 0) break;
        out.append(buffer.data(), got);
        length -= got;
    }
    return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::uint64_t maxBytes, std::string* reason) {
    FileReader reader;
    if (!reader.Open(path, reason)) return std::nullopt;
    auto tooLarge = [&] {
        if (reason)
            *reason = std::string("plik jest za duży (ponad "_cp) + std::to_string(maxBytes) + std::string(" bajtów)"_cp);
        return std::nullopt;
    };
    if (reader.Size() > maxBytes) return tooLarge();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(reader.Size()));
    // One byte beyond the limit tells a file that grew while being read.
    const std::uint64_t room = maxBytes == std::numeric_limits<std::uint64_t>::max() ? maxBytes : maxBytes + 1;
    if (!reader.Read(room, bytes, reason)) return std::nullopt;
    if (bytes.size() > maxBytes) return tooLarge();
    return bytes;
}

bool FileExists(const std::string& path) {
    platform::Info info;
    return platform::Look(path, info) == 0;
}

std::optional<PathKind> KindOfPath(const std::string& path, std::string* reason) {
    platform::Info info;
    const int e = path.empty() ? ENOENT : platform::Look(path, info);
    if (e == ENOENT) return PathKind::Missing;
    if (e) {
        if (reason) *reason = SystemReason(e);
        return std::nullopt;
    }
    switch (info.kind) {
        case platform::Kind::Regular:
            return PathKind::File;
        case platform::Kind::Folder:
            return PathKind::Folder;
        case platform::Kind::Special:
            break;
    }
    return PathKind::Special;
}

std::string FolderOfPath(const std::string& path) { return platform::FolderOf(path); }

std::optional<std::string> WriteAccessRefusal(const std::string& path) {
    if (const int e = platform::MayWrite(path)) return SystemReason(e);
    return std::nullopt;
}

// ---- Writing -------------------------------------------------------------------

namespace {

// What the writer found at the path, once its rules allow writing there.
struct Target {
    std::string path;  // symlinks followed (but for a private file)
    bool exists = false;
    platform::Info info;
    bool privateFile = false;  // WriteMode::Private: whatever is there is replaced
};

// The rules of WriteMode::Private: only a folder is refused.
std::optional<Target> CheckPrivateTarget(const std::string& path, WriteError* error) {
    Target t;
    t.path = path;
    t.privateFile = true;
    bool link = false;
    const int looked = platform::LookHere(path, t.info, link);
    if (looked == ENOENT) return t;
    int refusal = looked;
    if (!looked && !link && t.info.kind == platform::Kind::Folder) refusal = EISDIR;
    if (refusal) {
        Fail(error, WriteStage::Open, SystemReason(refusal), refusal);
        return std::nullopt;
    }
    t.exists = true;
    return t;
}

// The writer's rules about the target, before anything is written.
std::optional<Target> CheckTarget(const std::string& path, WriteMode mode, WriteError* error) {
    auto refuse = [error](int err) -> std::optional<Target> {
        Fail(error, WriteStage::Open, SystemReason(err), err);
        return std::nullopt;
    };
    if (path.empty()) return refuse(ENOENT);
    if (mode == WriteMode::Private) return CheckPrivateTarget(path, error);
    if (mode == WriteMode::CreateNew) {
        platform::Info info;
        bool link = false;
        const int looked = platform::LookHere(path, info, link);
        if (looked == 0) return refuse(EEXIST);
        if (looked != ENOENT) return refuse(looked);
        return Target{path, false, {}, false};
    }
    int err = 0;
    auto followed = FollowLinks(path, &err);
    if (!followed) return refuse(err);
    Target t;
    t.path = std::move(*followed);
    const int looked = platform::Look(t.path, t.info);
    t.exists = looked == 0;
    if (!t.exists && looked != ENOENT) return refuse(looked);
    if (!t.exists && mode == WriteMode::ReplaceExisting) return refuse(ENOENT);
    if (t.exists && t.info.kind == platform::Kind::Folder) return refuse(EISDIR);
    if (t.exists) {
        // A file the user may not write is not replaced behind its back.
        // Opening it for writing (without truncating) changes nothing; a pipe
        // or device is only looked at, not opened, here.
        if (t.info.kind != platform::Kind::Regular) return t;
        if (const int probe = platform::ProbeWrite(t.path)) return refuse(probe);
    }
    return t;
}

}  // namespace

bool CanWriteFile(const std::string& path, WriteMode mode, WriteError* error) {
    return CheckTarget(path, mode, error).has_value();
}

namespace {

// A temporary file in a folder, filled with the bytes and synced, waiting to
// be published under its final name.
class FilledTemporary {
public:
    explicit FilledTemporary(std::string folder) : m_folder(std::move(folder)) {}
    FilledTemporary(const FilledTemporary&) = delete;
    FilledTemporary& operator=(const FilledTemporary&) = delete;
    ~FilledTemporary() {
        platform::Close(m_handle);
        if (!m_name.empty()) platform::Remove(m_name);
    }

    // Creates and fills it (no other user may open it meanwhile).
    bool Fill(std::string_view bytes, WriteError* error) {
        CleanFolderOnce(m_folder);
        if (const int opened = platform::CreateTemporary(m_folder, m_handle, m_name))
            return Failed(error, WriteStage::Open, opened);
        if (const int e = WriteAll(m_handle, bytes)) return Failed(error, WriteStage::Write, e);
        if (const int e = Sync(m_handle, false)) return Failed(error, WriteStage::Sync, e);
        return true;
    }

    // Gives it its final permissions, just before it is published: a
    // replacement those of the file it replaces (not so a private file).
    bool Finish(const platform::Info* replaced, bool privateFile, WriteError* error) {
        if (const int e = platform::SetFinalAccess(m_handle, privateFile ? nullptr : replaced, privateFile))
            return Failed(error, WriteStage::Open, e);
        return true;
    }

    // Gives it the name `target` (replacing a file there, or only where
    // nothing is). 0 or the error; on success the temporary file is the
    // target's, and its open handle is handed out with TakeHandle.
    int Publish(const std::string& target, bool replace) {
        const int published = platform::Publish(m_handle, m_name, target, replace);
        if (published == 0) m_name.clear();
        return published;
    }

    Handle TakeHandle() { return std::exchange(m_handle, kNoHandle); }

    // Locks the file (no one else knows it yet, so this does not wait).
    int Lock() { return platform::TryLock(m_handle); }

    bool Failed(WriteError* error, WriteStage step, int cause) {
        return Fail(error, step, SpaceReason(cause, m_folder), cause);
    }

private:
    std::string m_folder;
    Handle m_handle = kNoHandle;
    std::string m_name;  // empty for an unnamed file
};

// The lock this process holds for the save's target: by its file, or for a
// missing file by its path (its folder is locked for it); end() for none.
std::map<std::string, HeldLock>::iterator HeldLockForTarget(const std::string& target, const platform::Info* existing) {
    if (existing) {
        const auto held = HeldLockOf(existing->id);
        if (held != g_heldLocks.end()) return held;
    }
    // The folder's lock stands for a file that was missing (or, for a
    // private file, for whatever else was at its path) when it was taken.
    const auto held = g_heldLocks.find(platform::Absolute(target));
    return held != g_heldLocks.end() && held->second.folder ? held : g_heldLocks.end();
}

bool HoldsLockFor(const std::string& target, const platform::Info* existing) {
    std::lock_guard<std::mutex> guard(g_locksMutex);
    return HeldLockForTarget(target, existing) != g_heldLocks.end();
}

// After a save of a file this process holds the lock of: the lock passes to
// the new file (locked before it got its name), and the handle of the old
// file (or of the folder, for a file that was missing) closes. Otherwise the
// new file's handle just closes.
void HandOnLock(const std::string& target, const platform::Info* existing, Handle newFile, bool locked) {
    if (locked) {
        std::lock_guard<std::mutex> guard(g_locksMutex);
        const auto held = HeldLockForTarget(target, existing);
        platform::Info info;
        if (held != g_heldLocks.end() && platform::LookAt(newFile, info) == 0) {
            platform::Close(held->second.handle);
            held->second.handle = newFile;
            held->second.id = info.id;
            held->second.folder = false;
            return;
        }
    }
    platform::Close(newFile);
}

}  // namespace

bool WriteWholeFile(const std::string& path, std::string_view bytes, WriteError* error, WriteMode mode) {
    const auto checked = CheckTarget(path, mode, error);
    if (!checked) return false;
    const std::string& target = checked->path;
    const bool exists = checked->exists;
    if (exists && checked->info.kind != platform::Kind::Regular && !checked->privateFile)
        return WriteSpecial(target, bytes, error);

    const std::string folder = FolderOf(target);
    FilledTemporary file(folder);
    const platform::Info* existing = exists ? &checked->info : nullptr;
    if (!file.Fill(bytes, error) || !file.Finish(existing, checked->privateFile, error)) return false;
    // A waiting writer must find the new file locked as soon as it has its name.
    const bool locked = HoldsLockFor(target, existing) && file.Lock() == 0;
    if (const int e = file.Publish(target, mode != WriteMode::CreateNew))
        return file.Failed(error, WriteStage::Rename, e);
    HandOnLock(target, existing, file.TakeHandle(), locked);
    // Make the new name itself durable.
    platform::SyncFolder(folder);
    return true;
}

std::optional<std::string> WriteNewFile(const std::function<std::string(int n)>& candidate, std::string_view bytes,
                                        WriteError* error) {
    // Far more names than any folder holds of one kind.
    constexpr int kMostNames = 100000;
    const std::string first = candidate(1);
    if (first.empty()) {
        Fail(error, WriteStage::Open, SystemReason(ENOENT), ENOENT);
        return std::nullopt;
    }
    const std::string folder = FolderOf(first);
    FilledTemporary file(folder);
    if (!file.Fill(bytes, error) || !file.Finish(nullptr, false, error)) return std::nullopt;
    for (int n = 1; n <= kMostNames; ++n) {
        std::string path = n == 1 ? first : candidate(n);
        const int e = file.Publish(path, false);
        if (e == 0) {
            platform::Close(file.TakeHandle());
            platform::SyncFolder(folder);
            return path;
        }
        if (e != EEXIST) {
            file.Failed(error, WriteStage::Rename, e);
            return std::nullopt;
        }
    }
    file.Failed(error, WriteStage::Rename, EEXIST);
    return std::nullopt;
}

bool IsSameFile(const std::string& a, const std::string& b) {
    platform::Info first, second;
    return platform::Look(a, first) == 0 && platform::Look(b, second) == 0 && first.id == second.id;
}

// ---- Lock files ----------------------------------------------------------------

std::string NotRegularFileReason() { return std::string(kNotRegularReason); }

std::string FileBusyReason() { return std::string(kBusyReason); }

void FileLock::SetWait(std::chrono::milliseconds wait) { g_lockWait = wait; }
std::chrono::milliseconds FileLock::Wait() { return g_lockWait; }

namespace {

// The lock-opening errors that mean no save can create the file there either
// (a missing folder, a folder that takes no new files).
bool FolderTakesNoFiles(int error) {
    return error == ENOENT || error == ENOTDIR || error == EACCES || error == EPERM || error == EROFS;
}

// Whether the error of opening a file to lock it means it may not be written.
bool WritingRefused(int error) { return error == EACCES || error == EPERM || error == EROFS; }

bool MayRead(const std::string& path) {
    Handle handle = kNoHandle;
    if (platform::OpenToRead(path, handle) != 0) return false;
    platform::Close(handle);
    return true;
}

}  // namespace

std::optional<FileLock> FileLock::Acquire(const std::string& path, std::string* reason, WriteMode mode) {
    if (path.empty()) return FileLock();  // nothing can be saved under no name
    // A private file's save replaces a link at its path instead of following it.
    std::string followed = path;
    if (mode != WriteMode::Private) {
        if (const int e = platform::FollowLinks(path, followed)) {
            if (reason) *reason = SystemReason(e);
            return std::nullopt;
        }
    }
    return Take(platform::Absolute(followed), reason, mode, true);
}

std::optional<FileLock> FileLock::TryAcquire(const std::string& path, std::string* reason) {
    if (path.empty()) {
        if (reason) *reason = SystemReason(ENOENT);
        return std::nullopt;
    }
    return Take(platform::Absolute(path), reason, WriteMode::ReplaceExisting, false);
}

// Takes the lock of the file at `key` (an absolute path, links followed as
// the caller wants), waiting for it up to the lock wait with `wait`;
// without, only an existing regular file is locked, at once or never.
std::optional<FileLock> FileLock::Take(const std::string& key, std::string* reason, WriteMode mode, bool wait) {
    auto fail = [reason](std::string why) -> std::optional<FileLock> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    FileLock lock;
    {
        std::lock_guard<std::mutex> guard(g_locksMutex);
        auto held = g_heldLocks.find(key);
        if (held != g_heldLocks.end()) {
            ++held->second.count;
            lock.m_key = key;
            return lock;
        }
    }
    const auto deadline = std::chrono::steady_clock::now() + g_lockWait;
    while (true) {
        // The file itself, or for a file not there yet its folder.
        Handle handle = kNoHandle;
        bool folder = false;
        if (const int e = platform::OpenToLock(key, handle)) {
            if (!wait) return fail(e == EINVAL ? NotRegularFileReason() : SystemReason(e));
            // A private file's save replaces a link or a file it may not open,
            // as it makes a missing one: the folder stands for it.
            const bool replaced = mode == WriteMode::Private && (e == ELOOP || e == EACCES || e == EINVAL);
            // A special file is written in place, a folder never written: no
            // save can lose another's work there.
            if (!replaced && (e == EINVAL || e == EISDIR)) return lock;
            // A file the user may read but not write: no save of theirs can
            // change it (the save says why), and only writers hold its lock.
            if (!replaced && WritingRefused(e) && MayRead(key)) return lock;
            if (!replaced && e != ENOENT) return fail(SystemReason(e));
            // Nothing there, and nothing will be made: the save says so.
            if (mode == WriteMode::ReplaceExisting) return lock;
            if (const int f = platform::OpenFolderToLock(FolderOf(key), handle)) {
                // A folder where no file can be made: no save can happen there either.
                if (FolderTakesNoFiles(f)) return lock;
                return fail(SystemReason(f));
            }
            folder = true;
        }
        platform::Info mine;
        if (const int e = platform::LookAt(handle, mine)) {
            platform::Close(handle);
            return fail(SystemReason(e));
        }
        {
            // The same file (or folder) under another path, locked by this process already.
            std::lock_guard<std::mutex> guard(g_locksMutex);
            auto held = HeldLockOf(mine.id);
            if (held != g_heldLocks.end()) {
                platform::Close(handle);
                ++held->second.count;
                lock.m_key = held->first;
                return lock;
            }
        }
        if (const int e = platform::TryLock(handle)) {
            if (e == EWOULDBLOCK && (!wait || std::chrono::steady_clock::now() >= deadline)) {
                // Say who stands in the way: another writer, or a program that reads.
                const bool reading = platform::LockedForReading(handle);
                platform::Close(handle);
                return fail(!reading ? FileBusyReason()
                                     : std::string(folder ? kFolderReadLockReason : kReadLockReason));
            }
            platform::Close(handle);
            if (e != EWOULDBLOCK) return fail(SystemReason(e));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        // The writer before us may have saved a new file over the one we
        // waited for (or made the missing one): a lock on what is no longer
        // at the path guards nothing, so take the one there now.
        platform::Info current;
        bool link = false;
        const int now = mode == WriteMode::Private ? platform::LookHere(key, current, link) : platform::Look(key, current);
        if (folder ? now != ENOENT && mode != WriteMode::Private : (now != 0 || current.id != mine.id)) {
            platform::Close(handle);
            continue;
        }
        std::lock_guard<std::mutex> guard(g_locksMutex);
        g_heldLocks[key] = HeldLock{handle, mine.id, 1, folder};
        lock.m_key = key;
        return lock;
    }
}

FileLock::FileLock(FileLock&& other) noexcept : m_key(std::exchange(other.m_key, {})) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        Release();
        m_key = std::exchange(other.m_key, {});
    }
    return *this;
}

FileLock::~FileLock() { Release(); }

void FileLock::Release() {
    if (m_key.empty()) return;
    std::lock_guard<std::mutex> guard(g_locksMutex);
    auto held = g_heldLocks.find(m_key);
    m_key.clear();
    if (held == g_heldLocks.end() || --held->second.count > 0) return;
    platform::Close(held->second.handle);
    g_heldLocks.erase(held);
}

}  // namespace tolvek
