#pragma once
// Checks of the files a command is given, before it writes anything.

#include <iosfwd>
#include <string>

namespace tolvek::cli {

// True, after printing why on `err`, when `output` is the same file as
// `input` (through any path, symlink or hard link): writing it would destroy
// what the command reads.
bool RefuseOutputOverInput(const std::string& input, const std::string& output, std::ostream& err);

}  // namespace tolvek::cli
