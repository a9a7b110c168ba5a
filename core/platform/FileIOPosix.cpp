// The file layer's system calls on Linux and other POSIX systems (see
// core/platform/Platform.h for what each one promises).
#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/platform/Platform.h"
#include "core/platform/TemporaryNames.h"

namespace tolvek::platform {

std::optional<std::string> SystemOnlyReason(int error) {
    if (error == EDQUOT) return std::string("przekroczony przydział miejsca na dysku"_cp);
    return std::nullopt;
}

namespace {

int Fd(Handle handle) { return static_cast<int>(handle); }

// The call's result: 0, or errno after a failure (-1).
int Result(int rc) { return rc == 0 ? 0 : errno; }

int OpenRetrying(const std::string& path, int flags, mode_t mode, int& fd) {
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? errno : 0;
}

void FillInfo(const struct stat& st, Info& info) {
    info.kind = S_ISREG(st.st_mode) ? Kind::Regular : S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Special;
    info.size = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
    info.id = FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    info.mode = static_cast<std::uint32_t>(st.st_mode & 07777);
    info.owner = static_cast<std::uint32_t>(st.st_uid);
    info.group = static_cast<std::uint32_t>(st.st_gid);
}

// ---- Temporary names and their mark ----------------------------------------------

std::string RandomTemporaryName(const std::string& folder) { return folder + "/" + RandomTemporaryFileName(); }

// A save's temporary file is made write-only for its owner: no one else may
// open it, and no file of a person has these permissions. It keeps them while
// it is filled, up to SetFinalAccess.
constexpr mode_t kTemporaryMode = S_IWUSR;

// ... and, where the file system keeps extended attributes, this one, which
// stays until the file has its final name.
constexpr const char* kTemporaryMark = "user.tolvek.temporary";

void Mark(int fd) { (void)::fsetxattr(fd, kTemporaryMark, "1", 1, 0); }
void Unmark(int fd) { (void)::fremovexattr(fd, kTemporaryMark); }

// Whether the file `name` in the folder `dirFd` (with `st` from lstat)
// carries the mark of a save's temporary file.
bool CarriesMark(int dirFd, const char* name, const struct stat& st) {
    if ((st.st_mode & 07777) == kTemporaryMode) return true;
    const int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    char value = 0;
    const bool marked = ::fgetxattr(fd, kTemporaryMark, &value, 1) == 1 && value == '1';
    ::close(fd);
    return marked;
}

// The process's umask, read without changing it where the system tells it.
mode_t CurrentUmask() {
    if (FILE* status = ::fopen("/proc/self/status", "re")) {
        char line[256];
        while (::fgets(line, sizeof line, status)) {
            unsigned mask = 0;
            if (::sscanf(line, "Umask: %o", &mask) == 1) {
                ::fclose(status);
                return static_cast<mode_t>(mask & 0777);
            }
        }
        ::fclose(status);
    }
    static std::mutex mutex;
    std::lock_guard<std::mutex> guard(mutex);
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// A path under /proc that names an open descriptor, or nothing without /proc.
std::string ProcPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

bool ProcAvailable() {
    static const bool available = ::access("/proc/self/fd", X_OK) == 0;
    return available;
}

// Gives an unnamed file (O_TMPFILE) the name `target`; EEXIST when it is taken.
int LinkUnnamed(int fd, const std::string& target) {
    if (::linkat(AT_FDCWD, ProcPath(fd).c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    const int error = errno;
    // Without /proc, a process allowed to may name the descriptor directly.
    if (error == ENOENT && ::linkat(fd, "", AT_FDCWD, target.c_str(), AT_EMPTY_PATH) == 0) return 0;
    return error;
}

}  // namespace

// ---- Looking at files ------------------------------------------------------------

int Look(const std::string& path, Info& info) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno;
    FillInfo(st, info);
    return 0;
}

int LookHere(const std::string& path, Info& info, bool& link) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno;
    FillInfo(st, info);
    link = S_ISLNK(st.st_mode);
    return 0;
}

int LookAt(Handle handle, Info& info) {
    struct stat st {};
    if (::fstat(Fd(handle), &st) != 0) return errno;
    FillInfo(st, info);
    return 0;
}

int FollowLinks(const std::string& path, std::string& target) {
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno != ENOENT) return errno;
            target = current;  // a new file, or a link to one
            return 0;
        }
        if (!S_ISLNK(st.st_mode)) {
            target = current;
            return 0;
        }
        std::array<char, 4096> buffer{};
        const ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size());
        if (n < 0) return errno;
        if (static_cast<std::size_t>(n) >= buffer.size()) return ENAMETOOLONG;
        std::string next(buffer.data(), static_cast<std::size_t>(n));
        if (next.empty() || next.front() != '/') {
            const std::size_t slash = current.find_last_of('/');
            if (slash != std::string::npos) next = current.substr(0, slash + 1) + next;
        }
        current = std::move(next);
    }
    return ELOOP;
}

std::string Absolute(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    std::array<char, 4096> cwd{};
    if (::getcwd(cwd.data(), cwd.size()) == nullptr) return path;
    return std::string(cwd.data()) + "/" + path;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

int MayWrite(const std::string& path) {
    struct stat st {};
    const bool folder = ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    return Result(::faccessat(AT_FDCWD, path.c_str(), folder ? W_OK | X_OK : W_OK, AT_EACCESS));
}

// ---- Reading ---------------------------------------------------------------------

int OpenToRead(const std::string& path, Handle& handle) {
    int fd = -1;
    const int error = OpenRetrying(path, O_RDONLY | O_NONBLOCK, 0, fd);
    handle = fd;
    return error;
}

int ReadSome(Handle handle, char* buffer, std::size_t size, std::size_t& got) {
    got = 0;
    while (true) {
        const ssize_t n = ::read(Fd(handle), buffer, size);
        if (n >= 0) {
            got = static_cast<std::size_t>(n);
            return 0;
        }
        if (errno != EINTR) return errno;
    }
}

// ---- Writing ---------------------------------------------------------------------

namespace system {

int ProbeWrite(const std::string& path) {
    int fd = -1;
    if (const int error = OpenRetrying(path, O_WRONLY, 0, fd)) return error;
    ::close(fd);
    return 0;
}

int OpenSpecial(const std::string& path, Handle& handle) {
    // Non-blocking only for the opening, so that a pipe nobody reads is refused
    // instead of hanging; the writing itself waits for the reader.
    int fd = -1;
    handle = kNoHandle;
    if (const int error = OpenRetrying(path, O_WRONLY | O_NONBLOCK, 0, fd)) return error;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    handle = fd;
    return 0;
}

int WriteSome(Handle handle, const char* bytes, std::size_t size, std::size_t& put) {
    put = 0;
    while (true) {
        const ssize_t n = ::write(Fd(handle), bytes, size);
        if (n > 0) {
            put = static_cast<std::size_t>(n);
            return 0;
        }
        if (n == 0) return size == 0 ? 0 : EIO;
        if (errno != EINTR) return errno;
    }
}

int Sync(Handle handle) { return Result(::fsync(Fd(handle))); }

}  // namespace system

int Close(Handle handle) {
    if (handle == kNoHandle) return 0;
    return ::close(Fd(handle)) == 0 || errno == EINTR ? 0 : errno;
}

int system::CreateTemporary(const std::string& folder, Handle& handle, std::string& name, bool unnamed) {
    handle = kNoHandle;
    name.clear();
    int fd = -1;
    if (unnamed && (ProcAvailable() || ::geteuid() == 0)) {
        const int error = OpenRetrying(folder, O_TMPFILE | O_WRONLY, kTemporaryMode, fd);
        if (error == 0) {
            Mark(fd);
            handle = fd;
            return 0;
        }
        // File systems without unnamed files answer in one of these ways; a
        // named temporary file is made instead.
        if (error != EOPNOTSUPP && error != EISDIR && error != EINVAL && error != ENOTSUP) return error;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = RandomTemporaryName(folder);
        const int error = OpenRetrying(candidate, O_WRONLY | O_CREAT | O_EXCL, kTemporaryMode, fd);
        if (error == EEXIST) continue;
        if (error) return error;
        Mark(fd);
        handle = fd;
        name = std::move(candidate);
        return 0;
    }
    return EEXIST;
}

namespace {

int PublishMarked(Handle handle, const std::string& name, const std::string& target, bool replace) {
    const int fd = Fd(handle);
    if (name.empty()) {
        if (!replace) return LinkUnnamed(fd, target);
        // No call both names an unnamed file and replaces another: it gets a
        // short name first, which then replaces the target in one step.
        const std::string folder = FolderOf(target);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string between = RandomTemporaryName(folder);
            const int error = LinkUnnamed(fd, between);
            if (error == EEXIST) continue;
            if (error) return error;
            if (::rename(between.c_str(), target.c_str()) == 0) return 0;
            const int renameError = errno;
            ::unlink(between.c_str());
            return renameError;
        }
        return EEXIST;
    }
    if (replace) return Result(::rename(name.c_str(), target.c_str()));
    if (::renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    // A file system without the no-replace rename: a second name never
    // replaces, and the temporary one is dropped after.
    if (::link(name.c_str(), target.c_str()) != 0) return errno;
    ::unlink(name.c_str());
    return 0;
}

}  // namespace

int system::Publish(Handle handle, const std::string& name, const std::string& target, bool replace) {
    const int error = PublishMarked(handle, name, target, replace);
    if (error == 0) Unmark(Fd(handle));
    return error;
}

int Remove(const std::string& path) { return Result(::unlink(path.c_str())); }

void SyncFolder(const std::string& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    (void)::fsync(dir);
    ::close(dir);
}

int SetFinalAccess(Handle handle, const Info* replaced, bool privateFile) {
    const int fd = Fd(handle);
    if (privateFile) return Result(::fchmod(fd, S_IRUSR | S_IWUSR));
    if (!replaced) return Result(::fchmod(fd, 0666 & ~CurrentUmask()));
    // Owner first: changing it may clear the set-id bits the mode then restores.
    if (replaced->owner != ::geteuid() || replaced->group != ::getegid())
        (void)::fchown(fd, static_cast<uid_t>(replaced->owner), static_cast<gid_t>(replaced->group));
    return Result(::fchmod(fd, static_cast<mode_t>(replaced->mode & 07777)));
}

bool OutOfFileEntries(int error, const std::string& folder) {
    struct statvfs fs {};
    return error == ENOSPC && ::statvfs(folder.c_str(), &fs) == 0 && fs.f_files > 0 && fs.f_favail == 0;
}

void RemoveStaleTemporaries(const std::string& folder, std::chrono::seconds age) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const int dirFd = ::dirfd(dir);
    const auto now = std::chrono::system_clock::now();
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryName(entry->d_name)) continue;
        struct stat st {};
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        const auto changed = std::chrono::system_clock::time_point(std::chrono::seconds(st.st_mtim.tv_sec));
        if (now - changed < age) continue;
        if (!CarriesMark(dirFd, entry->d_name, st)) continue;
        (void)::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

// ---- Locks -----------------------------------------------------------------------

int OpenToLock(const std::string& path, Handle& handle) {
    handle = kNoHandle;
    // Only a regular file is opened: a pipe or a device is not (opening one
    // for writing could wait, or fail for want of a reader).
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno;
    if (S_ISLNK(st.st_mode)) return ELOOP;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode)) return EINVAL;
    int fd = -1;
    if (const int error = OpenRetrying(path, O_WRONLY | O_NOFOLLOW | O_NONBLOCK, 0, fd)) return error;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int kind = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return kind;
    }
    handle = fd;
    return 0;
}

int OpenFolderToLock(const std::string& folder, Handle& handle) {
    int fd = -1;
    handle = kNoHandle;
    if (const int error = OpenRetrying(folder, O_RDONLY | O_DIRECTORY, 0, fd)) return error;
    handle = fd;
    return 0;
}

namespace {

bool IsFolder(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

#ifdef F_OFD_SETLK
// The whole file, for writing.
struct flock WholeFile(short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 0;
    return range;
}
#endif

}  // namespace

int TryLock(Handle handle) {
    const int fd = Fd(handle);
#ifdef F_OFD_SETLK
    if (!IsFolder(fd)) {
        while (true) {
            struct flock range = WholeFile(F_WRLCK);
            if (::fcntl(fd, F_OFD_SETLK, &range) == 0) return 0;
            if (errno == EINTR) continue;
            return errno == EAGAIN || errno == EACCES ? EWOULDBLOCK : errno;
        }
    }
#endif
    while (true) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
        if (errno != EINTR) return errno == EAGAIN ? EWOULDBLOCK : errno;
    }
}

bool LockedForReading(Handle handle) {
    const int fd = Fd(handle);
#ifdef F_OFD_SETLK
    if (!IsFolder(fd)) {
        struct flock range = WholeFile(F_WRLCK);
        return ::fcntl(fd, F_OFD_GETLK, &range) == 0 && range.l_type == F_RDLCK;
    }
#endif
    // A shared lock of our own goes beside readers' locks, never beside a writer's.
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) return false;
    (void)::flock(fd, LOCK_UN);
    return true;
}

}  // namespace tolvek::platform
