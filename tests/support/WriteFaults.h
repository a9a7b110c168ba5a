#pragma once
// Saves that fail as a full disk or a failing device would, and a look at the
// temporary files of saves. The test programs link their own save calls of
// the platform layer (WriteFaults.cpp, in place of
// core/platform/SaveCalls.cpp; see core/platform/Platform.h): they do what
// the objects below ask for, and otherwise pass each call on to the
// system's. Saves on other threads (the encounter window's copies) see them
// too.

#include <cstdint>
#include <functional>
#include <string>

#include "core/FileIO.h"

namespace tolvek::test {

// While alive, every save (WriteWholeFile, WriteNewFile, and the check of
// CanWriteFile) fails at `step` with the system error `error`:
// - Open: the opening or creating of any file to write (the check of an
//   existing file, the temporary file, a device or pipe);
// - Write: a failing write, which first writes the first half of the bytes
//   it was given, as a failing device takes part of the data before it
//   gives up;
// - Sync: the flushing to the disk;
// - Rename: the temporary file's taking of its final name.
class ScopedWriteFault {
public:
    ScopedWriteFault(WriteStage step, int error);
    ~ScopedWriteFault();
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
};

// While alive, `watch` sees every temporary file of a save the moment it is
// made, before anything is written to it: its path (empty for a file without
// a name) and its open handle (a platform::Handle). Tests check with it what
// other users could see of a save in progress.
class ScopedTemporaryWatch {
public:
    explicit ScopedTemporaryWatch(std::function<void(const std::string& name, std::intptr_t handle)> watch);
    ~ScopedTemporaryWatch();
    ScopedTemporaryWatch(const ScopedTemporaryWatch&) = delete;
    ScopedTemporaryWatch& operator=(const ScopedTemporaryWatch&) = delete;
};

// Whether saves may make unnamed temporary files where the system has them
// (as the program does), or always short-named ones (TemporaryWays.h).
void AllowUnnamedTemporaries(bool allowed);

}  // namespace tolvek::test
