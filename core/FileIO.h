#pragma once
// Whole-file reads and safe whole-file writes.

#include <optional>
#include <string>
#include <string_view>

namespace tolvek {

// The file's bytes, or nothing when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::string& path);

bool FileExists(const std::string& path);

// Writes bytes to a temporary file in the target's folder, flushes it and renames
// it over the target: the target is either the old file or the whole new one,
// never a half-written one. On failure the temporary file is removed and
// *systemError (when given) holds the system's reason in English.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* systemError = nullptr);

}  // namespace tolvek
