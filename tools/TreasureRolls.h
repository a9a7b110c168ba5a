#pragma once
// Building blocks of the treasure tables: D100 bands, rolled values and the
// numbers written into the treasure lines.

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Dice.h"

namespace tolvek::treasure {

// A value rolled on a table row: the sum of `count` rolls of a `die`-sided die,
// times `times`. With no dice the value is `times` itself.
struct RolledValue {
    unsigned die = 0;
    int count = 0;
    int times = 1;
};

constexpr RolledValue Fixed(int value) { return {0, 0, value}; }
constexpr RolledValue D(unsigned die, int times = 1) { return {die, 1, times}; }         // KN x times
constexpr RolledValue TwoD(unsigned die, int times = 1) { return {die, 2, times}; }      // (KN+KN) x times

inline int Roll(const RolledValue& v) {
    if (v.count == 0) return v.times;
    int sum = 0;
    for (int i = 0; i < v.count; ++i) sum += RollDie(v.die);
    return sum * v.times;
}

inline int D100() { return RollDie(100); }

// The row of a band table for a roll: rows are ordered by the last face of
// their band (`upTo`), the last row ending at the die's top face.
template <class Rows>
constexpr const auto& Band(const Rows& rows, int roll) {
    for (const auto& row : rows)
        if (roll <= row.upTo) return row;
    return rows.back();
}

// True when the bands rise strictly and end exactly at `top`: checked at compile
// time for every table.
template <class Rows>
constexpr bool CoversDie(const Rows& rows, int top) {
    int last = 0;
    for (const auto& row : rows) {
        if (row.upTo <= last) return false;
        last = row.upTo;
    }
    return last == top;
}

// A further D100 that picks `first` on 1..split and `second` above it; a row
// without a second text is just its first text and rolls nothing.
struct TwoTexts {
    std::string_view first = {};
    std::string_view second = {};
};

inline std::string_view PickText(const TwoTexts& texts, int split) {
    if (texts.second.empty()) return texts.first;
    return D100() <= split ? texts.first : texts.second;
}

template <class Int>
inline void AppendNumber(std::string& out, Int value) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

}  // namespace tolvek::treasure
