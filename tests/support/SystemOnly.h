#pragma once
// Tests that only make sense on one kind of system (a POSIX permission as an
// ordinary user, FIFOs, /dev/full, symlinks, resource limits; a Windows
// sharing violation) say so as their first statement; elsewhere they are
// reported as skipped, with the reason. Their counterpart on the other
// system, where one exists, is a test of its own.

#include <gtest/gtest.h>

namespace tolvek::test {

#ifdef _WIN32
inline constexpr bool kOnWindows = true;
#else
inline constexpr bool kOnWindows = false;
#endif

// A device that reads as endless bytes and is no regular file.
inline constexpr const char* kEndlessDevice = kOnWindows ? "NUL" : "/dev/zero";

}  // namespace tolvek::test

#define TOLVEK_POSIX_ONLY(why) \
    if (::tolvek::test::kOnWindows) GTEST_SKIP() << "only on POSIX systems: " << (why)
#define TOLVEK_WINDOWS_ONLY(why) \
    if (!::tolvek::test::kOnWindows) GTEST_SKIP() << "only on Windows: " << (why)
