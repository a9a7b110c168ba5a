#include "core/NumberText.h"

#include <limits>

#include "core/Numbers.h"

namespace tolvek {

namespace {

constexpr std::uint64_t kMaxMagnitude = std::numeric_limits<std::uint64_t>::max();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLeadingBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsBoxBlank(char c) { return c == ' ' || c == '\t'; }

// A sign, then the run of digits that follows it in text.
struct Digits {
    bool negative = false;
    std::size_t count = 0;          // how many digits
    std::uint64_t magnitude = 0;    // sticks at the unsigned 64-bit maximum
    bool overflow = false;          // the digits went beyond it
    std::size_t end = 0;            // the position after the last digit
};

Digits ScanDigits(std::string_view text, bool signAllowed) {
    Digits d;
    std::size_t i = 0;
    if (signAllowed && i < text.size() && (text[i] == '+' || text[i] == '-')) d.negative = text[i++] == '-';
    for (; i < text.size() && IsDigit(text[i]); ++i, ++d.count) {
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        if (d.overflow || d.magnitude > (kMaxMagnitude - digit) / 10) {
            d.overflow = true;
            d.magnitude = kMaxMagnitude;
        } else {
            d.magnitude = d.magnitude * 10 + digit;
        }
    }
    d.end = i;
    return d;
}

// The signed value, stuck at the 64-bit ends.
std::int64_t Saturated(const Digits& d) {
    constexpr std::uint64_t kMaxPositive = std::numeric_limits<std::int64_t>::max();
    if (!d.negative) return d.magnitude > kMaxPositive ? std::numeric_limits<std::int64_t>::max()
                                                       : static_cast<std::int64_t>(d.magnitude);
    if (d.magnitude > kMaxPositive) return std::numeric_limits<std::int64_t>::min();
    return -static_cast<std::int64_t>(d.magnitude);
}

// Nothing when the signed value lies beyond 64 bits.
std::optional<std::int64_t> Exact(const Digits& d) {
    constexpr std::uint64_t kMaxPositive = std::numeric_limits<std::int64_t>::max();
    if (d.overflow || d.magnitude > kMaxPositive + (d.negative ? 1 : 0)) return std::nullopt;
    return Saturated(d);
}

}  // namespace

std::int64_t LeadingWholeNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsLeadingBlank(text[i])) ++i;
    return Saturated(ScanDigits(text.substr(i), true));
}

std::int32_t IniWholeNumber(std::string_view text) { return Clamp32(LeadingWholeNumber(text)); }

std::optional<std::int64_t> BoxWholeNumber(std::string_view text, BoxSign sign) {
    while (!text.empty() && IsBoxBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBoxBlank(text.back())) text.remove_suffix(1);
    if (sign == BoxSign::Plus && !text.empty() && text.front() == '-') return std::nullopt;
    const Digits d = ScanDigits(text, sign != BoxSign::None);
    if (d.count == 0 || d.end != text.size()) return std::nullopt;
    return Saturated(d);
}

std::optional<std::int64_t> ArgumentWholeNumber(std::string_view text) {
    const Digits d = ScanDigits(text, true);
    if (d.count == 0 || d.end != text.size()) return std::nullopt;
    return Exact(d);
}

std::optional<std::uint64_t> ArgumentUnsignedNumber(std::string_view text) {
    if (!text.empty() && text.front() == '-') return std::nullopt;
    const Digits d = ScanDigits(text, true);
    if (d.count == 0 || d.end != text.size() || d.overflow) return std::nullopt;
    return d.magnitude;
}

}  // namespace tolvek
