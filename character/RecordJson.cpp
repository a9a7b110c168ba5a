/*
 * Turns a 32-bit float into JSON and back so that any value, NaNs included, survives a round trip
 * to the bit. Finite values become numbers and infinities become "inf" or "-inf". The default
 * quiet NaN becomes "nan", and any other NaN its bits as eight lowercase hex digits.
 */
#include "character/RecordJson.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace tolvek {

namespace {

// Bits are compared rather than values, because a NaN never equals anything, itself included.
constexpr std::uint32_t kQuietNanBits = std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN());

}  // namespace

JsonValue FloatToJson(float value) {
    if (std::isfinite(value)) return JsonValue::Float(value);
    if (std::isinf(value)) return JsonValue::String(value < 0 ? "-inf" : "inf");
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    if (bits == kQuietNanBits) return JsonValue::String("nan");
    char text[24];
    std::snprintf(text, sizeof text, "nan(0x%08x)", static_cast<unsigned>(bits));
    return JsonValue::String(text);
}

std::optional<float> FloatFromJson(const JsonValue& value) {
    if (value.IsNumber()) return value.AsFloat();
    if (!value.IsString()) return std::nullopt;
    const std::string& s = value.AsString();
    if (s == "inf") return std::numeric_limits<float>::infinity();
    if (s == "-inf") return -std::numeric_limits<float>::infinity();
    if (s == "nan") return std::bit_cast<float>(kQuietNanBits);
    // "nan(0x" eight hex digits ")": a NaN given by its bits.
    constexpr std::string_view kOpen = "nan(0x";
    // The six characters of the prefix, eight digits and the closing bracket give exactly 15
    // characters.
    if (s.size() != kOpen.size() + 9 || s.compare(0, kOpen.size(), kOpen) != 0 || s.back() != ')')
        return std::nullopt;
    std::uint32_t bits = 0;
    for (std::size_t i = kOpen.size(); i + 1 < s.size(); ++i) {
        const char c = s[i];
        // Only lowercase hex digits are accepted, as %08x writes them.
        const int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
        if (d < 0) return std::nullopt;
        bits = bits << 4 | static_cast<std::uint32_t>(d);
    }
    const float f = std::bit_cast<float>(bits);
    // A pattern that is not a NaN is refused: nan(0x00000000), for example, would read as zero.
    if (!std::isnan(f)) return std::nullopt;
    return f;
}

}  // namespace tolvek
