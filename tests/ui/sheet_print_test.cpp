// "Drukuj kartę…" in the sheet window: the page of the form in the preview,
// read back from the PDF that the preview's job writes, and the options'
// questions about weapons and equipment. (The page itself:
// tests/print/character_sheet_page_test.cpp.)

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "character/Player.h"
#include "core/Opcje.h"
#include "support/PdfText.h"
#include "support/PrintedPages.h"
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
using test::PdfText;
using test::PrintedWarrior;
using test::ScriptedDice;
using test::TempDir;
using test::TypeInto;
using test::U;
using test::WriteJobPdf;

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
        EXPECT_TRUE(SavePkcFile(pkc, PrintedWarrior()));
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
    const std::string text = PdfText(WriteJobPdf(s.dir, job, "karta.pdf"));
    EXPECT_TRUE(Holds(text, "Bór Łamignat")) << text;
    EXPECT_TRUE(Holds(text, "77"));
    EXPECT_TRUE(Holds(text, "Kolczuga"));
    EXPECT_TRUE(Holds(text, "48"));  // OB as the window worked it out: 13 + 31 + 4
    // ... but printing took nothing into the record, and asked nothing.
    EXPECT_EQ(s.sheet.Player().m_imie, PrintedWarrior().m_imie);
    EXPECT_EQ(s.sheet.Player().m_zyw, 41);
    EXPECT_EQ(s.fakes.messages.count(), 0u);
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
        const std::string text = PdfText(WriteJobPdf(s.dir, s.fakes.printer.previews().back(), "karta.pdf"));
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
    EXPECT_EQ(record.m_imie, PrintedWarrior().m_imie);  // taken before the bad box, then put back
    EXPECT_EQ(record.m_sf, 42);
}

}  // namespace
}  // namespace tolvek
