/*
 * Reads number-box text in two steps. Scan checks the shape of the text and gathers the digits
 * into a 64-bit magnitude with a sign flag. ParseIntBox and ParseUnsignedBox then apply their own
 * ranges and pick the CP1250 message to show.
 */
#include "tools/NumberBox.h"

#include <limits>

#include "core/Cp1250.h"

namespace tolvek {

namespace {

constexpr std::string_view kNotAnInteger = "Wprowadź liczbę całkowitą."_cp;
constexpr std::string_view kIntOutOfRange = "Wprowadź liczbę całkowitą z zakresu od -2147483648 do 2147483647."_cp;
constexpr std::string_view kNotAnUnsigned = "Wprowadź liczbę całkowitą nieujemną."_cp;
constexpr std::string_view kUnsignedOutOfRange = "Wprowadź liczbę całkowitą z zakresu od 0 do 4294967295."_cp;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

struct Scanned {
    bool wellFormed = false;
    bool negative = false;
    bool tooLong = false;         // more than fits in 64 bits: out of any box's range
    std::uint64_t magnitude = 0;
};

// blanks, optional sign, digits, blanks -- and nothing else.
Scanned Scan(std::string_view text) {
    Scanned s;
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    // A sign is read only once and only right before the digits, so "+-5" fails at the second
    // sign.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) s.negative = text[i++] == '-';
    const std::size_t digitsFrom = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const unsigned digit = static_cast<unsigned>(text[i] - '0');
        // This is true exactly when magnitude * 10 + digit would pass 2^64 - 1. The magnitude then
        // stops growing, but the loop keeps consuming digits so the rest of the text is still
        // checked for shape.
        if (s.magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) s.tooLong = true;
        else s.magnitude = s.magnitude * 10 + digit;
    }
    // No digits, as in "", "  " or "-", leaves wellFormed false.
    if (i == digitsFrom) return s;
    while (i < text.size() && IsBlank(text[i])) ++i;
    s.wellFormed = i == text.size();
    return s;
}

}  // namespace

NumberBoxValue<std::int32_t> ParseIntBox(std::string_view text) {
    const Scanned s = Scan(text);
    // A malformed text gets the shape message even if it was also too long.
    if (!s.wellFormed) return {std::nullopt, kNotAnInteger};
    constexpr std::uint64_t kMaxPositive = std::numeric_limits<std::int32_t>::max();
    // The negative side holds one more: "-2147483648" has magnitude 2147483648, which equals the
    // limit and is accepted.
    const std::uint64_t limit = s.negative ? kMaxPositive + 1 : kMaxPositive;
    if (s.tooLong || s.magnitude > limit) return {std::nullopt, kIntOutOfRange};
    // The magnitude is at most 2^31 here, so negating it in 64 bits cannot overflow.
    const std::int64_t v = s.negative ? -static_cast<std::int64_t>(s.magnitude) : static_cast<std::int64_t>(s.magnitude);
    return {static_cast<std::int32_t>(v), {}};
}

NumberBoxValue<std::uint32_t> ParseUnsignedBox(std::string_view text) {
    const Scanned s = Scan(text);
    // A minus sign is refused even on zero, so "-0" gets kNotAnUnsigned.
    if (!s.wellFormed || s.negative) return {std::nullopt, kNotAnUnsigned};
    if (s.tooLong || s.magnitude > std::numeric_limits<std::uint32_t>::max()) return {std::nullopt, kUnsignedOutOfRange};
    return {static_cast<std::uint32_t>(s.magnitude), {}};
}

}  // namespace tolvek
