// Whole numbers read by the box rule and the argument rule (the leading rule
// is tried where it is used: the INI store and the die box), and decimal
// numbers read by the leading rule and the box rule side by side.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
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

// The two decimal rules on the same texts: the INI store's leading rule reads
// what it can and never fails; a fraction box takes the whole text or nothing.
TEST(NumberText, DecimalNumbersByTheLeadingRuleAndByTheBoxRule) {
    struct Case {
        std::string_view text;
        double leading;
        std::optional<float> box;
    };
    const Case cases[] = {
        {"1.5", 1.5, 1.5f},
        {"0.33", 0.33, 0.33f},
        {"+12", 12.0, 12.0f},
        {"-2.5", -2.5, -2.5f},
        {".5", 0.5, 0.5f},
        {"5.", 5.0, 5.0f},
        {"007.25", 7.25, 7.25f},
        {"7E-1", 0.7, 0.7f},
        {"2.5E-1", 0.25, 0.25f},
        {"1e+3", 1000.0, 1000.0f},
        {"5.000000e-001", 0.5, 0.5f},
        {" \t.5\t ", 0.5, 0.5f},
        {"\n\v\f\r 2", 2.0, std::nullopt},         // only spaces and tabs are a box's blanks
        {"  -2.5e2x", -250.0, std::nullopt},       // the leading rule stops at the first other character
        {"1.5 ", 1.5, 1.5f},
        {"1 .5", 1.0, std::nullopt},
        {"1,5", 1.0, 1.5f},                        // the Polish comma in a box only
        {" ,25 ", 0.0, 0.25f},
        {"-1,75", -1.0, -1.75f},
        {"2,", 2.0, 2.0f},
        {"1,5e2", 1.0, 150.0f},
        {"1e", 1.0, std::nullopt},                 // an "e" without digits
        {"1e+", 1.0, std::nullopt},
        {"1e-x", 1.0, std::nullopt},
        {"e5", 0.0, std::nullopt},
        {"1.2.3", 1.2, std::nullopt},
        {"1,2,3", 1.0, std::nullopt},
        {"1,2.3", 1.0, std::nullopt},
        {"1.000,5", 1.0, std::nullopt},
        {"1e0000000000000000000002", 100.0, 100.0f},
        {"0.000000000000000000000000000000000000000000000000000000000000000000001e70", 10.0, 10.0f},
        {"1e-50", 1e-50, 0.0f},                    // below the float range: 0 in a box
        {"1e-310", 1e-310, 0.0f},                  // a double holds it, barely
        {"1e-400", 0.0, std::nullopt},             // not even a double holds it
        {"0e99999", 0.0, 0.0f},
        {"1e40", 1e40, std::nullopt},              // beyond the float range
        {"3.4028234e38", 3.4028234e38, FLT_MAX},
        {"3.4028236e38", 3.4028236e38, std::nullopt},
        {"", 0.0, std::nullopt},
        {"  ", 0.0, std::nullopt},
        {".", 0.0, std::nullopt},
        {",", 0.0, std::nullopt},
        {"-", 0.0, std::nullopt},
        {"+-1", 0.0, std::nullopt},
        {"- 1", 0.0, std::nullopt},
        {"abc", 0.0, std::nullopt},
        {"0x10", 0.0, std::nullopt},
        {"in", 0.0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_DOUBLE_EQ(LeadingDecimalNumber(c.text), c.leading);
        EXPECT_EQ(BoxDecimalNumber(c.text), c.box);
    }
}

TEST(NumberText, DecimalNumbersBeyondTheRangeAndNotFinite) {
    struct Case {
        std::string text;
        double leading;
    };
    const Case cases[] = {
        {"1e400", HUGE_VAL},
        {"-1e400", -HUGE_VAL},
        {"1e99999999999", HUGE_VAL},
        {std::string(400, '9'), HUGE_VAL},
        {"-1e-400", -0.0},
        {"inf", HUGE_VAL},
        {"  -Infinity", -HUGE_VAL},
        {"+INF", HUGE_VAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const double value = LeadingDecimalNumber(c.text);
        EXPECT_EQ(value, c.leading);
        EXPECT_EQ(std::signbit(value), std::signbit(c.leading));
        EXPECT_EQ(BoxDecimalNumber(c.text), std::nullopt);
    }
    for (std::string_view text : {"nan", "NaN", "-nan", " nan(1)"}) {
        SCOPED_TRACE(std::string(text));
        const double value = LeadingDecimalNumber(text);
        EXPECT_TRUE(std::isnan(value));
        EXPECT_EQ(std::signbit(value), text.front() == '-');
        EXPECT_EQ(BoxDecimalNumber(text), std::nullopt);
    }
    // A minus zero keeps its sign in a box (it shows as "-0").
    const std::optional<float> minusZero = BoxDecimalNumber("-0");
    ASSERT_TRUE(minusZero.has_value());
    EXPECT_TRUE(std::signbit(*minusZero));
}

}  // namespace
}  // namespace tolvek
