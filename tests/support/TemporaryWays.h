#pragma once
// What the file layer's tests share: the two ways a save makes its temporary
// file, and counting a folder's entries (what a save leaves behind).

#include <cstddef>
#include <filesystem>
#include <iterator>

#include "support/WriteFaults.h"

namespace tolvek::test {

// The two ways of a temporary file: unnamed where the file system has them,
// and the named one used where it has not (the only one on Windows).
class TemporaryWay {
public:
    explicit TemporaryWay(bool unnamed) { AllowUnnamedTemporaries(unnamed); }
    ~TemporaryWay() { AllowUnnamedTemporaries(true); }
    TemporaryWay(const TemporaryWay&) = delete;
    TemporaryWay& operator=(const TemporaryWay&) = delete;
};

inline constexpr bool kBothWays[] = {true, false};

inline std::size_t EntriesIn(const std::filesystem::path& dir) {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator{}));
}

}  // namespace tolvek::test
