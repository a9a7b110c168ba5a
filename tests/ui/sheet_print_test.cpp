// The character sheet on paper: the page itself, and "Drukuj kartę…" in the
// sheet window, read back from the PDF that the preview's job writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "character/Player.h"
#include "core/Cp1250.h"
#include "core/Opcje.h"
#include "core/Vocabulary.h"
#include "print/CharacterSheetPage.h"
#include "support/PdfText.h"
#include "support/SampleRecords.h"
#include "support/ScriptedDice.h"
#include "support/TempDir.h"
#include "support/ui/FakeServices.h"
#include "support/ui/GuiTestHelpers.h"
#include "ui/common/TextBridge.h"
#include "ui/services/PrintService.h"
#include "ui/sheet/CSheetDlg.h"

namespace tolvek {
namespace {

using test::FakeServices;
using test::FindAction;
using test::Holds;
using test::PdfPageCount;
using test::PdfText;
using test::ScriptedDice;
using test::TempDir;
using test::TypeInto;
using test::U;

// The sample warrior (a one-profession Krasnolud of class 3 with bases 9 and 14,
// 126 cm, 72 kg, 66 years, "Jąkała", "Sokoli wzrok", the trades "Kowal",
// "Górnik" and "Rybak", armour 0.33 0.5 31 70 115 85, the "Puklerz" 0.25 0.5 4)
// renamed, from Ostrogar, at level 4, with numbers of its own and two weapons.
CPlayer Bor() {
    CPlayer p = test::SampleWarrior();
    p.m_imie = "Tan Bór Żelaznoręki"_cp;
    p.m_miejsce_ur = std::string(BirthplaceName(0));
    p.m_poziom1 = 4;
    for (int a = 0; a < kAttributeCount; ++a) p.Attr(a) = 41 + a;
    for (int k = 0; k < 10; ++k) p.m_odp[static_cast<std::size_t>(k)] = 61 + k;
    p.m_bronie = {CBron{std::string("Topór bojowy"_cp), 81, 82, 83, 84, 85, 86, 87, 88},
                  CBron{"Kusza", 1, 2, 3, 4, 5, 6, 7, 8},
                  CBron{"", 991, 992, 993, 994, 995, 996, 997, 998}};  // not in use: left blank
    p.m_zbroja.m_nazwa = "Kolczuga";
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
    COpcje opcje;
    CSheetDlg sheet{nullptr, &opcje};

    explicit SheetWithBor(int drukujBron = 1, int drukujEkw = 1) {
        opcje.m_drukuj_bron_pytaj = drukujBron;
        opcje.m_drukuj_ekw_pytaj = drukujEkw;
        const std::string pkc = dir.File("bor.pkc");
        EXPECT_TRUE(SavePkcFile(pkc, Bor()));
        fakes.files.queuePath(pkc);
        sheet.OnOpen();
    }
};

TEST(CSheetDlgPrint, DrukujKarteSitsInPlikAfterTheExportAndTheOtherItemsStay) {
    FakeServices fakes;
    CSheetDlg sheet;
    QMenu* plik = sheet.MenuBar()->actions().at(0)->menu();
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
    EXPECT_EQ(s.sheet.Player().m_imie, Bor().m_imie);
    EXPECT_EQ(s.sheet.Player().m_zyw, 41);
    EXPECT_EQ(s.fakes.messages.count(), 0u);
}

TEST(CharacterSheetPage, WithoutWeaponsOrEquipmentTheNotesTakeTheirRoom) {
    TempDir dir;
    const auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    const std::string full = PdfText(WritePage(dir, CharacterSheetJob(Bor())));
    const std::string bare = PdfText(WritePage(dir, CharacterSheetJob(Bor(), {.weapons = false, .equipment = false})));
    for (const char* gone : {"Topór bojowy", "Kusza", "Skuteczność", "Kolczuga", "Puklerz", "Wyp. KL"}) {
        EXPECT_TRUE(Holds(full, gone)) << gone;
        EXPECT_FALSE(Holds(bare, gone)) << gone << "\n" << bare;
    }
    for (const char* kept : {"Tan Bór Żelaznoręki", "ŻYW", "Jąkała", "Notatki"}) EXPECT_TRUE(Holds(bare, kept)) << kept;
    EXPECT_LT(lines(bare), lines(full));
}

TEST(CSheetDlgPrint, ThePrintSettingsOfTheOptionsChooseWhatTheCardHolds) {
    struct Case {
        int bron, ekw;                                // 0 "Pytaj", 1 "Tak", 2 "Nie"
        std::vector<MessageAnswer> answers;           // to "Drukować broń?", then "Drukować ekwipunek?"
        bool weapons, equipment;
    };
    const Case kCases[] = {
        {1, 1, {}, true, true},
        {2, 2, {}, false, false},
        {2, 1, {}, false, true},
        {0, 0, {MessageAnswer::No, MessageAnswer::Yes}, false, true},
        {0, 2, {MessageAnswer::Yes}, true, false},
    };
    for (const Case& c : kCases) {
        SheetWithBor s(c.bron, c.ekw);
        for (MessageAnswer a : c.answers) s.fakes.messages.queueAnswer(a);
        FindAction(&s.sheet, U("Drukuj kartę…"))->trigger();
        QStringList asked;
        for (const test::RecordedMessage& m : s.fakes.messages.messages()) asked << m.text;
        QStringList expected;
        if (c.bron == 0) expected << U("Drukować broń?");
        if (c.ekw == 0) expected << U("Drukować ekwipunek?");
        EXPECT_EQ(asked, expected) << c.bron << c.ekw;
        ASSERT_EQ(s.fakes.printer.previews().size(), 1u);
        const std::string text = PdfText(WritePage(s.dir, s.fakes.printer.previews().back()));
        EXPECT_EQ(Holds(text, "Topór bojowy"), c.weapons) << c.bron << c.ekw;
        EXPECT_EQ(Holds(text, "Kolczuga"), c.equipment) << c.bron << c.ekw;
    }
}

TEST(CSheetDlgPrint, AMalformedNumberStopsThePrintingWithItsMessageAndChangesNothing) {
    SheetWithBor s;
    ASSERT_TRUE(TypeInto(&s.sheet, "imie", U("Inny")));
    ASSERT_TRUE(TypeInto(&s.sheet, "sf", "dużo"));
    FindAction(&s.sheet, U("Drukuj kartę…"))->trigger();
    EXPECT_TRUE(s.fakes.printer.previews().empty());
    ASSERT_EQ(s.fakes.messages.count(), 1u);
    EXPECT_EQ(s.fakes.messages.last().text, U("Wpisz liczbę całkowitą."));
    const CPlayer& record = s.sheet.Player();
    EXPECT_EQ(record.m_imie, Bor().m_imie);  // taken before the bad box, then put back
    EXPECT_EQ(record.m_sf, 42);
}

}  // namespace
}  // namespace tolvek
