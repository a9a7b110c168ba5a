#pragma once
// Starting another program of the installation in place of this one: the
// command line hands its "sheet" command to a helper program that holds the
// drawing (the other commands then never load it). The two systems' versions
// are ProcessPosix.cpp and ProcessWindows.cpp (the build picks one).

#include <string>
#include <vector>

namespace tolvek::platform {

// The running program's own executable file (an absolute UTF-8 path), or ""
// when the system does not say (Linux: /proc/self/exe, Windows:
// GetModuleFileNameW).
std::string OwnExecutable();

// What became of RunInstead: only a system that cannot replace a process
// (Windows) comes back after the program ran, with its exit status.
struct ProgramRun {
    int error = 0;   // 0, or why the program did not start (an errno number, for SystemReason)
    int status = 0;  // the program's exit status, when it ran
};

// Runs `program` (a path) with `arguments` (after its name; the program sees
// `program` as its name) in place of this process: the same standard streams,
// environment and current folder. POSIX replaces the process (execv): the call
// returns only when that failed. Windows starts the program, waits for it and
// returns its exit status. Flush buffered output first.
ProgramRun RunInstead(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace tolvek::platform
