// Whole numbers read by the box rule and the argument rule; the leading rule
// is tried where it is used (the INI store and the die box).

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "core/NumberText.h"

namespace tolvek {
namespace {

constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();

TEST(NumberText, ABoxHoldsTheWholeNumberWithBlanksAroundAndTheSignsItTakes) {
    struct Case {
        std::string_view text;
        std::optional<std::int64_t> minus, plus, none;  // read with BoxSign::Minus, Plus, None
    };
    const Case cases[] = {
        {"42", 42, 42, 42},
        {" \t7\t ", 7, 7, 7},
        {"007", 7, 7, 7},
        {"-5", -5, std::nullopt, std::nullopt},
        {"+5", 5, 5, std::nullopt},
        {"-0", 0, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"  ", std::nullopt, std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt, std::nullopt},
        {"+-5", std::nullopt, std::nullopt, std::nullopt},
        {"- 5", std::nullopt, std::nullopt, std::nullopt},
        {"1 2", std::nullopt, std::nullopt, std::nullopt},
        {"12a", std::nullopt, std::nullopt, std::nullopt},
        {"1.5", std::nullopt, std::nullopt, std::nullopt},
        {"\n3", std::nullopt, std::nullopt, std::nullopt},  // only spaces and tabs are blanks here
        {"99999999999999999999", kMax64, kMax64, kMax64},   // sticks at the end: out of any box's range
        {"-99999999999999999999", kMin64, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BoxWholeNumber(c.text, BoxSign::Minus), c.minus);
        EXPECT_EQ(BoxWholeNumber(c.text, BoxSign::Plus), c.plus);
        EXPECT_EQ(BoxWholeNumber(c.text, BoxSign::None), c.none);
    }
}

TEST(NumberText, AnArgumentIsExactlyAWholeNumberWithin64Bits) {
    struct Case {
        std::string_view text;
        std::optional<std::int64_t> whole;
        std::optional<std::uint64_t> unsignedValue;
    };
    const Case cases[] = {
        {"12", 12, 12u},
        {"+12", 12, 12u},
        {"-12", -12, std::nullopt},
        {"9223372036854775807", kMax64, 9223372036854775807u},
        {"9223372036854775808", std::nullopt, 9223372036854775808u},
        {"-9223372036854775808", kMin64, std::nullopt},
        {"-9223372036854775809", std::nullopt, std::nullopt},
        {"18446744073709551615", std::nullopt, std::numeric_limits<std::uint64_t>::max()},
        {"18446744073709551616", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"+", std::nullopt, std::nullopt},
        {" 1", std::nullopt, std::nullopt},
        {"1 ", std::nullopt, std::nullopt},
        {"+-1", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ArgumentWholeNumber(c.text), c.whole);
        EXPECT_EQ(ArgumentUnsignedNumber(c.text), c.unsignedValue);
    }
}

TEST(NumberText, ALeadingNumberBeyond64BitsSticksAtEitherEnd) {
    EXPECT_EQ(LeadingWholeNumber(" -99999999999999999999x"), kMin64);
    EXPECT_EQ(LeadingWholeNumber("+99999999999999999999"), kMax64);
    EXPECT_EQ(IniWholeNumber("-99999999999999999999"), std::numeric_limits<std::int32_t>::min());
}

}  // namespace
}  // namespace tolvek
