#include "core/platform/Win32Error.h"

#include <cerrno>
#include <string_view>

#include <windows.h>

#include "core/Cp1250.h"
#include "core/FileIO.h"

namespace tolvek::platform {

namespace {

struct ErrnoOf {
    DWORD code;
    int error;
};

constexpr ErrnoOf kErrnos[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},
    {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_DRIVE, ENOENT},
    {ERROR_BAD_NETPATH, ENOENT},
    {ERROR_BAD_NET_NAME, ENOENT},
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
    {ERROR_SHARING_VIOLATION, EBUSY},
    {ERROR_LOCK_VIOLATION, EBUSY},
    {ERROR_BUSY, EBUSY},
    {ERROR_BROKEN_PIPE, EPIPE},
    {ERROR_NO_DATA, EPIPE},
    {ERROR_FILE_TOO_LARGE, EFBIG},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_NOT_READY, EIO},
    {ERROR_CRC, EIO},
    {ERROR_SEEK, EIO},
    {ERROR_SECTOR_NOT_FOUND, EIO},
    {ERROR_WRITE_FAULT, EIO},
    {ERROR_READ_FAULT, EIO},
    {ERROR_GEN_FAILURE, EIO},
    {ERROR_IO_DEVICE, EIO},
    {ERROR_DEV_NOT_EXIST, EIO},
};

struct OwnReason {
    DWORD code;
    std::string_view text;  // CP1250
};

// Failures that have no counterpart among the error numbers, or read better in Windows' terms.
constexpr OwnReason kOwnReasons[] = {
    {ERROR_SHARING_VIOLATION, "plik jest otwarty w innym programie; zamknij go tam i spróbuj ponownie"_cp},
    {ERROR_LOCK_VIOLATION, "plik jest zablokowany przez inny program; spróbuj ponownie"_cp},
    {ERROR_WRITE_PROTECT, "nośnik jest chroniony przed zapisem"_cp},
    {ERROR_INVALID_NAME, "nieprawidłowa nazwa pliku lub folderu"_cp},
    {ERROR_NOT_READY, "urządzenie nie jest gotowe"_cp},
    {ERROR_DEV_NOT_EXIST, "urządzenie nie jest już dostępne"_cp},
    {ERROR_BAD_NETPATH, "nie można znaleźć ścieżki sieciowej"_cp},
    {ERROR_NETNAME_DELETED, "połączenie sieciowe zostało przerwane"_cp},
};

}  // namespace

int ErrnoFromWin32(unsigned long code) {
    for (const ErrnoOf& e : kErrnos)
        if (e.code == code) return e.error;
    return EINVAL;
}

std::string ReasonFromWin32(unsigned long code) {
    for (const OwnReason& r : kOwnReasons)
        if (r.code == code) return std::string(r.text);
    for (const ErrnoOf& e : kErrnos)
        if (e.code == code) return SystemReason(e.error);
    return std::string("błąd systemu Windows nr "_cp) + std::to_string(code);
}

}  // namespace tolvek::platform
