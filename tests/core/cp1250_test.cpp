#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "core/Cp1250.h"

using namespace tolvek;

TEST(Cp1250, LiteralsBecomeCodePageBytesAtCompileTime) {
    constexpr std::string_view s = "Żółć ąęśńŁ"_cp;
    EXPECT_EQ(s, std::string_view("\xAF\xF3\xB3\xE6 \xB9\xEA\x9C\xF1\xA3"));
    EXPECT_EQ("Zabójca "_cp.size(), 8u);  // trailing blank kept
}

TEST(Cp1250, EveryByteRoundTripsThroughUtf8) {
    for (int b = 1; b < 256; ++b) {
        std::string one(1, static_cast<char>(b));
        auto back = Utf8ToCp1250(Cp1250ToUtf8(one));
        ASSERT_TRUE(back.has_value()) << b;
        EXPECT_EQ(*back, one) << b;
    }
}

TEST(Cp1250, UndefinedBytesAreTheC1ControlsOfTheSameNumber) {
    EXPECT_EQ(Cp1250ToUtf8("a\x81\x83\x88\x90\x98"), "a\u0081\u0083\u0088\u0090\u0098");
    EXPECT_EQ(Utf8ToCp1250("\u0081\u0098"), "\x81\x98");
    EXPECT_FALSE(Utf8ToCp1250("\u0080").has_value());  // a C1 control with no byte of its own
}

TEST(Cp1250, MalformedUtf8IsRefused) {
    const char* cases[] = {
        "\xC1\x83",          // overlong "C"
        "\xC0\x80",          // overlong NUL
        "\xE0\x80\xAF",      // overlong "/"
        "\xF0\x80\x80\xAF",  // overlong "/" in four bytes
        "\xED\xA0\x80",      // a surrogate
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "\x80",              // a stray continuation byte
        "\xC5x",             // a cut sequence
        "\xFF",
    };
    for (const char* c : cases) {
        std::size_t bad = 99;
        EXPECT_FALSE(Utf8ToCp1250(std::string("l") + c + "a", &bad).has_value()) << c;
        EXPECT_EQ(bad, 1u) << c;
        EXPECT_EQ(Utf8ToCp1250Lossy(std::string("l") + c).substr(0, 2), "l?") << c;
    }
    EXPECT_EQ(Utf8ToCp1250("\xC5\x82"), "\xB3");  // the shortest form of "ł" is taken
}

TEST(Cp1250, UnknownCharactersAreRefusedWithTheirPosition) {
    std::size_t bad = 0;
    EXPECT_FALSE(Utf8ToCp1250("ab€ c日", &bad).has_value());
    EXPECT_EQ(bad, 7u);  // byte offset: "ab" + the 3-byte euro sign (0x80 in the code page) + blank + "c"
    EXPECT_FALSE(Utf8ToCp1250("\xC5").has_value());  // cut UTF-8 sequence
    EXPECT_EQ(Utf8ToCp1250Lossy("x日y"), "x?y");
}

TEST(Cp1250, CaseFoldKnowsPolishLetters) {
    EXPECT_EQ(Cp1250ToLower("ŻÓŁĆ ĄĘŚŃŹ Abc"_cp), "żółć ąęśńź abc"_cp);
    EXPECT_TRUE(Cp1250StartsWithNoCase("Łucznik specjalista"_cp, "łUCZNIK"_cp));
    EXPECT_FALSE(Cp1250StartsWithNoCase("Łuk"_cp, "Łucznik"_cp));
}

TEST(Cp1250, SearchFormDropsCaseAndDiacritics) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż"_cp, "acelnoszz acelnoszz"},
        {"ŁÓDŹ Żółć Ślęża"_cp, "lodz zolc sleza"},
        {"Šťúr Ďábel"_cp, "stur dabel"},
        {"Ork 12-ty!", "ork 12-ty!"},
    };
    for (const auto& [text, folded] : cases) EXPECT_EQ(FoldForSearch(text), folded) << Cp1250ToUtf8(text);
}
