#include "core/FileIO.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "core/Cp1250.h"

namespace tolvek {

namespace {

// ---- Reasons -------------------------------------------------------------------

struct ReasonText {
    int error;
    std::string_view text;  // CP1250
};

constexpr ReasonText kReasons[] = {
    {ENOSPC, "brak miejsca na dysku"_cp},
    {EDQUOT, "przekroczony przydział miejsca na dysku"_cp},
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

// ENOSPC also stands for a file system that has room but no free inodes.
std::string SpaceReason(int error, const std::string& folder) {
    struct statvfs fs {};
    if (error == ENOSPC && ::statvfs(folder.c_str(), &fs) == 0 && fs.f_files > 0 && fs.f_favail == 0)
        return std::string(kNoInodesReason);
    return SystemReason(error);
}

// ---- Paths ---------------------------------------------------------------------

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path with its symlinks followed to the file they point to (which need
// not exist yet). Nothing, with *error set, when the chain cannot be followed.
std::optional<std::string> FollowLinks(const std::string& path, int* error) {
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno == ENOENT) return current;  // a new file, or a link to one
            *error = errno;
            return std::nullopt;
        }
        if (!S_ISLNK(st.st_mode)) return current;
        std::array<char, 4096> buffer{};
        const ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size());
        if (n < 0 || static_cast<std::size_t>(n) >= buffer.size()) {
            *error = n < 0 ? errno : ENAMETOOLONG;
            return std::nullopt;
        }
        std::string target(buffer.data(), static_cast<std::size_t>(n));
        if (target.empty() || target.front() != '/') {
            const std::size_t slash = current.find_last_of('/');
            if (slash != std::string::npos) target = current.substr(0, slash + 1) + target;
        }
        current = std::move(target);
    }
    *error = ELOOP;
    return std::nullopt;
}

// ---- Fault injection -----------------------------------------------------------

struct Fault {
    bool active = false;
    WriteStage step = WriteStage::Open;
    int error = 0;
};
Fault g_fault;

bool Injected(WriteStage step) {
    if (!g_fault.active || g_fault.step != step) return false;
    errno = g_fault.error;
    return true;
}

// ---- The writing steps (each one may be made to fail) ----------------------------

int OpenForWriting(const std::string& path, int flags, mode_t mode = 0) {
    if (Injected(WriteStage::Open)) return -1;
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Writes all bytes; false with errno set on failure.
bool WriteAll(int fd, std::string_view bytes) {
    if (g_fault.active && g_fault.step == WriteStage::Write) {
        // A failing device takes part of the data before it gives up.
        const std::string_view part = bytes.substr(0, bytes.size() / 2);
        for (std::size_t done = 0; done < part.size();) {
            const ssize_t n = ::write(fd, part.data() + done, part.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        errno = g_fault.error;
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool Sync(int fd, bool special) {
    if (Injected(WriteStage::Sync)) return false;
    if (::fsync(fd) == 0) return true;
    // Pipes and many devices cannot be synced; that is no failure of the write.
    return special && (errno == EINVAL || errno == EROFS || errno == ENOTSUP);
}

bool Rename(const std::string& from, const std::string& to) {
    if (Injected(WriteStage::Rename)) return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Closes the descriptor whatever happened before; false when closing itself failed.
bool Close(int fd) { return ::close(fd) == 0 || errno == EINTR; }

bool Fail(WriteError* error, WriteStage step, std::string reason) {
    if (error) *error = WriteError{step, std::move(reason)};
    return false;
}

// A device, a pipe or another special file: written in place.
bool WriteSpecial(const std::string& target, std::string_view bytes, WriteError* error) {
    // Non-blocking only for the opening, so that a pipe nobody reads is refused
    // instead of hanging; the writing itself waits for the reader.
    const int fd = OpenForWriting(target, O_WRONLY | O_NONBLOCK);
    if (fd < 0) return Fail(error, WriteStage::Open, SystemReason(errno));
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!WriteAll(fd, bytes)) {
        const int err = errno;
        Close(fd);
        return Fail(error, WriteStage::Write, SystemReason(err));
    }
    if (!Sync(fd, true)) {
        const int err = errno;
        Close(fd);
        return Fail(error, WriteStage::Sync, SystemReason(err));
    }
    if (!Close(fd)) return Fail(error, WriteStage::Sync, SystemReason(errno));
    return true;
}

// A fresh temporary file beside the target, opened for writing.
int CreateTemporary(const std::string& folder, const std::string& name, std::string& tmp) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = folder + "/." + name + ".tmp" + std::to_string(random() % 1000000);
        const int fd = OpenForWriting(tmp, O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// ---- Lock registry -------------------------------------------------------------

std::mutex g_locksMutex;
std::map<std::string, int> g_heldLocks;  // lock path -> nested acquisitions
std::chrono::milliseconds g_lockWait{5000};

std::string Absolute(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    std::array<char, 4096> cwd{};
    if (::getcwd(cwd.data(), cwd.size()) == nullptr) return path;
    return std::string(cwd.data()) + "/" + path;
}

}  // namespace

// ---- Reasons -------------------------------------------------------------------

std::string SystemReason(int error) {
    for (const ReasonText& r : kReasons)
        if (r.error == error) return std::string(r.text);
    return std::string("błąd systemu nr "_cp) + std::to_string(error);
}

std::string WithReason(std::string message, std::string_view reason) {
    if (reason.empty()) return message;
    message += " (";
    message += reason;
    message += ')';
    return message;
}

// ---- Reading -------------------------------------------------------------------

std::optional<std::string> ReadWholeFile(const std::string& path, std::uint64_t maxBytes, std::string* reason) {
    auto fail = [&](std::string text) -> std::optional<std::string> {
        if (reason) *reason = std::move(text);
        return std::nullopt;
    };
    struct stat st {};
    if (path.empty()) return fail(SystemReason(ENOENT));
    if (::stat(path.c_str(), &st) != 0) return fail(SystemReason(errno));
    if (S_ISDIR(st.st_mode)) return fail(SystemReason(EISDIR));
    if (!S_ISREG(st.st_mode)) return fail(std::string(kNotRegularReason));
    const std::string tooLarge =
        std::string("plik jest za duży (ponad "_cp) + std::to_string(maxBytes) + std::string(" bajtów)"_cp);
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) return fail(tooLarge);

    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return fail(SystemReason(errno));
    // The path may have changed between the look and the opening.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(std::string(kNotRegularReason));
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::array<char, 65536> buffer{};
    while (true) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return fail(SystemReason(error));
        }
        if (n == 0) break;
        bytes.append(buffer.data(), static_cast<std::size_t>(n));
        if (bytes.size() > maxBytes) {  // it grew while being read
            ::close(fd);
            return fail(tooLarge);
        }
    }
    ::close(fd);
    return bytes;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// ---- Writing -------------------------------------------------------------------

namespace {

// What the writer found at the path, once its rules allow writing there.
struct Target {
    std::string path;  // symlinks followed
    bool exists = false;
    struct stat st {};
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
    t.exists = ::stat(t.path.c_str(), &t.st) == 0;
    if (!t.exists && errno != ENOENT) return refuse(errno);
    if (!t.exists && mode == WriteMode::ReplaceExisting) return refuse(ENOENT);
    if (t.exists && S_ISDIR(t.st.st_mode)) return refuse(EISDIR);
    if (t.exists) {
        // A file the user may not write is not replaced behind its back.
        // Opening it for writing (without truncating) changes nothing; a pipe
        // or device is only looked at, not opened, here.
        if (!S_ISREG(t.st.st_mode)) return t;
        const int probe = OpenForWriting(t.path, O_WRONLY);
        if (probe < 0) return refuse(errno);
        ::close(probe);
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
    const struct stat& st = checked->st;
    if (exists && !S_ISREG(st.st_mode)) return WriteSpecial(target, bytes, error);

    const std::string folder = FolderOf(target);
    std::string tmp;
    const int fd = CreateTemporary(folder, NameOf(target), tmp);
    if (fd < 0) return Fail(error, WriteStage::Open, SpaceReason(errno, folder));
    auto abandon = [&](WriteStage step, int cause, bool open) {
        if (open) Close(fd);
        ::unlink(tmp.c_str());
        return Fail(error, step, SpaceReason(cause, folder));
    };
    if (exists) {
        // Owner first: changing it may clear the set-id bits the mode then restores.
        if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) (void)::fchown(fd, st.st_uid, st.st_gid);
        if (::fchmod(fd, st.st_mode & 07777) != 0) return abandon(WriteStage::Open, errno, true);
    }
    if (!WriteAll(fd, bytes)) return abandon(WriteStage::Write, errno, true);
    if (!Sync(fd, false)) return abandon(WriteStage::Sync, errno, true);
    if (!Close(fd)) return abandon(WriteStage::Sync, errno, false);
    if (!Rename(tmp, target)) return abandon(WriteStage::Rename, errno, false);
    // Make the new name itself durable; a folder that cannot be synced is no failure.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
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
    lock.m_lockPath = Absolute(FollowLinks(path, &error).value_or(path)) + ".lock";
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
        const int fd = ::open(lock.m_lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
        if (fd < 0) {
            // No lock file can be made here (a read-only or missing folder):
            // no other writer can replace the file there either.
            lock.m_lockPath.clear();
            return lock;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            if (std::chrono::steady_clock::now() >= deadline) {
                if (reason) *reason = FileBusyReason();
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        // The holder before us removes the lock file as it lets go; a lock on a
        // removed file guards nothing, so take the one now at the path.
        struct stat mine {}, current {};
        if (::fstat(fd, &mine) != 0 || ::stat(lock.m_lockPath.c_str(), &current) != 0 || mine.st_ino != current.st_ino ||
            mine.st_dev != current.st_dev) {
            ::close(fd);
            continue;
        }
        lock.m_fd = fd;
        std::lock_guard<std::mutex> guard(g_locksMutex);
        g_heldLocks[lock.m_lockPath] = 1;
        return lock;
    }
}

FileLock::FileLock(FileLock&& other) noexcept
    : m_lockPath(std::move(other.m_lockPath)), m_fd(other.m_fd), m_nested(other.m_nested) {
    other.m_lockPath.clear();
    other.m_fd = -1;
    other.m_nested = false;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        Release();
        m_lockPath = std::move(other.m_lockPath);
        m_fd = other.m_fd;
        m_nested = other.m_nested;
        other.m_lockPath.clear();
        other.m_fd = -1;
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
        if (m_fd >= 0) {
            ::unlink(m_lockPath.c_str());
            ::close(m_fd);
        }
    }
    m_lockPath.clear();
    m_fd = -1;
    m_nested = false;
}

// ---- Fault injection -----------------------------------------------------------

ScopedWriteFault::ScopedWriteFault(WriteStage step, int error) { g_fault = Fault{true, step, error}; }
ScopedWriteFault::~ScopedWriteFault() { g_fault = Fault{}; }

}  // namespace tolvek
