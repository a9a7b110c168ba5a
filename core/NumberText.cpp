#include "core/NumberText.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "core/Clamp.h"

namespace tolvek {

namespace {

constexpr std::uint64_t kMaxMagnitude = std::numeric_limits<std::uint64_t>::max();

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
    for (; i < text.size() && IsDecimalDigit(text[i]); ++i, ++d.count) {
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

// Which marks a decimal number may have between its whole and fraction digits.
enum class DecimalMark {
    Point,          // "."
    PointOrComma,   // "." or the Polish ","
};

// A sign, then a decimal number in text.
struct Decimal {
    bool negative = false;
    std::size_t start = 0;          // where the number after the sign begins
    std::size_t end = 0;            // the position after it (before an "e" without digits)
    std::size_t digits = 0;         // digits of the mantissa, before and after the mark
    bool comma = false;             // the mark is a comma
    bool bareExponent = false;      // an "e" without digits follows the mantissa
    long long magnitude = 0;        // where the first digit that is not 0 stands, plus the exponent
};

Decimal ScanDecimal(std::string_view s, DecimalMark mark) {
    Decimal d;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) d.negative = s[i++] == '-';
    d.start = i;
    bool seenNonZero = false;
    while (i < s.size() && IsDecimalDigit(s[i])) {
        if (s[i] != '0') seenNonZero = true;
        if (seenNonZero) ++d.magnitude;
        ++i, ++d.digits;
    }
    if (i < s.size() && (s[i] == '.' || (mark == DecimalMark::PointOrComma && s[i] == ','))) {
        d.comma = s[i] == ',';
        ++i;
        while (i < s.size() && IsDecimalDigit(s[i])) {
            if (!seenNonZero) {
                if (s[i] != '0') seenNonZero = true;
                else --d.magnitude;
            }
            ++i, ++d.digits;
        }
    }
    d.end = i;
    if (d.digits == 0) return d;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) expNegative = s[j++] == '-';
        long long exponent = 0;
        if (j < s.size() && IsDecimalDigit(s[j])) {
            while (j < s.size() && IsDecimalDigit(s[j])) {
                if (exponent < 100000) exponent = exponent * 10 + (s[j] - '0');
                ++j;
            }
            d.magnitude += expNegative ? -exponent : exponent;
            d.end = j;
        } else {
            d.bareExponent = true;
        }
    }
    return d;
}

// The value of the scanned number without its sign: nothing when a double
// cannot hold it (*outOfRange, when asked, then tells that it is too large or
// too small).
std::optional<double> DecimalValue(std::string_view s, const Decimal& d, bool* outOfRange = nullptr) {
    std::string withPoint;
    std::string_view number = s.substr(d.start, d.end - d.start);
    if (d.comma) {
        withPoint.assign(number);
        withPoint[withPoint.find(',')] = '.';
        number = withPoint;
    }
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (outOfRange) *outOfRange = ec == std::errc::result_out_of_range;
    if (ec != std::errc() || ptr != number.data() + number.size()) return std::nullopt;
    return value;
}

bool StartsWithNoCase(std::string_view text, std::string_view lowerWord) {
    if (text.size() < lowerWord.size()) return false;
    for (std::size_t k = 0; k < lowerWord.size(); ++k)
        if ((text[k] | 0x20) != lowerWord[k]) return false;
    return true;
}

// The text between the box blanks around it.
std::string_view TrimBoxBlanks(std::string_view text) {
    while (!text.empty() && IsBoxBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBoxBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string_view SkipLeadingBlanks(std::string_view text) {
    while (!text.empty() && IsLeadingBlank(text.front())) text.remove_prefix(1);
    return text;
}

std::int64_t LeadingWholeNumber(std::string_view text) {
    return Saturated(ScanDigits(SkipLeadingBlanks(text), true));
}

std::int32_t IniWholeNumber(std::string_view text) { return Clamp32(LeadingWholeNumber(text)); }

std::optional<std::int64_t> BoxWholeNumber(std::string_view text, BoxSign sign) {
    text = TrimBoxBlanks(text);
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

double LeadingDecimalNumber(std::string_view text) {
    const std::string_view s = SkipLeadingBlanks(text);
    const Decimal d = ScanDecimal(s, DecimalMark::Point);
    // Infinity and not-a-number, in the forms the C library reads (and the INI store writes).
    const std::string_view afterSign = s.substr(d.start);
    if (StartsWithNoCase(afterSign, "inf")) return d.negative ? -HUGE_VAL : HUGE_VAL;
    if (StartsWithNoCase(afterSign, "nan")) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return d.negative ? -nan : nan;
    }
    if (d.digits == 0) return 0.0;
    bool outOfRange = false;
    std::optional<double> value = DecimalValue(s, d, &outOfRange);
    // Too large becomes infinity, too small zero, as the C library reads them.
    if (outOfRange) value = d.magnitude > 0 ? HUGE_VAL : 0.0;
    if (!value) return 0.0;
    return d.negative ? -*value : *value;
}

std::optional<float> BoxDecimalNumber(std::string_view text) {
    text = TrimBoxBlanks(text);
    const Decimal d = ScanDecimal(text, DecimalMark::PointOrComma);
    if (d.digits == 0 || d.bareExponent || d.end != text.size()) return std::nullopt;
    const std::optional<double> value = DecimalValue(text, d);
    if (!value || !std::isfinite(*value) || std::fabs(*value) > FLT_MAX) return std::nullopt;
    return static_cast<float>(d.negative ? -*value : *value);
}

}  // namespace tolvek
