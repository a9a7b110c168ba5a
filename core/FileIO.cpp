#include "core/FileIO.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>
#include <map>
#include <mutex>
#include <thread>

#include "core/Cp1250.h"
#include "core/platform/Platform.h"

// The rules of reading, saving and locking files; every system call they make
// goes through core/platform/Platform.h.

namespace tolvek {

namespace {

using platform::Handle;
using platform::kNoHandle;

constexpr std::string_view kNotRegularReason = "to nie jest zwykły plik"_cp;
constexpr std::string_view kNoInodesReason = "brak wolnych i-węzłów w systemie plików"_cp;
constexpr std::string_view kBusyReason = "plik zapisuje właśnie inny program; spróbuj ponownie"_cp;

// ENOSPC also stands for a file system that has room but no free inodes.
std::string SpaceReason(int error, const std::string& folder) {
    if (platform::OutOfFileEntries(error, folder)) return std::string(kNoInodesReason);
    return SystemReason(error);
}

// ---- Paths ---------------------------------------------------------------------

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of(platform::kPathSeparators);
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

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

// ---- Fault injection -----------------------------------------------------------

struct Fault {
    bool active = false;
    WriteStage step = WriteStage::Open;
    int error = 0;
};
Fault g_fault;

// The injected error of `step`, or 0.
int Injected(WriteStage step) { return g_fault.active && g_fault.step == step ? g_fault.error : 0; }

// ---- The writing steps (each one may be made to fail) ----------------------------

// Writes all bytes; 0 or the error.
int WriteAll(Handle handle, std::string_view bytes) {
    if (const int error = Injected(WriteStage::Write)) {
        // A failing device takes part of the data before it gives up.
        std::string_view part = bytes.substr(0, bytes.size() / 2);
        std::size_t put = 0;
        while (!part.empty() && platform::WriteSome(handle, part.data(), part.size(), put) == 0)
            part.remove_prefix(put);
        return error;
    }
    while (!bytes.empty()) {
        std::size_t put = 0;
        if (const int error = platform::WriteSome(handle, bytes.data(), bytes.size(), put)) return error;
        bytes.remove_prefix(put);
    }
    return 0;
}

int Sync(Handle handle, bool special) {
    if (const int error = Injected(WriteStage::Sync)) return error;
    const int error = platform::Sync(handle);
    // Pipes and many devices cannot be synced; that is no failure of the write.
    if (special && (error == EINVAL || error == EROFS || error == ENOTSUP)) return 0;
    return error;
}

bool Fail(WriteError* error, WriteStage step, std::string reason) {
    if (error) *error = WriteError{step, std::move(reason)};
    return false;
}

// A device, a pipe or another special file: written in place.
bool WriteSpecial(const std::string& target, std::string_view bytes, WriteError* error) {
    Handle handle = kNoHandle;
    int e = Injected(WriteStage::Open);
    if (!e) e = platform::OpenSpecial(target, handle);
    if (e) return Fail(error, WriteStage::Open, SystemReason(e));
    if (const int w = WriteAll(handle, bytes)) {
        platform::Close(handle);
        return Fail(error, WriteStage::Write, SystemReason(w));
    }
    if (const int s = Sync(handle, true)) {
        platform::Close(handle);
        return Fail(error, WriteStage::Sync, SystemReason(s));
    }
    if (const int c = platform::Close(handle)) return Fail(error, WriteStage::Sync, SystemReason(c));
    return true;
}

// ---- Lock registry -------------------------------------------------------------

std::mutex g_locksMutex;
std::map<std::string, int> g_heldLocks;  // lock path -> nested acquisitions
std::chrono::milliseconds g_lockWait{5000};

}  // namespace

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

std::optional<std::string> WriteAccessRefusal(const std::string& path) {
    if (const int e = platform::MayWrite(path)) return SystemReason(e);
    return std::nullopt;
}

// ---- Writing -------------------------------------------------------------------

namespace {

// What the writer found at the path, once its rules allow writing there.
struct Target {
    std::string path;  // symlinks followed
    bool exists = false;
    platform::Info info;
};

// The writer's rules about the target, before anything is written.
std::optional<Target> CheckTarget(const std::string& path, WriteMode mode, WriteError* error) {
    auto refuse = [error](int err) -> std::optional<Target> {
        Fail(error, WriteStage::Open, SystemReason(err));
        return std::nullopt;
    };
    if (path.empty()) return refuse(ENOENT);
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
        int probe = Injected(WriteStage::Open);
        if (!probe) probe = platform::ProbeWrite(t.path);
        if (probe) return refuse(probe);
    }
    return t;
}

}  // namespace

bool CanWriteFile(const std::string& path, WriteMode mode, WriteError* error) {
    return CheckTarget(path, mode, error).has_value();
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, WriteError* error, WriteMode mode) {
    const auto checked = CheckTarget(path, mode, error);
    if (!checked) return false;
    const std::string& target = checked->path;
    const bool exists = checked->exists;
    if (exists && checked->info.kind != platform::Kind::Regular) return WriteSpecial(target, bytes, error);

    const std::string folder = FolderOf(target);
    Handle handle = kNoHandle;
    std::string tmp;
    int opened = Injected(WriteStage::Open);
    if (!opened) opened = platform::CreateTemporary(folder, handle, tmp);
    if (opened) return Fail(error, WriteStage::Open, SpaceReason(opened, folder));
    auto abandon = [&](WriteStage step, int cause, bool open) {
        if (open) platform::Close(handle);
        if (!tmp.empty()) platform::Remove(tmp);
        return Fail(error, step, SpaceReason(cause, folder));
    };
    if (exists) {
        if (const int e = platform::KeepAccess(handle, checked->info)) return abandon(WriteStage::Open, e, true);
    }
    if (const int e = WriteAll(handle, bytes)) return abandon(WriteStage::Write, e, true);
    if (const int e = Sync(handle, false)) return abandon(WriteStage::Sync, e, true);
    int published = Injected(WriteStage::Rename);
    if (!published) published = platform::Publish(handle, tmp, target, true);
    if (published) return abandon(WriteStage::Rename, published, true);
    tmp.clear();
    if (const int e = platform::Close(handle)) return Fail(error, WriteStage::Sync, SpaceReason(e, folder));
    // Make the new name itself durable.
    platform::SyncFolder(folder);
    return true;
}

// ---- Lock files ----------------------------------------------------------------

std::string NotRegularFileReason() { return std::string(kNotRegularReason); }

std::string FileBusyReason() { return std::string(kBusyReason); }

void FileLock::SetWait(std::chrono::milliseconds wait) { g_lockWait = wait; }
std::chrono::milliseconds FileLock::Wait() { return g_lockWait; }

std::optional<FileLock> FileLock::Acquire(const std::string& path, std::string* reason) {
    int error = 0;
    FileLock lock;
    lock.m_lockPath = platform::Absolute(FollowLinks(path, &error).value_or(path)) + ".lock";
    {
        std::lock_guard<std::mutex> guard(g_locksMutex);
        auto held = g_heldLocks.find(lock.m_lockPath);
        if (held != g_heldLocks.end()) {
            ++held->second;
            lock.m_nested = true;
            return lock;
        }
    }
    const auto deadline = std::chrono::steady_clock::now() + g_lockWait;
    while (true) {
        Handle handle = kNoHandle;
        if (platform::OpenToLock(lock.m_lockPath, true, handle, nullptr) != 0) {
            // No lock file can be made here (a read-only or missing folder):
            // no other writer can replace the file there either.
            lock.m_lockPath.clear();
            return lock;
        }
        if (platform::TryLock(handle) != 0) {
            platform::Close(handle);
            if (std::chrono::steady_clock::now() >= deadline) {
                if (reason) *reason = FileBusyReason();
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        // The holder before us removes the lock file as it lets go; a lock on a
        // removed file guards nothing, so take the one now at the path.
        platform::Info mine, current;
        if (platform::LookAt(handle, mine) != 0 || platform::Look(lock.m_lockPath, current) != 0 || mine.id != current.id) {
            platform::Close(handle);
            continue;
        }
        lock.m_handle = handle;
        std::lock_guard<std::mutex> guard(g_locksMutex);
        g_heldLocks[lock.m_lockPath] = 1;
        return lock;
    }
}

FileLock::FileLock(FileLock&& other) noexcept
    : m_lockPath(std::move(other.m_lockPath)), m_handle(other.m_handle), m_nested(other.m_nested) {
    other.m_lockPath.clear();
    other.m_handle = kNoHandle;
    other.m_nested = false;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        Release();
        m_lockPath = std::move(other.m_lockPath);
        m_handle = other.m_handle;
        m_nested = other.m_nested;
        other.m_lockPath.clear();
        other.m_handle = kNoHandle;
        other.m_nested = false;
    }
    return *this;
}

FileLock::~FileLock() { Release(); }

void FileLock::Release() {
    if (m_lockPath.empty()) return;
    std::lock_guard<std::mutex> guard(g_locksMutex);
    auto held = g_heldLocks.find(m_lockPath);
    if (m_nested) {
        if (held != g_heldLocks.end()) --held->second;
    } else {
        if (held != g_heldLocks.end()) g_heldLocks.erase(held);
        if (m_handle != kNoHandle) {
            platform::Remove(m_lockPath);
            platform::Close(m_handle);
        }
    }
    m_lockPath.clear();
    m_handle = kNoHandle;
    m_nested = false;
}

// ---- Fault injection -----------------------------------------------------------

ScopedWriteFault::ScopedWriteFault(WriteStage step, int error) { g_fault = Fault{true, step, error}; }
ScopedWriteFault::~ScopedWriteFault() { g_fault = Fault{}; }

}  // namespace tolvek
