// The file layer's system calls on Windows (see core/platform/Platform.h for
// what each one promises). Paths are UTF-8 inside the program and go to the
// wide ("-W") calls as UTF-16. Files are opened sharing reading, writing and
// deleting with other programs, so that a save can rename its temporary file
// while it is still open and the program never blocks another one reading.
#include <array>
#include <cstddef>
#include <cstring>
#include <map>
#include <set>
#include <cerrno>
#include <mutex>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include <windows.h>
#include <aclapi.h>

#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/platform/Platform.h"
#include "core/platform/TemporaryNames.h"
#include "core/platform/WideText.h"
#include "core/platform/Win32Error.h"

namespace tolvek::platform {

// Windows' own reasons: a file open in another program (the sharing violation,
// common there), a locked region, and codes no POSIX number stands for.
std::optional<std::string> SystemOnlyReason(int error) {
    if (error == kInUseByAnotherProgram)
        return std::string("plik jest otwarty w innym programie; zamknij go tam i spróbuj ponownie"_cp);
    if (error == kLockedByAnotherProgram) return std::string("plik jest zablokowany przez inny program; spróbuj ponownie"_cp);
    if (error >= kWindowsErrorBase)
        return std::string("błąd systemu Windows nr "_cp) + std::to_string(error - kWindowsErrorBase);
    return std::nullopt;
}

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The attribute that marks a save's temporary file (CreateTemporary).
constexpr DWORD kTemporaryMark = FILE_ATTRIBUTE_SYSTEM;

// The file's identity: its volume's serial number and its index there. A
// handle whose file was renamed after it was opened may report no serial
// (Wine does); the volume is then asked by the handle.
FileId IdOf(HANDLE handle, const BY_HANDLE_FILE_INFORMATION& data) {
    DWORD serial = data.dwVolumeSerialNumber;
    if (serial == 0) ::GetVolumeInformationByHandleW(handle, nullptr, 0, &serial, nullptr, nullptr, nullptr, 0);
    if (serial == 0) {
        // ... or by the folder it is in.
        std::array<wchar_t, 32768> name{};
        std::array<wchar_t, MAX_PATH + 1> root{};
        if (::GetFinalPathNameByHandleW(handle, name.data(), static_cast<DWORD>(name.size()), VOLUME_NAME_DOS) &&
            ::GetVolumePathNameW(name.data(), root.data(), static_cast<DWORD>(root.size())))
            ::GetVolumeInformationW(root.data(), nullptr, 0, &serial, nullptr, nullptr, nullptr, 0);
    }
    return FileId{serial, (std::uint64_t{data.nFileIndexHigh} << 32) | data.nFileIndexLow};
}

// A file opened for its lock (OpenToLock), or a save's new file, which takes
// over the lock of the file it replaces, is handed out as one of these:
// Windows refuses to rename a file over one that is open, so a save by the
// lock's holder lets go of the old file's opening just before its rename
// (the new file is locked by then). Every other handle is the system's own.
struct LockOpening {
    HANDLE native = INVALID_HANDLE_VALUE;  // INVALID_HANDLE_VALUE once let go
};
std::mutex g_lockOpeningsMutex;
std::set<Handle> g_lockOpenings;

HANDLE Native(Handle handle) {
    std::lock_guard<std::mutex> guard(g_lockOpeningsMutex);
    if (g_lockOpenings.count(handle)) return reinterpret_cast<LockOpening*>(handle)->native;
    return reinterpret_cast<HANDLE>(handle);
}
Handle Wrap(HANDLE handle) { return reinterpret_cast<Handle>(handle); }

Handle WrapLockOpening(HANDLE native) {
    const auto handle = reinterpret_cast<Handle>(new LockOpening{native});
    std::lock_guard<std::mutex> guard(g_lockOpeningsMutex);
    g_lockOpenings.insert(handle);
    return handle;
}

// Lets go of this process's lock openings of the file `id` (their locks end).
void LetGoOfLockOpenings(const FileId& id) {
    std::lock_guard<std::mutex> guard(g_lockOpeningsMutex);
    for (const Handle handle : g_lockOpenings) {
        auto* opening = reinterpret_cast<LockOpening*>(handle);
        BY_HANDLE_FILE_INFORMATION data{};
        if (opening->native == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(opening->native, &data)) continue;
        if (IdOf(opening->native, data) != id) continue;
        ::CloseHandle(opening->native);
        opening->native = INVALID_HANDLE_VALUE;
    }
}

// Closes a lock opening; false when `handle` is none.
bool CloseLockOpening(Handle handle) {
    std::lock_guard<std::mutex> guard(g_lockOpeningsMutex);
    if (!g_lockOpenings.erase(handle)) return false;
    auto* opening = reinterpret_cast<LockOpening*>(handle);
    if (opening->native != INVALID_HANDLE_VALUE) ::CloseHandle(opening->native);
    delete opening;
    return true;
}

int LastError() { return ErrnoFromWin32(::GetLastError()); }

std::wstring Wide(const std::string& path) { return Utf8ToWide(path); }

// Opens `path` with the given access, shared with everyone; 0 or the error.
int OpenShared(const std::string& path, DWORD access, DWORD disposition, DWORD flags, HANDLE& handle) {
    handle = ::CreateFileW(Wide(path).c_str(), access, kShareAll, nullptr, disposition, flags, nullptr);
    return handle == INVALID_HANDLE_VALUE ? LastError() : 0;
}

int FillInfo(HANDLE handle, Info& info) {
    const DWORD type = ::GetFileType(handle);
    if (type != FILE_TYPE_DISK) {
        if (type == FILE_TYPE_UNKNOWN && ::GetLastError() != NO_ERROR) return LastError();
        info = Info{};
        info.kind = Kind::Special;  // a console, a pipe, NUL
        return 0;
    }
    BY_HANDLE_FILE_INFORMATION data{};
    if (!::GetFileInformationByHandle(handle, &data)) return LastError();
    const bool folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    info.kind = folder ? Kind::Folder : Kind::Regular;
    info.size = folder ? 0 : (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    info.id = IdOf(handle, data);
    // The attributes a replacement keeps (KeepAccess); no owner or group.
    info.mode = data.dwFileAttributes;
    info.owner = 0;
    info.group = 0;
    return 0;
}

void ReleaseFolderLock(Handle handle);  // the folders' locks, with the locks below

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// ---- Temporary names ---------------------------------------------------------------

std::string RandomTemporaryName(const std::string& folder) {
    std::string name = folder;
    if (!name.empty() && name.back() != '\\' && name.back() != '/') name += '\\';
    return name + RandomTemporaryFileName();
}

// The security identifier of the user the program runs as, or nothing.
std::vector<unsigned char> CurrentUser() {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    const bool ok = size > 0 && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
    ::CloseHandle(token);
    if (!ok) return {};
    const PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
    const DWORD length = ::GetLengthSid(sid);
    const auto* bytes = static_cast<const unsigned char*>(sid);
    return std::vector<unsigned char>(bytes, bytes + length);
}

bool OwnedBy(const std::wstring& path, const std::vector<unsigned char>& user) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                                nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    const bool same = owner != nullptr && !user.empty() &&
                      ::EqualSid(owner, const_cast<unsigned char*>(user.data())) != FALSE;
    ::LocalFree(descriptor);
    return same;
}

}  // namespace

// ---- Looking at files ------------------------------------------------------------

int Look(const std::string& path, Info& info) {
    // No data access, so that a file another program holds without sharing
    // can still be looked at; folders need the backup flag to be opened.
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (const int error = OpenShared(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, handle))
        return error;
    const int error = FillInfo(handle, info);
    ::CloseHandle(handle);
    return error;
}

int LookAt(Handle handle, Info& info) { return FillInfo(Native(handle), info); }

int LookHere(const std::string& path, Info& info, bool& link) {
    link = false;
    const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return LastError();
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return Look(path, info);
    // A symbolic link or a junction, looked at itself.
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (const int error = OpenShared(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, handle))
        return error;
    const int error = FillInfo(handle, info);
    ::CloseHandle(handle);
    info.kind = Kind::Special;
    link = true;
    return error;
}

int FollowLinks(const std::string& path, std::string& target) {
    const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        target = path;  // no link, or nothing there yet
        return 0;
    }
    // A symbolic link or a junction: the file it finally names.
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (const int error = OpenShared(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, handle)) {
        if (error != ENOENT) return error;
        target = path;  // a dangling link is written over as a new file
        return 0;
    }
    std::array<wchar_t, 32768> buffer{};
    const DWORD n = ::GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                                FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    const int error = n == 0 ? LastError() : n >= buffer.size() ? ENAMETOOLONG : 0;
    ::CloseHandle(handle);
    if (error) return error;
    std::wstring_view name(buffer.data(), n);
    if (name.substr(0, 8) == L"\\\\?\\UNC\\") {
        target = "\\\\" + WideToUtf8(name.substr(8));
    } else {
        if (name.substr(0, 4) == L"\\\\?\\") name.remove_prefix(4);
        target = WideToUtf8(name);
    }
    return 0;
}

std::string Absolute(const std::string& path) {
    const std::wstring wide = Wide(path);
    const DWORD n = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (n == 0) return path;
    std::wstring full(n, L'\0');
    const DWORD used = ::GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
    if (used == 0 || used >= n) return path;
    full.resize(used);
    return WideToUtf8(full);
}

std::string FolderOf(const std::string& path) {
    // Either slash ends a folder's name; "C:\x" is in "C:\", "C:x" in "C:".
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : ".";
    if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

int MayWrite(const std::string& path) {
    const std::wstring wide = Wide(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return LastError();
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        // A folder takes new files unless its medium refuses any writing; its
        // access rules are checked by the save itself.
        std::array<wchar_t, MAX_PATH + 1> root{};
        DWORD flags = 0;
        if (::GetVolumePathNameW(wide.c_str(), root.data(), static_cast<DWORD>(root.size())) &&
            ::GetVolumeInformationW(root.data(), nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
            (flags & FILE_READ_ONLY_VOLUME))
            return EROFS;
        return 0;
    }
    return ProbeWrite(path);
}

// ---- Reading ---------------------------------------------------------------------

int OpenToRead(const std::string& path, Handle& handle) {
    HANDLE native = INVALID_HANDLE_VALUE;
    const int error = OpenShared(path, GENERIC_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, native);
    handle = error ? kNoHandle : Wrap(native);
    return error;
}

int ReadSome(Handle handle, char* buffer, std::size_t size, std::size_t& got) {
    got = 0;
    DWORD n = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!::ReadFile(Native(handle), buffer, want, &n, nullptr)) {
        if (::GetLastError() == ERROR_BROKEN_PIPE || ::GetLastError() == ERROR_HANDLE_EOF) return 0;
        return LastError();
    }
    got = n;
    return 0;
}

// ---- Writing ---------------------------------------------------------------------

namespace system {

int ProbeWrite(const std::string& path) {
    // Opening for writing (never creating, never truncating) changes nothing.
    // A read-only attribute refuses it as a missing permission; a file another
    // program holds without sharing refuses it as a sharing violation.
    // The attribute is asked first: Windows refuses the opening by itself,
    // Wine run by root does not.
    const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
        !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return EACCES;
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (const int error = OpenShared(path, GENERIC_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, handle)) return error;
    ::CloseHandle(handle);
    return 0;
}

int OpenSpecial(const std::string& path, Handle& handle) {
    HANDLE native = INVALID_HANDLE_VALUE;
    const int error = OpenShared(path, GENERIC_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, native);
    handle = error ? kNoHandle : Wrap(native);
    return error;
}

int WriteSome(Handle handle, const char* bytes, std::size_t size, std::size_t& put) {
    put = 0;
    if (size == 0) return 0;
    DWORD n = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!::WriteFile(Native(handle), bytes, chunk, &n, nullptr)) return LastError();
    if (n == 0) return EIO;
    put = n;
    return 0;
}

int Sync(Handle handle) {
    if (::FlushFileBuffers(Native(handle))) return 0;
    // A console, a pipe or NUL cannot be flushed, whatever reason it gives.
    return ::GetFileType(Native(handle)) == FILE_TYPE_DISK ? LastError() : EINVAL;
}

}  // namespace system

int Close(Handle handle) {
    if (handle == kNoHandle) return 0;
    ReleaseFolderLock(handle);
    if (CloseLockOpening(handle)) return 0;
    return ::CloseHandle(Native(handle)) ? 0 : LastError();
}

int system::CreateTemporary(const std::string& folder, Handle& handle, std::string& name, bool /*unnamed*/) {
    // Windows has no unnamed files: always a short name beside the target.
    // DELETE access and shared deleting let Publish rename it while open.
    handle = kNoHandle;
    name.clear();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = RandomTemporaryName(folder);
        // The system attribute is the mark RemoveStaleTemporaries looks for
        // (one that every file system keeps, Wine's too; no one gives it to a
        // file of their own); SetFinalAccess takes it away before the file
        // gets its name.
        const HANDLE native = ::CreateFileW(Wide(candidate).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, kShareAll,
                                            nullptr, CREATE_NEW, kTemporaryMark, nullptr);
        if (native == INVALID_HANDLE_VALUE) {
            const DWORD code = ::GetLastError();
            if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) continue;
            return ErrnoFromWin32(code);
        }
        handle = WrapLockOpening(native);  // it may go on to hold the lock (see LockOpening)
        name = std::move(candidate);
        return 0;
    }
    return EEXIST;
}

namespace {

// Renames the open file over `target` by POSIX rules (Windows 10 and later,
// NTFS): a target others hold open with shared deleting, as the lock of its
// read-modify-write does, is replaced too, where the classic rename refuses.
// False where the system or the file system does not know the rules.
bool ReplaceByPosixRules(Handle handle, const std::string& target) {
    constexpr DWORD kReplaceIfExists = 0x1, kPosixSemantics = 0x2;
    constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);  // Windows 10's headers name it
    const std::wstring full = L"\\??\\" + Wide(Absolute(target));
    const std::size_t size = offsetof(FILE_RENAME_INFO, FileName) + (full.size() + 1) * sizeof(wchar_t);
    std::vector<unsigned char> buffer(size, 0);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    const DWORD flags = kReplaceIfExists | kPosixSemantics;
    std::memcpy(buffer.data(), &flags, sizeof flags);  // the Flags of the union with ReplaceIfExists
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(full.size() * sizeof(wchar_t));
    std::memcpy(info->FileName, full.c_str(), (full.size() + 1) * sizeof(wchar_t));
    return ::SetFileInformationByHandle(Native(handle), kFileRenameInfoEx, info, static_cast<DWORD>(size)) != 0;
}

}  // namespace

int system::Publish(Handle handle, const std::string& name, const std::string& target, bool replace) {
    // One rename: the target is the whole old file or the whole new one, and
    // the open handle follows the file to its new name. The classic rename is
    // written through to the disk before it returns; the POSIX one is a
    // change of the folder, which NTFS journals.
    if (replace && ReplaceByPosixRules(handle, target)) return 0;
    Info replaced;
    if (replace && Look(target, replaced) == 0) LetGoOfLockOpenings(replaced.id);
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    if (::MoveFileExW(Wide(name).c_str(), Wide(target).c_str(), flags)) return 0;
    const DWORD code = ::GetLastError();
    if (!replace && (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS)) return EEXIST;
    // A target another program holds open refuses the rename as denied access.
    if (code == ERROR_ACCESS_DENIED) {
        HANDLE probe = INVALID_HANDLE_VALUE;
        if (OpenShared(target, DELETE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, probe) == kInUseByAnotherProgram)
            return kInUseByAnotherProgram;
        if (probe != INVALID_HANDLE_VALUE) ::CloseHandle(probe);
    }
    return ErrnoFromWin32(code);
}

int Remove(const std::string& path) { return ::DeleteFileW(Wide(path).c_str()) ? 0 : LastError(); }

void SyncFolder(const std::string& /*folder*/) {
    // MOVEFILE_WRITE_THROUGH has made the new name durable already; Windows
    // cannot flush a folder.
}

int SetFinalAccess(Handle handle, const Info* replaced, bool /*privateFile*/) {
    // The replaced file's visible attributes (hidden, system, archive, not
    // indexed); a read-only one never gets here, the save refuses it first.
    // A new file, or a private one (the user's own folders are private on
    // Windows already), gets none; the mark of a temporary file goes either way.
    constexpr DWORD kKept =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = replaced ? replaced->mode & kKept : 0;
    if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    return ::SetFileInformationByHandle(Native(handle), FileBasicInfo, &basic, sizeof basic) ? 0 : LastError();
}

bool OutOfFileEntries(int /*error*/, const std::string& /*folder*/) {
    return false;  // Windows' file systems have no fixed number of file entries
}

void RemoveStaleTemporaries(const std::string& folder, std::chrono::seconds age) {
    std::wstring base = Wide(folder);
    if (!base.empty() && !IsSeparator(base.back())) base += L'\\';
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        ::FindFirstFileW((base + Utf8ToWide(std::string(kTemporaryPrefix)) + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    const std::vector<unsigned char> user = CurrentUser();
    FILETIME nowTime{};
    ::GetSystemTimeAsFileTime(&nowTime);
    const auto ticks = [](const FILETIME& t) { return (std::uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime; };
    const std::uint64_t oldest = ticks(nowTime) - static_cast<std::uint64_t>(age.count()) * 10'000'000u;
    do {
        if (!IsTemporaryName(WideToUtf8(found.cFileName))) continue;
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
        if (!(found.dwFileAttributes & kTemporaryMark)) continue;  // the mark of CreateTemporary
        if (ticks(found.ftLastWriteTime) > oldest) continue;
        const std::wstring path = base + found.cFileName;
        if (!OwnedBy(path, user)) continue;
        (void)::DeleteFileW(path.c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

// ---- Locks -----------------------------------------------------------------------
//
// A file's lock is a byte-range lock (LockFileEx) on one byte far beyond the
// end of any real file: Windows' range locks keep others from reading and
// writing the range they cover, and this one covers no data. Windows cannot
// lock a folder; a folder's lock is a semaphore of the session named after
// the folder's identity, so every path to the folder meets the same one.

namespace {

constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;  // about 9 exabytes in

// The folders' semaphores this process holds, by the folder's handle.
std::mutex g_folderLocksMutex;
std::map<Handle, HANDLE> g_folderLocks;

// Lets go of a folder's semaphore held through `handle`, if any.
void ReleaseFolderLock(Handle handle) {
    std::lock_guard<std::mutex> guard(g_folderLocksMutex);
    const auto held = g_folderLocks.find(handle);
    if (held == g_folderLocks.end()) return;
    ::ReleaseSemaphore(held->second, 1, nullptr);
    ::CloseHandle(held->second);
    g_folderLocks.erase(held);
}

int TryLockFolder(Handle handle, const Info& folder) {
    const std::wstring name = L"Local\\tolvek-folder-" + std::to_wstring(folder.id.device) + L"-" +
                              std::to_wstring(folder.id.node);
    const HANDLE semaphore = ::CreateSemaphoreW(nullptr, 1, 1, name.c_str());
    if (semaphore == nullptr) return LastError();
    if (::WaitForSingleObject(semaphore, 0) != WAIT_OBJECT_0) {
        ::CloseHandle(semaphore);
        return EWOULDBLOCK;
    }
    std::lock_guard<std::mutex> guard(g_folderLocksMutex);
    g_folderLocks[handle] = semaphore;
    return 0;
}

}  // namespace

int OpenToLock(const std::string& path, Handle& handle) {
    handle = kNoHandle;
    // A final symbolic link is not followed (and refused below); folders open
    // too, to be told apart.
    constexpr DWORD kFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS;
    const std::wstring wide = Wide(path);
    HANDLE native = ::CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, kFlags, nullptr);
    if (native == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED) {
        // A file its users may write but not read is locked through writing.
        native = ::CreateFileW(wide.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING, kFlags, nullptr);
    }
    if (native == INVALID_HANDLE_VALUE) return LastError();
    BY_HANDLE_FILE_INFORMATION data{};
    const bool disk = ::GetFileType(native) == FILE_TYPE_DISK && ::GetFileInformationByHandle(native, &data);
    const int kind = !disk                                                    ? EINVAL
                     : (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? ELOOP
                     : (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)     ? EISDIR
                                                                              : 0;
    if (kind) {
        ::CloseHandle(native);
        return kind;
    }
    handle = WrapLockOpening(native);
    return 0;
}

int OpenFolderToLock(const std::string& folder, Handle& handle) {
    handle = kNoHandle;
    HANDLE native = INVALID_HANDLE_VALUE;
    if (const int error = OpenShared(folder, FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, native))
        return error;
    Info info;
    if (FillInfo(native, info) != 0 || info.kind != Kind::Folder) {
        ::CloseHandle(native);
        return ENOTDIR;
    }
    handle = Wrap(native);
    return 0;
}

int TryLock(Handle handle) {
    Info info;
    if (const int error = FillInfo(Native(handle), info)) return error;
    if (info.kind == Kind::Folder) return TryLockFolder(handle, info);
    // The lock is the handle's: a second opening in the same program is
    // refused like another program.
    OVERLAPPED at{};
    at.OffsetHigh = kLockOffsetHigh;
    if (::LockFileEx(Native(handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) return 0;
    const DWORD code = ::GetLastError();
    return code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING ? EWOULDBLOCK : ErrnoFromWin32(code);
}

bool LockedForReading(Handle handle) {
    Info info;
    if (FillInfo(Native(handle), info) != 0 || info.kind == Kind::Folder) return false;
    // A shared lock of our own goes beside readers' locks, never beside a writer's.
    OVERLAPPED at{};
    at.OffsetHigh = kLockOffsetHigh;
    if (!::LockFileEx(Native(handle), LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) return false;
    OVERLAPPED same{};
    same.OffsetHigh = kLockOffsetHigh;
    ::UnlockFileEx(Native(handle), 0, 1, 0, &same);
    return true;
}

}  // namespace tolvek::platform
