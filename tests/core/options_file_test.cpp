/*
 * Tests how the option record reaches its INI file: start-up, loading, saving, and how each fails.
 * A load replaces every saved field from the file: missing keys become zero or empty. A missing or
 * unreadable file instead restores only the rule tables and reports why. A save rewrites the
 * existing file in place, keeping unknown sections, keys, comments, blank lines and UTF-8
 * encoding. It writes CRLF line breaks, appends what the file lacked, and leaves the old file
 * whole when it cannot write, cannot read, or cannot get the file's lock. ExpectedKeys and
 * ParseWritten describe the written form independently of the program, and Distinctive supplies a
 * record whose fields cannot be confused with one another.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/IniStore.h"
#include "core/Opcje.h"
#include "support/OptionsCompare.h"
#include "support/OrdinaryUser.h"
#include "support/OtherPrograms.h"
#include "support/SampleRecords.h"
#include "support/SystemOnly.h"
#include "support/TempDir.h"

using namespace tolvek;
using tolvek::test::BuiltInOptions;
using tolvek::test::ExpectSameSavedFields;
using tolvek::test::ScopedCurrentDir;
using tolvek::test::TempDir;

namespace {

using Key = std::pair<std::string, std::string>;  // section, key

// The keys a save writes, in order, spelled out independently of the program.
std::vector<Key> ExpectedKeys() {
    // Worked count: 8 defaults + 12 treasure + 4 shield + 7 armour + 10 weapons × 9 + 9 races ×
    // (11 + 11 + 10) + 18 professions × 11 + 18 × 10 = 787 keys.
    std::vector<Key> keys;
    auto add = [&keys](const std::string& section, std::initializer_list<std::string> names) {
        for (const auto& n : names) keys.emplace_back(section, n);
    };
    add("defaults", {"imie", "domyslna_profesja1", "domyslna_profesja2", "rasa", "charakter", "losuj_ZDiUl",
                     "drukuj_ekw_pytaj", "drukuj_bron_pytaj"});
    add("skarby", {"szansa_a", "szansa_b", "szansa_c", "szansa_d", "szansa_e", "szansa_f", "ilosc_a", "ilosc_b",
                   "ilosc_c", "ilosc_d", "ilosc_e", "ilosc_f"});
    add("tarcza", {"nazwa", "bonus_obrona", "ogr_sz", "ogr_zr"});
    add("zbroja", {"nazwa", "bonus_obrona", "ogr_sz", "ogr_zr", "wyparowania_klute", "wyparowania_tnace",
                   "wyparowania_obuchowe"});
    for (int i = 1; i <= 10; ++i)
        add("Bron " + std::to_string(i), {"nazwa", "bieglosc", "bonus_do_obrony", "trafienie", "ataki", "opoznienie",
                                          "skut_kluta", "skut_tnaca", "skut_obuchowa"});
    const std::vector<std::string> suffixes = {"ZYW", "SF", "ZR", "SZ", "INT", "MD", "UM", "CH", "PR", "WI", "ZW"};
    // The races' file order differs from the run order of the resistance tables: here polelf comes
    // before elf.
    for (const char* race :
         {"czlowiek", "polelf", "elf", "polork", "pololbrzym", "krasnolud", "gnom", "hobbit", "reptilion"}) {
        for (const auto& s : suffixes) keys.emplace_back(race, s);
        for (const auto& s : suffixes) keys.emplace_back(race, "kobieta_" + s);
        for (int k = 1; k <= 10; ++k) keys.emplace_back(race, "ODP" + std::to_string(k));
    }
    // The professions' file order matches their run order, with kCzarnyRycerz keyed as czrycerz.
    const std::vector<std::string> prefixes = {"wojownik", "lowca",  "gwardzista", "barbarzynca",    "rycerz",
                                               "czrycerz", "paladyn", "zlodziej",  "zabojca",        "kupiec",
                                               "kaplan",   "druid",   "astrolog",  "polbog",         "mag",
                                               "czarnoksieznik", "iluzjonista", "alchemik"};
    for (const auto& p : prefixes)
        for (const auto& s : suffixes) keys.emplace_back("bonusy_prof_do_wspolczynnikow", p + "_" + s);
    for (const auto& p : prefixes)
        for (int k = 1; k <= 10; ++k) keys.emplace_back("bonusy_prof_do_odpornosci", p + "_ODP" + std::to_string(k));
    return keys;
}

// (section, key, value) of every line of a written file, checking its line breaks.
struct Line {
    std::string section, key, value;
};
// Only used on files the program wrote. A line without CRLF is reported and ends the parse, blank
// lines are skipped, and a bracketed line starts a new section.
std::vector<Line> ParseWritten(const std::string& text) {
    std::vector<Line> lines;
    std::string section;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find("\r\n", pos);
        // A file that does not end in CRLF fails here, which is how the test enforces CRLF on
        // every line, the last one included.
        if (end == std::string::npos) {
            ADD_FAILURE() << "line without CRLF at " << pos;
            break;
        }
        const std::string line = text.substr(pos, end - pos);
        pos = end + 2;
        if (line.empty()) continue;
        if (line.front() == '[') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const std::size_t eq = line.find('=');
        lines.push_back({section, line.substr(0, eq), line.substr(eq + 1)});
    }
    return lines;
}

std::string ValueOf(const std::vector<Line>& lines, const std::string& section, const std::string& key) {
    for (const Line& l : lines)
        if (l.section == section && l.key == key) return l.value;
    // A missing key fails the test and yields an empty value, so the caller's comparison also
    // fails with its own message.
    ADD_FAILURE() << "no " << section << "/" << key;
    return {};
}

// A record in which every field holds a value of its own.
COpcje Distinctive() {
    COpcje o;
    int n = 1;
    o.m_domyslna_profesja1 = n++;
    o.m_domyslna_profesja2 = n++;
    o.m_rasa = n++;
    o.m_charakter = -(n++);
    for (int& v : o.m_szansa) v = n++;
    for (int& v : o.m_ilosc) v = n++;
    o.m_tarcza = {"Tarcza "_cp.data(), 0.25f, -1.5f, n++};
    o.m_zbroja = {"Zbroja płytowa"_cp.data(), 3.75f, 1e-3f, n++, n++, n++, n++};
    for (int i = 0; i < kWeaponRows; ++i)
        o.m_bronie[i] = {std::string("Broń "_cp) + std::to_string(i), n++, n++, n++, n++, n++, n++, n++, n++};
    o.m_drukuj_ekw_pytaj = 2;
    o.m_drukuj_bron_pytaj = 1;
    // The '=' and the trailing blank inside the name must survive the save; only the first '=' on
    // a line separates key from value.
    o.m_imie = std::string("Żmij = z Ogragaru "_cp);
    for (auto& row : o.m_rasowe_m) for (int& v : row) v = n++;
    // The women's bases are negated, so their values differ in sign from the men's as well as in
    // number.
    for (auto& row : o.m_rasowe_k) for (int& v : row) v = -(n++);
    for (auto& row : o.m_prof_wsp) for (int& v : row) v = n++;
    for (int& v : o.m_odp) v = n++;
    o.m_losuj_ZDiUl = true;
    return o;
}

// The fixture works in a fresh temporary folder. m_dir is declared before m_cd, so the current
// folder switches into it after it exists and switches back before it is removed. Files the record
// opens by relative name land there.
class OptionsFile : public ::testing::Test {
protected:
    TempDir m_dir;
    ScopedCurrentDir m_cd{m_dir.Path()};
    std::string Read(const std::string& name) { return TempDir::ReadAll(m_dir.File(name)); }
    void Write(const std::string& name, const std::string& bytes) { TempDir::WriteAll(m_dir.File(name), bytes); }
    int FileCount() {
        int n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(m_dir.Path())) ++n;
        return n;
    }
};

TEST_F(OptionsFile, FileNameComesFromTheBaseName) {
    COpcje o;
    // With an empty m_nazwa_pliku the file is tolvek.ini; otherwise the name gets ".ini" appended.
    EXPECT_EQ(o.FileName(), "tolvek.ini");
    o.m_nazwa_pliku = "abc";
    EXPECT_EQ(o.FileName(), "abc.ini");
}

// Initialise loads tolvek.ini, then only takes the command-line name for later loads and saves.
// Its result says whether tolvek.ini was there, so the second file is read only by the explicit
// Load.
TEST_F(OptionsFile, StartUpReadsTolvekIniThenUsesTheCommandLineName) {
    Write("tolvek.ini", "[defaults]\nimie=Start\n");
    Write("abc.ini", "[defaults]\nimie=Abc\n");
    COpcje o;
    o.m_potwory = {"stary"};
    EXPECT_TRUE(o.Initialise("abc"));
    EXPECT_EQ(o.m_imie, "Start");
    EXPECT_EQ(o.FileName(), "abc.ini");
    EXPECT_TRUE(o.Load());
    EXPECT_EQ(o.m_imie, "Abc");
    o.m_imie = "Nowe";
    ASSERT_TRUE(o.Save());
    EXPECT_NE(Read("abc.ini").find("imie=Nowe\r\n"), std::string::npos);
    // The save went to abc.ini alone; tolvek.ini keeps its LF line breaks because it was never
    // rewritten.
    EXPECT_EQ(Read("tolvek.ini"), "[defaults]\nimie=Start\n");
}

TEST_F(OptionsFile, StartUpWithoutCommandLineStaysWithTolvekIni) {
    Write("tolvek.ini", "[defaults]\nimie=Start\n");
    COpcje o;
    EXPECT_TRUE(o.Initialise(""));
    EXPECT_EQ(o.FileName(), "tolvek.ini");
}

// A missing file is not an empty one: only the four rule tables go back to their built-ins, and
// every other field, including the monster list, keeps what it held.
TEST_F(OptionsFile, MissingFileRestoresOnlyTheRuleTables) {
    COpcje o = Distinctive();
    o.m_potwory = {"Smok"};
    const COpcje before = o;
    EXPECT_FALSE(o.Load());
    const COpcje builtIn = BuiltInOptions();
    EXPECT_EQ(o.m_rasowe_m, builtIn.m_rasowe_m);
    EXPECT_EQ(o.m_rasowe_k, builtIn.m_rasowe_k);
    EXPECT_EQ(o.m_prof_wsp, builtIn.m_prof_wsp);
    EXPECT_EQ(o.m_odp, builtIn.m_odp);
    // everything else keeps what it held
    COpcje expected = before;
    expected.m_rasowe_m = builtIn.m_rasowe_m;
    expected.m_rasowe_k = builtIn.m_rasowe_k;
    expected.m_prof_wsp = builtIn.m_prof_wsp;
    expected.m_odp = builtIn.m_odp;
    ExpectSameSavedFields(o, expected);
    EXPECT_EQ(o.m_potwory, before.m_potwory);
    EXPECT_EQ(FileCount(), 0);  // a load never creates the file
}

TEST_F(OptionsFile, StartUpWithoutAnyFileLeavesAllButTheTablesEmpty) {
    COpcje o;
    // With no file at all the result is false, yet the tables still hold their built-ins (180 is
    // kReptilion's built-in ZYW), while the rest stays as constructed.
    EXPECT_FALSE(o.Initialise(""));
    EXPECT_EQ(o.m_rasowe_m[kReptilion][kZYW], 180);
    EXPECT_EQ(o.m_imie, "");
    EXPECT_EQ(o.m_rasa, 0);
    EXPECT_EQ(o.m_szansa, (std::array<int, 6>{}));
    EXPECT_FALSE(o.m_losuj_ZDiUl);
}

TEST_F(OptionsFile, SaveFromNothingWritesEveryKeyInOrder) {
    COpcje o;
    ASSERT_FALSE(o.Initialise(""));
    ASSERT_TRUE(o.Save());
    const std::string text = Read("tolvek.ini");
    ASSERT_GE(text.size(), 4u);
    // Every section, the last one included, ends with a blank line, so the file ends in two CRLFs.
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
    const std::vector<Line> lines = ParseWritten(text);

    std::vector<Key> written;
    for (const Line& l : lines) written.emplace_back(l.section, l.key);
    const std::vector<Key> expected = ExpectedKeys();
    EXPECT_EQ(expected.size(), 787u);
    EXPECT_EQ(written.size(), 787u);
    EXPECT_EQ(written, expected);

    // Values: built-in tables, everything else zero or empty.
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"defaults", "imie", ""},
        {"defaults", "losuj_ZDiUl", "0"},
        {"tarcza", "ogr_sz", "0.000000e+000"},
        {"Bron 10", "nazwa", ""},
        {"Bron 10", "ataki", "0"},
        {"czlowiek", "UM", "-2"},
        {"czlowiek", "kobieta_PR", "40"},
        {"czlowiek", "ODP4", "20"},
        {"elf", "ODP2", "20"},
        {"polelf", "ODP3", "10"},
        {"pololbrzym", "kobieta_SF", "80"},
        {"bonusy_prof_do_wspolczynnikow", "czrycerz_INT", "10"},   // Czarny Rycerz
        {"bonusy_prof_do_wspolczynnikow", "paladyn_INT", "-1"},
        {"bonusy_prof_do_wspolczynnikow", "astrolog_ZYW", "0"},    // Astrolog's own row
        {"bonusy_prof_do_wspolczynnikow", "polbog_ZYW", "10"},
        {"bonusy_prof_do_odpornosci", "polbog_ODP2", "20"},        // Astrolog's table
        {"bonusy_prof_do_odpornosci", "astrolog_ODP2", "0"},       // Półbóg's table
        {"bonusy_prof_do_odpornosci", "astrolog_ODP6", "20"},
        {"bonusy_prof_do_odpornosci", "czrycerz_ODP6", "10"},
        {"bonusy_prof_do_odpornosci", "paladyn_ODP7", "10"},
        {"bonusy_prof_do_odpornosci", "alchemik_ODP10", "10"},
    };
    for (const Case& c : cases) EXPECT_EQ(ValueOf(lines, c.section, c.key), c.value) << c.section << "/" << c.key;

    // And it loads back to the same record.
    COpcje again;
    EXPECT_TRUE(again.Load());
    // Loading the file just written yields the record that wrote it.
    ExpectSameSavedFields(again, o);
}

TEST_F(OptionsFile, EveryFieldSurvivesSaveAndLoad) {
    const COpcje o = Distinctive();
    ASSERT_TRUE(o.Save());
    COpcje back;
    ASSERT_TRUE(back.Load());
    ExpectSameSavedFields(back, o);
    // A second save of the loaded record writes the very same bytes.
    const std::string first = Read("tolvek.ini");
    ASSERT_TRUE(back.Save());
    // A loaded record writes back the very bytes it came from, so saving is stable once a file is
    // in the program's own form.
    EXPECT_EQ(Read("tolvek.ini"), first);
}

TEST_F(OptionsFile, KeysFeedTheirFields) {
    // The file uses LF line breaks, sets only some keys of each section, and gives a weapon name
    // in code-page bytes, which must load unchanged.
    Write("tolvek.ini",
          "[Bron 3]\nnazwa=Top\xF3r\nbieglosc=1\nbonus_do_obrony=2\ntrafienie=3\nataki=4\nopoznienie=5\n"
          "skut_kluta=6\nskut_tnaca=7\nskut_obuchowa=8\n"
          "[zbroja]\nwyparowania_klute=11\nwyparowania_tnace=12\nwyparowania_obuchowe=13\nbonus_obrona=14\n"
          "[tarcza]\nbonus_obrona=21\nogr_zr=-2.5\n"
          "[skarby]\nszansa_c=31\nilosc_c=32\n"
          "[bonusy_prof_do_odpornosci]\npolbog_ODP2=33\nastrolog_ODP2=44\nczrycerz_ODP3=55\n"
          "[bonusy_prof_do_wspolczynnikow]\nastrolog_INT=7\nczrycerz_SF=8\n"
          "[gnom]\nODP1=5\nkobieta_ZW=-1\n");
    COpcje o;
    ASSERT_TRUE(o.Load());
    // The braced order is the field order of CBron, not the file's key order: name, bieglosc,
    // trafienie, opoznienie, the three skut values, bonus_do_obrony, then ataki.
    EXPECT_EQ(o.m_bronie[2], (CBron{"Top\xF3r", 1, 3, 5, 6, 7, 8, 2, 4}));
    EXPECT_EQ(o.m_zbroja.m_wyp_kl, 11);
    EXPECT_EQ(o.m_zbroja.m_wyp_tn, 12);
    EXPECT_EQ(o.m_zbroja.m_wyp_obuch, 13);
    EXPECT_EQ(o.m_zbroja.m_obplus, 14);
    EXPECT_EQ(o.m_tarcza.m_obplus, 21);
    EXPECT_EQ(o.m_tarcza.m_ogr_zr, -2.5f);
    EXPECT_EQ(o.m_szansa[2], 31);
    EXPECT_EQ(o.m_ilosc[2], 32);
    // Astrolog's table is the one under "polbog", Półbóg's the one under "astrolog".
    EXPECT_EQ(o.ProfessionResistanceBonus(kAstrolog, 1), 33);
    EXPECT_EQ(o.ProfessionResistanceBonus(kPolbog, 1), 44);
    EXPECT_EQ(o.ProfessionResistanceBonus(kCzarnyRycerz, 2), 55);
    EXPECT_EQ(o.m_prof_wsp[kAstrolog][kINT], 7);
    EXPECT_EQ(o.m_prof_wsp[kCzarnyRycerz][kSF], 8);
    // ODP1 of the gnom section is kPolOlbrzym's resistance 10, the same run link opcje_test
    // checks.
    EXPECT_EQ(o.RaceResistanceBonus(kPolOlbrzym, 10), 5);
    EXPECT_EQ(o.m_rasowe_k[kGnom][kZW], -1);
}

TEST_F(OptionsFile, MissingKeysLoadAsZeroNotAsBuiltIns) {
    std::string text = "[elf]\n";
    const char* suffixes[] = {"ZYW", "SF", "ZR", "SZ", "INT", "MD", "UM", "CH", "PR", "WI", "ZW"};
    for (const char* s : suffixes)
        if (std::string(s) != "SF") text += std::string("kobieta_") + s + "=65\n";
    Write("tolvek.ini", text);
    COpcje o = Distinctive();
    ASSERT_TRUE(o.Load());
    EXPECT_EQ(o.m_rasowe_k[kElf][kSF], 0);
    EXPECT_EQ(o.m_rasowe_k[kElf][kZYW], 65);
    // Sections absent from the file load as zero too, although the record held Distinctive values
    // before the load.
    EXPECT_EQ(o.m_rasowe_m[kCzlowiek][kZYW], 0);
    EXPECT_EQ(o.m_odp, (std::array<int, kResistanceRunSize>{}));
    EXPECT_EQ(o.m_imie, "");
    EXPECT_EQ(o.m_tarcza, CTarcza{});
    EXPECT_FALSE(o.m_losuj_ZDiUl);
}

TEST_F(OptionsFile, NumbersInTheirFileForms) {
    // Integers are read from their leading digits after blanks, so "  3 rasy" gives 3 and "x"
    // gives 0. Any nonzero flag reads as true.
    Write("tolvek.ini", "[tarcza]\nogr_sz=1.5\n[defaults]\nlosuj_ZDiUl=5\nrasa=  3 rasy\ncharakter=x\n");
    COpcje o;
    ASSERT_TRUE(o.Load());
    EXPECT_EQ(o.m_tarcza.m_ogr_sz, 1.5f);
    EXPECT_TRUE(o.m_losuj_ZDiUl);
    EXPECT_EQ(o.m_rasa, 3);
    EXPECT_EQ(o.m_charakter, 0);
    ASSERT_TRUE(o.Save());
    const std::vector<Line> lines = ParseWritten(Read("tolvek.ini"));
    EXPECT_EQ(ValueOf(lines, "tarcza", "ogr_sz"), "1.500000e+000");
    // A flag is always written back as 1 or 0, whatever number the file held.
    EXPECT_EQ(ValueOf(lines, "defaults", "losuj_ZDiUl"), "1");
    EXPECT_EQ(ValueOf(lines, "defaults", "rasa"), "3");
}

// A number beyond float's range does not fail the load: it stops at the largest float of its sign.
TEST_F(OptionsFile, AFloatTooLargeForTheRecordStopsAtItsLimit) {
    Write("tolvek.ini", "[zbroja]\nogr_sz=1e300\nogr_zr=-1e400\n");
    COpcje o;
    ASSERT_TRUE(o.Load());
    EXPECT_EQ(o.m_zbroja.m_ogr_sz, std::numeric_limits<float>::max());
    EXPECT_EQ(o.m_zbroja.m_ogr_zr, -std::numeric_limits<float>::max());
}

TEST_F(OptionsFile, WhatTheRecordDoesNotKnowSurvivesASave) {
    // The file holds a comment, a section the record does not know, the monster list and an
    // unknown key in a known section, all with LF line breaks.
    const std::string original =
        "[defaults]\n;uwaga: recznie\nimie=Ala\n"
        "[moje]\nklucz=wartosc = z blankiem \n"
        "[potwory]\nLiczbaPl=2\nPotwor1=Smok\nPotwor2=Troll\n"
        "[czlowiek]\ninne=1\n";
    Write("tolvek.ini", original);
    COpcje o;
    ASSERT_TRUE(o.Load());
    EXPECT_EQ(o.m_potwory, (std::vector<std::string>{"Smok", "Troll"}));
    EXPECT_EQ(o.m_imie, "Ala");
    o.m_imie = "Ola";
    // The monster list is read from the file but a save writes the file's own lines back, so this
    // change never reaches the file.
    o.m_potwory = {"zmienione"};  // the list is never written
    ASSERT_TRUE(o.Save());

    const std::string text = Read("tolvek.ini");
    EXPECT_EQ(text.rfind("[defaults]\r\n;uwaga: recznie\r\nimie=Ola\r\ndomyslna_profesja1=0\r\n", 0), 0u);
    // Known text keeps its place and only gains CRLF and a blank line between sections. Keys the
    // file lacked are appended at the end of their section, after the unknown key.
    EXPECT_NE(text.find("\r\n\r\n[moje]\r\nklucz=wartosc = z blankiem \r\n\r\n[potwory]\r\nLiczbaPl=2\r\n"
                        "Potwor1=Smok\r\nPotwor2=Troll\r\n\r\n[czlowiek]\r\ninne=1\r\nZYW=0\r\n"),
              std::string::npos);
    // The sections the file lacked come after the ones it had.
    EXPECT_LT(text.find("[czlowiek]"), text.find("[skarby]"));

    COpcje again;
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.m_potwory, (std::vector<std::string>{"Smok", "Troll"}));
}

TEST_F(OptionsFile, MonsterListCounts) {
    struct Case {
        std::string section;
        std::vector<std::string> names;
    };
    // A count of zero, a negative count or no count gives an empty list. Names are taken by their
    // number, not their line order, a missing number gives an empty name, and a huge count is
    // limited to the lines actually present.
    const Case cases[] = {
        {"LiczbaPl=-3\nPotwor1=Smok\n", {}},
        {"LiczbaPl=0\nPotwor1=Smok\n", {}},
        {"Potwor1=Smok\n", {}},
        {"LiczbaPl=3\nPotwor1=A\nPotwor3=C\nPotwor2=B\n", {"A", "B", "C"}},
        {"LiczbaPl=3\nPotwor1=A\nPotwor3=C\nInny=x\n", {"A", "", "C"}},
        {"LiczbaPl=2000000000\nPotwor1=A\nPotwor2=B\n", {"A", "B"}},  // no room for more names than lines
    };
    for (const Case& c : cases) {
        Write("tolvek.ini", "[potwory]\n" + c.section);
        COpcje o;
        // The old list must be replaced even when the file yields no names.
        o.m_potwory = {"stary"};
        ASSERT_TRUE(o.Load());
        EXPECT_EQ(o.m_potwory, c.names) << c.section;
    }
}

TEST_F(OptionsFile, SaveIntoAMissingFolderFailsWithAMessage) {
    COpcje o;
    o.m_nazwa_pliku = "brak/opcje";
    std::string error;
    EXPECT_FALSE(o.Save(&error));
    // The reason in parentheses is the system's reason in Polish, held in the code page.
    EXPECT_EQ(error, std::string("Nie można zapisać pliku opcji: "_cp) + "brak/opcje.ini (" +
                         std::string("nie ma takiego pliku lub folderu"_cp) + ")");
    EXPECT_EQ(FileCount(), 0);
}

TEST_F(OptionsFile, FailedSaveLeavesTheOldFileWhole) {
    const std::string original = "[moje]\nx=1\n[defaults]\nimie=Stare\n";
    Write("tolvek.ini", original);
    COpcje o = Distinctive();

    // Let the system refuse any file larger than 64 bytes, the way a full disk would.
    std::string error;
    bool saved = false;
    {
        // The limit holds only inside this block, so the reads after it are not limited.
        const test::FileSizeLimit full(64);
        saved = o.Save(&error);
    }

    EXPECT_FALSE(saved);
    EXPECT_EQ(error, std::string("Nie można zapisać pliku opcji: "_cp) + "tolvek.ini (" +
                         std::string("plik jest za duży"_cp) + ")");
    // The old file is untouched and nothing else stays in the folder, so whatever the save wrote
    // on the way was removed again.
    EXPECT_EQ(Read("tolvek.ini"), original);
    EXPECT_EQ(FileCount(), 1);  // no temporary file left behind
}

TEST_F(OptionsFile, AFileThatCannotBeReadIsNotReplaced) {
    // A folder with something inside stands where the file should be, so it can be neither read
    // nor simply replaced.
    std::filesystem::create_directory(m_dir.File("tolvek.ini"));
    std::filesystem::create_directory(m_dir.File("tolvek.ini/zawartosc"));
    COpcje o;
    std::string error;
    EXPECT_FALSE(o.Save(&error));
    // A save first reads the existing file to keep its contents; when that read fails, the save
    // writes nothing.
    EXPECT_EQ(error, std::string("Nie można odczytać pliku opcji: "_cp) + "tolvek.ini (to jest folder)");
    EXPECT_TRUE(std::filesystem::is_directory(m_dir.File("tolvek.ini/zawartosc")));
    std::string message;
    EXPECT_FALSE(o.Load(&message));  // and a load says why it took the defaults
    // A load that falls back to the defaults appends the same fallback sentence as the
    // missing-file message.
    EXPECT_EQ(message, std::string("Nie można odczytać pliku opcji: "_cp) + "tolvek.ini (to jest folder)" +
                           std::string(". Domyśnle wartości użyte."_cp));
}

TEST_F(OptionsFile, AFileWithoutReadPermissionIsNotMissing) {
    TOLVEK_POSIX_ONLY("a file its owner may write but not read (0200) has no Windows attribute");
    const std::string original = "[defaults]\r\nimie=Ala\r\n\r\n";
    Write("tolvek.ini", original);
    // The owner may write the file but not read it.
    ASSERT_EQ(::chmod(m_dir.File("tolvek.ini").c_str(), 0200), 0);
    // Others gain execute on the folder so that the ordinary user below can reach the file and
    // meet its permission bits.
    std::filesystem::permissions(m_dir.Path(), std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
    std::string message;
    {
        test::AsOrdinaryUser user;
        COpcje o;
        o.m_imie = "przed";
        // An unreadable file takes the same path as a missing one, restoring only the tables, but
        // the message names the system's reason instead of calling the file missing.
        EXPECT_FALSE(o.Load(&message));
        EXPECT_EQ(message, std::string("Nie można odczytać pliku opcji: "_cp) + "tolvek.ini (" + SystemReason(EACCES) +
                               std::string("). Domyśnle wartości użyte."_cp));
        EXPECT_EQ(o.m_imie, "przed");
        EXPECT_EQ(o.m_rasowe_m, BuiltInOptions().m_rasowe_m);
        // The save is refused too, since it could not keep what the unreadable file holds.
        EXPECT_FALSE(o.Save());
    }
    EXPECT_EQ(Read("tolvek.ini"), original);

    // Without any file the message stays the missing-file one.
    COpcje none;
    none.m_nazwa_pliku = "brak";
    EXPECT_FALSE(none.Load(&message));
    // After a failed load the message is replaced, not added to.
    EXPECT_EQ(message, kOptionsMissingMessage);
}

TEST_F(OptionsFile, AFileAnotherProgramHoldsOpenIsNotMissing) {
    TOLVEK_WINDOWS_ONLY("a file held open without sharing by another program");
    const std::string original = "[defaults]\r\nimie=Ala\r\n\r\n";
    Write("tolvek.ini", original);
    std::string message;
    {
        // Another program holds the file open without sharing for the length of this block.
        const test::HeldOpenElsewhere editor(m_dir.File("tolvek.ini"));
        ASSERT_TRUE(editor.Held());
        COpcje o;
        o.m_imie = "przed";
        EXPECT_FALSE(o.Load(&message));
        // Here the reason is the program's own text asking to close the other program, not the
        // system's.
        EXPECT_EQ(message, std::string("Nie można odczytać pliku opcji: "_cp) + "tolvek.ini (" +
                               std::string("plik jest otwarty w innym programie; zamknij go tam i spróbuj ponownie). "
                                           "Domyśnle wartości użyte."_cp));
        EXPECT_EQ(o.m_imie, "przed");
        EXPECT_EQ(o.m_rasowe_m, BuiltInOptions().m_rasowe_m);
        EXPECT_FALSE(o.Save());
    }
    EXPECT_EQ(Read("tolvek.ini"), original);
}

TEST_F(OptionsFile, CommentsBlankLinesAndOddLinesSurviveASaveInTheirPlace) {
    // A complete file, then the same file edited by hand.
    ASSERT_TRUE(Distinctive().Save());
    std::string edited = Read("tolvek.ini");
    auto insertAfter = [&edited](const std::string& anchor, const std::string& lines) {
        const std::size_t at = edited.find(anchor);
        ASSERT_NE(at, std::string::npos) << anchor;
        edited.insert(at + anchor.size(), lines);
    };
    // Hand edits go at the very top, inside sections, between keys, and in a new section of only
    // comment signs. A line without '=' and an indented comment are included; all must come back
    // byte for byte.
    edited.insert(0, "; kampania A\r\n\r\n");
    insertAfter("[defaults]\r\n", "; kampania B\r\n");
    insertAfter("[skarby]\r\n", "# uwaga\r\nbez znaku rownosci\r\n\r\n");
    insertAfter("[elf]\r\n", "  ; wciete\r\nwlasny=klucz\r\n");
    edited += "[moje]\r\n;\r\n#\r\n";
    Write("tolvek.ini", edited);

    COpcje o;
    ASSERT_TRUE(o.Load());
    ExpectSameSavedFields(o, Distinctive());
    ASSERT_TRUE(o.Save());
    EXPECT_EQ(Read("tolvek.ini"), edited);  // byte for byte

    // A changed value changes its own line only.
    o.m_imie = "Inne imie";
    ASSERT_TRUE(o.Save());
    std::string expected = edited;
    const std::size_t at = expected.find("imie=");
    // Only the value of the imie line changes; its position, the CRLF and every other line stay as
    // edited.
    expected.replace(at, expected.find("\r\n", at) - at, "imie=Inne imie");
    EXPECT_EQ(Read("tolvek.ini"), expected);
}

TEST_F(OptionsFile, AUtf8FileWithTheMarkKeepsItsValuesAndItsEncoding) {
    // A file starting with the UTF-8 mark holds Polish letters as UTF-8 bytes.
    const std::string original = "\xEF\xBB\xBF; opcje kampanii \xC5\x81ucji\r\n[defaults]\r\nimie=\xC5\x81ucja\r\n"
                                 "domyslna_profesja1=7\r\ndomyslna_profesja2=14\r\nrasa=1\r\n";
    Write("tolvek.ini", original);
    COpcje o;
    ASSERT_TRUE(o.Load());
    // On load the UTF-8 value is converted to the code page the record uses.
    EXPECT_EQ(o.m_imie, "Łucja"_cp);
    EXPECT_EQ(o.m_domyslna_profesja1, 7);
    EXPECT_EQ(o.m_domyslna_profesja2, 14);
    EXPECT_EQ(o.m_rasa, 1);
    ASSERT_TRUE(o.Save());
    const std::string text = Read("tolvek.ini");
    // The save writes UTF-8 again, keeping the mark, the comment and the loaded lines first, and
    // appends the missing keys after them.
    EXPECT_EQ(text.rfind(original, 0), 0u);  // the mark, the comment and the values stay first
    // The keys the file lacked are added to its existing defaults section, not to a second one.
    EXPECT_EQ(text.find("[defaults]"), text.rfind("[defaults]"));  // one section, no second empty one
    COpcje back;
    ASSERT_TRUE(back.Load());
    ExpectSameSavedFields(back, o);

    // UTF-8 holding a character the code page lacks: refused, named, and kept.
    const std::string foreign = "\xEF\xBB\xBF[defaults]\r\nimie=\xE4\xB8\xAD\r\n";
    Write("tolvek.ini", foreign);
    COpcje refused;
    std::string message;
    EXPECT_FALSE(refused.Load(&message));
    EXPECT_EQ(message, std::string("Nie można odczytać pliku opcji: "_cp) +
                           "tolvek.ini (plik w UTF-8 ma w wierszu 2 znak spoza strony kodowej 1250 albo " +
                           std::string("błędny bajt). Domyśnle wartości użyte."_cp));
    // The refused file is not overwritten by a save either, so nothing in it is lost.
    EXPECT_FALSE(refused.Save());
    EXPECT_EQ(Read("tolvek.ini"), foreign);
}

TEST_F(OptionsFile, ASaveWaitsForAnotherWriterAndThenGivesUpKeepingTheFile) {
    const std::string original = "[defaults]\r\nimie=Stare\r\n\r\n";
    Write("tolvek.ini", original);
    // Another program in the middle of its own save holds the file's lock.
    auto other = std::make_unique<test::HeldLock>(m_dir.File("tolvek.ini"));
    ASSERT_TRUE(other->Held());
    const auto wait = FileLock::Wait();
    // The wait is shortened so the test does not block, and the old value is put back straight
    // after the save, before any check can end the test early.
    FileLock::SetWait(std::chrono::milliseconds(100));
    COpcje o = Distinctive();
    std::string error;
    const bool saved = o.Save(&error);
    FileLock::SetWait(wait);
    EXPECT_FALSE(saved);
    // The reason comes from FileBusyReason, so the test does not repeat its wording.
    EXPECT_EQ(error, std::string("Nie można zapisać pliku opcji: "_cp) + "tolvek.ini (" + FileBusyReason() + ")");
    EXPECT_EQ(Read("tolvek.ini"), original);
    // Once it is done, the save goes through and leaves no lock file of its own.
    other.reset();
    ASSERT_TRUE(o.Save(&error)) << error;
    // With the lock released the same record saves, and only the options file remains in the
    // folder.
    EXPECT_EQ(FileCount(), 1);
}

}  // namespace
