// The character sheet on paper: the page itself, and "Drukuj kartę…" in the
// sheet window, read back from the PDF that the preview's job writes.

#include <gtest/gtest.h>

#include <string>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "character/Player.h"
#include "core/Cp1250.h"
#include "core/Vocabulary.h"
#include "support/PdfText.h"
#include "support/ScriptedDice.h"
#include "support/TempDir.h"
#include "support/ui/FakeServices.h"
#include "support/ui/GuiTestHelpers.h"
#include "ui/common/TextBridge.h"
#include "ui/print/CharacterSheetPage.h"
#include "ui/services/PrintService.h"
#include "ui/sheet/CSheetDlg.h"

namespace tolvek {
namespace {

using test::FakeServices;
using test::FindAction;
using test::PdfPageCount;
using test::PdfText;
using test::ScriptedDice;
using test::TempDir;
using test::TypeInto;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }
bool Holds(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// A one-profession Krasnolud Wojownik at level 4 with two weapons.
CPlayer Bor() {
    CPlayer p;
    p.m_imie = "Tan Bór Żelaznoręki"_cp;
    p.m_rasa = std::string(RaceName(kKrasnolud));
    p.m_rasa_int = kKrasnolud;
    p.m_charakter = std::string(AlignmentName(0));
    p.m_ksp = std::string(SocialClassName(3));
    p.m_ksp_int = 3;
    p.m_miejsce_ur = std::string(BirthplaceName(0));
    p.m_profesja = std::string(ProfessionName(kWojownik));
    p.m_profesja1_int = kWojownik;
    p.m_profesja2_int = kNoSecondProfession;
    p.m_poziom1 = 4;
    for (int a = 0; a < kAttributeCount; ++a) p.Attr(a) = 41 + a;
    p.m_baza_psych = 9;
    p.m_baza_fiz = 14;
    for (int k = 0; k < 10; ++k) p.m_odp[static_cast<std::size_t>(k)] = 61 + k;
    p.m_wzrost = 126, p.m_waga = 72, p.m_wiek = 66;
    p.m_ulomnosci.fill(std::string("[brak]"_cp));
    p.m_ulomnosci[0] = "Jąkała"_cp;
    p.m_ulomnosci[2] = "Kulawy"_cp;  // after an empty slot: not on the sheet, as not in the window
    p.m_zdolnosci.fill(std::string("[brak]"_cp));
    p.m_zdolnosci[0] = "Sokoli wzrok"_cp;
    p.m_zawody = {"Kowal", "Górnik"_cp.data(), "", "Rybak"};
    p.m_bronie[0] = CBron{std::string("Topór bojowy"_cp), 81, 82, 83, 84, 85, 86, 87, 88};
    p.m_bronie[1] = CBron{"Kusza", 1, 2, 3, 4, 5, 6, 7, 8};
    p.m_bronie[2] = CBron{"", 991, 992, 993, 994, 995, 996, 997, 998};  // not in use: left blank
    p.m_zbroja = CZbroja{"Kolczuga", 0.33f, 0.5f, 31, 70, 115, 85};
    p.m_tarcza = CTarcza{"Puklerz", 0.25f, 0.5f, 4};
    return p;
}

std::string WritePage(const TempDir& dir, const PrintJob& job, const char* name = "karta.pdf") {
    const std::string path = dir.File(name);
    QString error;
    EXPECT_TRUE(WritePdf(job, FromPath(path), &error)) << error.toStdString();
    return path;
}

TEST(CharacterSheetPage, HoldsEveryPartOfTheCharacterOnOnePage) {
    TempDir dir;
    CPlayer bor = Bor();
    bor.UpdateDefence();  // ZR 43: 13, armour 31, shield 4
    bor.m_ez = 123;
    bor.m_gn = 456;
    bor.m_dochod = 789;
    const std::string pdf = WritePage(dir, CharacterSheetJob(bor));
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
    CPlayer p = Bor();
    p.m_profesja1_int = kKaplan;
    p.m_profesja2_int = kMag;
    p.m_poziom1 = 7;
    p.m_poziom2 = 3;
    p.m_profesja = std::string(ProfessionName(kKaplan)) + " - " + std::string(ProfessionName(kMag));
    std::string text = PdfText(WritePage(dir, CharacterSheetJob(p)), true);
    std::string first = LineWith(text, "Profesja");
    EXPECT_TRUE(Holds(first, "Kapłan") && Holds(first, "Poziom") && Holds(first, "7")) << first;
    const std::string second = LineWith(text, "Druga profesja");
    EXPECT_TRUE(Holds(second, "Mag") && Holds(second, "Poziom") && Holds(second, "3")) << second;

    // A line that does not match its codes is printed as it stands, with both levels.
    p.m_profesja = "Wojownik i Mag";
    text = PdfText(WritePage(dir, CharacterSheetJob(p)), true);
    first = LineWith(text, "Profesje");
    std::string levels = first;
    std::erase(levels, ' ');
    EXPECT_TRUE(Holds(first, "Wojownik i Mag") && Holds(levels, "Poziomy7/3")) << first;
    EXPECT_FALSE(Holds(text, "Druga profesja"));
}

TEST(CharacterSheetPage, AbsurdlyLongTextsStillMakeOnePage) {
    TempDir dir;
    CPlayer p = Bor();
    std::string longName;
    for (int i = 0; i < 400; ++i) longName += "Żelaznoręki ";
    p.m_imie = Utf8ToCp1250(longName).value();
    for (auto& trade : p.m_zawody) trade = p.m_imie.substr(0, 300);
    const std::string pdf = WritePage(dir, CharacterSheetJob(p));
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_TRUE(Holds(PdfText(pdf), "Krasnolud"));
}

// ---- The sheet window's command -----------------------------------------------------

struct SheetWithBor {
    TempDir dir;
    FakeServices fakes;
    ScriptedDice dice{{50, 7}};  // opening rolls the income: K50
    CSheetDlg sheet;

    SheetWithBor() {
        const std::string pkc = dir.File("bor.pkc");
        EXPECT_TRUE(SavePkcFile(pkc, Bor()));
        fakes.files.queuePath(pkc);
        sheet.OnOtworz();
    }
};

TEST(CSheetDlgPrint, DrukujKarteSitsInPlikAfterTheExportAndTheOtherItemsStay) {
    FakeServices fakes;
    CSheetDlg sheet;
    QMenu* plik = sheet.menuBar()->actions().at(0)->menu();
    ASSERT_NE(plik, nullptr);
    QStringList items;
    for (QAction* a : plik->actions()) items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items, (QStringList{U("&Otwórz"), "Ostatnio otwierane", "&Zapisz", "Z&apisz jako...",
                                  "Eksportuj do txt...", U("Drukuj kartę…"), "-", "Zamknij"}));
}

TEST(CSheetDlgPrint, DrukujKarteShowsThePageOfTheFormInThePreview) {
    SheetWithBor s;
    // An edit typed into the form and not saved is on the page ...
    ASSERT_TRUE(TypeInto(&s.sheet, "imie", U("Bór Łamignat")));
    ASSERT_TRUE(TypeInto(&s.sheet, "zyw", "77"));
    FindAction(&s.sheet, U("Drukuj kartę…"))->trigger();
    ASSERT_EQ(s.fakes.printer.previews().size(), 1u);
    const PrintJob& job = s.fakes.printer.previews().back();
    EXPECT_EQ(job.title, U("Karta postaci – Bór Łamignat"));
    EXPECT_EQ(job.orientation, QPageLayout::Portrait);
    const std::string text = PdfText(WritePage(s.dir, job));
    EXPECT_TRUE(Holds(text, "Bór Łamignat")) << text;
    EXPECT_TRUE(Holds(text, "77"));
    EXPECT_TRUE(Holds(text, "Kolczuga"));
    EXPECT_TRUE(Holds(text, "48"));  // OB as the window worked it out: 13 + 31 + 4
    // ... but printing took nothing into the record, and asked nothing.
    EXPECT_EQ(s.sheet.Gracz().m_imie, Bor().m_imie);
    EXPECT_EQ(s.sheet.Gracz().m_zyw, 41);
    EXPECT_EQ(s.fakes.messages.count(), 0u);
}

TEST(CSheetDlgPrint, AMalformedNumberStopsThePrintingWithItsMessageAndChangesNothing) {
    SheetWithBor s;
    ASSERT_TRUE(TypeInto(&s.sheet, "imie", U("Inny")));
    ASSERT_TRUE(TypeInto(&s.sheet, "sf", "dużo"));
    FindAction(&s.sheet, U("Drukuj kartę…"))->trigger();
    EXPECT_TRUE(s.fakes.printer.previews().empty());
    ASSERT_EQ(s.fakes.messages.count(), 1u);
    EXPECT_EQ(s.fakes.messages.last().text, U("Wpisz liczbę całkowitą."));
    const CPlayer& record = s.sheet.Gracz();
    EXPECT_EQ(record.m_imie, Bor().m_imie);  // taken before the bad box, then put back
    EXPECT_EQ(record.m_sf, 42);
}

}  // namespace
}  // namespace tolvek
