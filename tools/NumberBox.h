#pragma once
// Number boxes of the tool windows: the text of a box read as a whole number,
// as the windows' data exchange reads it, with the message for a bad entry.
//
//   auto zyw = ParseIntBox(Utf8ToCp1250Lossy(box->text()));
//   if (!zyw.value) show(zyw.message);            // the field keeps its old value
//
// Accepted: blanks or tabs around, an optional sign, at least one digit, nothing
// else. Numbers outside the field's range are refused as well (with the range in
// the message) instead of being cut to the nearest end.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tolvek {

template <typename T>
struct NumberBoxValue {
    std::optional<T> value;     // nothing when the text was refused
    std::string_view message;   // CP1250; empty when the value was read
};

// A signed 32-bit box (attributes, bases, resistances).
NumberBoxValue<std::int32_t> ParseIntBox(std::string_view text);

// An unsigned 32-bit box (the number of rolls): no minus sign.
NumberBoxValue<std::uint32_t> ParseUnsignedBox(std::string_view text);

}  // namespace tolvek
