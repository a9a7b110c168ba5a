#include <gtest/gtest.h>

#include "core/Cp1250.h"

using namespace tolvek;

TEST(Cp1250, LiteralsBecomeCodePageBytesAtCompileTime) {
    constexpr std::string_view s = "Żółć ąęśńŁ"_cp;
    EXPECT_EQ(s, std::string_view("\xAF\xF3\xB3\xE6 \xB9\xEA\x9C\xF1\xA3"));
    EXPECT_EQ("Zabójca "_cp.size(), 8u);  // trailing blank kept
}

TEST(Cp1250, EveryDefinedByteRoundTripsThroughUtf8) {
    for (int b = 1; b < 256; ++b) {
        std::string one(1, static_cast<char>(b));
        if (Cp1250ToUnicode(static_cast<unsigned char>(b)) == 0) continue;  // the five undefined bytes
        auto back = Utf8ToCp1250(Cp1250ToUtf8(one));
        ASSERT_TRUE(back.has_value()) << b;
        EXPECT_EQ(*back, one) << b;
    }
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
