#pragma once
// Windows' error codes (GetLastError) in the program's terms. Used by the
// Windows implementations of the platform layer only.

#include <string>

namespace tolvek::platform {

// The nearest error number (errno) of a Windows error code, for the callers
// that keep error numbers; EIO for a failure of the device, and a code with
// no counterpart gives EINVAL.
int ErrnoFromWin32(unsigned long code);

// A short Polish phrase (CP1250) for a Windows error code: Windows' own
// failures (a file open in another program, a locked region, a bad name,
// a write-protected medium) in their own words, the others as SystemReason
// of their error number, an unknown one as "błąd systemu Windows nr N".
std::string ReasonFromWin32(unsigned long code);

}  // namespace tolvek::platform
