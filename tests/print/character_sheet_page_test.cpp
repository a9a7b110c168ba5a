// The character sheet on paper: every part of the record on one page, the
// professions' lines, long texts, and the sheet without weapons or equipment,
// read back from the PDF the page's print job writes. ("Drukuj kartę…" in the
// sheet window: tests/ui/sheet_print_test.cpp.)

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "character/Player.h"
#include "core/Cp1250.h"
#include "core/Vocabulary.h"
#include "print/CharacterSheetPage.h"
#include "support/PdfText.h"
#include "support/PrintedPages.h"
#include "support/SampleRecords.h"
#include "support/TempDir.h"
#include "support/TextSearch.h"

namespace tolvek {
namespace {

using test::Holds;
using test::PdfPageCount;
using test::PdfText;
using test::PrintedWarrior;
using test::TempDir;
using test::WriteJobPdf;

TEST(CharacterSheetPage, HoldsEveryPartOfTheCharacterOnOnePage) {
    TempDir dir;
    CPlayer bor = PrintedWarrior();
    bor.UpdateDefence();  // ZR 43: 13, armour 31, shield 4
    bor.m_ez = 123;
    bor.m_gn = 456;
    bor.m_dochod = 789;
    const std::string pdf = WriteJobPdf(dir, CharacterSheetJob(bor), "karta.pdf");
    EXPECT_EQ(PdfPageCount(pdf), 1);
    const std::string text = PdfText(pdf);
    for (const char* expected : {"Karta postaci", "Tan Bór Żelaznoręki", "Krasnolud", "Wojownik", "Praworządny-Dobry",
                                 "Niższa Klasa Średnia", "Ostrogar", "Płeć", "Jąkała", "Sokoli wzrok", "Kowal", "Górnik",
                                 "Topór bojowy", "Kusza", "Kolczuga", "Puklerz", "0.33", "0.25", "ŻYW", "EŻ", "Notatki"})
        EXPECT_TRUE(Holds(text, expected)) << expected << "\n" << text;
    for (int n : {41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 126, 72, 66, 81,
                  82, 83, 84, 85, 86, 87, 88, 31, 115, 13 + 31 + 4, 123, 456, 789})
        EXPECT_TRUE(Holds(text, std::to_string(n))) << n;
    // What the sheet window would not list, and a row not in use, stay off the page.
    EXPECT_FALSE(Holds(text, "Kulawy"));
    EXPECT_FALSE(Holds(text, "Rybak"));
    EXPECT_FALSE(Holds(text, "991"));
    EXPECT_FALSE(Holds(text, "Druga profesja"));
}

// The line of the page (its columns kept) that holds `what`.
std::string LineWith(const std::string& text, const std::string& what) {
    const std::size_t at = text.find(what);
    if (at == std::string::npos) return {};
    const std::size_t start = text.rfind('\n', at);
    const std::size_t end = text.find('\n', at);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
}

TEST(CharacterSheetPage, TwoProfessionsGetALineEachWithTheirLevels) {
    TempDir dir;
    CPlayer p = PrintedWarrior();
    p.m_profesja1_int = kKaplan;
    p.m_profesja2_int = kMag;
    p.m_poziom1 = 7;
    p.m_poziom2 = 3;
    p.m_profesja = std::string(ProfessionName(kKaplan)) + " - " + std::string(ProfessionName(kMag));
    std::string text = PdfText(WriteJobPdf(dir, CharacterSheetJob(p), "karta.pdf"), true);
    std::string first = LineWith(text, "Profesja");
    EXPECT_TRUE(Holds(first, "Kapłan") && Holds(first, "Poziom") && Holds(first, "7")) << first;
    const std::string second = LineWith(text, "Druga profesja");
    EXPECT_TRUE(Holds(second, "Mag") && Holds(second, "Poziom") && Holds(second, "3")) << second;

    // A line that does not match its codes is printed as it stands, with both levels.
    p.m_profesja = "Wojownik i Mag";
    text = PdfText(WriteJobPdf(dir, CharacterSheetJob(p), "karta.pdf"), true);
    first = LineWith(text, "Profesje");
    std::string levels = first;
    std::erase(levels, ' ');
    EXPECT_TRUE(Holds(first, "Wojownik i Mag") && Holds(levels, "Poziomy7/3")) << first;
    EXPECT_FALSE(Holds(text, "Druga profesja"));
}

TEST(CharacterSheetPage, AbsurdlyLongTextsStillMakeOnePage) {
    TempDir dir;
    CPlayer p = PrintedWarrior();
    std::string longName;
    for (int i = 0; i < 400; ++i) longName += "Żelaznoręki ";
    p.m_imie = Utf8ToCp1250(longName).value();
    for (auto& trade : p.m_zawody) trade = p.m_imie.substr(0, 300);
    const std::string pdf = WriteJobPdf(dir, CharacterSheetJob(p), "karta.pdf");
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_TRUE(Holds(PdfText(pdf), "Krasnolud"));
}

TEST(CharacterSheetPage, WithoutWeaponsOrEquipmentTheNotesTakeTheirRoom) {
    TempDir dir;
    const auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    const std::string full = PdfText(WriteJobPdf(dir, CharacterSheetJob(PrintedWarrior()), "karta.pdf"));
    const std::string bare = PdfText(WriteJobPdf(dir, CharacterSheetJob(PrintedWarrior(), {.weapons = false, .equipment = false}), "karta.pdf"));
    for (const char* gone : {"Topór bojowy", "Kusza", "Skuteczność", "Kolczuga", "Puklerz", "Wyp. KL"}) {
        EXPECT_TRUE(Holds(full, gone)) << gone;
        EXPECT_FALSE(Holds(bare, gone)) << gone << "\n" << bare;
    }
    for (const char* kept : {"Tan Bór Żelaznoręki", "ŻYW", "Jąkała", "Notatki"}) EXPECT_TRUE(Holds(bare, kept)) << kept;
    EXPECT_LT(lines(bare), lines(full));
}

}  // namespace
}  // namespace tolvek
