#pragma once
// The names the file layer gives its temporary files where it cannot use an
// unnamed one: ".tolvek-save-", sixteen random letters or digits and ".tmp"
// (33 characters), a form no person or other program chooses. Both systems'
// file layers make them and recognise them (for the clean-up of a killed
// save, which also asks for the mark of CreateTemporary in Platform.h). The
// short ".tvk" names of older versions are left alone: a person may well
// name a file so.

#include <cstddef>
#include <mutex>
#include <random>
#include <string>
#include <string_view>

namespace tolvek::platform {

inline constexpr std::string_view kTemporaryPrefix = ".tolvek-save-";
inline constexpr std::size_t kTemporaryRandom = 16;
inline constexpr std::string_view kTemporarySuffix = ".tmp";
inline constexpr std::string_view kTemporaryLetters = "abcdefghijklmnopqrstuvwxyz0123456789";

// A new temporary file name (without a folder).
inline std::string RandomTemporaryFileName() {
    static std::mutex mutex;
    static std::mt19937_64 engine{std::random_device{}()};
    std::string name(kTemporaryPrefix);
    std::lock_guard<std::mutex> guard(mutex);
    std::uniform_int_distribution<std::size_t> pick(0, kTemporaryLetters.size() - 1);
    for (std::size_t i = 0; i < kTemporaryRandom; ++i) name += kTemporaryLetters[pick(engine)];
    name += kTemporarySuffix;
    return name;
}

// True for a file name RandomTemporaryFileName could have given.
inline bool IsTemporaryName(std::string_view name) {
    if (name.size() != kTemporaryPrefix.size() + kTemporaryRandom + kTemporarySuffix.size()) return false;
    if (name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix) return false;
    if (name.substr(kTemporaryPrefix.size() + kTemporaryRandom) != kTemporarySuffix) return false;
    return name.substr(kTemporaryPrefix.size(), kTemporaryRandom).find_first_not_of(kTemporaryLetters) ==
           std::string_view::npos;
}

}  // namespace tolvek::platform
