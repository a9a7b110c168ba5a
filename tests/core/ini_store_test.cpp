/*
 * Tests how CIniStore parses text into sections, entries and kept non-entry lines, and how ToText
 * and Write lay the content back out with CRLF breaks. Text comes in through AddText, or through
 * Read from a path set with SetFilePath, and a second Read merges into what is already held.
 * Lookups return empty or zero values on a miss and leave a message in LastError. SetText creates
 * sections or keys only when its last argument is true. Number reading is lenient and clamps
 * overflow, and floats are written in a fixed exponent form.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "core/Cp1250.h"
#include "core/IniStore.h"
#include "core/NumberText.h"
#include "support/TempDir.h"

using namespace tolvek;
using tolvek::test::TempDir;

namespace {

// The LastError texts left by a lookup that finds no section, and by one that finds no key.
constexpr const char* kNoSection = "Unable to locate specified key.";
constexpr const char* kNoKey = "Unable to locate specified value.";

// A value as GetFloat reads it.
double ReadFloat(std::string_view value) {
    // Stores the text unchanged with creation allowed, then reads it back through GetFloat, so
    // number parsing is tested without a file.
    CIniStore ini;
    ini.SetText("s", "f", value, true);
    return ini.GetFloat("s", "f");
}

// Reads bytes through a real file and gives back what Write makes of them.
std::string RoundTrip(const std::string& bytes) {
    // Reads the bytes from a real file and writes back to the same path, so the result is exactly
    // what Write makes of them. EXPECT is used instead of ASSERT so the file content is still
    // returned when a step fails.
    TempDir dir;
    const std::string path = dir.File("t.ini");
    TempDir::WriteAll(path, bytes);
    CIniStore ini;
    ini.SetFilePath(path);
    EXPECT_TRUE(ini.Read());
    EXPECT_TRUE(ini.Write());
    return TempDir::ReadAll(path);
}

// The second case shows that a repeated [a] adds to the first [a] and that x=3 replaces x=1 in
// place. The CRLF case shows that blank lines already present are kept and no extra blank line is
// added.
TEST(IniStore, WrittenLayout) {
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"crlf breaks and an empty line after each section",
         "[a]\nx=1\ny=2\n[b]\nz=3\n", "[a]\r\nx=1\r\ny=2\r\n\r\n[b]\r\nz=3\r\n\r\n"},
        {"a repeated header continues its section, a repeated key keeps its place",
         "[a]\nx=1\n[b]\ny=2\n[a]\nx=3\n", "[a]\r\nx=3\r\n\r\n[b]\r\ny=2\r\n\r\n"},
        {"entries before any header get a bare bracket pair", "k=v\n[s]\nq=w\n", "[]\r\nk=v\r\n\r\n[s]\r\nq=w\r\n\r\n"},
        {"a comment stays as it is", "[s]\n;note\nx=1\n", "[s]\r\n;note\r\nx=1\r\n\r\n"},
        {"a header without entries is left out", "[empty]\n[s]\nx=1\n[tail]\n", "[s]\r\nx=1\r\n\r\n"},
        {"the last line needs no line break", "[s]\nx=1\ny=2", "[s]\r\nx=1\r\ny=2\r\n\r\n"},
        {"crlf input, empty lines kept", "\r\n[s]\r\n\r\nx=1\r\n\r\n", "\r\n[s]\r\n\r\nx=1\r\n\r\n"},
        {"doubled brackets name the same section", "[[s]]\nx=1\n[s]\ny=2\n", "[s]\r\nx=1\r\ny=2\r\n\r\n"},
        {"blanks are never trimmed", "[ s ]\n a = b \n", "[ s ]\r\n a = b \r\n\r\n"},
        {"code page bytes pass unchanged", std::string("[") + std::string("Półbóg"_cp) + "]\nimie=" +
                                                std::string("Łucja"_cp) + "\n",
         std::string("[") + std::string("Półbóg"_cp) + "]\r\nimie=" + std::string("Łucja"_cp) + "\r\n\r\n"},
        {"nothing in, nothing out", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundTrip(c.in), c.out) << c.name;
}

// The key is everything before the first '=' and the value everything after it, blanks included. A
// trailing CR is dropped, the key may be empty, and a ';' after a blank does not start a comment.
TEST(IniStore, HowLinesSplitIntoKeyAndValue) {
    struct Case {
        std::string line;
        std::string key;
        std::string value;
    };
    const Case cases[] = {
        {"x=1", "x", "1"},
        {"x = 1", "x ", " 1"},
        {"a=b=c", "a", "b=c"},
        {"=rest", "", "rest"},
        {"x=", "x", ""},
        {"x=1\r", "x", "1"},
        {" ;x=1", " ;x", "1"},
    };
    for (const Case& c : cases) {
        CIniStore ini;
        ini.AddText("[s]\n" + c.line + "\n");
        EXPECT_TRUE(ini.HasKey("s", c.key)) << c.line;
        EXPECT_EQ(ini.GetText("s", c.key), c.value) << c.line;
        EXPECT_EQ(ini.EntryCount("s"), 1u) << c.line;
    }
}

// Lines that hold no entry are no entries: they come back as they were, in
// their place, whatever is done to the entries around them.
TEST(IniStore, LinesWithoutEntriesAreKeptInTheirPlace) {
    // Each kept line sits between two entries. The entry count stays at two, and the empty key
    // finds no value, so the line became no entry. After a is changed and c added, the line is
    // still between a and b, and c comes after b.
    const std::string kept[] = {";comment", "# uwaga", "; a=b", "#x=1", "abc", "[notheader", "notheader]", " ", "\t",
                                std::string("; Półbóg"_cp), "x\ry"};
    for (const std::string& line : kept) {
        CIniStore ini;
        ini.AddText("[s]\na=1\n" + line + "\nb=2\n");
        EXPECT_EQ(ini.EntryCount("s"), 2u) << line;
        EXPECT_EQ(ini.GetText("s", ""), "") << line;
        ini.SetText("s", "a", "9", false);
        ini.SetText("s", "c", "3", true);
        EXPECT_EQ(ini.ToText(), "[s]\r\na=9\r\n" + line + "\r\nb=2\r\nc=3\r\n\r\n") << line;
    }
}

TEST(IniStore, AHandEditedFileComesBackByteForByte) {
    // Comments before the first header, between and after entries, blank
    // lines, an unknown section, odd lines.
    const std::string file =
        "; kampania A\r\n\r\n[defaults]\r\n; kampania B\r\nimie=Bor\r\n# uwaga\r\nrasa=3\r\n\r\n\r\n"
        "[ moje ]\r\ncos tam\r\nklucz = wartosc \r\n;\r\n[skarby]\r\nszansa_a=5\r\n; koniec\r\n";
    // No blank line is added after the sections of this file that end in a comment, so the output
    // matches the input exactly.
    EXPECT_EQ(RoundTrip(file), file);

    // New keys go after the last entry of their section, new sections at the end.
    CIniStore ini;
    // imie keeps its place. charakter goes after rasa=3 but before the blank lines. szansa_b goes
    // after szansa_a but before the closing comment. The new section goes at the end with its
    // blank line.
    ini.AddText(file);
    ini.SetText("defaults", "charakter", "2", true);
    ini.SetText("skarby", "szansa_b", "7", true);
    ini.SetText("nowa", "k", "v", true);
    ini.SetText("defaults", "imie", "Ala", true);
    EXPECT_EQ(ini.ToText(),
              "; kampania A\r\n\r\n[defaults]\r\n; kampania B\r\nimie=Ala\r\n# uwaga\r\nrasa=3\r\ncharakter=2\r\n"
              "\r\n\r\n[ moje ]\r\ncos tam\r\nklucz = wartosc \r\n;\r\n[skarby]\r\nszansa_a=5\r\nszansa_b=7\r\n"
              "; koniec\r\n[nowa]\r\nk=v\r\n\r\n");
    // A section that holds only comments still gets its first key after them.
    CIniStore notes;
    notes.AddText("[s]\n; o tym\n\n");
    notes.SetText("s", "k", "v", true);
    EXPECT_EQ(notes.ToText(), "[s]\r\n; o tym\r\nk=v\r\n\r\n");
}

// With the mark present, Read converts the UTF-8 content to CP1250, which is why GetText is
// compared with a _cp string. IsUtf8File is then set, so Write encodes the content back to UTF-8
// and restores the mark.
TEST(IniStore, AUtf8FileWithTheMarkIsReadIntoTheCodePageAndWrittenBackAsUtf8) {
    TempDir dir;
    const std::string path = dir.File("u.ini");
    const std::string file = "\xEF\xBB\xBF; Półbóg\r\n[defaults]\r\nimie=Łucja\r\n";
    TempDir::WriteAll(path, file);
    CIniStore ini;
    ini.SetFilePath(path);
    ASSERT_TRUE(ini.Read());
    EXPECT_TRUE(ini.IsUtf8File());
    EXPECT_EQ(ini.GetText("defaults", "imie"), "Łucja"_cp);
    EXPECT_TRUE(ini.SetText("defaults", "rasa", "2", true));
    ASSERT_TRUE(ini.Write());
    EXPECT_EQ(TempDir::ReadAll(path), "\xEF\xBB\xBF; Półbóg\r\n[defaults]\r\nimie=Łucja\r\nrasa=2\r\n\r\n");

    // A character the code page lacks: refused with the line, nothing read.
    TempDir::WriteAll(path, "\xEF\xBB\xBF[defaults]\r\nimie=Bor\r\n; \xE4\xB8\xAD\r\n");
    CIniStore bad;
    bad.SetFilePath(path);
    std::string reason;
    EXPECT_FALSE(bad.Read(&reason));
    EXPECT_EQ(bad.LastError(), "Unable to open ini file.");
    EXPECT_EQ(reason, "plik w UTF-8 ma w wierszu 3 znak spoza strony kodowej 1250 albo błędny bajt"_cp);
    EXPECT_FALSE(bad.HasSection("defaults"));
}

TEST(IniStore, SectionNames) {
    CIniStore ini;
    // All leading '[' and all trailing ']' are stripped from a header, while inner brackets stay:
    // "[[[b]]]" gives "b", "[c]]" gives "c", "[a]b]" gives "a]b", and "[]" gives the empty name.
    ini.AddText("[]\na=1\n[[[b]]]\nb=2\n[c]]\nc=3\n[a]b]\nd=4\n");
    EXPECT_EQ(ini.GetText("", "a"), "1");
    EXPECT_EQ(ini.GetText("b", "b"), "2");
    EXPECT_EQ(ini.GetText("c", "c"), "3");
    EXPECT_EQ(ini.GetText("a]b", "d"), "4");
    EXPECT_EQ(ini.SectionCount(), 4u);
}

TEST(IniStore, KeyWithBlankIsAnotherKey) {
    CIniStore ini;
    // The trailing blank is part of the key, so "liczba" is a miss that returns 0 and sets kNoKey.
    ini.AddText("[s]\nliczba = 5\n");
    EXPECT_EQ(ini.GetInt("s", "liczba"), 0);
    EXPECT_EQ(ini.LastError(), kNoKey);
    EXPECT_EQ(ini.GetInt("s", "liczba "), 5);  // the value " 5" reads past its leading blank
}

TEST(IniStore, LookupErrors) {
    CIniStore ini;
    // LastError starts empty. Each failed lookup sets it, a success does not clear it, section
    // names are case-sensitive, and GetFloat reports misses the same way.
    EXPECT_EQ(ini.LastError(), "");
    ini.AddText("[s]\nx=1\n");
    EXPECT_EQ(ini.GetText("nope", "x"), "");
    EXPECT_EQ(ini.LastError(), kNoSection);
    EXPECT_EQ(ini.GetText("s", "nope"), "");
    EXPECT_EQ(ini.LastError(), kNoKey);
    EXPECT_EQ(ini.GetText("S", "x"), "");  // case counts
    EXPECT_EQ(ini.LastError(), kNoSection);
    EXPECT_EQ(ini.GetText("s", "x"), "1");
    EXPECT_EQ(ini.LastError(), kNoSection);  // a success clears nothing
    EXPECT_EQ(ini.GetFloat("s", "X"), 0.0);
    EXPECT_EQ(ini.LastError(), kNoKey);
}

TEST(IniStore, SetTextCreatesOnlyWhenAsked) {
    CIniStore ini;
    ini.AddText("[s]\na=1\nb=2\n");
    // With creation off, neither a missing section nor a missing key is made and false is
    // returned. An existing key is updated either way and keeps its position.
    EXPECT_FALSE(ini.SetText("t", "a", "9", false));
    EXPECT_FALSE(ini.SetText("s", "c", "9", false));
    EXPECT_FALSE(ini.HasSection("t"));
    EXPECT_FALSE(ini.HasKey("s", "c"));
    EXPECT_TRUE(ini.SetText("s", "a", "9", false));  // an existing key needs no switch
    EXPECT_TRUE(ini.SetText("s", "c", "3", true));
    EXPECT_TRUE(ini.SetText("new", "k", "v", true));
    EXPECT_TRUE(ini.SetText("s", "b", "8", true));
    EXPECT_EQ(ini.ToText(), "[s]\r\na=9\r\nb=8\r\nc=3\r\n\r\n[new]\r\nk=v\r\n\r\n");
}

TEST(IniStore, IntegerForms) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // Leading blanks are skipped, then one optional sign and digits up to the first non-digit. A
    // sign followed by a blank, or no digits, gives 0, and overflow clamps to the int32 bounds.
    const Case cases[] = {
        {"42", 42},         {"  42abc", 42},    {"\t-7", -7},          {"+3", 3},
        {"3.9", 3},         {"abc", 0},         {"", 0},               {"- 5", 0},
        {"2147483647", 2147483647},             {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"99999999999999999999", std::numeric_limits<std::int32_t>::max()},
        {"-99999999999999999999", std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases) EXPECT_EQ(IniWholeNumber(c.text), c.value) << '"' << c.text << '"';

    CIniStore ini;
    // SetInt writes plain decimal, including the int32 minimum.
    ini.SetInt("s", "a", -5, true);
    ini.SetInt("s", "b", 0, true);
    ini.SetInt("s", "c", std::numeric_limits<std::int32_t>::min(), true);
    EXPECT_EQ(ini.ToText(), "[s]\r\na=-5\r\nb=0\r\nc=-2147483648\r\n\r\n");
}

TEST(IniStore, DecimalForms) {
    struct Case {
        const char* text;
        double value;
    };
    // Digits may be missing on either side of the point. An exponent counts only when digits
    // follow it ("1e" gives 1). A comma or 'x' ends the number, underflow gives 0, and "inf" is
    // accepted.
    const Case cases[] = {
        {"1.5", 1.5},       {"  -2.5e2x", -250.0}, {".5", 0.5},       {"5.", 5.0},
        {"1e", 1.0},        {"1e+", 1.0},          {"7E-1", 0.7},     {"1,5", 1.0},
        {"abc", 0.0},       {"", 0.0},             {".", 0.0},        {"-", 0.0},
        {"inf", HUGE_VAL},  {"0x10", 0.0},         {"5.000000e-001", 0.5},
        {"1e-400", 0.0},    {"+12", 12.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(ReadFloat(c.text), c.value) << '"' << c.text << '"';
    // Overflow is compared exactly with HUGE_VAL, including a 400-digit mantissa.
    EXPECT_EQ(ReadFloat("1e400"), HUGE_VAL);
    EXPECT_EQ(ReadFloat("-1e400"), -HUGE_VAL);
    EXPECT_EQ(ReadFloat(std::string(400, '9')), HUGE_VAL);
}

TEST(IniStore, ExponentFormHasThreeExponentDigits) {
    struct Case {
        double value;
        const char* text;
    };
    // FormatFloat writes six decimals and a signed exponent of at least three digits, so 2/3
    // rounds to 6.666667e-001. SetFloat stores that same text.
    const Case cases[] = {
        {0.5, "5.000000e-001"},    {0.0, "0.000000e+000"},     {1.5, "1.500000e+000"},
        {-1234.5, "-1.234500e+003"}, {1e100, "1.000000e+100"}, {1e-300, "1.000000e-300"},
        {2.0 / 3.0, "6.666667e-001"}, {12.0, "1.200000e+001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CIniStore::FormatFloat(c.value), c.text);
        CIniStore ini;
        EXPECT_TRUE(ini.SetFloat("s", "f", c.value, true));
        EXPECT_EQ(ini.GetText("s", "f"), c.text);
    }
}

TEST(IniStore, NonFiniteValuesSurviveFormatAndParse) {
    struct Case {
        double value;
        const char* text;
    };
    // NaN never compares equal, so a round trip is checked through isnan and signbit, and exact
    // equality is used only for the infinities.
    const Case cases[] = {
        {HUGE_VAL, "inf"}, {-HUGE_VAL, "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"}, {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
    };
    for (const Case& c : cases) {
        CIniStore ini;
        EXPECT_TRUE(ini.SetFloat("s", "f", c.value, true));
        EXPECT_EQ(ini.GetText("s", "f"), c.text);
        const double back = ini.GetFloat("s", "f");
        EXPECT_EQ(std::isnan(back), std::isnan(c.value)) << c.text;
        EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << c.text;
        if (!std::isnan(c.value)) {
            EXPECT_EQ(back, c.value) << c.text;
        }
    }
    // Reading accepts "Infinity" and "NaN" in other letter cases, while the partial "in" gives 0.
    EXPECT_EQ(ReadFloat("  -Infinity"), -HUGE_VAL);
    EXPECT_TRUE(std::isnan(ReadFloat("NaN")));
    EXPECT_EQ(ReadFloat("in"), 0.0);
}

TEST(IniStore, LongLinesAreKeptWhole) {
    CIniStore ini;
    // The 5000-character value is not split across lines, and the line after it is still read as
    // its own entry.
    const std::string value(5000, 'v');
    ini.AddText("[s]\nk=" + value + "\nnext=1\n");
    EXPECT_EQ(ini.GetText("s", "k"), value);
    EXPECT_EQ(ini.GetInt("s", "next"), 1);
    EXPECT_EQ(ini.EntryCount("s"), 2u);
}

TEST(IniStore, ReadOfAMissingFile) {
    TempDir dir;
    CIniStore ini;
    ini.SetFilePath(dir.File("none.ini"));
    // A missing file makes Read fail but leaves LastError empty, unlike the folder case below.
    EXPECT_FALSE(ini.Read());
    EXPECT_EQ(ini.LastError(), "");
    EXPECT_EQ(ini.SectionCount(), 0u);
}

TEST(IniStore, ReadOfSomethingThatIsNotAReadableFile) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("folder.ini"));
    CIniStore ini;
    ini.SetFilePath(dir.File("folder.ini"));
    EXPECT_FALSE(ini.Read());
    EXPECT_EQ(ini.LastError(), "Unable to open ini file.");
}

// The second Read merges into the first: x is replaced in place, y stays, and section t is added
// after s.
TEST(IniStore, SecondReadMerges) {
    TempDir dir;
    TempDir::WriteAll(dir.File("a.ini"), "[s]\nx=1\ny=2\n");
    TempDir::WriteAll(dir.File("b.ini"), "[t]\nz=3\n[s]\nx=9\n");
    CIniStore ini;
    ini.SetFilePath(dir.File("a.ini"));
    ASSERT_TRUE(ini.Read());
    ini.SetFilePath(dir.File("b.ini"));
    ASSERT_TRUE(ini.Read());
    EXPECT_EQ(ini.ToText(), "[s]\r\nx=9\r\ny=2\r\n\r\n[t]\r\nz=3\r\n\r\n");
}

TEST(IniStore, WriteIntoAMissingFolderFailsAndReportsWhy) {
    TempDir dir;
    CIniStore ini;
    ini.SetFilePath(dir.File("missing/t.ini"));
    ini.SetText("s", "x", "1", true);
    std::string why;
    // The reason goes to why while LastError stays empty, and the failed save does not create the
    // missing folder.
    EXPECT_FALSE(ini.Write(&why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(ini.LastError(), "");
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
}

TEST(IniStore, WriteReplacesTheWholeFile) {
    TempDir dir;
    const std::string path = dir.File("t.ini");
    // The 10000-byte old content leaves no tail after the much shorter new content, and only one
    // entry remains in the folder.
    TempDir::WriteAll(path, std::string(10000, 'x'));
    CIniStore ini;
    ini.SetFilePath(path);
    ini.SetText("s", "x", "1", true);
    ASSERT_TRUE(ini.Write());
    EXPECT_EQ(TempDir::ReadAll(path), "[s]\r\nx=1\r\n\r\n");
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++files;
    EXPECT_EQ(files, 1);  // no temporary file left behind
}

}  // namespace
