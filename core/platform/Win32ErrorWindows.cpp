/*
 * Maps Windows error codes to errno values with a table searched from the top. The first matching
 * entry wins, and several codes share one number: the seven not-found codes all give ENOENT.
 */
#include "core/platform/Win32Error.h"

#include <windows.h>

namespace tolvek::platform {

namespace {

struct ErrnoOf {
    DWORD code;
    int error;
};

// Sharing and lock violations map to the named numbers of Win32Error.h rather than to entries of
// their own.
constexpr ErrnoOf kErrnos[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},
    {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_DRIVE, ENOENT},
    {ERROR_BAD_NETPATH, ENOENT},
    {ERROR_BAD_NET_NAME, ENOENT},
    {ERROR_INVALID_NAME, ENOENT},
    {ERROR_BAD_PATHNAME, ENOENT},
    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_PRIVILEGE_NOT_HELD, EPERM},
    {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
    {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_FILE_EXISTS, EEXIST},
    {ERROR_SHARING_VIOLATION, kInUseByAnotherProgram},
    {ERROR_LOCK_VIOLATION, kLockedByAnotherProgram},
    {ERROR_BUSY, EBUSY},
    {ERROR_BROKEN_PIPE, EPIPE},
    {ERROR_NO_DATA, EPIPE},
    {ERROR_PIPE_BUSY, ENXIO},
    {ERROR_FILE_TOO_LARGE, EFBIG},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_INVALID_HANDLE, EINVAL},
    {ERROR_INVALID_FUNCTION, EINVAL},
    {ERROR_NOT_SUPPORTED, ENOTSUP},
    {ERROR_CANT_RESOLVE_FILENAME, ELOOP},
    {ERROR_NOT_READY, EIO},
    {ERROR_CRC, EIO},
    {ERROR_SEEK, EIO},
    {ERROR_SECTOR_NOT_FOUND, EIO},
    {ERROR_WRITE_FAULT, EIO},
    {ERROR_READ_FAULT, EIO},
    {ERROR_GEN_FAILURE, EIO},
    {ERROR_IO_DEVICE, EIO},
    {ERROR_DEV_NOT_EXIST, EIO},
    {ERROR_NETNAME_DELETED, EIO},
};

}  // namespace

int ErrnoFromWin32(unsigned long code) {
    for (const ErrnoOf& e : kErrnos)
        if (e.code == code) return e.error;
    // An unlisted code keeps only its low 16 bits, added to kWindowsErrorBase: code 1234 comes
    // back as 0x40000000 + 1234. Higher bits are dropped, so codes that are equal in their low 16
    // bits come back alike.
    return kWindowsErrorBase + static_cast<int>(code & 0xFFFF);
}

}  // namespace tolvek::platform
