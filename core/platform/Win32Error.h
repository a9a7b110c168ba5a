#pragma once
// Windows' error codes (GetLastError) as the error numbers of <cerrno> the
// platform layer speaks in. Used by the Windows implementations only.

#include <cerrno>

namespace tolvek::platform {

// Windows' own failures with no error number of their own.
inline constexpr int kInUseByAnotherProgram = ETXTBSY;  // a sharing violation
inline constexpr int kLockedByAnotherProgram = EBUSY;   // a locked region

// The nearest error number of a Windows error code; a code with no
// counterpart comes back as kWindowsErrorBase + code, which SystemReason
// shows with its Windows number.
inline constexpr int kWindowsErrorBase = 0x40000000;
int ErrnoFromWin32(unsigned long code);

}  // namespace tolvek::platform
