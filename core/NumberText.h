#pragma once
// Numbers read from text. The program reads whole numbers by three rules and
// decimal numbers by two, each where it belongs; the whole-number rules share
// one digit scanner, the decimal rules one scanner of mantissa and exponent.
//
// Whole numbers:
//
//   leading rule    LeadingWholeNumber("  12abc") == 12      what a die box of the
//                   dice roller holds; IniWholeNumber: the same held to 32 bits,
//                   the numbers of tolvek.ini (as the C library's atoi reads them)
//   box rule        BoxWholeNumber(" 12 ", BoxSign::Minus) == 12    a number box of
//                   a window: the whole text, blanks around it allowed
//   argument rule   ArgumentWholeNumber("+12") == 12         a number on the
//                   command line: the whole argument and nothing else
//
// The leading rule never fails (no number reads as 0); the other two give
// nothing for malformed text.
//
// Decimal numbers: [sign] digits [mark digits] [e [sign] digits], with a digit
// before or after the mark:
//
//   leading rule    LeadingDecimalNumber(" -2.5e2x") == -250.0   the fractions
//                   of tolvek.ini (as the C library's strtod reads them):
//                   a decimal point, also inf and nan; never fails (0.0)
//   box rule        BoxDecimalNumber(" 0,5 ") == 0.5f   a fraction box of a
//                   window: the whole text, blanks around it allowed, a point
//                   or the Polish decimal comma, a finite float; nothing else

#include <cstdint>
#include <optional>
#include <string_view>

namespace tolvek {

// The characters the rules are made of (also for readers of other forms).
constexpr bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }
// The blanks the leading rules skip: space, tab, line ends, vertical tab, form feed.
constexpr bool IsLeadingBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
// The blanks a box may hold around its number: spaces and tabs.
constexpr bool IsBoxBlank(char c) { return c == ' ' || c == '\t'; }

// The text after its leading blanks.
std::string_view SkipLeadingBlanks(std::string_view text);

// Blanks skipped (space, tab, line ends, vertical tab, form feed), an optional
// sign, then digits up to the first other character; 0 when the text does not
// begin with a number. Numbers beyond 64 bits stick at the nearest end.
std::int64_t LeadingWholeNumber(std::string_view text);

// LeadingWholeNumber held to the 32-bit range.
std::int32_t IniWholeNumber(std::string_view text);

// Which sign a number box takes in front of its digits.
enum class BoxSign {
    Minus,  // "+" or "-"
    Plus,   // "+" only: the box holds no negative numbers
    None,   // digits only
};

// Spaces and tabs around it, the sign the box takes, then only digits (at
// least one). Nothing when the text is anything else. A number beyond 64 bits
// sticks at the nearest end, so that the caller's range check refuses it.
std::optional<std::int64_t> BoxWholeNumber(std::string_view text, BoxSign sign);

// An optional sign ("+" or "-") and digits, nothing around them; nothing when
// malformed or beyond 64 bits.
std::optional<std::int64_t> ArgumentWholeNumber(std::string_view text);
// The same without a minus sign, up to the unsigned 64-bit maximum.
std::optional<std::uint64_t> ArgumentUnsignedNumber(std::string_view text);

// Leading blanks skipped, an optional sign, then the longest decimal number
// with a point that follows (an "e" without digits is not part of it), or
// "inf"/"nan" in any case; 0.0 when the text does not begin with a number.
// Too large becomes infinity, too small zero. Independent of the process locale.
double LeadingDecimalNumber(std::string_view text);

// Spaces and tabs around it, then a whole decimal number with a point or a
// comma (an "e" needs its digits). Nothing when the text is anything else, the
// number lies beyond the float range, or it is so small that even a double
// holds it only as zero (one merely below the float range reads as 0).
std::optional<float> BoxDecimalNumber(std::string_view text);

}  // namespace tolvek
