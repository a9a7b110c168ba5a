#pragma once
// Arithmetic that stops at the ends of a record's number types instead of
// wrapping round: sums are made in 64 bits and stored clamped, so absurd numbers
// from a hand-edited file or a huge level count cannot turn into their opposites.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tolvek {

constexpr std::int32_t Clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace tolvek
