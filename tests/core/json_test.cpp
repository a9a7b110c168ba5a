/*
 * Exercises the JSON reader and writer from core/Json.h. ParseJson returns a result that holds
 * either a value or an error text with a line and column. JsonValue is built with factory
 * functions plus Set and Push. WriteJson and WriteJsonLine turn a value back into pretty or
 * one-line text. Most tests round-trip (parse, write, reparse and compare), so a change on either
 * side shows up as a mismatch. Other tests fix how faults are reported, the nesting limit, 64-bit
 * integers, shortest float text, and how copies taken from a parsed document stay independent.
 */
#include "core/Json.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace tolvek {
namespace {

TEST(Json, ParsesEveryKindOfValueAndKeepsKeyOrder) {
    // Keys are out of alphabetical order, so the Members() checks prove that text order is kept
    // rather than sorted. The blanks around the object check that outer whitespace is skipped.
    auto r = ParseJson(R"( {"z": 1, "a": [true, false, null], "m": "Żółw", "d": -2.50, "e": 1E3} )");
    ASSERT_TRUE(r.value) << r.error;
    const JsonValue& v = *r.value;
    ASSERT_TRUE(v.IsObject());
    ASSERT_EQ(v.Members().size(), 5u);
    EXPECT_EQ(v.Members()[0].first, "z");
    EXPECT_EQ(v.Members()[1].first, "a");
    EXPECT_EQ(v.Find("z")->AsInt(), 1);
    EXPECT_EQ(v.Find("a")->Items().size(), 3u);
    EXPECT_EQ(v.Find("a")->Items()[0].AsBool(), true);
    EXPECT_TRUE(v.Find("a")->Items()[2].IsNull());
    EXPECT_EQ(v.Find("m")->AsString(), "Żółw");
    // NumberText keeps the number as written, trailing zero included, instead of re-formatting the
    // double.
    EXPECT_EQ(v.Find("d")->NumberText(), "-2.50");
    EXPECT_FALSE(v.Find("d")->AsInt());
    EXPECT_EQ(v.Find("d")->AsDouble(), -2.5);
    EXPECT_FALSE(v.Find("e")->AsInt());  // an exponent makes it a non-integer number
    EXPECT_EQ(v.Find("e")->AsDouble(), 1000.0);
    EXPECT_EQ(v.Find("nope"), nullptr);
}

TEST(Json, IntegersKeepAll64Bits) {
    // The third number is one past the int64 maximum. It still parses, but only as a non-integer
    // number.
    auto r = ParseJson("[9223372036854775807, -9223372036854775808, 9223372036854775808]");
    ASSERT_TRUE(r.value) << r.error;
    EXPECT_EQ(r.value->Items()[0].AsInt(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(r.value->Items()[1].AsInt(), std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(r.value->Items()[2].AsInt());  // beyond 64 bits: only a double
    EXPECT_EQ(r.value->Items()[2].NumberText(), "9223372036854775808");
}

TEST(Json, EscapesAndSurrogatePairsDecodeToUtf8) {
    // The surrogate pair must combine into one four-byte UTF-8 sequence, not two separate
    // three-byte ones.
    auto r = ParseJson(R"("a\"b\\c\/d\b\f\n\r\t\u0041\u0142\ud83d\ude00")");
    ASSERT_TRUE(r.value) << r.error;
    EXPECT_EQ(r.value->AsString(), "a\"b\\c/d\b\f\n\r\tAł\xF0\x9F\x98\x80");
}

// One malformed input, with the 1-based line and column where the fault is reported and a fragment
// the error text must contain.
struct BadJson {
    const char* text;
    int line;
    int column;
    const char* fragment;
};

TEST(Json, RefusesMalformedTextNamingThePlace) {
    // Columns are 1-based character positions. In "{\"a\": 1,}" the characters are { " a " : blank
    // 1 , }, so the closing brace is the ninth and the column is 9.
    const BadJson cases[] = {
        {"", 1, 1, "koniec tekstu"},
        {"{\"a\": 1,}", 1, 9, "oczekiwano klucza"},
        {"[1, 2,]", 1, 7, "oczekiwano wartości"},
        {"[1 2]", 1, 4, "oczekiwano ',' lub ']'"},
        {"{\"a\" 1}", 1, 6, "oczekiwano ':'"},
        {"{\"a\": 1, \"a\": 2}", 1, 10, "powtórzony klucz \"a\""},
        {"[01]", 1, 3, "zero na początku"},
        {"[1.]", 1, 4, "nieprawidłowa liczba"},
        {"[-]", 1, 3, "nieprawidłowa liczba"},
        {"[1e999]", 1, 2, "poza zakresem"},
        {"\"a\tb\"", 1, 3, "znak sterujący"},
        {"\"\\x\"", 1, 2, "sekwencja ucieczki"},
        {"\"\\ud800x\"", 1, 2, "para zastępcza"},
        {"\"\\udc00\"", 1, 2, "zastępcz"},
        {"\"\xC5\"", 1, 2, "UTF-8"},
        {"\"\xC0\x80\"", 1, 2, "UTF-8"},        // overlong
        {"\"\xED\xA0\x80\"", 1, 2, "UTF-8"},    // an encoded surrogate
        {"tru", 1, 1, "nieznane słowo"},
        {"// c\n1", 1, 1, "nieoczekiwany znak"},
        {"1 2", 1, 3, "nadmiarowe znaki"},
        {"{\n  \"ż\": x}", 2, 8, "nieoczekiwany znak"},  // columns count characters
        {"[\"abc", 1, 6, "niezamknięty tekst"},
    };
    for (const auto& c : cases) {
        auto r = ParseJson(c.text);
        EXPECT_FALSE(r.value) << c.text;
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.text << " -> " << r.error;
        EXPECT_EQ(r.line, c.line) << c.text;
        EXPECT_EQ(r.column, c.column) << c.text << " -> " << r.error;
        // rfind with start position 0 can only match at index 0, so this checks that every message
        // begins with the common prefix.
        EXPECT_EQ(r.error.rfind("Błąd w JSON (wiersz ", 0), 0u) << r.error;
    }
}

// A hundred thousand opening brackets would exhaust the stack if each level recursed without a
// bound. The parser must refuse them with a nesting error instead.
TEST(Json, RefusesNestingBeyondTheLimitWithoutOverflowingTheStack) {
    std::string deep(100000, '[');
    auto r = ParseJson(deep);
    EXPECT_FALSE(r.value);
    EXPECT_NE(r.error.find("zagnieżdżenie"), std::string::npos);

    // Exactly kMaxJsonDepth levels are accepted, so the limit is inclusive.
    std::string ok = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    EXPECT_TRUE(ParseJson(ok).value);
}

TEST(Json, FindsARepeatedKeyAmongManyInAnyPlace) {
    std::string text = "{";
    // Each member ends in ", ", so the text stays open. Appending one more member and a brace
    // closes it with a new key or with a repeated one.
    for (int i = 0; i < 20000; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    const std::string whole = text + "\"last\": 0}";
    auto r = ParseJson(whole);
    ASSERT_TRUE(r.value) << r.error;
    EXPECT_EQ(r.value->Members().size(), 20001u);
    EXPECT_EQ(r.value->Find("k19999")->AsInt(), 19999);

    // The repeat of k7 comes after about 20000 other keys and must still be found.
    r = ParseJson(text + "\"k7\": 0}");
    EXPECT_FALSE(r.value);
    EXPECT_NE(r.error.find("powtórzony klucz \"k7\""), std::string::npos) << r.error;
    // The same key in different objects is no repetition.
    EXPECT_TRUE(ParseJson(R"({"a": {"a": 1}, "b": [{"a": 2}, {"a": 3}]})").value);
}

TEST(Json, OneLineFormPartsMembersAndItemsWithACommaAndABlank) {
    JsonValue v = JsonValue::Object();
    v.Set("a", JsonValue::Int(4));
    JsonValue& list = v.Set("odp", JsonValue::Array());
    list.Push(JsonValue::Int(-1));
    list.Push(JsonValue::String("ż\""));
    list.Push(JsonValue::Object());
    v.Set("pusta", JsonValue::Array());
    const std::string line = WriteJsonLine(v);
    // Empty containers are written as {} and [] with nothing inside, and quotes inside strings are
    // escaped.
    EXPECT_EQ(line, "{\"a\": 4, \"odp\": [-1, \"ż\\\"\", {}], \"pusta\": []}\n");
    // The reparsed value compares equal to the built one, so operator== compares content.
    EXPECT_EQ(ParseJson(line).value, v);
}

TEST(Json, AcceptsAByteOrderMark) {
    // The three leading bytes are the UTF-8 byte order mark, which must be skipped before the
    // object.
    auto r = ParseJson("\xEF\xBB\xBF{}");
    ASSERT_TRUE(r.value) << r.error;
    EXPECT_TRUE(r.value->IsObject());
}

TEST(Json, WritesPrettyTextWithTwoSpaceIndent) {
    JsonValue v = JsonValue::Object();
    v.Set("imie", JsonValue::String("Łucja \"Mała\"\n\x01"));
    JsonValue& arr = v.Set("odp", JsonValue::Array());
    arr.Push(JsonValue::Int(-3));
    // The float is written in its shortest form, 0.1, not as the longer decimal expansion of its
    // double value.
    arr.Push(JsonValue::Float(0.1f));
    v.Set("puste", JsonValue::Array());
    v.Set("obiekt", JsonValue::Object()).Set("b", JsonValue::Bool(true));
    v.Set("nic", JsonValue::Null());
    // Setting an existing key replaces its value where it stands, so "imie" stays first in the
    // output below.
    v.Set("imie", JsonValue::String("X"));  // replaces in place, order kept
    EXPECT_EQ(WriteJson(v),
              "{\n"
              "  \"imie\": \"X\",\n"
              "  \"odp\": [\n"
              "    -3,\n"
              "    0.1\n"
              "  ],\n"
              "  \"puste\": [],\n"
              "  \"obiekt\": {\n"
              "    \"b\": true\n"
              "  },\n"
              "  \"nic\": null\n"
              "}\n");
    EXPECT_EQ(WriteJson(JsonValue::String("Ł \"q\" \\ \n\x01")), "\"Ł \\\"q\\\" \\\\ \\n\\u0001\"\n");
}

TEST(Json, WrittenTextParsesBackToTheSameValue) {
    JsonValue v = JsonValue::Object();
    // An explicit length keeps the embedded NUL bytes that a C-string constructor would stop at.
    v.Set("s", JsonValue::String(std::string("a\0b\x1f\"\\ż", 9)));
    // The smallest normal float, negated, checks that the written text reads back exactly.
    v.Set("n", JsonValue::Float(-1.17549435e-38f));
    v.Set("big", JsonValue::Int(std::numeric_limits<std::int64_t>::min()));
    v.Set("a", JsonValue::Array()).Push(JsonValue::Object());
    auto r = ParseJson(WriteJson(v));
    ASSERT_TRUE(r.value) << r.error;
    EXPECT_EQ(*r.value, v);
    // Writing the reparsed value gives identical text, so the output depends only on the value.
    EXPECT_EQ(WriteJson(*r.value), WriteJson(v));
}

TEST(Json, FloatTextIsTheShortestThatReadsBackBitForBit) {
    struct Case {
        float value;
        const char* text;
    };
    // 16777216 is 2^24 and must print without an exponent. 1e-45f rounds to the smallest subnormal
    // float, whose shortest readable form is "1e-45".
    const Case cases[] = {
        {0.1f, "0.1"}, {1.0f, "1"}, {-0.0f, "-0"}, {1.5f, "1.5"}, {3.4028235e38f, "3.4028235e+38"},
        {1e-45f, "1e-45"}, {16777216.0f, "16777216"}, {0.3f, "0.3"}, {123.456f, "123.456"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFloatShortest(c.value), c.text);
        auto back = ParseJson(FormatFloatShortest(c.value)).value->AsFloat();
        ASSERT_TRUE(back);
        // memcmp compares the bits, so -0 is told apart from 0, which EXPECT_EQ on floats would
        // treat as equal.
        EXPECT_EQ(std::memcmp(&*back, &c.value, sizeof(float)), 0) << c.text;
    }
    EXPECT_EQ(FormatFloatShortest(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(FormatFloatShortest(-std::numeric_limits<float>::infinity()), "-inf");
    EXPECT_EQ(FormatFloatShortest(std::numeric_limits<float>::quiet_NaN()), "nan");
    // JSON has no NaN, so a NaN float is stored as null.
    EXPECT_TRUE(JsonValue::Float(std::numeric_limits<float>::quiet_NaN()).IsNull());
}

TEST(Json, AsFloatRefusesValuesBeyondTheFloatRange) {
    // 1e39 is past the largest float, about 3.4e38, and is refused. 1e-60 below only underflows
    // and reads as 0.
    EXPECT_FALSE(ParseJson("1e39").value->AsFloat());
    EXPECT_FALSE(ParseJson("-1e300").value->AsFloat());
    EXPECT_EQ(ParseJson("1e-60").value->AsFloat(), 0.0f);
    EXPECT_EQ(ParseJson("7").value->AsFloat(), 7.0f);
    // A string is never converted to a number, even when its text is a number.
    EXPECT_FALSE(ParseJson("\"7\"").value->AsFloat());
    EXPECT_FALSE(ParseJson("7.5").value->AsInt());
}

// Texts and numbers of up to four bytes are held within a value, longer ones
// beside the values: both sides of that edge, for keys too, and escapes whose
// decoded text is shorter than the text read.
TEST(Json, TextsOfEveryLengthAroundTheInlineEdgeReadBack) {
    // The inline edge is four bytes. "abcd", "żó" and the four-byte sequence sit exactly on it.
    // "abcde", "żół" and "a" plus that sequence are past it.
    const std::string texts[] = {"", "a", "ab", "abc", "abcd", "abcde", "abcdef", "ż", "żó", "żół", "\xF0\x9F\x98\x80",
                                 "a\xF0\x9F\x98\x80"};
    for (const std::string& t : texts) {
        JsonValue built = JsonValue::Object();
        built.Set(t, JsonValue::String(t));
        // The key with "#" and the doubled value push each text further past the edge.
        built.Set(t + "#", JsonValue::Array()).Push(JsonValue::String(t + t));
        const auto r = ParseJson(WriteJson(built));
        ASSERT_TRUE(r.value) << r.error;
        ASSERT_EQ(r.value->Members().size(), 2u);
        EXPECT_EQ(r.value->Members()[0].first, t);
        EXPECT_EQ(r.value->Find(t)->AsString(), t);
        EXPECT_EQ(r.value->Find(t + "#")->Items()[0].AsString(), t + t);
        EXPECT_EQ(*r.value, built) << t;
        EXPECT_EQ(WriteJson(*r.value), WriteJson(built)) << t;
        EXPECT_EQ(JsonValue::String(t).AsString(), t);
    }
    const auto escaped = ParseJson(R"({"\u0061\u0062": "\u0105\u0105", "x\n": "\"\"\"\"\"", "\ud83d\ude00": 0})");
    ASSERT_TRUE(escaped.value) << escaped.error;
    EXPECT_EQ(escaped.value->Members()[0].first, "ab");
    EXPECT_EQ(escaped.value->Find("ab")->AsString(), "ąą");
    EXPECT_EQ(escaped.value->Find("x\n")->AsString(), "\"\"\"\"\"");
    EXPECT_EQ(escaped.value->Members()[2].first, "\xF0\x9F\x98\x80");

    // Every number keeps its exact spelling through read and write, including one far beyond 64
    // bits.
    for (const char* number : {"0", "-0", "7", "-12", "1234", "-1234", "12345", "1.5e3", "1E+10", "-0.0001",
                               "123456789012345678901234567890"}) {
        const auto r = ParseJson(std::string("[") + number + "]");
        ASSERT_TRUE(r.value) << number;
        EXPECT_EQ(r.value->Items()[0].NumberText(), number);
        EXPECT_EQ(WriteJsonLine(*r.value), std::string("[") + number + "]\n");
    }
    EXPECT_EQ(ParseJson("12345").value->AsInt(), 12345);
    EXPECT_EQ(ParseJson("-1234").value->AsInt(), -1234);
    EXPECT_EQ(JsonValue::Int(-1234).NumberText(), "-1234");
    EXPECT_EQ(JsonValue::Int(12345).AsInt(), 12345);
    // AsString on a non-string yields an empty string rather than failing.
    EXPECT_EQ(ParseJson("[true]").value->Items()[0].AsString(), "");
}

// A value read keeps its document in one block: what is copied out of it
// lives on its own, and changing the value read changes only that value.
TEST(Json, CopiesOutOfADocumentOutliveItAndChangesStayApart) {
    JsonValue whole;
    JsonValue part;
    {
        const auto r =
            ParseJson(R"({"imie": "Łucja Wielka", "odp": [1, -2, 3], "bron": {"nazwa": "Miecz", "at": 12}})");
        ASSERT_TRUE(r.value) << r.error;
        // The copies are taken inside the block and must stay valid after r is destroyed at its
        // end.
        whole = *r.value;
        part = *r.value->Find("bron");
    }
    EXPECT_EQ(whole.Find("imie")->AsString(), "Łucja Wielka");
    EXPECT_EQ(part.Find("nazwa")->AsString(), "Miecz");
    EXPECT_EQ(part, *whole.Find("bron"));

    JsonValue changed = whole;
    changed.Set("imie", JsonValue::String("Ala"));
    // A new key is appended after the existing ones, which is why "nowy" is written last.
    changed.Set("nowy", JsonValue::Int(5));
    // list is a copy, so pushing to it changes nothing in changed until Set stores it back.
    JsonValue list = *changed.Find("odp");
    list.Push(JsonValue::Int(4));
    changed.Set("odp", list);
    part.Set("at", JsonValue::Int(13));
    EXPECT_EQ(WriteJsonLine(changed), "{\"imie\": \"Ala\", \"odp\": [1, -2, 3, 4], "
                                      "\"bron\": {\"nazwa\": \"Miecz\", \"at\": 12}, \"nowy\": 5}\n");
    // whole is unchanged, so the changes to its copy did not reach the shared parsed text.
    EXPECT_EQ(WriteJsonLine(whole),
              "{\"imie\": \"Łucja Wielka\", \"odp\": [1, -2, 3], \"bron\": {\"nazwa\": \"Miecz\", \"at\": 12}}\n");
    EXPECT_EQ(part.Find("at")->AsInt(), 13);

    // A value moved or assigned from within itself.
    JsonValue self = whole;
    // The right side is a child of self, so it must be taken before self's old contents are
    // released.
    self = *self.Find("bron");
    EXPECT_EQ(WriteJsonLine(self), "{\"nazwa\": \"Miecz\", \"at\": 12}\n");
    JsonValue built = JsonValue::Object();
    built.Set("a", JsonValue::Array()).Push(JsonValue::String("długi tekst"));
    // Set returns a reference to the stored member. Moving from it into built is a move from a
    // part of the target itself.
    built = std::move(built.Set("a", *built.Find("a")));
    EXPECT_EQ(WriteJsonLine(built), "[\"długi tekst\"]\n");
    // A key converts to the texts callers keep.
    const std::string key = whole.Members()[1].first;
    EXPECT_EQ(key, "odp");
}

// Every array and object lays out its children side by side, however many
// (counts of 255 and more are kept apart) and however nested.
TEST(Json, HugeArraysAndObjectsNestedKeepEveryItemInPlace) {
    std::string text = "[";
    for (int i = 0; i < 300; ++i) {
        std::string row;
        // Every third row holds 600 numbers, past the 255 edge, and the others hold i % 7. For
        // example, row 7 holds no numbers and, being odd, no object, so it is written as [].
        for (int k = 0; k < (i % 3 == 0 ? 600 : i % 7); ++k) row += "," + std::to_string(i * 1000 + k);
        if (i % 2 == 0) row += ",{\"k\":[],\"l\":{}}";
        // substr drops the comma that starts a non-empty row.
        text += (i ? ",[" : "[") + row.substr(row.empty() ? 0 : 1) + "]";
    }
    text += "]";
    const auto r = ParseJson(text);
    ASSERT_TRUE(r.value) << r.error;
    ASSERT_EQ(r.value->Items().size(), 300u);
    for (int i = 0; i < 300; ++i) {
        const auto items = r.value->Items()[static_cast<std::size_t>(i)].Items();
        const std::size_t numbers = i % 3 == 0 ? 600 : static_cast<std::size_t>(i % 7);
        ASSERT_EQ(items.size(), numbers + (i % 2 ? 0 : 1)) << i;
        for (std::size_t k = 0; k < numbers; ++k) ASSERT_EQ(items[k].AsInt(), i * 1000 + static_cast<int>(k));
        if (i % 2 == 0) {
            EXPECT_EQ(WriteJsonLine(items.back()), "{\"k\": [], \"l\": {}}\n");
        }
    }
    EXPECT_EQ(WriteJsonLine(*r.value).size(), WriteJsonLine(JsonValue(*r.value)).size());

    std::string many = "[0";
    // A million items alternating true and "x" after a leading 0, so even indices hold strings and
    // odd ones hold true.
    for (int i = 1; i < 1'000'000; ++i) many += i % 2 ? ",true" : ",\"x\"";
    const auto big = ParseJson(many + "]");
    ASSERT_TRUE(big.value) << big.error;
    ASSERT_EQ(big.value->Items().size(), 1'000'000u);
    EXPECT_EQ(big.value->Items()[999'999].AsBool(), true);
    EXPECT_EQ(big.value->Items()[999'998].AsString(), "x");
}

TEST(Json, DeepestNestingOfObjectsAndArraysReadsToTheBottom) {
    std::string open;
    std::string close;
    for (int depth = 0; depth < kMaxJsonDepth; ++depth) {
        // Levels alternate: even depths are an object with key "w" and odd depths are an array, so
        // the limit counts both kinds of container.
        open += depth % 2 ? "[" : "{\"w\": ";
        close = (depth % 2 ? "]" : "}") + close;
    }
    const auto r = ParseJson(open + "\"dno\"" + close);
    ASSERT_TRUE(r.value) << r.error;
    const JsonValue* v = &*r.value;
    for (int depth = 0; depth < kMaxJsonDepth; ++depth) v = depth % 2 ? &v->Items()[0] : v->Find("w");
    EXPECT_EQ(v->AsString(), "dno");
    // One more array around the deepest accepted text goes a single level past the limit.
    const auto deeper = ParseJson("[" + open + "1" + close + "]");
    EXPECT_FALSE(deeper.value);
    EXPECT_NE(deeper.error.find("zbyt głębokie zagnieżdżenie"), std::string::npos) << deeper.error;
}

// Keys are compared as decoded; the keys of an object open around an inner one
// are still checked after it.
TEST(Json, RepeatedKeysAreFoundAsDecodedAndAcrossInnerObjects) {
    struct Case {
        std::string text;
        int column;
        const char* key;
    };
    std::string many = "{";
    // Each inner object reuses the names k1 and k2, so a repeat must be judged per object, not
    // across the whole text.
    for (int i = 0; i < 40; ++i) many += "\"k" + std::to_string(i) + "\": {\"k1\": {\"k2\": 0}}, ";
    const Case cases[] = {
        {R"({"a": 1, "\u0061": 2})", 10, "a"},
        {R"({"ą": 1, "\u0105": 2})", 10, "ą"},
        {R"({"x": {"a": 1}, "b": {"a": 2}, "x": 3})", 32, "x"},
        {many + "\"k39\": 1}", static_cast<int>(many.size()) + 1, "k39"},
        {many + "\"\\u006b0\": 1}", static_cast<int>(many.size()) + 1, "k0"},
    };
    for (const Case& c : cases) {
        const auto r = ParseJson(c.text);
        EXPECT_FALSE(r.value) << c.text;
        EXPECT_NE(r.error.find(std::string("powtórzony klucz \"") + c.key + "\""), std::string::npos) << r.error;
        EXPECT_EQ(r.column, c.column) << c.text;
    }
    // k40 is new at the outer level, so the text is accepted even though its inner objects repeat
    // k1 and k2.
    EXPECT_TRUE(ParseJson(many + "\"k40\": 1}").value);
    // The first fault in the text is the one named, a repeat before a broken end too.
    const auto first = ParseJson(R"({"a": 1, "a": 2, "b": })");
    EXPECT_NE(first.error.find("powtórzony klucz"), std::string::npos) << first.error;
}

}  // namespace
}  // namespace tolvek
