// "Drukuj" in the treasure window: the box's text as the user sees it in the
// print preview, the question before an empty treasure, and a long treasure
// laid out behind a progress dialog that can stop it. (The pages themselves:
// tests/print/treasure_pages_test.cpp.)

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QPlainTextEdit>
#include <QProgressDialog>

#include "core/Cp1250.h"
#include "support/PdfText.h"
#include "support/PrintedPages.h"
#include "support/ScriptedDice.h"
#include "support/ScriptedTreasure.h"
#include "support/TempDir.h"
#include "support/ui/FakeServices.h"
#include "support/ui/GuiTestHelpers.h"
#include "ui/common/TextBridge.h"
#include "ui/services/PrintService.h"
#include "ui/tools/CTreasureDlg.h"

namespace tolvek {
namespace {

using test::ClickButton;
using test::FakeServices;
using test::FindChild;
using test::Holds;
using test::PdfPageCount;
using test::PdfText;
using test::ScopedCurrentDir;
using test::ScriptedDice;
using test::TempDir;
using test::TextLines;
using test::TreasureScript;
using test::U;
using test::UnderHeading;
using test::WhenModalShown;
using test::WriteJobPdf;

// The lines under the page's heading ("Skarb" and today's date), which is checked.
std::vector<std::string> UnderTreasureHeading(const std::vector<std::string>& lines) {
    return UnderHeading(lines, {"Skarb", QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString()});
}

QString NumberedLines(int count) {
    QString text;
    for (int i = 1; i <= count; ++i) text += QStringLiteral("Złoty pierścień nr %1\n").arg(i);
    return text;
}

// A draw of type A (chance 20, amount 1) giving two gold purses of 40 and 25 coins.
void DrawTwoGoldPurses(CTreasureDlg& dlg) {
    TreasureSettings s;
    s.szansa[0] = 20;
    s.ilosc[0] = 1;
    dlg.SetStartingNumbers(s);
    // One unit of two entries (51-70), two purses of gold; B to F roll a unit each for nothing.
    ScriptedDice scripted(TreasureScript(s).Units(0, {60}).CoinPurse(10, 40).CoinPurse(10, 25));
    ASSERT_TRUE(ClickButton(&dlg, "Losuj"));
}

// ---- The window ------------------------------------------------------------------

TEST(TreasurePrint, DrukujShowsTheBoxAsTheUserSeesItAndTouchesNoFile) {
    TempDir dir;
    TempDir work;
    ScopedCurrentDir cd(work.Path());
    TempDir::WriteAll(work.File("Skarb.txt"), "mój skarb");  // a treasure the user saved earlier
    FakeServices fakes;
    CTreasureDlg dlg;
    DrawTwoGoldPurses(dlg);
    QPlainTextEdit* box = dlg.TextBox();
    box->moveCursor(QTextCursor::End);
    box->insertPlainText(U("Pierścień z rubinem\n"));  // typed after the draw

    ASSERT_TRUE(ClickButton(&dlg, "Drukuj"));
    FindChild<QAction>(&dlg, QStringLiteral("drukujAction"))->trigger();
    ASSERT_EQ(fakes.printer.previews().size(), 2u);
    EXPECT_EQ(fakes.messages.count(), 0u);  // a treasure is printed without a question

    for (const PrintJob& job : fakes.printer.previews()) {
        EXPECT_EQ(job.title, "Skarb");
        const std::string pdf = WriteJobPdf(dir, job, "skarb.pdf");
        EXPECT_EQ(PdfPageCount(pdf), 1);
        EXPECT_EQ(UnderTreasureHeading(TextLines(PdfText(pdf))), (std::vector<std::string>{"Mieszek z 40 sztukami złota",
                                                                 "Mieszek z 25 sztukami złota", "Pierścień z rubinem",
                                                                 "Strona 1 z 1"}));
    }
    // The folder holds what it held.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(work.Path())) ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(TempDir::ReadAll(work.File("Skarb.txt")), "mój skarb");
}

TEST(TreasurePrint, AnEmptyTreasureAsksFirst) {
    TempDir dir;
    FakeServices fakes;
    CTreasureDlg dlg;
    const QString question = U("Skarb jest pusty lub wystąpił błąd w pliku. Czy na pewno chcesz drukować?");

    fakes.messages.queueAnswer(MessageAnswer::No);
    ASSERT_TRUE(ClickButton(&dlg, "Drukuj"));
    ASSERT_EQ(fakes.messages.count(), 1u);
    EXPECT_EQ(fakes.messages.last().text, question);
    EXPECT_EQ(fakes.messages.last().icon, MessageIcon::Warning);
    EXPECT_EQ(fakes.messages.last().buttons, MessageButtons::YesNo);
    EXPECT_TRUE(fakes.printer.previews().empty());

    fakes.messages.queueAnswer(MessageAnswer::Yes);
    ASSERT_TRUE(ClickButton(&dlg, "Drukuj"));
    ASSERT_EQ(fakes.printer.previews().size(), 1u);
    const std::string pdf = WriteJobPdf(dir, fakes.printer.previews().back(), "skarb.pdf");
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_EQ(UnderTreasureHeading(TextLines(PdfText(pdf))), std::vector<std::string>{"Strona 1 z 1"});
}

TEST(TreasurePrint, TextTypedIntoAnEmptyTreasureIsPrintedWithoutTheQuestion) {
    TempDir dir;
    FakeServices fakes;
    CTreasureDlg dlg;
    dlg.TextBox()->setPlainText(U("Miecz ciężki"));
    ASSERT_TRUE(ClickButton(&dlg, "Drukuj"));
    EXPECT_EQ(fakes.messages.count(), 0u);
    ASSERT_EQ(fakes.printer.previews().size(), 1u);
    EXPECT_TRUE(Holds(PdfText(WriteJobPdf(dir, fakes.printer.previews().back(), "skarb.pdf")), "Miecz ciężki"));
}

TEST(TreasurePrint, AMillionEntriesAreLaidOutBehindAProgressDialogThatCanStopIt) {
    TempDir dir;
    FakeServices fakes;
    CTreasureDlg dlg;
    dlg.TextBox()->setPlainText(NumberedLines(1'000'000));
    ASSERT_TRUE(ClickButton(&dlg, "Drukuj"));
    ASSERT_EQ(fakes.printer.previews().size(), 1u);

    bool shown = false;
    WhenModalShown(
        [&](QWidget* modal) {
            auto* progress = qobject_cast<QProgressDialog*>(modal);
            ASSERT_NE(progress, nullptr);
            EXPECT_EQ(progress->objectName(), "postepWydruku");
            EXPECT_EQ(progress->labelText(), U("Przygotowuję wydruk skarbu…"));
            shown = true;
            progress->cancel();
        },
        60000);
    const std::string pdf = WriteJobPdf(dir, fakes.printer.previews().back(), "skarb.pdf");
    EXPECT_TRUE(shown);
    // Stopped early: only the pages drawn by then (none while the lines were laid
    // out), far fewer than the 17 000 or so the whole text fills. How many depends
    // on how fast the machine draws before the dialog shows.
    EXPECT_LT(PdfPageCount(pdf), 2000);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace tolvek
