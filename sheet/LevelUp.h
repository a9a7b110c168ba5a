#pragma once
// "Podnieś poziom": how many levels to add to each profession in one go.

#include <cstdint>
#include <string>

#include "character/Player.h"

namespace tolvek {

// Empty when `count` levels may be taken at once, otherwise the refusal (CP1250).
std::string LevelCountRefusal(std::uint64_t count);

// `first` advances of the first profession, then `second` advances of the
// second. A character with one profession (second code 18) only uses `first`.
// Both counts are checked before anything changes: when one is above
// kMaxLevelsAtOnce nothing advances, false is returned and *refusal (when
// given) holds the message.
bool RaiseLevels(CPlayer& player, std::uint32_t first, std::uint32_t second, std::string* refusal = nullptr);

}  // namespace tolvek
