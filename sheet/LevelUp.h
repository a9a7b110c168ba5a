#pragma once
// "Podnieś poziom": how many levels to add to each profession in one go.

#include <cstdint>
#include <string>

#include "character/Player.h"

namespace tolvek {

// The most levels one profession may take in one go. The counts are typed
// as unsigned 32-bit numbers; a mistyped 4000000000 must not keep the program
// busy for minutes, and no game needs more than this at once.
inline constexpr std::uint32_t kMaxLevelsAtOnce = 1000;

// Empty when `count` levels may be taken at once, otherwise the refusal (CP1250).
std::string LevelCountRefusal(std::uint64_t count);

// `first` advances of the first profession, then `second` advances of the
// second. A character with one profession (second code 18) only uses `first`.
// Both counts are checked before anything changes: when one is above
// kMaxLevelsAtOnce nothing advances, false is returned and *refusal (when
// given) holds the message.
bool RaiseLevels(CPlayer& player, std::uint32_t first, std::uint32_t second, std::string* refusal = nullptr);

}  // namespace tolvek
