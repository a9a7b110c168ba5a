/*
 * Drives the treasure dialog through its widgets as a user would, then checks its state, the
 * treasure box, and the messages and files recorded by the fakes. Most tests build a FakeServices
 * before the dialog, and wrap each "Losuj" click in a ScriptedDice so the draw gets fixed rolls.
 * The fixture starts from one known draw of two gold purses. State().text holds CP1250 bytes with
 * CR LF line ends, while the box shows the same treasure in Unicode with line feeds, so each
 * expectation uses the form of what it reads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTextCursor>

#include "core/Cp1250.h"
#include "core/Dice.h"
#include "support/ScriptedDice.h"
#include "support/ScriptedTreasure.h"
#include "support/TempDir.h"
#include "support/ui/FakeServices.h"
#include "support/ui/GuiTestHelpers.h"
#include "ui/common/FormBinder.h"
#include "ui/common/TextBridge.h"
#include "ui/tools/CTreasureDlg.h"

using namespace tolvek;
using namespace tolvek::test;

namespace {

// Only type A (index 0) is set; the other types keep the TreasureSettings defaults, which the
// Czyść test expects to read back as 0.
TreasureSettings OnlyA(std::uint32_t chance, std::uint32_t amount) {
    TreasureSettings s;
    s.szansa[0] = chance;
    s.ilosc[0] = amount;
    return s;
}

// Expected literals here stay within the code page, so the conversion is taken to succeed.
std::string Cp(const char* utf8) { return Utf8ToCp1250(utf8).value(); }

QLineEdit* Box(QWidget* dlg, const char* name) { return FindChild<QLineEdit>(dlg, QString::fromLatin1(name)); }

// Types text at the end of the treasure box as the user would.
void TypeAtEnd(QPlainTextEdit* box, const QString& text) {
    // Typing goes where the cursor is, so it is moved past any drawn text first.
    box->moveCursor(QTextCursor::End);
    for (QChar c : text) {
        // A newline goes as a Return key press, so the editor splits the line as real typing does.
        if (c == QLatin1Char('\n')) {
            QTest::keyClick(box, Qt::Key_Return);
            continue;
        }
        // Other characters go as a key press that carries only its text, with no key code, so
        // characters such as Ω, which no key produces, can be typed too.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

// A draw of type A (chance 20, amount 1) giving two gold purses of 40 and 25 coins.
void DrawTwoGoldPurses(CTreasureDlg& dlg) {
    // The scripted rolls are in force while scripted lives, which covers the one click below. The
    // draw gives purses of 40 and 25 gold, which the summary later adds up to 65 coins.
    ScriptedDice scripted(TreasureScript(OnlyA(20, 1))
                              .Units(0, {60})  // 51-70: two entries
                              .CoinPurse(10, 40)
                              .CoinPurse(10, 25));
    // ASSERT_TRUE in a void helper returns only from the helper, so the calling test or SetUp goes
    // on after a failed click.
    ASSERT_TRUE(ClickButton(&dlg, "Losuj"));
}

// The expected State().text after that draw: CP1250 bytes with CR LF after every line, the last
// included.
const std::string kTwoGoldPurses = Cp("Mieszek z 40 sztukami złota\r\nMieszek z 25 sztukami złota\r\n");

// The window after "Losuj" drew two gold purses of type A (chance 20, amount 1).
class TreasureDlgAfterADraw : public testing::Test {
protected:
    // The numbers are set before the draw, so the boxes that "Losuj" reads hold the same settings
    // the script was built from.
    void SetUp() override {
        dlg.SetStartingNumbers(OnlyA(20, 1));
        DrawTwoGoldPurses(dlg);
    }

    // Declared before dlg, so the fakes exist when the dialog is built and outlive it, since
    // members are destroyed in reverse order.
    FakeServices fakes;
    CTreasureDlg dlg;
};

TEST(TreasureDlg, OpensWithTheStartingNumbersAnEmptyTreasureAndTheMenuSkarb) {
    CTreasureDlg dlg;
    TreasureSettings start;
    for (int t = 0; t < kTreasureTypeCount; ++t) {
        // Distinct numbers for each type catch a box bound to the wrong type or field.
        start.szansa[t] = 10 + t;
        start.ilosc[t] = 20 + t;
    }
    dlg.SetStartingNumbers(start);
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("Losowanie skarbów"));
    const char* letters = "ABCDEF";
    for (int t = 0; t < kTreasureTypeCount; ++t) {
        const QString letter(QLatin1Char(letters[t]));
        // Boxes are named by field and letter. For example, t = 2 gives "szansaC" showing 12 and
        // "iloscC" showing 22.
        EXPECT_EQ(FindChild<QLineEdit>(&dlg, "szansa" + letter)->text(), QString::number(10 + t));
        EXPECT_EQ(FindChild<QLineEdit>(&dlg, "ilosc" + letter)->text(), QString::number(20 + t));
    }
    EXPECT_TRUE(dlg.TextBox()->toPlainText().isEmpty());
    // The box stays editable, because typed text joins the treasure at the next draw.
    EXPECT_FALSE(dlg.TextBox()->isReadOnly());

    auto* menuBar = dlg.findChild<QMenuBar*>();
    ASSERT_NE(menuBar, nullptr);
    ASSERT_EQ(menuBar->actions().size(), 1);
    EXPECT_EQ(menuBar->actions()[0]->text(), "Skarb");
    QStringList items;
    for (QAction* a : menuBar->actions()[0]->menu()->actions()) {
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        // No menu action owns a shortcut; the print item only shows Ctrl+P as text after a tab.
        EXPECT_TRUE(a->shortcut().isEmpty());
    }
    EXPECT_EQ(items, (QStringList{"Zapisz do pliku .txt", "Drukuj\tCtrl+P", "-", "Anuluj"}));
    for (const char* b : {"Losuj", "Drukuj", "Czyść", "Zakończ"}) EXPECT_NE(FindButton(&dlg, QString::fromUtf8(b)), nullptr);
    // The label may be wrapped over lines, so simplified() folds its whitespace before comparing.
    EXPECT_EQ(FindButton(&dlg, "podlicz")->text().simplified(), "Podlicz mieszki z kruszcen");
}

TEST_F(TreasureDlgAfterADraw, LosujAppendsTheDrawAndTheSummaryCountsItsCoinPurses) {
    EXPECT_EQ(dlg.State().text, kTwoGoldPurses);
    EXPECT_EQ(dlg.TextBox()->toPlainText(), QString::fromUtf8("Mieszek z 40 sztukami złota\nMieszek z 25 sztukami złota\n"));
    // A draw by itself reports nothing; the summary appears only on "podlicz".
    EXPECT_EQ(fakes.messages.count(), 0u);

    ASSERT_TRUE(ClickButton(&dlg, "podlicz"));
    ASSERT_EQ(fakes.messages.count(), 1u);
    // Two purses, 40 + 25 = 65 coins.
    EXPECT_EQ(fakes.messages.last().text,
              QString::fromUtf8("Wylosowano:\n2 mieszków złota, łącznie 65 sztuk kruszcu\n"));
    // A found summary is window-modal, whereas the empty-summary message in ChanceZeroDrawsNothing
    // is system-modal.
    EXPECT_EQ(fakes.messages.last().modality, Modality::Window);
    EXPECT_EQ(fakes.messages.last().buttons, MessageButtons::Ok);
}

TEST_F(TreasureDlgAfterADraw, TextTypedIntoTheBoxBecomesPartOfTheTreasureAtTheNextLosuj) {
    TypeAtEnd(dlg.TextBox(), QString::fromUtf8("Notatka: łuk w skrzyni\n"));
    EXPECT_EQ(dlg.State().text, kTwoGoldPurses);  // not yet: the box is read by "Losuj"
    {
        // Units(0, {1}) gives one entry: a purse of 5 silver coins.
        ScriptedDice scripted(TreasureScript(OnlyA(20, 1)).Units(0, {1}).CoinPurse(30, 5));  // silver
        ASSERT_TRUE(ClickButton(&dlg, "Losuj"));
    }
    // The typed note sits between the earlier draw and the new purse, so the box's text is taken
    // in before the new entries are appended.
    EXPECT_EQ(dlg.State().text, kTwoGoldPurses + Cp("Notatka: łuk w skrzyni\r\nMieszek z 5 sztukami srebra\r\n"));
    // Purse counts carry over from the earlier draw: gold stays at 2, while the new silver purse
    // makes 1.
    EXPECT_EQ(dlg.State().purses.purseCounts[static_cast<int>(CoinKind::Silver)], 1);
    EXPECT_EQ(dlg.State().purses.purseCounts[static_cast<int>(CoinKind::Gold)], 2);
}

TEST(TreasureDlg, TypedCharactersOutsideTheCodePageAreRefusedAndKeptInTheBox) {
    FakeServices fakes;
    CTreasureDlg dlg;
    // Ω has no CP1250 byte, so the box cannot become the treasure text.
    TypeAtEnd(dlg.TextBox(), QString::fromUtf8("Ωmega\n"));
    ASSERT_TRUE(ClickButton(&dlg, "Losuj"));  // no dice: nothing is drawn
    ASSERT_EQ(fakes.messages.count(), 1u);
    // The message names the refused character; if the check fails, its full text is printed.
    EXPECT_TRUE(fakes.messages.last().text.contains(QString::fromUtf8("Ω"))) << fakes.messages.last().text.toStdString();
    EXPECT_EQ(dlg.State().text, "");
    EXPECT_EQ(dlg.TextBox()->toPlainText(), QString::fromUtf8("Ωmega\n"));  // nothing typed is lost
    // Saving refuses the same box text, with a second message and no recorded file dialog.
    dlg.findChild<QAction*>(QStringLiteral("zapiszAction"))->trigger();  // refused before any file dialog
    EXPECT_EQ(fakes.messages.count(), 2u);
    EXPECT_EQ(fakes.files.count(), 0u);
}

TEST(TreasureDlg, ChanceZeroDrawsNothing) {
    FakeServices fakes;
    CTreasureDlg dlg;
    TreasureSettings s;
    // Every amount is 5, but every chance keeps its default.
    s.ilosc = {5, 5, 5, 5, 5, 5};
    dlg.SetStartingNumbers(s);
    {
        ScriptedDice scripted(TreasureScript(s).Dice());
        ASSERT_TRUE(ClickButton(&dlg, "Losuj"));
    }
    EXPECT_TRUE(dlg.State().text.empty());
    ASSERT_TRUE(ClickButton(&dlg, "podlicz"));
    EXPECT_EQ(fakes.messages.last().text, QString::fromUtf8("Nie wylosowano mieszków z monetami"));
    // With nothing drawn, the summary is a system-modal message rather than the window-modal list.
    EXPECT_EQ(fakes.messages.last().modality, Modality::System);
}

TEST_F(TreasureDlgAfterADraw, CzyscEmptiesTheTreasureAndPutsBackTheNumbersOfTheLastDraw) {
    Box(&dlg, "szansaA")->setText("55");  // typed, not drawn with
    Box(&dlg, "iloscD")->setText("3");
    ASSERT_TRUE(ClickButton(&dlg, QString::fromUtf8("Czyść")));
    EXPECT_TRUE(dlg.State().text.empty());
    EXPECT_TRUE(dlg.TextBox()->toPlainText().isEmpty());
    // Czyść restores the numbers of the last draw, OnlyA(20, 1), not the ones typed since: A's
    // chance goes back to 20 and D's amount to 0.
    EXPECT_EQ(Box(&dlg, "szansaA")->text(), "20");
    EXPECT_EQ(Box(&dlg, "iloscD")->text(), "0");
    ASSERT_TRUE(ClickButton(&dlg, "podlicz"));
    // texts() lists every message so far. So Czyść itself showed none, and the purse counts were
    // emptied.
    EXPECT_EQ(fakes.messages.texts(), QStringList{QString::fromUtf8("Nie wylosowano mieszków z monetami")});
}

TEST(TreasureDlg, AMalformedNumberIsReportedTheDrawRunsWithThePreviousNumbersAndTypedTextStays) {
    FakeServices fakes;
    CTreasureDlg dlg;
    dlg.SetStartingNumbers(OnlyA(20, 1));
    Box(&dlg, "szansaB")->setText("-3");  // stops the reading
    Box(&dlg, "szansaC")->setText("40");  // never read
    TypeAtEnd(dlg.TextBox(), QStringLiteral("Moja notatka\n"));
    {
        ScriptedDice scripted(TreasureScript(OnlyA(20, 1)).Units(0, {10}).CoinPurse(1, 77));  // mithril
        ASSERT_TRUE(ClickButton(&dlg, "Losuj"));
    }
    ASSERT_EQ(fakes.messages.count(), 1u);
    // The bad number is reported once, and the draw still goes on.
    EXPECT_EQ(fakes.messages.last().text, QString::fromUtf8(kUnsignedNumberMessage));
    // The box that stopped the reading and every box after it show the numbers in force, here 0,
    // so the typed 40 is discarded.
    EXPECT_EQ(Box(&dlg, "szansaB")->text(), "0");
    EXPECT_EQ(Box(&dlg, "szansaC")->text(), "0");
    // The note typed before the draw stays as the first line, now ending in CR LF; it is plain
    // ASCII, so no conversion is needed in the expectation.
    EXPECT_EQ(dlg.State().text, "Moja notatka\r\nMieszek z 77 sztukami mitrylu\r\n");
}

TEST_F(TreasureDlgAfterADraw, NumbersThatCouldGiveAHugeTreasureAreRefusedBeforeAnyRoll) {
    // Both boxes get the largest value a 32-bit unsigned number holds.
    Box(&dlg, "szansaA")->setText("4294967295");
    Box(&dlg, "iloscA")->setText("4294967295");
    // No rolls are scripted, so the draw has to be refused before it needs one.
    ScriptedDice none{};
    ASSERT_TRUE(ClickButton(&dlg, "Losuj"));
    ASSERT_EQ(fakes.messages.count(), 1u);
    EXPECT_EQ(fakes.messages.last().text,
              QString::fromUtf8("Za duży skarb: te szanse i ilości mogą dać ponad 1000000 pozycji w jednym losowaniu. "
                                "Zmniejsz szanse lub ilości."));
    // The earlier draw is left as it was.
    EXPECT_EQ(dlg.State().text, kTwoGoldPurses);
    EXPECT_EQ(Box(&dlg, "szansaA")->text(), "4294967295");  // left for the user to mend
}

TEST(TreasureDlg, ALongDrawShowsProgressAndACancelChangesNothing) {
    FakeServices fakes;
    CTreasureDlg dlg;
    TreasureSettings s;
    for (int t = 0; t < kTreasureTypeCount; ++t) {
        s.szansa[t] = 20;
        s.ilosc[t] = 30000;  // at most 990000 entries
    }
    dlg.SetStartingNumbers(s);
    TypeAtEnd(dlg.TextBox(), QStringLiteral("przed\n"));
    // Seeded random rolls instead of a script keep this long draw repeatable.
    SeedReproducibly(3);
    bool cancelled = false;
    // The callback runs when the progress dialog opens during the draw, and cancels it at once.
    WhenModalShown([&](QWidget* shown) {
        auto* progress = qobject_cast<QProgressDialog*>(shown);
        ASSERT_NE(progress, nullptr);
        progress->cancel();
        cancelled = true;
    });
    ASSERT_TRUE(ClickButton(&dlg, "Losuj"));
    EXPECT_TRUE(cancelled);
    // Cancel discards the whole draw: no text and no purses. The typed line stays in the box
    // without being taken into the treasure.
    EXPECT_TRUE(dlg.State().text.empty());
    EXPECT_FALSE(dlg.State().purses.Any());
    EXPECT_EQ(dlg.TextBox()->toPlainText(), "przed\n");
    // Cancelling shows no message.
    EXPECT_EQ(fakes.messages.count(), 0u);
}

// ---- Saving -------------------------------------------------------------------

QAction* MenuAction(QWidget* dlg, const char* name) { return FindChild<QAction>(dlg, QString::fromLatin1(name)); }

TEST_F(TreasureDlgAfterADraw, ZapiszWritesTheTreasureBytesThroughTheSaveDialog) {
    TempDir dir;
    TypeAtEnd(dlg.TextBox(), QString::fromUtf8("Łuk w skrzyni"));  // typed after the draw: saved as shown
    const std::string path = dir.File("skarb.txt");
    // An existing longer file checks that saving replaces it whole; any leftover bytes would break
    // the comparison below.
    TempDir::WriteAll(path, "an older, longer file that gets replaced whole");
    // The fake save dialog will answer with this path.
    fakes.files.queuePath(path);
    MenuAction(&dlg, "zapiszAction")->trigger();

    ASSERT_EQ(fakes.files.count(), 1u);
    const RecordedFileDialog& request = fakes.files.last();
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.request.defaultExtension, "txt");
    EXPECT_TRUE(request.request.confirmOverwrite);
    // Three filters: the first two save CP1250, and the third saves UTF-8, as the next test shows.
    EXPECT_EQ(request.request.filters, (std::vector<FileFilter>{{"Plik tekstowy (*.txt)", "*.txt"},
                                                                {"Wszystkie pliki(*.*)", "*.*"},
                                                                {"Tekst UTF-8 (*.txt)", "*.txt"}}));
    EXPECT_EQ(request.request.initialName, "Skarb");
    const std::string bytes = TempDir::ReadAll(path);
    // The box is saved as shown, so the typed words without a final newline are included, although
    // State().text does not hold them yet.
    EXPECT_EQ(bytes, kTwoGoldPurses + Cp("Łuk w skrzyni"));
    EXPECT_NE(bytes.find("z\xb3ota\r\n"), std::string::npos);  // CP1250, CR LF, no byte-order mark
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST_F(TreasureDlgAfterADraw, ZapiszAsTekstUtf8WritesTheTreasureInUtf8WithLineFeeds) {
    TempDir dir;
    const std::string path = dir.File("skarb-utf8.txt");
    // The 2 picks the filter at index 2, counting from zero: "Tekst UTF-8".
    fakes.files.queuePath(path, 2);
    MenuAction(&dlg, "zapiszAction")->trigger();
    // Expected bytes: the CP1250 treasure turned into box form with line feeds, then into UTF-8.
    EXPECT_EQ(TempDir::ReadAll(path), Cp1250ToUtf8(TreasureTextToBox(kTwoGoldPurses)));
    EXPECT_NE(TempDir::ReadAll(path).find("złota\n"), std::string::npos);
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST_F(TreasureDlgAfterADraw, ZapiszSavesTheBoxAsEditedAndTheNextDrawAppendsToIt) {
    TempDir dir;
    // The user replaces the whole treasure by a line of their own.
    dlg.TextBox()->selectAll();
    // Deleting the selection leaves the box empty, so the user's line is the whole treasure.
    QTest::keyClick(dlg.TextBox(), Qt::Key_Delete);
    TypeAtEnd(dlg.TextBox(), QString::fromUtf8("Tylko złoty puchar\n"));
    fakes.files.queuePath(dir.File("skarb.txt"));
    MenuAction(&dlg, "zapiszAction")->trigger();
    // Saved as edited, with the typed newline written as CR LF.
    EXPECT_EQ(TempDir::ReadAll(dir.File("skarb.txt")), Cp("Tylko złoty puchar\r\n"));
    EXPECT_EQ(fakes.messages.count(), 0u);

    {
        ScriptedDice scripted(TreasureScript(OnlyA(20, 1)).Units(0, {1}).CoinPurse(30, 5));  // silver
        ASSERT_TRUE(ClickButton(&dlg, "Losuj"));
    }
    // The draw took the edited box as the treasure, so the two gold purses are gone for good.
    EXPECT_EQ(dlg.State().text, Cp("Tylko złoty puchar\r\nMieszek z 5 sztukami srebra\r\n"));
}

TEST(TreasureDlg, ZapiszOfAnEmptyTreasureCreatesAnEmptyFileAndCancelWritesNothing) {
    TempDir dir;
    FakeServices fakes;
    CTreasureDlg dlg;
    // The fake dialog is cancelled first, so no file may appear.
    fakes.files.queueCancel();
    MenuAction(&dlg, "zapiszAction")->trigger();
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));

    fakes.files.queuePath(dir.File("pusty.txt"));
    MenuAction(&dlg, "zapiszAction")->trigger();
    // An empty treasure still creates the file, with zero bytes.
    EXPECT_TRUE(std::filesystem::exists(dir.File("pusty.txt")));
    EXPECT_EQ(TempDir::ReadAll(dir.File("pusty.txt")), "");
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST(TreasureDlg, AFileThatCannotBeCreatedIsReportedWithItsPath) {
    TempDir dir;
    FakeServices fakes;
    CTreasureDlg dlg;
    // The folder "brak" is never made, so the file cannot be created.
    const std::string path = dir.File("brak/skarb.txt");
    fakes.files.queuePath(path);
    MenuAction(&dlg, "zapiszAction")->trigger();
    ASSERT_EQ(fakes.messages.count(), 1u);
    // The message is the fixed text, then the path as converted by FromPath, then the reason in
    // brackets.
    EXPECT_EQ(fakes.messages.last().text, QString::fromUtf8("Nie można utworzyć pliku") + FromPath(path) +
                                              QString::fromUtf8(" (nie ma takiego pliku lub folderu)"));
    EXPECT_EQ(fakes.messages.last().buttons, MessageButtons::Ok);
}

TEST(TreasureDlg, EscapeClosesTheWindowAsZakonczDoes) {
    FakeServices fakes;
    // The same check runs for both ways of closing, each on a fresh dialog.
    for (const bool escape : {true, false}) {
        CTreasureDlg dlg;
        WhenModalShown([escape](QWidget* shown) {
            if (escape)
                QTest::keyClick(shown, Qt::Key_Escape);
            else
                ClickButton(shown, QString::fromUtf8("Zakończ"));
        });
        // exec() runs the dialog modally until the callback closes it; both ways must give
        // Rejected.
        EXPECT_EQ(dlg.exec(), QDialog::Rejected);
    }
}

}  // namespace

// ---- Keyboard -------------------------------------------------------------------

TEST(TreasureDlg, EnterOnAFocusedButtonPressesThatButtonAndInABoxDraws) {
    FakeServices fakes;
    CTreasureDlg dlg;
    dlg.SetStartingNumbers(OnlyA(20, 1));
    // Focus and key events need a shown, exposed window.
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    auto enterOn = [&](const char* name) {
        FindChild<QWidget>(&dlg, QString::fromLatin1(name))->setFocus();
        QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
    };
    {
        // Enter in a number box presses "Losuj", which draws one purse of 40 gold here.
        ScriptedDice scripted(TreasureScript(OnlyA(20, 1)).Units(0, {10}).CoinPurse(10, 40));
        enterOn("iloscC");  // a number box: "Losuj"
    }
    EXPECT_EQ(dlg.State().text, Cp("Mieszek z 40 sztukami złota\r\n"));
    {
        ScriptedDice none{};  // no other button draws
        enterOn("podlicz");
        ASSERT_EQ(fakes.messages.count(), 1u);
        EXPECT_EQ(fakes.messages.last().text,
                  QString::fromUtf8("Wylosowano:\n1 mieszków złota, łącznie 40 sztuk kruszcu\n"));
        // Enter on czysc empties both the treasure and the box.
        enterOn("czysc");
        EXPECT_TRUE(dlg.State().text.empty());
        EXPECT_TRUE(dlg.TextBox()->toPlainText().isEmpty());
    }
    // Enter on zakoncz closes the window.
    enterOn("zakoncz");
    EXPECT_FALSE(dlg.isVisible());
}

TEST(TreasureDlg, TabFollowsTheLayout) {
    CTreasureDlg dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // Starting at szansaA and taking 17 steps yields 18 names: the twelve number boxes row by row,
    // the five buttons, then "skarb".
    EXPECT_EQ(TabOrder(Box(&dlg, "szansaA"), 17),
              (QStringList{"szansaA", "iloscA", "szansaB", "iloscB", "szansaC", "iloscC", "szansaD", "iloscD",
                           "szansaE", "iloscE", "szansaF", "iloscF", "losuj", "drukuj", "czysc", "podlicz",
                           "zakoncz", "skarb"}));
}
