#pragma once
// std::filesystem paths from and to the program's path texts, which are UTF-8.
// A std::string handed to std::filesystem as it is would be read in the
// system's narrow code page on Windows, garbling Polish names; these go
// through UTF-8 on every system (and change no byte on POSIX).

#include <filesystem>
#include <string>

namespace tolvek {

inline std::filesystem::path PathFromUtf8(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The same with "/" between the names on every system (for paths written into
// files that may be read on another system).
inline std::string Utf8GenericFromPath(const std::filesystem::path& path) {
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace tolvek
