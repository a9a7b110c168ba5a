// A folder of characters as the party table: the files, the cells, the order
// of any column and the search.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "character/PartyRoster.h"
#include "character/Player.h"
#include "core/Cp1250.h"
#include "core/Vocabulary.h"
#include "support/SampleRecords.h"
#include "support/TempDir.h"

namespace tolvek {
namespace {

using test::TempDir;

// The first attribute column of the party table shows m_zyw, so zyw controls both that cell and
// numeric sorting.
CPlayer Character(std::string_view name, std::int32_t zyw) {
    CPlayer p = test::ElfMage(name);
    p.m_charakter = std::string(AlignmentName(4));
    p.m_charakter_int = 4;
    p.m_zyw = zyw;
    return p;
}

// Returns the name column converted to UTF-8, so it can be compared with string literals.
std::vector<std::string> Names(const std::vector<PartyEntry>& rows) {
    std::vector<std::string> out;
    for (const PartyEntry& r : rows) out.push_back(Cp1250ToUtf8(PartyCellText(r, kPartyColumnName)));
    return out;
}

// An entry built in memory, with no file read; its file name is the UTF-8 name plus .pkc.
PartyEntry Row(std::string_view name, std::int32_t zyw) {
    PartyEntry e;
    e.file = Cp1250ToUtf8(name) + ".pkc";
    e.readable = true;
    e.player = Character(name, zyw);
    return e;
}

// readable stays false, so every cell except the file and the name column comes out empty.
PartyEntry Unreadable(std::string file) {
    PartyEntry e;
    e.file = std::move(file);
    e.error = "Błąd odczytu"_cp;
    return e;
}

TEST(PartyFiles, ListsTheCharacterFilesOfTheFolderInOrder) {
    TempDir dir;
    ASSERT_TRUE(SavePkcFile(dir.File("b.pkc"), Character("B", 1)));
    ASSERT_TRUE(SavePkcFile(dir.File("A.PKC"), Character("A", 1)));
    TempDir::WriteAll(dir.File("notes.txt"), "x");
    TempDir::WriteAll(dir.File(".pkc"), "x");
    std::filesystem::create_directory(dir.Path() / "folder.pkc");
    // Only A.PKC and b.pkc are listed: the text file, the bare .pkc file and the folder named with
    // .pkc are all left out.
    const auto files = PartyFiles(dir.Path().string());
    ASSERT_TRUE(files.has_value());
    EXPECT_EQ(*files, (std::vector<std::string>{"A.PKC", "b.pkc"}));

    std::string error;
    // A folder that cannot be read gives no list and puts the reason in the error text.
    EXPECT_FALSE(PartyFiles(dir.File("missing"), &error).has_value());
    EXPECT_EQ(error.rfind("Nie można odczytać folderu: "_cp, 0), 0u);
}

TEST(PartyEntry, ARowShowsTheFileAsTheSheetWorksItOut) {
    TempDir dir;
    CPlayer p = Character("Księżna Łucja"_cp, 55);
    // The comma operator sets all ten attributes in one statement.
    p.m_sf = 47, p.m_zr = 62, p.m_sz = 38, p.m_int = 71, p.m_md = 59, p.m_um = 20, p.m_ch = 44, p.m_pr = 33,
    p.m_wi = 68, p.m_zw = 90;
    p.m_profesja = "Mag - Złodziej"_cp;
    p.m_profesja2_int = kZlodziej;
    p.m_poziom1 = 2;
    p.m_poziom2 = 1;
    p.m_zbroja.m_obplus = 5;
    p.m_tarcza.m_obplus = 3;
    p.m_baza_psych = 21;
    p.m_baza_fiz = 28;
    ASSERT_TRUE(SavePkcFile(dir.File("lucja.pkc"), p));

    const PartyEntry e = ReadPartyEntry(dir.Path().string(), "lucja.pkc");
    ASSERT_TRUE(e.readable) << Cp1250ToUtf8(e.error);
    // OB is worked out from the sheet rather than stored.
    const std::vector<std::string> expected = {
        "lucja.pkc", "Księżna Łucja", "Elf", "Mag - Złodziej (2/1)", "Neutralny- Neutralny",
        "55", "47", "62", "38", "71", "59", "20", "44", "33", "68", "90",
        "20",  // OB: ZR 62 - 50 + 5 + 3
        "45", "24", "21", "28"};
    // This guards that the expected row covers every column.
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(kPartyColumnCount));
    for (int c = 0; c < kPartyColumnCount; ++c)
        EXPECT_EQ(Cp1250ToUtf8(PartyCellText(e, c)), expected[static_cast<std::size_t>(c)]) << "column " << c;
}

TEST(PartyEntry, AFileThatCannotBeReadIsARowWithItsError) {
    TempDir dir;
    // Forty zero bytes do not load as a character.
    TempDir::WriteAll(dir.File("zly.pkc"), std::string(40, '\0'));
    const PartyEntry e = ReadPartyEntry(dir.Path().string(), "zly.pkc");
    EXPECT_FALSE(e.readable);
    EXPECT_FALSE(e.error.empty());
    EXPECT_EQ(PartyCellText(e, kPartyColumnFile), "zly.pkc");
    // The error is shown in the name column, and all other cells are blank and have no number.
    EXPECT_EQ(PartyCellText(e, kPartyColumnName), e.error);
    EXPECT_EQ(PartyCellText(e, kPartyColumnFirstAttribute), "");
    EXPECT_FALSE(PartyCellNumber(e, kPartyColumnOb).has_value());
}

TEST(PartyEntry, OneProfessionShowsOneLevel) {
    CPlayer p = Character("A", 1);
    p.m_profesja = "Wojownik";
    p.m_poziom1 = 3;
    p.m_poziom2 = 7;
    // Only m_poziom1 appears, although m_poziom2 is 7.
    EXPECT_EQ(ProfessionWithLevels(p), "Wojownik (3)");
}

TEST(SortParty, NumbersByValueAndTextsInPolishOrder) {
    std::vector<PartyEntry> rows = {Row("Marek", 9), Row("Łucja"_cp, 100), Row("lena", 10), Row("Adam", -5),
                                    Unreadable("zly.pkc")};
    SortParty(rows, kPartyColumnFirstAttribute, true);
    // Sorting by ZYW compares numbers: -5, 9, 10, 100. The unreadable row sorts first when
    // ascending and last when descending.
    EXPECT_EQ(Names(rows), (std::vector<std::string>{"Błąd odczytu", "Adam", "Marek", "lena", "Łucja"}));
    SortParty(rows, kPartyColumnFirstAttribute, false);
    EXPECT_EQ(Names(rows), (std::vector<std::string>{"Łucja", "lena", "Marek", "Adam", "Błąd odczytu"}));
    SortParty(rows, kPartyColumnName, true);
    // The name sort ignores case and places Ł between L and M; the unreadable row sorts by its
    // error text, which is shown in the name column.
    EXPECT_EQ(Names(rows), (std::vector<std::string>{"Adam", "Błąd odczytu", "lena", "Łucja", "Marek"}));
    SortParty(rows, kPartyColumnFile, false);
    EXPECT_EQ(Cp1250ToUtf8(PartyCellText(rows.front(), kPartyColumnFile)), "zly.pkc");
}

struct SearchCase {
    const char* text;  // UTF-8
    bool found;
};

TEST(PartyMatches, FindsTheTextInNameRaceProfessionOrFile) {
    PartyEntry e = Row("Księżna Łucja"_cp, 50);
    e.player.m_profesja = "Czarnoksiężnik"_cp;
    // The search ignores case and Polish diacritics. It looks in the name, race, profession with
    // levels ("(0)") and file, but not in the alignment.
    const SearchCase cases[] = {
        {"", true},         {"lucja", true},  {"ŁUCJA", true},   {"ksiezna l", true},  {"ELF", true},
        {"czarnoksieznik", true}, {"(0)", true}, {"pkc", true}, {"Wojownik", false}, {"neutralny", false},
    };
    for (const SearchCase& c : cases)
        EXPECT_EQ(PartyMatches(e, Utf8ToCp1250Lossy(c.text)), c.found) << c.text;
    // An unreadable row can still be found by its file name.
    EXPECT_TRUE(PartyMatches(Unreadable("zly.pkc"), "ZLY"));
}

}  // namespace
}  // namespace tolvek
