#pragma once
// The command line's side of the system: the program's arguments and its
// standard output and error. The two systems' versions are
// TerminalPosix.cpp and TerminalWindows.cpp (the build picks one); the
// command line itself calls only these.

#include <string>
#include <string_view>
#include <vector>

namespace tolvek::platform {

// Descriptors of the two standard streams.
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

// The arguments after the program's name, as UTF-8. On Windows they are read
// from the system as UTF-16 (argv is ignored there), so a Polish file name
// arrives whole whatever code page the console uses.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Writes UTF-8 text to an open descriptor (a standard stream or a file):
// every byte unchanged to a file, a pipe or a terminal that takes UTF-8; on a
// Windows console as Unicode characters (a character cut between two calls
// is completed by the next). No line ending is changed. Returns 0, or the
// error number (errno) of the first failure.
int WriteOutput(int fd, std::string_view utf8);

}  // namespace tolvek::platform
