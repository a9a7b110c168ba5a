// show, import, export and level on character files.

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>

#include "character/Player.h"
#include "CliTestRun.h"
#include "character/PlayerJson.h"
#include "character/RecordJson.h"
#include "cli/Commands.h"
#include "core/Json.h"
#include "core/Cp1250.h"
#include "sheet/TextExport.h"
#include "core/FileIO.h"
#include "core/StarterOptions.h"
#include "tools/MonsterFile.h"
#include "support/OrdinaryUser.h"
#include "support/Processes.h"
#include "support/SampleRecords.h"
#include "support/ScriptedDice.h"
#include "support/SystemOnly.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"

namespace tolvek::cli {
namespace {

using tolvek::test::AsOrdinaryUser;
using tolvek::test::ScopedWriteFault;
using tolvek::test::ScriptedDice;
using tolvek::test::TempDir;

using Result = test::CliRun;

// Every test runs a command through this wrapper. The CliRun it returns carries the exit status
// and the captured stdout and stderr that the assertions inspect.
Result Invoke(CommandFn fn, const Args& args) { return test::RunCommand(fn, args); }

// The sample character (El Łucja Żmija, PółElf Złodziej - Mag of class 5 with
// bases 12 and 9, "Jąkała", "Sokoli wzrok", the trades "Kieszonkowiec" and
// "Żongler", the "Sztylet" 5 10 1 8 6 2 0 2) at levels 2 and 1 from Tagara Biała,
// with numbers of its own, a weapon name JSON must escape and shield limits no
// JSON number holds.
CPlayer Hero() {
    // Starts from the shared sample record and overrides only the fields the tests below check.
    // Anything not set here keeps its sample value, such as the class 5 and the bases 12 and 9.
    CPlayer p = tolvek::test::SampleCharacter();
    p.m_miejsce_ur = "Tagara Biała"_cp;
    // Levels 2 and 1 are why export prints "POZ: 2 / 1" and why the level tests start from
    // Złodziej 2 / Mag 1.
    p.m_poziom1 = 2;
    p.m_poziom2 = 1;
    p.m_zyw = 40; p.m_sf = 35; p.m_zr = 62; p.m_sz = 51; p.m_int = 70; p.m_md = 44; p.m_um = 38; p.m_ch = 29;
    // wi is negative so that show must keep the sign of signed fields.
    p.m_pr = 33; p.m_wi = -5; p.m_zw = 60;
    // The last resistance, -10, is read back at index 9 by the show test.
    p.m_odp = {1, 2, 3, 4, 5, 6, 7, 8, 9, -10};
    p.m_wzrost = 170; p.m_waga = 60;
    // Slot 1 gets a name containing a quote and a backslash, so the JSON writer must escape both
    // and the reader must undo them.
    p.m_bronie[1] = {"Proca \"z\\ rzemienia\"", 1, 2, 3, 4, 5, 6, 7, 8};
    // 0.1f and 0.25f are not exact in binary. Show must still print them as "0.1" and "0.25",
    // which means the shortest text that reads back as the same float.
    p.m_zbroja = {"Skórznia", 0.1f, 0.25f, 3, 1, 2, 0};
    // Infinity has no JSON number form, so show writes it as the string "inf". The -0.0f must come
    // out as "-0" with its sign kept.
    p.m_tarcza = {"", std::numeric_limits<float>::infinity(), -0.0f, 1};
    return p;
}

// Writes the raw Serialize bytes, not a file built by a command, so the commands under test only
// ever read this file. The default Hero() is built afresh on each call.
std::string SaveHero(const TempDir& dir, const CPlayer& p = Hero(), const std::string& name = "hero.pkc") {
    const std::string path = dir.File(name);
    TempDir::WriteAll(path, p.Serialize());
    return path;
}

// ---------------------------------------------------------------- show

TEST(ShowCommand, PrintsEveryStoredFieldAndTheDerivedValues) {
    TempDir dir;
    const std::string path = SaveHero(dir);
    // Declared outside the block so the result outlives the scripted dice, which apply only while
    // the block runs.
    Result r;
    {
        ScriptedDice dice{{100, 100}, {100, 7}};  // class 5: 2 x open-ended K100
        r = Invoke(RunShow, {path});
    }
    ASSERT_EQ(r.status, kOk) << r.err;
    // Show's whole stdout must be a single JSON document.
    auto parsed = ParseJson(r.out);
    ASSERT_TRUE(parsed.value) << parsed.error;
    const JsonValue& v = *parsed.value;

    const char* keys[] = {"imie", "rasa", "rasa_int", "charakter", "charakter_int", "ksp", "ksp_int", "miejsce_ur",
                          "profesja", "profesja1_int", "profesja2_int", "poziom1", "poziom2", "zyw", "sf", "zr", "sz",
                          "int", "md", "um", "ch", "pr", "wi", "zw", "baza_psych", "baza_fiz", "odp", "wzrost", "waga",
                          "wiek", "ulomnosci", "zdolnosci", "zawody", "bronie", "zbroja", "tarcza", "pochodne"};
    // Both the count and the order of keys are checked, so a new stored field means extending this
    // list in the same position.
    ASSERT_EQ(v.Members().size(), std::size(keys));
    for (std::size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(v.Members()[i].first, keys[i]);

    EXPECT_EQ(v.Find("imie")->AsString(), "El Łucja Żmija");
    // The stored text keeps its trailing space; show does not trim it.
    EXPECT_EQ(v.Find("ksp")->AsString(), "Wyższa Klasa Średnia ");
    EXPECT_EQ(v.Find("profesja2_int")->AsInt(), 14);
    EXPECT_EQ(v.Find("wi")->AsInt(), -5);
    EXPECT_EQ(v.Find("odp")->Items().size(), 10u);
    EXPECT_EQ(v.Find("odp")->Items()[9].AsInt(), -10);
    EXPECT_EQ(v.Find("ulomnosci")->Items().size(), 7u);
    EXPECT_EQ(v.Find("ulomnosci")->Items()[0].AsString(), "Jąkała");
    EXPECT_EQ(v.Find("zawody")->Items().size(), 10u);
    ASSERT_EQ(v.Find("bronie")->Items().size(), 10u);
    // Row 0 is the Sztylet: 5 10 1 8 6 2 0 2 maps in key order onto bgl..at, so skut_kl is the
    // fourth value, 8, and skut_tn the fifth, 6.
    const JsonValue& w = v.Find("bronie")->Items()[0];
    const char* weaponKeys[] = {"nazwa", "bgl", "tr", "op", "skut_kl", "skut_tn", "skut_ob", "obplus", "at"};
    ASSERT_EQ(w.Members().size(), std::size(weaponKeys));
    for (std::size_t i = 0; i < std::size(weaponKeys); ++i) EXPECT_EQ(w.Members()[i].first, weaponKeys[i]);
    EXPECT_EQ(w.Find("skut_kl")->AsInt(), 8);
    EXPECT_EQ(w.Find("skut_tn")->AsInt(), 6);
    EXPECT_EQ(v.Find("bronie")->Items()[1].Find("nazwa")->AsString(), "Proca \"z\\ rzemienia\"");

    const JsonValue& armour = *v.Find("zbroja");
    EXPECT_EQ(armour.Members().size(), 7u);
    // NumberText returns the number's literal text, so this checks how it was written and not just
    // the value it parses to.
    EXPECT_EQ(armour.Find("ogr_sz")->NumberText(), "0.1");
    EXPECT_EQ(armour.Find("ogr_zr")->NumberText(), "0.25");
    const JsonValue& shield = *v.Find("tarcza");
    EXPECT_EQ(shield.Members().size(), 4u);
    EXPECT_EQ(shield.Find("ogr_sz")->AsString(), "inf");
    // Negative zero stays a number, but its text must keep the minus sign.
    EXPECT_EQ(shield.Find("ogr_zr")->NumberText(), "-0");

    const JsonValue& d = *v.Find("pochodne");
    // Expected values are written as sums so the arithmetic can be retraced: ob is 16, ez is 37
    // and gn is 16.
    EXPECT_EQ(d.Find("ob")->AsInt(), 62 - 50 + 3 + 1);
    EXPECT_EQ(d.Find("ez")->AsInt(), 4 + 3 + 5 + 6 + 7 + 4 + 2 + 3 + 0 + 3);
    EXPECT_EQ(d.Find("gn")->AsInt(), 7 + 4 + 2 + 0 + 3);
    // The only derived value here checked against a plain number. It is the one the scripted rolls
    // above feed.
    EXPECT_EQ(d.Find("dochod")->AsInt(), 214);
}

TEST(ShowCommand, UnreadableFilesFailWithTheirMessage) {
    TempDir dir;
    const std::string missing = dir.File("brak.pkc");
    Result r = Invoke(RunShow, {missing});
    EXPECT_EQ(r.status, kFailure);
    // A missing file names the path and the system's reason, and nothing reaches stdout.
    EXPECT_EQ(r.err, "Nie można otworzyć pliku: " + missing + " (nie ma takiego pliku lub folderu)\n");
    EXPECT_EQ(r.out, "");

    const std::string cut = dir.File("cut.pkc");
    // A record cut to its first 200 bytes gives the short-read message, which names no path.
    TempDir::WriteAll(cut, Hero().Serialize().substr(0, 200));
    r = Invoke(RunShow, {cut});
    EXPECT_EQ(r.status, kFailure);
    EXPECT_EQ(r.err, "Błąd odczytu pliku: plik jest za krótki lub uszkodzony.\n");
    EXPECT_EQ(r.out, "");

    // Show takes exactly one path; zero or two arguments are a usage error, not a failure.
    EXPECT_EQ(Invoke(RunShow, {}).status, kUsage);
    EXPECT_EQ(Invoke(RunShow, {cut, cut}).status, kUsage);
}

// ---------------------------------------------------------------- import

TEST(ImportCommand, ShowThenImportGivesBackTheSameBytes) {
    TempDir dir;
    CPlayer hero = Hero();
    // Each following line sets an edge value that must survive the trip from show's JSON through
    // import back to identical bytes.
    hero.m_tarcza.m_ogr_zr = -std::numeric_limits<float>::infinity();
    hero.m_zbroja.m_ogr_zr = std::numeric_limits<float>::denorm_min();
    hero.m_zbroja.m_ogr_sz = std::numeric_limits<float>::max();
    // The largest 32-bit unsigned level, so the JSON integer reader must accept the whole unsigned
    // range.
    hero.m_poziom2 = std::numeric_limits<std::uint32_t>::max();
    hero.m_ksp_int = -128;  // no income roll
    hero.m_imie.assign(300, '\xB3');  // 'ł' x 300: the long prefix
    hero.m_zawody[2] = "\x81\x83\x88\x90\x98";  // the bytes the code page leaves undefined
    hero.m_tarcza.m_ogr_sz = std::bit_cast<float>(0xFFC00001u);  // a NaN with its sign and payload
    hero.m_zbroja.m_ogr_zr = std::numeric_limits<float>::quiet_NaN();
    const std::string path = SaveHero(dir, hero);
    const Result shown = Invoke(RunShow, {path});
    ASSERT_EQ(shown.status, kOk) << shown.err;
    const std::string json = dir.File("hero.json");
    TempDir::WriteAll(json, shown.out);

    const std::string copy = dir.File("copy.pkc");
    const Result r = Invoke(RunImport, {json, "-o", copy});
    ASSERT_EQ(r.status, kOk) << r.err;
    // Byte-for-byte equality proves show prints every stored bit and import restores each one.
    EXPECT_EQ(TempDir::ReadAll(copy), hero.Serialize());
}

TEST(ImportCommand, NanLimitsComeBackAsNan) {
    TempDir dir;
    CPlayer hero = Hero();
    hero.m_zbroja.m_ogr_sz = std::numeric_limits<float>::quiet_NaN();
    hero.m_zbroja.m_ogr_zr = std::bit_cast<float>(0x7F800001u);  // a signalling NaN
    hero.m_ksp_int = -1;
    const JsonValue v = PlayerToJson(hero);
    // The default quiet NaN is written as bare "nan". Any other NaN carries its full bit pattern
    // as eight hex digits, as on the next line.
    EXPECT_EQ(v.Find("zbroja")->Find("ogr_sz")->AsString(), "nan");
    EXPECT_EQ(v.Find("zbroja")->Find("ogr_zr")->AsString(), "nan(0x7f800001)");
    CPlayer back;
    std::vector<std::string> errors;
    ASSERT_TRUE(PlayerFromJson(v, back, errors));
    EXPECT_TRUE(std::isnan(back.m_zbroja.m_ogr_sz));
    // Comparing bit patterns rather than values, since NaN never compares equal to itself.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.m_zbroja.m_ogr_sz), std::bit_cast<std::uint32_t>(hero.m_zbroja.m_ogr_sz));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.m_zbroja.m_ogr_zr), 0x7F800001u);
}

TEST(ImportCommand, LimitTextsOtherThanTheWrittenFormsAreRefused) {
    // Only the exact lowercase forms show writes are accepted. The payload must be 0x plus exactly
    // eight hex digits inside closed brackets. 0x7f800000 is refused because those bits are
    // infinity, not a NaN.
    for (const char* text : {"NaN", "nan(0x7f800000)", "nan(0x7fc0001)", "nan(0x7fc000011)", "nan(7fc00001)",
                             "nan(0x7fc0000g)", "nan(0x7fc00001", "Infinity", "+inf", ""}) {
        EXPECT_FALSE(FloatFromJson(JsonValue::String(text)).has_value()) << text;
    }
    EXPECT_FALSE(FloatFromJson(JsonValue::Null()).has_value());
    // "-inf" is one of the written forms and gives negative infinity; null gives no value.
    EXPECT_EQ(FloatFromJson(JsonValue::String("-inf")), -std::numeric_limits<float>::infinity());
}

// The JSON of Hero() as "show" prints it, for refusals to pick apart.
JsonValue HeroJson() {
    CPlayer hero = Hero();
    // Every refusal case below starts from this JSON, with ksp_int set to -1, and changes one
    // thing in it.
    hero.m_ksp_int = -1;
    return PlayerToJson(hero);
}

// Each case spoils one part of a valid record. Import must fail and print the message prefixed
// with the input path, followed by the "not written" line. The target must not exist afterwards.
TEST(ImportCommand, RefusesBadFieldsNamingThemAndWritesNothing) {
    struct Case {
        const char* what;
        std::function<void(JsonValue&)> change;
        const char* message;
    };
    // The returned lambda captures key and value by copy, so each case owns its replacement value.
    auto set = [](const char* key, JsonValue value) {
        return [key, value](JsonValue& v) { v.Set(key, value); };
    };
    // Parsing raw text lets number forms that JsonValue::Int cannot build, such as 5.5, 1e39 or a
    // 20-digit integer, reach the importer as JSON numbers.
    auto num = [](const char* text) { return *ParseJson(text).value; };
    // Range messages give the bounds of the field's storage width: 32768 is one past the int16
    // maximum and -129 one below int8. A value beyond 64 bits gets no bounds. In "Elf 中" the bad
    // character starts at byte 4, after E, l, f and the space, counting from 0.
    const Case cases[] = {
        {"missing key",
         [](JsonValue& v) {
             // Rebuilds the object key by key without "waga", which gives a record with that one
             // key absent.
             JsonValue copy = JsonValue::Object();
             for (const auto& [k, x] : v.Members())
                 if (k != "waga") copy.Set(k, x);
             v = copy;
         },
         "Brak klucza: waga."},
        {"unknown key", set("kolor", JsonValue::String("zielony")), "Nieznany klucz: kolor."},
        {"text as number", set("imie", JsonValue::Int(5)), "Zły typ wartości klucza imie: oczekiwano tekstu."},
        {"number as text", set("zyw", JsonValue::String("5")),
         "Zły typ wartości klucza zyw: oczekiwano liczby całkowitej."},
        {"fraction for a whole number", set("zyw", num("5.5")),
         "Zły typ wartości klucza zyw: oczekiwano liczby całkowitej."},
        {"i16 too big", set("rasa_int", JsonValue::Int(32768)),
         "Wartość klucza rasa_int poza zakresem: 32768 (dozwolone -32768..32767)."},
        {"i8 too small", set("ksp_int", JsonValue::Int(-129)),
         "Wartość klucza ksp_int poza zakresem: -129 (dozwolone -128..127)."},
        {"negative level", set("poziom1", JsonValue::Int(-1)),
         "Wartość klucza poziom1 poza zakresem: -1 (dozwolone 0..4294967295)."},
        {"i32 too big", set("zyw", JsonValue::Int(2147483648LL)),
         "Wartość klucza zyw poza zakresem: 2147483648 (dozwolone -2147483648..2147483647)."},
        {"beyond 64 bits", set("wiek", num("99999999999999999999")),
         "Wartość klucza wiek poza zakresem: 99999999999999999999."},
        {"text outside the code page", set("rasa", JsonValue::String("Elf 中")),
         "Tekst klucza rasa zawiera znak spoza strony kodowej 1250 (bajt 4)."},
        {"short array", set("odp", JsonValue::Array()),
         "Zły typ wartości klucza odp: oczekiwano tablicy 10 liczb całkowitych."},
        {"bad array item",
         [](JsonValue& v) {
             // Swaps only item 3 for null. The message names the item as zawody[3], so errors
             // inside arrays carry the index.
             JsonValue arr = *v.Find("zawody");
             JsonValue fixed = JsonValue::Array();
             for (std::size_t i = 0; i < arr.Items().size(); ++i)
                 fixed.Push(i == 3 ? JsonValue::Null() : arr.Items()[i]);
             v.Set("zawody", fixed);
         },
         "Zły typ wartości klucza zawody[3]: oczekiwano tekstu."},
        {"weapon row not an object",
         [](JsonValue& v) {
             JsonValue fixed = JsonValue::Array();
             // Keeps all 10 rows so that only the type of row 4 is wrong, not the length.
             for (std::size_t i = 0; i < 10; ++i)
                 fixed.Push(i == 4 ? JsonValue::Int(1) : v.Find("bronie")->Items()[i]);
             v.Set("bronie", fixed);
         },
         "Zły typ wartości klucza bronie[4]: oczekiwano obiektu."},
        {"weapon field out of range",
         [](JsonValue& v) {
             JsonValue fixed = JsonValue::Array();
             for (std::size_t i = 0; i < 10; ++i) {
                 JsonValue row = v.Find("bronie")->Items()[i];
                 // One below the int32 minimum, so the range check applies inside weapon rows and
                 // names the field as bronie[2].at.
                 if (i == 2) row.Set("at", JsonValue::Int(-2147483649LL));
                 fixed.Push(row);
             }
             v.Set("bronie", fixed);
         },
         "Wartość klucza bronie[2].at poza zakresem: -2147483649 (dozwolone -2147483648..2147483647)."},
        {"unknown key inside the armour",
         [](JsonValue& v) {
             JsonValue armour = *v.Find("zbroja");
             // Unknown keys are refused inside nested objects too, reported with a dotted path.
             armour.Set("kolor", JsonValue::Null());
             v.Set("zbroja", armour);
         },
         "Nieznany klucz: zbroja.kolor."},
        {"float beyond the float range",
         [num](JsonValue& v) {
             JsonValue shield = *v.Find("tarcza");
             // 1e39 is a valid JSON number but exceeds the largest finite float, about 3.4e38.
             shield.Set("ogr_sz", num("1e39"));
             v.Set("tarcza", shield);
         },
         "Wartość klucza tarcza.ogr_sz poza zakresem: 1e39."},
        {"float as a word",
         [](JsonValue& v) {
             JsonValue shield = *v.Find("tarcza");
             // A string other than the three written forms is a type error whose message lists
             // what is allowed.
             shield.Set("ogr_zr", JsonValue::String("dużo"));
             v.Set("tarcza", shield);
         },
         "Zły typ wartości klucza tarcza.ogr_zr: oczekiwano liczby albo \"nan\", \"inf\", \"-inf\"."},
        {"missing armour", set("zbroja", JsonValue::Array()), "Zły typ wartości klucza zbroja: oczekiwano obiektu."},
    };
    TempDir dir;
    const std::string json = dir.File("in.json");
    const std::string target = dir.File("out.pkc");
    // One input file and one target path are reused. No case is expected to create the target, so
    // checking its absence after each case stays meaningful.
    for (const auto& c : cases) {
        JsonValue v = HeroJson();
        c.change(v);
        TempDir::WriteAll(json, WriteJson(v));
        const Result r = Invoke(RunImport, {json, "-o", target});
        EXPECT_EQ(r.status, kFailure) << c.what;
        // The second line states that the target file was not written.
        EXPECT_EQ(r.err, json + ": " + std::string(c.message) + "\nNie zapisano pliku " + target + ".\n") << c.what;
        EXPECT_FALSE(std::filesystem::exists(target)) << c.what;
    }
}

TEST(ImportCommand, ListsEveryFaultAndLeavesTheRecordAlone) {
    JsonValue v = HeroJson();
    // Two separate faults: a string where an integer belongs, and a bool where an integer belongs.
    v.Set("zyw", JsonValue::String("x"));
    v.Set("zw", JsonValue::Bool(true));
    CPlayer p = Hero();
    std::vector<std::string> errors;
    EXPECT_FALSE(PlayerFromJson(v, p, errors));
    // Both faults are reported, so the importer keeps checking after the first one.
    EXPECT_EQ(errors.size(), 2u);
    // A failed import leaves every stored field of the record as it was before the call.
    EXPECT_TRUE(p.SameStoredFields(Hero()));
    // A JSON root that is not an object is refused.
    EXPECT_FALSE(PlayerFromJson(JsonValue::Array(), p, errors));
}

TEST(ImportCommand, DerivedValuesMayBeLeftOut) {
    JsonValue v = HeroJson();
    // Copies every key except "pochodne"; the derived values are not needed to rebuild the record.
    JsonValue without = JsonValue::Object();
    for (const auto& [k, x] : v.Members())
        if (k != "pochodne") without.Set(k, x);
    CPlayer p;
    std::vector<std::string> errors;
    EXPECT_TRUE(PlayerFromJson(without, p, errors));
    CPlayer hero = Hero();
    hero.m_ksp_int = -1;
    // Only stored fields are compared. ksp_int is -1 here because the JSON came from HeroJson.
    EXPECT_TRUE(p.SameStoredFields(hero));
}

TEST(ImportCommand, MalformedJsonAndMissingFiles) {
    TempDir dir;
    const std::string json = dir.File("bad.json");
    const std::string target = dir.File("out.pkc");
    TempDir::WriteAll(json, "{\n  \"imie\": \"a\",\n}");
    Result r = Invoke(RunImport, {json, "-o", target});
    EXPECT_EQ(r.status, kFailure);
    EXPECT_EQ(r.err, json + ": Błąd w JSON (wiersz 3, kolumna 1): oczekiwano klucza w cudzysłowie.\n");
    EXPECT_FALSE(std::filesystem::exists(target));

    r = Invoke(RunImport, {dir.File("brak.json"), "-o", target});
    EXPECT_EQ(r.status, kFailure);
    EXPECT_EQ(r.err, "Nie można otworzyć pliku: " + dir.File("brak.json") + " (nie ma takiego pliku lub folderu)\n");

    TempDir::WriteAll(json, WriteJson(HeroJson()));
    // The output folder does not exist, so creating the target fails after the JSON itself was
    // valid.
    r = Invoke(RunImport, {json, "-o", dir.File("brak/out.pkc")});
    EXPECT_EQ(r.status, kFailure);
    EXPECT_EQ(r.err, "Nie można utworzyć pliku" + dir.File("brak/out.pkc") + " (nie ma takiego pliku lub folderu)\n");

    // Import without -o is a usage error.
    EXPECT_EQ(Invoke(RunImport, {json}).status, kUsage);
}

// ---------------------------------------------------------------- export

TEST(ExportCommand, StdoutIsUtf8AndTheFileHoldsTheSheetsBytes) {
    TempDir dir;
    const std::string path = SaveHero(dir);
    // The sheet is built in code page 1250. Stdout must be its UTF-8 conversion, while the -o file
    // must hold the original bytes unchanged.
    const std::string expected = BuildTextExport(Hero());

    Result r = Invoke(RunExport, {path});
    ASSERT_EQ(r.status, kOk) << r.err;
    EXPECT_EQ(r.out, Cp1250ToUtf8(expected));
    EXPECT_NE(r.out.find("Imie: El Łucja Żmija\n"), std::string::npos);
    EXPECT_NE(r.out.find("POZ: 2 / 1\n"), std::string::npos);

    const std::string txt = dir.File("hero.txt");
    r = Invoke(RunExport, {path, "-o", txt});
    ASSERT_EQ(r.status, kOk) << r.err;
    // With -o the sheet goes only to the file, and stdout stays empty.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(TempDir::ReadAll(txt), expected);

    r = Invoke(RunExport, {path, "-o", dir.File("brak/hero.txt")});
    EXPECT_EQ(r.status, kFailure);
    EXPECT_EQ(r.err, "Nie można utworzyć pliku" + dir.File("brak/hero.txt") + " (nie ma takiego pliku lub folderu)\n");

    r = Invoke(RunExport, {dir.File("brak.pkc")});
    EXPECT_EQ(r.status, kFailure);
    EXPECT_EQ(r.err, "Nie można otworzyć pliku: " + dir.File("brak.pkc") + " (nie ma takiego pliku lub folderu)\n");
}

// ---------------------------------------------------------------- level

TEST(LevelCommand, AdvancesThenSavesTheFileBack) {
    TempDir dir;
    CPlayer hero = Hero();  // Złodziej 2 / Mag 1
    const std::string path = dir.File("hero.pkc");
    TempDir::WriteAll(path, hero.Serialize());
    Result r;
    {
        // First: 2->3 (row, psychic), 3->4 (row, physical). Second: 1->2 and 2->3 tie or trail: no rows.
        ScriptedDice dice{{10, 4}, {10, 9}};
        // The first profession gains two levels and the second two. The command prints the new
        // levels and writes the record back to the same path.
        r = Invoke(RunLevel, {path, "--first", "2", "--second", "2", "--seed", "5"});
    }
    ASSERT_EQ(r.status, kOk) << r.err;
    EXPECT_EQ(r.out, "POZ: 4 / 3\n");
    // Replays the same script on a copy. First-profession advances come before second-profession
    // ones, because the dice are used up in order and any other order would give different bases.
    CPlayer expected = hero;
    {
        ScriptedDice dice{{10, 4}, {10, 9}};
        for (int i = 0; i < 2; ++i) expected.AdvanceLevel(true, false);
        for (int i = 0; i < 2; ++i) expected.AdvanceLevel(false, true);
    }
    EXPECT_EQ(TempDir::ReadAll(path), expected.Serialize());  // the whole file rewritten
    // The roll of 4 went to the psychic base (12 becomes 16) and the roll of 9 to the physical
    // base (9 becomes 18). The second profession used no rows.
    EXPECT_EQ(expected.m_baza_psych, 12 + 4);
    EXPECT_EQ(expected.m_baza_fiz, 9 + 9);
}

TEST(LevelCommand, ParallelLevelUpsOfOneFileAreAllKept) {
    TOLVEK_POSIX_ONLY("processes made with fork");
    TempDir dir;
    CPlayer hero = Hero();  // Złodziej 2 / Mag 1
    const std::string path = dir.File("hero.pkc");
    ASSERT_TRUE(SavePkcFile(path, hero));
    constexpr int kRuns = 10;
    // Ten processes each raise the first profession by one level at the same time, each with its
    // own seed.
    const std::vector<int> statuses = tolvek::test::RunInParallel(kRuns, [&](int run) {
        return Invoke(RunLevel, {path, "--first", "1", "--seed", std::to_string(run + 1)}).status;
    });
    EXPECT_EQ(statuses, std::vector<int>(kRuns, kOk));
    CPlayer after;
    ASSERT_EQ(LoadPkcFile(path, after), PkcLoadResult::Loaded);
    // No raise may be lost: 2 + 10 = 12.
    EXPECT_EQ(after.m_poziom1, hero.m_poziom1 + kRuns);
    // Only the record remains in the folder, so no working file is left behind by any run.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(LevelCommand, OneProfessionPrintsOneLevel) {
    TempDir dir;
    CPlayer hero = Hero();
    // Without a second profession the output gives one level: 2 + 1 = 3.
    hero.m_profesja2_int = kNoSecondProfession;
    hero.m_poziom2 = 0;
    const std::string path = SaveHero(dir, hero);
    Result r;
    {
        ScriptedDice dice{{10, 1}};
        r = Invoke(RunLevel, {path, "--first", "1"});
    }
    ASSERT_EQ(r.status, kOk) << r.err;
    EXPECT_EQ(r.out, "POZ: 3\n");

    // Asking for the second profession is a failure, not a usage error, and it stops before any
    // roll.
    r = Invoke(RunLevel, {path, "--second", "1"});
    EXPECT_EQ(r.status, kFailure);
    EXPECT_EQ(r.err, "Postać ma tylko jedną profesję: --second nie ma zastosowania.\n");
}

TEST(LevelCommand, RefusalsLeaveTheFileAlone) {
    TempDir dir;
    const std::string path = SaveHero(dir);
    const std::string before = TempDir::ReadAll(path);
    struct Case {
        Args args;
        int code;
        std::string err;
    };
    // The limit is 1000 levels. 4000000000 and 4294967296 are reported as too many. A number too
    // big to read at all, a negative number or a word is reported as not a valid count.
    const Case cases[] = {
        // Too many levels is one mistake, whatever the size of the number.
        {{path, "--first", "1001"}, kUsage, "Można podnieść postać najwyżej o 1000 poziomów naraz w jednej profesji.\n"},
        {{path, "--second", "4000000000"}, kUsage,
         "Można podnieść postać najwyżej o 1000 poziomów naraz w jednej profesji.\n"},
        {{path, "--first", "4294967296"}, kUsage,
         "Można podnieść postać najwyżej o 1000 poziomów naraz w jednej profesji.\n"},
        {{path, "--first", "99999999999999999999999"}, kUsage,
         "Nieprawidłowa liczba poziomów dla --first: 99999999999999999999999\n"},
        {{path, "--first", "-1"}, kUsage, "Nieprawidłowa liczba poziomów dla --first: -1\n"},
        {{path, "--first", "dwa"}, kUsage, "Nieprawidłowa liczba poziomów dla --first: dwa\n"},
        {{path, "--first"}, kUsage,
         "Opcja --first wymaga wartości.\nUżycie: tolvek-cli " + UsageLine(kLevelCommand, "level") +
             "\nSpróbuj: tolvek-cli level --help\n"},
    };
    for (const auto& c : cases) {
        // An empty script: each case must be refused before any roll is made.
        ScriptedDice none;
        const Result r = Invoke(RunLevel, c.args);
        // args[1] names the option, to tell the cases apart in a failure.
        EXPECT_EQ(r.status, c.code) << c.args[1];
        EXPECT_EQ(r.err, c.err) << c.args[1];
        EXPECT_EQ(TempDir::ReadAll(path), before);
    }
}

TEST(LevelCommand, MissingFileIsNotCreated) {
    TempDir dir;
    const std::string path = dir.File("brak.pkc");
    const Result r = Invoke(RunLevel, {path, "--first", "1"});
    EXPECT_EQ(r.status, kFailure);
    EXPECT_EQ(r.err, "Nie można otworzyć pliku: " + path + " (nie ma takiego pliku lub folderu)\n");
    // Level only rewrites existing files and never creates one.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(LevelCommand, ReadOnlyFileIsNotWritten) {
    TempDir dir;
    // The folder is the user's to write: only the file's own permission stops the save.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);
    const std::string path = SaveHero(dir);
    const std::string before = TempDir::ReadAll(path);
    // The file is handed to the ordinary user, and the command later runs as that user, so the
    // owner_read permission is the one that applies.
    ASSERT_TRUE(tolvek::test::GiveToOrdinaryUser(path));
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);  // the read-only attribute on Windows
    Result r;
    {
        AsOrdinaryUser user;
        ScriptedDice dice{{10, 1}};
        r = Invoke(RunLevel, {path, "--first", "1"});
    }
    EXPECT_EQ(r.status, kFailure);
    // The permission is caught when opening the file, so the reason is the opening message and the
    // record keeps its bytes.
    EXPECT_EQ(r.err, "Nie można otworzyć pliku: " + path + " (brak uprawnień)\n");
    EXPECT_EQ(TempDir::ReadAll(path), before);
}

TEST(LevelCommand, AFullDiskIsAWriteErrorNotAFailedOpening) {
    TempDir dir;
    const std::string path = SaveHero(dir);
    const std::string before = TempDir::ReadAll(path);
    Result r;
    {
        // Makes the data-writing step fail with ENOSPC for the duration of this block.
        ScopedWriteFault fault(WriteStage::Write, ENOSPC);
        ScriptedDice dice{{10, 1}};
        r = Invoke(RunLevel, {path, "--first", "1"});
    }
    EXPECT_EQ(r.status, kFailure);
    // The failure is reported as a write error with the disk-full reason, not as a failure to
    // open.
    EXPECT_EQ(r.err, "Błąd zapisu pliku: " + path + " (brak miejsca na dysku)\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(TempDir::ReadAll(path), before);
    // The record is unchanged and is the only entry in the folder, so whatever was written before
    // the fault was removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(LevelCommand, ALinkedCharacterIsRaisedInItsOwnFile) {
    TOLVEK_POSIX_ONLY("symlinks");
    TempDir dir;
    const std::string path = SaveHero(dir);
    const std::string link = dir.File("link.pkc");
    std::filesystem::create_symlink(path, link);
    Result r;
    {
        ScriptedDice dice{{10, 1}};
        r = Invoke(RunLevel, {link, "--first", "1"});
    }
    ASSERT_EQ(r.status, kOk) << r.err;
    // The save goes through the link: the link stays a link, and the file it points to gains the
    // level.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    CPlayer back;
    ASSERT_EQ(LoadPkcFile(path, back), PkcLoadResult::Loaded);
    EXPECT_EQ(back.m_poziom1, Hero().m_poziom1 + 1);
}

TEST(RecordCommands, AnOutputThatIsTheInputFileIsRefusedAndTheFileKept) {
    TOLVEK_POSIX_ONLY("symlinks");
    TempDir dir;
    const std::string pkc = dir.File("hero.pkc");
    ASSERT_TRUE(SavePkcFile(pkc, Hero()));
    const std::string json = dir.File("hero.json");
    TempDir::WriteAll(json, Invoke(RunShow, {pkc}).out);
    // A relative target, resolved against the folder of the link, so link.pkc and hero.pkc name
    // the same file.
    std::filesystem::create_symlink("hero.pkc", dir.File("link.pkc"));
    std::filesystem::create_hard_link(json, dir.File("twardy.json"));
    const std::string pkcBytes = TempDir::ReadAll(pkc), jsonBytes = TempDir::ReadAll(json);
    struct Case {
        CommandFn command;
        std::string input, output;
    };
    // Same-file detection must catch an identical path, a symlink on either side, a "./" path
    // spelling and a hard link.
    const Case cases[] = {
        {RunExport, pkc, pkc},
        {RunExport, pkc, dir.File("link.pkc")},
        {RunExport, dir.File("link.pkc"), dir.File("./hero.pkc")},
        {RunImport, json, json},
        {RunImport, json, dir.File("twardy.json")},
    };
    for (const Case& c : cases) {
        const Result r = Invoke(c.command, {c.input, "-o", c.output});
        EXPECT_EQ(r.status, kFailure) << c.input << " -> " << c.output;
        EXPECT_EQ(r.err, "Plik wyjściowy " + c.output + " to ten sam plik co wejściowy " + c.input +
                             ": nic nie zapisano.\n");
    }
    EXPECT_EQ(TempDir::ReadAll(pkc), pkcBytes);
    EXPECT_EQ(TempDir::ReadAll(json), jsonBytes);
    // Another file is written as before.
    EXPECT_EQ(Invoke(RunExport, {pkc, "-o", dir.File("hero.txt")}).status, kOk);
}

TEST(RecordCommands, ADeviceIsNoCharacterAndNoJson) {
    TempDir dir;
    const std::string target = dir.File("z.pkc");
    const std::string device = tolvek::test::kEndlessDevice;
    const Result shown = Invoke(RunShow, {device});
    EXPECT_EQ(shown.status, kFailure);
    // The device is refused as not a regular file, and show prints nothing.
    EXPECT_EQ(shown.err, "Nie można otworzyć pliku: " + device + " (to nie jest zwykły plik)\n");
    EXPECT_EQ(shown.out, "");
    const Result imported = Invoke(RunImport, {device, "-o", target});
    EXPECT_EQ(imported.status, kFailure);
    EXPECT_EQ(imported.err, "Nie można otworzyć pliku: " + device + " (to nie jest zwykły plik)\n");
    // Import refuses it in the same way and creates no target.
    EXPECT_FALSE(std::filesystem::exists(target));
}

// Files that are no character, each under a .pkc name: every command that
// reads a character refuses them with the reason and writes nowhere.
TEST(RecordCommands, FilesOfOtherKindsAreNoCharacter) {
    TempDir dir;
    CMonster monster;
    monster.m_nazwa = "Wilk";
    // The bytes of a monster file with one entry, stored under a .pkc name below.
    const std::string catalogue = BuildMonsterFile(std::vector<CMonster>{monster});
    COpcje options = StarterOptions();
    options.m_nazwa_pliku = dir.File("opcje");
    // Saving writes the options to the file name plus ".ini", which is read back on the next line.
    ASSERT_TRUE(options.Save());
    const std::string ini = TempDir::ReadAll(dir.File("opcje.ini"));
    struct Case {
        const char* name;
        std::string bytes;
        std::string reason;
    };
    // Each reason names what the file was taken for. The extra "ogon" is 4 bytes, which gives
    // "zostało jeszcze 4 bajty".
    const Case cases[] = {
        {"potwory.pkc", catalogue, "to plik potworów"},
        {"tolvek.pkc", ini, "to plik opcji lub inny plik INI"},
        {"dluzszy.pkc", Hero().Serialize() + "ogon", "po danych postaci zostało jeszcze 4 bajty"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.File(c.name);
        TempDir::WriteAll(path, c.bytes);
        const std::string message = "Błąd odczytu pliku: to nie jest plik postaci (" + c.reason + ").\n";
        const std::vector<std::pair<CommandFn, Args>> runs = {
            {RunShow, {path}},
            {RunExport, {path, "-o", dir.File("wynik.txt")}},
            {RunLevel, {path, "--first", "1"}},
        };
        for (const auto& [command, args] : runs) {
            const Result r = Invoke(command, args);
            EXPECT_EQ(r.status, kFailure) << c.name;
            EXPECT_EQ(r.err, message) << c.name;
            EXPECT_EQ(r.out, "") << c.name;
        }
        // No command may change the input, not even level, which would otherwise write the file
        // back.
        EXPECT_EQ(TempDir::ReadAll(path), c.bytes) << c.name;
        // Export fails before creating its output.
        EXPECT_FALSE(std::filesystem::exists(dir.File("wynik.txt")));
    }
}

TEST(RecordCommands, WritingIntoADeviceFailsLoudly) {
    // Windows has no full device; a full disk there is AFullDiskIsAWriteErrorNotAFailedOpening.
    TOLVEK_POSIX_ONLY("/dev/full");
    TempDir dir;
    const std::string path = SaveHero(dir);
    const Result exported = Invoke(RunExport, {path, "-o", "/dev/full"});
    EXPECT_EQ(exported.status, kFailure);
    // Opening /dev/full succeeds, but the first write fails with ENOSPC. The error still uses the
    // creation message with the disk-full reason.
    EXPECT_EQ(exported.err, "Nie można utworzyć pliku/dev/full (brak miejsca na dysku)\n");
    // The device is still a character device afterwards, so it was not replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

}  // namespace
}  // namespace tolvek::cli
