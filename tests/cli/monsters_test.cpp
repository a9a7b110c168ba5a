/*
 * Exercises the monsters command end to end. Each test writes a catalogue into a TempDir, either
 * with RewriteMonsterFile or as raw bytes. It then runs list, show, add or delete through Monsters
 * and checks the exit status, both output streams and the file's bytes afterwards. The output of
 * show is parsed back with ParseJson, and add reads the same JSON form, so the round-trip test
 * ties the two commands together byte for byte. Refusals must leave the catalogue unchanged and
 * create no file. The lock test changes the process-wide FileLock wait and puts it back before
 * checking any result.
 */
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "core/Json.h"
#include "CliTestRun.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "support/OtherPrograms.h"
#include "support/SampleRecords.h"
#include "support/SystemOnly.h"
#include "support/TempDir.h"
#include "tools/MonsterFile.h"

namespace tolvek::cli {
namespace {

using tolvek::test::NamedMonster;
using tolvek::test::TempDir;

using Outcome = test::CliRun;

// Runs the words that follow "monsters" and captures the status, standard output and error output.
Outcome Monsters(const Args& args) { return test::RunCommand(RunMonsters, args); }

// The sample monster as the show test reads it back: a name and a look with
// Polish letters and a line break, an empty middle weapon row, a nameless shield,
// the largest OB, a negative SF and resistance, and no time of day chosen.
CMonster Rich() {
    CMonster m = tolvek::test::SampleMonster();
    m.m_nazwa = "Żmij skrzydlaty"_cp;
    m.m_wyglad = "Łuski, \"skrzydła\".\r\nOczy jak węgle."_cp;
    m.m_bronie[0].m_nazwa = "Pazury";
    m.m_bronie[1].m_nazwa = "";
    m.m_bronie[2].m_nazwa = "Ogon"_cp;
    m.m_tarcza = {"", 0.1f, 1.0f, 2};
    m.m_zbroja = {std::string("Łuska"_cp), 0.75f, 1.0f, 6, 3, 4, 5};
    // This value is above the largest 32-bit signed integer, so it is printed and stored as an
    // unsigned value.
    m.m_ob = 4000000000u;
    m.m_sf = -3;
    m.m_zw = 9;
    m.m_odp[9] = -10;
    // show prints this value as -1.
    m.m_czas_int = kNoSelection;
    m.m_wielkosc_int = 9;
    return m;
}

// The third name has a letter outside ASCII, so list must convert it to UTF-8.
std::vector<CMonster> Three() { return {NamedMonster("Goblin"), NamedMonster("Ork"), NamedMonster("Żmij"_cp)}; }

TEST(MonstersCli, ListPrintsTheNamesInFileOrderAsUtf8) {
    TempDir dir;
    const std::string path = dir.File("m.pot");
    ASSERT_TRUE(RewriteMonsterFile(path, Three()).ok);
    const Outcome r = Monsters({"list", path});
    EXPECT_EQ(r.status, kOk) << r.err;
    EXPECT_EQ(r.out, "Goblin\nOrk\nŻmij\n");
    EXPECT_EQ(r.err, "");

    // A catalogue with no monsters lists nothing and still succeeds.
    ASSERT_TRUE(RewriteMonsterFile(path, std::vector<CMonster>{}).ok);
    EXPECT_EQ(Monsters({"list", path}).out, "");
}

// Writes monsters whose names hold control characters to `path` and lists
// them: one line per monster, line N is monster N.
void ExpectControlCharactersInNamesListedEscaped(const std::string& path) {
    // The names hold CR LF, a tab, a bell, a backslash and a byte the code page leaves undefined.
    // Each must be escaped so that every name stays on one line.
    const std::vector<CMonster> list = {NamedMonster("Dwa\r\nwiersze"), NamedMonster("Tab\tdzwonek\x07"),
                                        NamedMonster("C:\\smok"), NamedMonster(std::string("Żmij"_cp) + "\x81")};
    ASSERT_TRUE(RewriteMonsterFile(path, list).ok);
    const Outcome r = Monsters({"list", path});
    EXPECT_EQ(r.status, kOk) << r.err;
    // A backslash is doubled, so an escape in the output cannot be confused with one in the name.
    EXPECT_EQ(r.out, "Dwa\\r\\nwiersze\nTab\\tdzwonek\\x07\nC:\\\\smok\nŻmij\\x81\n");
}

TEST(MonstersCli, ControlCharactersInNamesAndFileNamesAreShownEscaped) {
    TempDir dir;
    ExpectControlCharactersInNamesListedEscaped(dir.File("m.pot"));

    // A name typed with control characters names no file (and can name none
    // on Windows).
    const std::string missing = dir.File("brak\n\x1b]0;tytul\x07.pot");
    const Outcome m = Monsters({"list", missing});
    EXPECT_EQ(m.status, kFailure);
    EXPECT_EQ(m.err, "Nie można otworzyć pliku: " + dir.File("brak\\n\\x1B]0;tytul\\x07.pot") +
                         " (nie ma takiego pliku lub folderu)\n");
}

TEST(MonstersCli, ACatalogueWithControlCharactersInItsFileNameIsListedLikeAnyOther) {
    TOLVEK_POSIX_ONLY("control characters in a file name");
    TempDir dir;
    // The same listing must work when the catalogue's own path holds escape characters.
    ExpectControlCharactersInNamesListedEscaped(dir.File("m\x1b[31m.pot"));
}

TEST(MonstersCli, ShowGivesEveryFieldUnderItsNameAndTheFiveLines) {
    TempDir dir;
    const std::string path = dir.File("m.pot");
    ASSERT_TRUE(RewriteMonsterFile(path, std::vector<CMonster>{NamedMonster("Goblin"), Rich()}).ok);
    // Monsters are numbered from 1, so this shows Rich(), the second record.
    const Outcome r = Monsters({"show", path, "2"});
    ASSERT_EQ(r.status, kOk) << r.err;
    const JsonParseResult parsed = ParseJson(r.out);
    ASSERT_TRUE(parsed.value) << parsed.error;
    const JsonValue& v = *parsed.value;

    std::vector<std::string> keys;
    // Members keep the order in which show printed them, so this checks the key order as well as
    // the key set.
    for (const auto& [k, _] : v.Members()) keys.push_back(k);
    const std::vector<std::string> expectedKeys = {
        "nazwa", "wyglad", "uwagi", "bronie", "tarcza", "zbroja", "ob", "gn", "ez", "zyw", "sf", "zr", "sz",
        "int", "md", "um", "ch", "pr", "wi", "zw", "baza_psych", "baza_fiz", "odp", "charakter_int", "czas_int",
        "miejsce_int", "trudnosc_int", "kategoria_int", "wielkosc_int", "linie"};
    EXPECT_EQ(keys, expectedKeys);

    EXPECT_EQ(v.Find("nazwa")->AsString(), "Żmij skrzydlaty");
    EXPECT_EQ(v.Find("wyglad")->AsString(), "Łuski, \"skrzydła\".\r\nOczy jak węgle.");
    ASSERT_EQ(v.Find("bronie")->Items().size(), 3u);
    const JsonValue& row = v.Find("bronie")->Items()[2];
    std::vector<std::string> rowKeys;
    for (const auto& [k, _] : row.Members()) rowKeys.push_back(k);
    EXPECT_EQ(rowKeys, (std::vector<std::string>{"nazwa", "bgl", "tr", "op", "skut_kl", "skut_tn", "skut_ob",
                                                 "obplus", "at"}));
    EXPECT_EQ(row.Find("nazwa")->AsString(), "Ogon");
    EXPECT_EQ(row.Find("bgl")->AsInt(), 0);  // weapon numbers are not in the file
    EXPECT_EQ(v.Find("tarcza")->Find("ogr_sz")->NumberText(), "0.1");  // the shortest form of 0.1f
    EXPECT_EQ(v.Find("tarcza")->Find("ogr_zr")->NumberText(), "1");
    // A nameless shield still carries all four of its fields.
    EXPECT_EQ(v.Find("tarcza")->Members().size(), 4u);
    EXPECT_EQ(v.Find("zbroja")->Find("nazwa")->AsString(), "Łuska");
    EXPECT_EQ(v.Find("zbroja")->Find("wyp_obuch")->AsInt(), 5);
    EXPECT_EQ(v.Find("zbroja")->Members().size(), 7u);
    EXPECT_EQ(v.Find("ob")->AsInt(), 4000000000);
    EXPECT_EQ(v.Find("sf")->AsInt(), -3);
    EXPECT_EQ(v.Find("zw")->AsInt(), 9);
    ASSERT_EQ(v.Find("odp")->Items().size(), 10u);
    EXPECT_EQ(v.Find("odp")->Items()[9].AsInt(), -10);
    EXPECT_EQ(v.Find("czas_int")->AsInt(), -1);
    EXPECT_EQ(v.Find("wielkosc_int")->AsInt(), 9);

    // The five text lines are strings built from the records, as the original program shows them.
    const JsonValue& linie = *v.Find("linie");
    EXPECT_EQ(linie.Find("zbroja")->AsString(), "Łuska SZ:0.75 OB+:6 Kl:3 Tn:4 Ob:5");
    // With no shield name, the line starts with the space that separates the name from the first
    // field.
    EXPECT_EQ(linie.Find("tarcza")->AsString(), " SZ:0.1");
    EXPECT_EQ(linie.Find("bron1")->AsString(), "Pazury Bgł:0 Tr:0 Sk.Kl:0 Sk.Tn:0 Sk.ob:0 OB+:0 Op:0 AT:0");
    EXPECT_EQ(linie.Find("bron2")->AsString(), " Bgł:0 Tr:0 Sk.Kl:0 Sk.Tn:0 Sk.ob:0 OB+:0 Op:0 AT:0");
    EXPECT_EQ(linie.Find("bron3")->AsString(), "Ogon Bgł:0 Tr:0 Sk.Kl:0 Sk.Tn:0 Sk.ob:0 OB+:0 Op:0 AT:0");
}

TEST(MonstersCli, WhatShowPrintsAddStoresAgainByteForByte) {
    TempDir dir;
    const std::string source = dir.File("a.pot");
    CMonster odd = Rich();
    odd.m_uwagi += "\x81\x98";  // bytes the code page leaves undefined
    // Infinities and NaNs cannot be JSON numbers. Their strings must still go back into the file
    // unchanged.
    odd.m_tarcza.m_ogr_sz = std::numeric_limits<float>::infinity();
    odd.m_tarcza.m_ogr_zr = std::numeric_limits<float>::quiet_NaN();
    odd.m_zbroja.m_ogr_sz = -std::numeric_limits<float>::infinity();
    // This NaN's bits differ from those of quiet_NaN(), and show spells it with its bits, as
    // checked at the end.
    odd.m_zbroja.m_ogr_zr = std::bit_cast<float>(0xFFC00000u);
    ASSERT_TRUE(RewriteMonsterFile(source, std::vector<CMonster>{Rich(), odd}).ok);
    const Outcome shown = Monsters({"show", source, "2"});
    ASSERT_EQ(shown.status, kOk) << shown.err;
    // The text show printed becomes the input of add without any editing.
    TempDir::WriteAll(dir.File("m.json"), shown.out);

    const std::string target = dir.File("b.pot");
    // The target starts with the same first record as the source, so after add the two whole
    // files, header included, must match byte for byte.
    ASSERT_TRUE(RewriteMonsterFile(target, std::vector<CMonster>{Rich()}).ok);
    const Outcome added = Monsters({"add", target, "--json", dir.File("m.json")});
    ASSERT_EQ(added.status, kOk) << added.err;
    EXPECT_EQ(TempDir::ReadAll(target), TempDir::ReadAll(source));

    // The limits JSON numbers cannot hold are written as the character's "show" writes them.
    const JsonValue v = ParseJson(shown.out).value.value();
    EXPECT_EQ(v.Find("tarcza")->Find("ogr_sz")->AsString(), "inf");
    EXPECT_EQ(v.Find("tarcza")->Find("ogr_zr")->AsString(), "nan");
    EXPECT_EQ(v.Find("zbroja")->Find("ogr_sz")->AsString(), "-inf");
    EXPECT_EQ(v.Find("zbroja")->Find("ogr_zr")->AsString(), "nan(0xffc00000)");
}

TEST(MonstersCli, AddAppendsAndMissingKeysKeepTheNewRecordValues) {
    TempDir dir;
    const std::string path = dir.File("m.pot");
    ASSERT_TRUE(RewriteMonsterFile(path, Three()).ok);
    TempDir::WriteAll(dir.File("wilk.json"),
                      R"({"nazwa": "Wilk szary", "zyw": 25, "tarcza": {"obplus": 1}, "bronie": [{"nazwa": "Kły"}, {}, {}]})");
    const Outcome r = Monsters({"add", path, "--json", dir.File("wilk.json")});
    ASSERT_EQ(r.status, kOk) << r.err;

    std::vector<CMonster> list;
    ASSERT_EQ(LoadMonsterFile(path, list).result, MonsterLoadResult::Loaded);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].m_nazwa, "Goblin");
    // A default-constructed record is the baseline that the missing keys fall back to.
    CMonster expected;
    expected.m_nazwa = "Wilk szary";
    expected.m_zyw = 25;
    expected.m_tarcza.m_obplus = 1;
    expected.m_bronie[0].m_nazwa = "Kły"_cp;
    EXPECT_EQ(list[3], expected);  // the limits stay 1.0 and the codes 0
}

TEST(MonstersCli, AddToAMissingFileCreatesIt) {
    TempDir dir;
    TempDir::WriteAll(dir.File("m.json"), R"({"nazwa": "Nietoperz"})");
    const Outcome r = Monsters({"add", dir.File("nowy.pot"), "--json", dir.File("m.json")});
    ASSERT_EQ(r.status, kOk) << r.err;
    // The new file must hold exactly the bytes a one-monster catalogue is built from.
    EXPECT_EQ(TempDir::ReadAll(dir.File("nowy.pot")), BuildMonsterFile(std::vector<CMonster>{NamedMonster("Nietoperz")}));
}

TEST(MonstersCli, AddWarnsAboutWhatTheFileWillNotKeep) {
    TempDir dir;
    TempDir::WriteAll(dir.File("m.json"),
                      R"({"nazwa": "Bardzo długa nazwa potwora ponad trzydzieści znaków",
                          "bronie": [{"nazwa": "Miecz", "bgl": 10}, {}, {}]})");
    // Lossy input is stored with warnings on the error stream and a success status.
    const Outcome r = Monsters({"add", dir.File("m.pot"), "--json", dir.File("m.json")});
    ASSERT_EQ(r.status, kOk) << r.err;
    EXPECT_NE(r.err.find("nazwa"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("30"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("tylko nazwy broni"), std::string::npos) << r.err;
    std::vector<CMonster> list;
    ASSERT_EQ(LoadMonsterFile(dir.File("m.pot"), list).result, MonsterLoadResult::Loaded);
    // The name is kept to its first 30 characters, the limit the warning mentions.
    EXPECT_EQ(list.at(0).m_nazwa, "Bardzo długa nazwa potwora pon"_cp);
}

TEST(MonstersCli, AddKeepsAListCodeOutsideItsListWithAWarning) {
    // A damaged or foreign catalogue may hold any 32-bit code; what "show"
    // prints of it must go back in unchanged.
    struct Case {
        const char* json;
        const char* key;
        // Points at the code field the case fills, so one loop can read back any of the three
        // fields.
        std::int32_t CMonster::*code;
        std::int32_t value;
    };
    const Case cases[] = {
        {R"({"charakter_int": 6})", "charakter_int (6)", &CMonster::m_charakter_int, 6},
        {R"({"miejsce_int": -2})", "miejsce_int (-2)", &CMonster::m_miejsce_int, -2},
        {R"({"wielkosc_int": 2147483647})", "wielkosc_int (2147483647)", &CMonster::m_wielkosc_int, 2147483647},
    };
    for (const Case& c : cases) {
        TempDir dir;
        TempDir::WriteAll(dir.File("m.json"), c.json);
        const Outcome r = Monsters({"add", dir.File("m.pot"), "--json", dir.File("m.json")});
        ASSERT_EQ(r.status, kOk) << r.err;
        EXPECT_NE(r.err.find(std::string("Uwaga: kod klucza ") + c.key + " jest spoza listy"), std::string::npos)
            << r.err;
        std::vector<CMonster> list;
        ASSERT_EQ(LoadMonsterFile(dir.File("m.pot"), list).result, MonsterLoadResult::Loaded);
        EXPECT_EQ(list.at(0).*c.code, c.value) << c.json;
    }
    // Values that need no warning: 9 is accepted for wielkosc_int and -1 for czas_int, the value
    // show prints for an unset choice.
    TempDir dir;
    TempDir::WriteAll(dir.File("m.json"), R"({"wielkosc_int": 9, "czas_int": -1})");
    const Outcome quiet = Monsters({"add", dir.File("m.pot"), "--json", dir.File("m.json")});
    EXPECT_EQ(quiet.status, kOk);
    EXPECT_EQ(quiet.err, "");
}

// One JSON input that add must refuse, with the text its error message must contain.
struct Refusal {
    const char* json;
    const char* mentions;  // the key or the reason the message must name
};

TEST(MonstersCli, AddRefusesBadInputNamingTheFaultAndWritesNothing) {
    // Covers unknown keys at every depth, wrong types, fractions, integers outside 32 bits or
    // signed for the unsigned ob, characters CP1250 cannot hold, an embedded NUL, a float beyond
    // its range, and wrong list lengths. The last two cases are a JSON syntax error, reported with
    // the file name, and a top level that is not an object.
    const Refusal cases[] = {
        {R"({"nazwa": "A", "kolor": "zielony"})", "kolor"},
        {R"({"tarcza": {"nazwa": "T", "waga": 3}})", "tarcza.waga"},
        {R"({"bronie": [{}, {"ostrze": 1}, {}]})", "bronie[1].ostrze"},
        {R"({"zyw": "dużo"})", "zyw"},
        {R"({"zyw": 1.5})", "zyw"},
        {R"({"zyw": 2147483648})", "zyw"},
        {R"({"sf": -2147483649})", "sf"},
        {R"({"zr": 99999999999999999999999})", "zr"},
        {R"({"ob": -1})", "ob"},
        {R"({"ez": 4294967296})", "ez"},
        {R"({"nazwa": 5})", "nazwa"},
        {R"({"uwagi": "Smok 日本"})", "uwagi"},
        {R"({"nazwa": "a\u0000b"})", "nazwa"},
        {R"({"zbroja": {"ogr_sz": "pół"}})", "zbroja.ogr_sz"},
        {R"({"zbroja": {"ogr_zr": 1e39}})", "zbroja.ogr_zr"},
        {R"({"tarcza": null})", "tarcza"},
        {R"({"odp": [1, 2, 3]})", "odp"},
        {R"({"odp": [1, 2, 3, 4, 5, 6, 7, 8, 9, "x"]})", "odp[9]"},
        {R"({"bronie": [{}, {}]})", "bronie"},
        {R"({"bronie": [{}, {}, 3]})", "bronie[2]"},
        {R"({"charakter_int": 2147483648})", "charakter_int"},
        {R"({"czas_int": "1"})", "czas_int"},
        {R"({"nazwa": "A",})", "m.json"},
        {R"(["nazwa"])", "obiektu"},
    };
    TempDir dir;
    const std::string path = dir.File("m.pot");
    ASSERT_TRUE(RewriteMonsterFile(path, Three()).ok);
    const std::string before = TempDir::ReadAll(path);
    for (const Refusal& c : cases) {
        TempDir::WriteAll(dir.File("m.json"), c.json);
        // Each input is tried against the existing catalogue and against a file that does not
        // exist.
        for (const std::string& target : {path, dir.File("brak.pot")}) {
            const Outcome r = Monsters({"add", target, "--json", dir.File("m.json")});
            EXPECT_EQ(r.status, kFailure) << c.json;
            EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.json << "\n" << r.err;
        }
        // A refusal leaves the existing catalogue unchanged and never creates the missing file.
        EXPECT_EQ(TempDir::ReadAll(path), before) << c.json;
        EXPECT_FALSE(std::filesystem::exists(dir.File("brak.pot"))) << c.json;
    }
}

TEST(MonstersCli, AddReportsEveryFaultAtOnce) {
    TempDir dir;
    // Three separate faults: an unknown top-level key, a wrong type and an unknown nested key.
    TempDir::WriteAll(dir.File("m.json"), R"({"a": 1, "zyw": "x", "zbroja": {"b": 2}})");
    const Outcome r = Monsters({"add", dir.File("m.pot"), "--json", dir.File("m.json")});
    EXPECT_EQ(r.status, kFailure);
    // Every fault appears in a single run, so validation does not stop at the first one.
    for (const char* key : {"Nieznany klucz: a.", "zyw", "Nieznany klucz: zbroja.b."})
        EXPECT_NE(r.err.find(key), std::string::npos) << key << "\n" << r.err;
}

TEST(MonstersCli, AddToAFileThatIsNotAMonsterFileIsRefusedAndKeepsIt) {
    TempDir dir;
    const std::string path = dir.File("notatki.txt");
    TempDir::WriteAll(path, "Notatki mistrza gry\n");
    TempDir::WriteAll(dir.File("m.json"), R"({"nazwa": "Wilk"})");
    const Outcome r = Monsters({"add", path, "--json", dir.File("m.json")});
    EXPECT_EQ(r.status, kFailure);
    // The text file is rejected as a catalogue and its content is left as it was.
    EXPECT_EQ(r.err, "Zły typ pliku lub plik uszkodzony\n");
    EXPECT_EQ(TempDir::ReadAll(path), "Notatki mistrza gry\n");
}

TEST(MonstersCli, AddIntoTheDescriptionItReadsIsRefusedAndKeepsIt) {
    TempDir dir;
    const std::string json = dir.File("m.json");
    TempDir::WriteAll(json, R"({"nazwa": "Wilk"})");
    // The output path is spelled differently from the input, but it names the same file, and that
    // must be detected before anything is written.
    const Outcome r = Monsters({"add", dir.File("./m.json"), "--json", json});
    EXPECT_EQ(r.status, kFailure);
    EXPECT_EQ(r.err, "Plik wyjściowy " + dir.File("./m.json") + " to ten sam plik co wejściowy " + json +
                         ": nic nie zapisano.\n");
    EXPECT_EQ(TempDir::ReadAll(json), R"({"nazwa": "Wilk"})");
}

TEST(MonstersCli, AddThatCannotWriteSaysSo) {
    TempDir dir;
    TempDir::WriteAll(dir.File("m.json"), R"({"nazwa": "Wilk"})");
    // The parent folder does not exist, so the write fails with the system's reason.
    const std::string path = (dir.Path() / "brak" / "m.pot").string();
    const Outcome r = Monsters({"add", path, "--json", dir.File("m.json")});
    EXPECT_EQ(r.status, kFailure);
    EXPECT_EQ(r.err, "Nie można zapisać pliku potworów: " + path + " (nie ma takiego pliku lub folderu)\n");

    // A missing JSON file is reported as a failure to open it.
    const Outcome noJson = Monsters({"add", dir.File("m.pot"), "--json", dir.File("brak.json")});
    EXPECT_EQ(noJson.status, kFailure);
    EXPECT_EQ(noJson.err, "Nie można otworzyć pliku: " + dir.File("brak.json") + " (nie ma takiego pliku lub folderu)\n");
}

TEST(MonstersCli, DeleteRemovesTheMonsterAndRewritesTheFile) {
    TempDir dir;
    const std::string path = dir.File("m.pot");
    ASSERT_TRUE(RewriteMonsterFile(path, Three()).ok);
    // Deleting number 2 takes out the middle record and keeps the order of the others.
    Outcome r = Monsters({"delete", path, "2"});
    ASSERT_EQ(r.status, kOk) << r.err;
    EXPECT_EQ(Monsters({"list", path}).out, "Goblin\nŻmij\n");

    ASSERT_EQ(Monsters({"delete", path, "2"}).status, kOk);
    ASSERT_EQ(Monsters({"delete", path, "1"}).status, kOk);
    // Once every monster is deleted, only these 14 bytes remain.
    EXPECT_EQ(TempDir::ReadAll(path), std::string("KCMONFILE\0\0\0\0\0", 14));  // the last one gone
}

TEST(MonstersCli, ChangesWaitForAnotherWriterAndThenGiveUpKeepingTheFile) {
    TempDir dir;
    const std::string path = dir.File("m.pot");
    ASSERT_TRUE(RewriteMonsterFile(path, Three()).ok);
    const std::string before = TempDir::ReadAll(path);
    TempDir::WriteAll(dir.File("m.json"), R"({"nazwa": "Wilk"})");
    // Another program in the middle of its own change holds the catalogue's lock.
    auto other = std::make_unique<tolvek::test::HeldLock>(path);
    ASSERT_TRUE(other->Held());
    // The current wait is saved so it can be restored: it is process-wide and shared by other
    // tests.
    const auto wait = FileLock::Wait();
    // A short wait makes both commands give up quickly while the other lock is held.
    FileLock::SetWait(std::chrono::milliseconds(100));
    const Outcome deleted = Monsters({"delete", path, "1"});
    const Outcome added = Monsters({"add", path, "--json", dir.File("m.json")});
    // Restored before any expectation is checked, so a failing check cannot leave the short wait
    // in place for later tests.
    FileLock::SetWait(wait);
    other.reset();
    // FileBusyReason gives CP1250 text, which is converted to UTF-8 to match the command's output.
    const std::string busy = "Nie można zapisać pliku potworów: " + path + " (" + Cp1250ToUtf8(FileBusyReason()) + ")\n";
    EXPECT_EQ(deleted.status, kFailure);
    EXPECT_EQ(deleted.err, busy);
    EXPECT_EQ(added.status, kFailure);
    EXPECT_EQ(added.err, busy);
    EXPECT_EQ(TempDir::ReadAll(path), before);
}

TEST(MonstersCli, BadIndexesAreRefusedAndTheFileKept) {
    TempDir dir;
    const std::string path = dir.File("m.pot");
    ASSERT_TRUE(RewriteMonsterFile(path, Three()).ok);
    const std::string before = TempDir::ReadAll(path);
    // A number that names no monster of the file is a failure; one that is no
    // number at all is a malformed command line, found before the file is read.
    for (const char* index : {"0", "4", "-1", "x", "1.5", "", "99999999999999999999", "1 ", "abc"}) {
        // An index is a number naming no monster if its text is found in "0 4 -1", as "0", "4" and
        // "-1" are. Empty text is also found there, so it is excluded separately. "x", "1 " and
        // the 20-digit number are malformed.
        const bool malformed = std::string_view("0 4 -1").find(index) == std::string_view::npos || !*index;
        for (const char* command : {"show", "delete"}) {
            const Outcome r = Monsters({command, path, index});
            EXPECT_EQ(r.status, malformed ? kUsage : kFailure) << command << " '" << index << "'";
            EXPECT_EQ(r.out, "") << command << " " << index;
            // Every message, whether for a usage error or a failure, mentions the monster.
            EXPECT_NE(r.err.find(std::string("potwora")), std::string::npos) << command << " " << index << r.err;
        }
    }
    // A malformed index is refused even though the file is missing, because it is checked before
    // the file is read.
    EXPECT_EQ(Monsters({"show", dir.File("brak.pot"), "abc"}).err, "Nieprawidłowy numer potwora: abc\n");
    // The rejected index is echoed with its control characters escaped.
    EXPECT_EQ(Monsters({"show", path, "1\n2\x1b[2J"}).err, "Nieprawidłowy numer potwora: 1\\n2\\x1B[2J\n");
    EXPECT_EQ(Monsters({"show", path, "4"}).err,
              "Nie ma potwora o numerze 4: plik zawiera potwory o numerach 1–3.\n");
    EXPECT_EQ(TempDir::ReadAll(path), before);

    ASSERT_TRUE(RewriteMonsterFile(path, std::vector<CMonster>{NamedMonster("Goblin")}).ok);
    // Each error wording must match the file's size: a range of numbers, only number 1, or an
    // empty catalogue.
    EXPECT_EQ(Monsters({"delete", path, "2"}).err, "Nie ma potwora o numerze 2: plik zawiera tylko potwora nr 1.\n");
    ASSERT_TRUE(RewriteMonsterFile(path, std::vector<CMonster>{}).ok);
    EXPECT_EQ(Monsters({"show", path, "1"}).err, "Nie ma potwora o numerze 1: plik nie zawiera żadnego potwora.\n");
}

TEST(MonstersCli, BadAndMissingFilesGiveTheMessageAndAFailure) {
    TempDir dir;
    const std::string bad = dir.File("zly.pot");
    // The file begins like a catalogue but ends early.
    const std::string badBytes = std::string("KCMONFILE\0", 10) + std::string("\x05\0\0\0", 4) + "za krotko";
    TempDir::WriteAll(bad, badBytes);
    const std::string missing = dir.File("brak.pot");
    const std::vector<Args> commands = {{"list", bad}, {"show", bad, "1"}, {"delete", bad, "1"}};
    for (const Args& args : commands) {
        const Outcome r = Monsters(args);
        EXPECT_EQ(r.status, kFailure) << args[0];
        EXPECT_EQ(r.err, "Zły typ pliku lub plik uszkodzony\n") << args[0];
        EXPECT_EQ(r.out, "") << args[0];
        Args onMissing = args;
        onMissing[1] = missing;
        const Outcome m = Monsters(onMissing);
        EXPECT_EQ(m.status, kFailure) << args[0];
        EXPECT_EQ(m.err, "Nie można otworzyć pliku: " + missing + " (nie ma takiego pliku lub folderu)\n") << args[0];
    }
    // No command creates the missing file, not even delete.
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(TempDir::ReadAll(bad), badBytes);
}

TEST(MonstersCli, ACatalogueClaimingTwoBillionMonstersIsADamagedFileAndLeavesNothingBehind) {
    TOLVEK_POSIX_ONLY("a sparse file beyond 2 GiB (std::filesystem::resize_file of MinGW stops there)");
    TempDir dir;
    const std::string path = dir.File("rzadki.pot");
    // The count the header claims, the largest 32-bit signed value.
    constexpr std::int32_t kClaimed = std::numeric_limits<std::int32_t>::max();
    TempDir::WriteAll(path, std::string("KCMONFILE\0\xFF\xFF\xFF\x7F", 14));
    // The file is made exactly as long as that many records would need, so its size alone does not
    // reveal the damage. A sparse file takes almost no disk space.
    std::filesystem::resize_file(path, kMonsterFileHeaderSize + std::uint64_t{kClaimed} * kMonsterRecordSize);
    TempDir::WriteAll(dir.File("m.json"), R"({"nazwa": "Wilk"})");
    const std::vector<Args> commands = {
        {"list", path}, {"show", path, "1"}, {"delete", path, "1"}, {"add", path, "--json", dir.File("m.json")}};
    for (const Args& args : commands) {
        const Outcome r = Monsters(args);
        EXPECT_EQ(r.status, kFailure) << args[0];
        EXPECT_EQ(r.err, "Zły typ pliku lub plik uszkodzony\n") << args[0];
    }
    // Only the catalogue and m.json remain, so no command left a temporary or lock file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);  // the catalogue and m.json
}

TEST(MonstersCli, MalformedCommandLinesAreUsageErrors) {
    const std::vector<Args> cases = {
        {}, {"rename", "a"}, {"list"}, {"list", "a", "b"}, {"show", "a"}, {"delete", "a"},
        {"add", "a"}, {"add", "a", "--json"}, {"add", "--json", "m.json"}, {"add", "a", "--xml", "m.xml"},
    };
    for (const Args& args : cases) {
        const Outcome r = Monsters(args);
        EXPECT_EQ(r.status, kUsage) << (args.empty() ? "" : args[0]);
        // Each malformed line prints the monsters usage on the error stream.
        EXPECT_NE(r.err.find("Użycie: tolvek-cli monsters"), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace tolvek::cli
