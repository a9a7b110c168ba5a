/*
 * Feeds table cases to ParseIntBox and ParseUnsignedBox and checks both the parsed value and the
 * message shown beside the box. An accepted text comes with an empty message. A rejected text has
 * no value and one of two messages: one for malformed text, one for a well-formed number outside
 * the type's range.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/Cp1250.h"
#include "tools/NumberBox.h"

using namespace tolvek;

namespace {

const std::string_view kNotAnInteger = "Wprowadź liczbę całkowitą."_cp;
const std::string_view kIntRange = "Wprowadź liczbę całkowitą z zakresu od -2147483648 do 2147483647."_cp;
const std::string_view kNotAnUnsigned = "Wprowadź liczbę całkowitą nieujemną."_cp;
const std::string_view kUnsignedRange = "Wprowadź liczbę całkowitą z zakresu od 0 do 4294967295."_cp;

struct IntCase {
    std::string_view text;
    std::optional<std::int32_t> value;
    std::string_view message;
};

TEST(NumberBox, SignedBoxes) {
    // Blanks and tabs around the number and a leading plus are accepted. Inner blanks, a decimal
    // point, a hex prefix, and a lone or doubled sign all get kNotAnInteger. Well-formed digits
    // past either limit, however many there are, get kIntRange. The minimum is spelled -2147483647
    // - 1 so that every operand is an int.
    const IntCase cases[] = {
        {"0", 0, {}},
        {"42", 42, {}},
        {" -15 ", -15, {}},
        {"+7", 7, {}},
        {"\t12\t", 12, {}},
        {"2147483647", 2147483647, {}},
        {"-2147483648", -2147483647 - 1, {}},
        {"", std::nullopt, kNotAnInteger},
        {"   ", std::nullopt, kNotAnInteger},
        {"-", std::nullopt, kNotAnInteger},
        {"12a", std::nullopt, kNotAnInteger},
        {"1 2", std::nullopt, kNotAnInteger},
        {"1.5", std::nullopt, kNotAnInteger},
        {"0x10", std::nullopt, kNotAnInteger},
        {"--3", std::nullopt, kNotAnInteger},
        {"2147483648", std::nullopt, kIntRange},
        {"-2147483649", std::nullopt, kIntRange},
        {"99999999999999999999999", std::nullopt, kIntRange},
    };
    for (const auto& c : cases) {
        const auto r = ParseIntBox(c.text);
        EXPECT_EQ(r.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(r.message, c.message) << '"' << c.text << '"';
    }
}

struct UnsignedCase {
    std::string_view text;
    std::optional<std::uint32_t> value;
    std::string_view message;
};

TEST(NumberBox, UnsignedBoxes) {
    // Any minus sign is refused as malformed, even on zero, and so are an empty box and trailing
    // words. Only a well-formed number above 4294967295 gets kUnsignedRange, even when it is too
    // large for 64 bits.
    const UnsignedCase cases[] = {
        {"0", 0u, {}},
        {" 10 ", 10u, {}},
        {"+3", 3u, {}},
        {"4294967295", 4294967295u, {}},
        {"-1", std::nullopt, kNotAnUnsigned},
        {"-0", std::nullopt, kNotAnUnsigned},
        {"", std::nullopt, kNotAnUnsigned},
        {"5 rzutów", std::nullopt, kNotAnUnsigned},
        {"4294967296", std::nullopt, kUnsignedRange},
        {"18446744073709551616", std::nullopt, kUnsignedRange},
    };
    for (const auto& c : cases) {
        const auto r = ParseUnsignedBox(c.text);
        EXPECT_EQ(r.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(r.message, c.message) << '"' << c.text << '"';
    }
}

}  // namespace
