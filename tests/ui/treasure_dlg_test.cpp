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
#include "support/TempDir.h"
#include "support/ui/FakeServices.h"
#include "support/ui/GuiTestHelpers.h"
#include "ui/common/FormBinder.h"
#include "ui/common/TextBridge.h"
#include "ui/tools/CTreasureDlg.h"

using namespace tolvek;
using namespace tolvek::test;

namespace {

TreasureSettings OnlyA(std::uint32_t chance, std::uint32_t amount) {
    TreasureSettings s;
    s.szansa[0] = chance;
    s.ilosc[0] = amount;
    return s;
}

// The dice of the entry counts: a D100 for every type whose 5c is below 100
// (100: one unit), then a D100 for every type (1: no unit for the rest of 5c),
// then the units' D100s: unitRolls for type A, and for types B-F, which have
// chance 0 here, their units (the amount, at least 1) rolled for nothing.
std::vector<Die> CountDice(const TreasureSettings& s, std::initializer_list<int> unitRolls) {
    std::vector<Die> dice;
    for (int t = 0; t < kTreasureTypeCount; ++t)
        if (5ull * s.szansa[t] < 100) dice.push_back({100, 100});
    for (int t = 0; t < kTreasureTypeCount; ++t) dice.push_back({100, 1});
    for (int roll : unitRolls) dice.push_back({100, roll});
    for (int t = 0; t < kTreasureTypeCount; ++t) {
        if (t == 0 && s.szansa[0] != 0) continue;
        EXPECT_EQ(s.szansa[t], 0u) << "only type A may have a chance";
        for (std::uint32_t u = 0; u < std::max<std::uint32_t>(s.ilosc[t], 1); ++u) dice.push_back({100, 1});
    }
    return dice;
}

// A coin purse of a D100 kind roll and n coins.
void AddPurse(std::vector<Die>& dice, int kindRoll, int coins) {
    dice.push_back({100, 10});  // 1-75: a coin purse
    dice.push_back({100, kindRoll});
    dice.push_back({100, coins});
}

std::string Cp(const char* utf8) { return Utf8ToCp1250(utf8).value(); }

QLineEdit* Box(QWidget* dlg, const char* name) { return FindChild<QLineEdit>(dlg, QString::fromLatin1(name)); }

// Types text at the end of the treasure box as the user would.
void TypeAtEnd(QPlainTextEdit* box, const QString& text) {
    box->moveCursor(QTextCursor::End);
    for (QChar c : text) {
        if (c == QLatin1Char('\n')) {
            QTest::keyClick(box, Qt::Key_Return);
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

// A draw of type A (chance 20, amount 1) giving two gold purses of 40 and 25 coins.
void DrawTwoGoldPurses(CTreasureDlg& dlg) {
    std::vector<Die> dice = CountDice(OnlyA(20, 1), {60});  // 51-70: two entries
    AddPurse(dice, 10, 40);
    AddPurse(dice, 10, 25);
    ScriptedDice scripted(dice);
    ASSERT_TRUE(ClickButton(&dlg, "Losuj"));
}

const std::string kTwoGoldPurses = Cp("Mieszek z 40 sztukami złota\r\nMieszek z 25 sztukami złota\r\n");

TEST(TreasureDlg, OpensWithTheStartingNumbersAnEmptyTreasureAndTheMenuSkarb) {
    CTreasureDlg dlg;
    TreasureSettings start;
    for (int t = 0; t < kTreasureTypeCount; ++t) {
        start.szansa[t] = 10 + t;
        start.ilosc[t] = 20 + t;
    }
    dlg.SetStartingNumbers(start);
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("Losowanie skarbów"));
    const char* letters = "ABCDEF";
    for (int t = 0; t < kTreasureTypeCount; ++t) {
        const QString letter(QLatin1Char(letters[t]));
        EXPECT_EQ(FindChild<QLineEdit>(&dlg, "szansa" + letter)->text(), QString::number(10 + t));
        EXPECT_EQ(FindChild<QLineEdit>(&dlg, "ilosc" + letter)->text(), QString::number(20 + t));
    }
    EXPECT_TRUE(dlg.TextBox()->toPlainText().isEmpty());
    EXPECT_FALSE(dlg.TextBox()->isReadOnly());

    auto* menuBar = dlg.findChild<QMenuBar*>();
    ASSERT_NE(menuBar, nullptr);
    ASSERT_EQ(menuBar->actions().size(), 1);
    EXPECT_EQ(menuBar->actions()[0]->text(), "Skarb");
    QStringList items;
    for (QAction* a : menuBar->actions()[0]->menu()->actions()) {
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        EXPECT_TRUE(a->shortcut().isEmpty());
    }
    EXPECT_EQ(items, (QStringList{"Zapisz do pliku .txt", "Drukuj\tCtrl+P", "-", "Anuluj"}));
    for (const char* b : {"Losuj", "Drukuj", "Czyść", "Zakończ"}) EXPECT_NE(FindButton(&dlg, QString::fromUtf8(b)), nullptr);
    EXPECT_EQ(FindButton(&dlg, "podlicz")->text().simplified(), "Podlicz mieszki z kruszcen");
}

TEST(TreasureDlg, LosujAppendsTheDrawAndTheSummaryCountsItsCoinPurses) {
    FakeServices fakes;
    CTreasureDlg dlg;
    dlg.SetStartingNumbers(OnlyA(20, 1));
    DrawTwoGoldPurses(dlg);
    EXPECT_EQ(dlg.State().text, kTwoGoldPurses);
    EXPECT_EQ(dlg.TextBox()->toPlainText(), QString::fromUtf8("Mieszek z 40 sztukami złota\nMieszek z 25 sztukami złota\n"));
    EXPECT_EQ(fakes.messages.count(), 0u);

    ASSERT_TRUE(ClickButton(&dlg, "podlicz"));
    ASSERT_EQ(fakes.messages.count(), 1u);
    EXPECT_EQ(fakes.messages.last().text,
              QString::fromUtf8("Wylosowano:\n2 mieszków złota, łącznie 65 sztuk kruszcu\n"));
    EXPECT_EQ(fakes.messages.last().modality, Modality::Window);
    EXPECT_EQ(fakes.messages.last().buttons, MessageButtons::Ok);
}

TEST(TreasureDlg, TextTypedIntoTheBoxBecomesPartOfTheTreasureAtTheNextLosuj) {
    FakeServices fakes;
    CTreasureDlg dlg;
    dlg.SetStartingNumbers(OnlyA(20, 1));
    DrawTwoGoldPurses(dlg);
    TypeAtEnd(dlg.TextBox(), QString::fromUtf8("Notatka: łuk w skrzyni\n"));
    EXPECT_EQ(dlg.State().text, kTwoGoldPurses);  // not yet: the box is read by "Losuj"
    std::vector<Die> dice = CountDice(OnlyA(20, 1), {1});
    AddPurse(dice, 30, 5);  // silver
    {
        ScriptedDice scripted(dice);
        ASSERT_TRUE(ClickButton(&dlg, "Losuj"));
    }
    EXPECT_EQ(dlg.State().text, kTwoGoldPurses + Cp("Notatka: łuk w skrzyni\r\nMieszek z 5 sztukami srebra\r\n"));
    EXPECT_EQ(dlg.State().purses.purseCounts[static_cast<int>(CoinKind::Silver)], 1);
    EXPECT_EQ(dlg.State().purses.purseCounts[static_cast<int>(CoinKind::Gold)], 2);
}

TEST(TreasureDlg, TypedCharactersOutsideTheCodePageAreRefusedAndKeptInTheBox) {
    FakeServices fakes;
    CTreasureDlg dlg;
    TypeAtEnd(dlg.TextBox(), QString::fromUtf8("Ωmega\n"));
    ASSERT_TRUE(ClickButton(&dlg, "Losuj"));  // no dice: nothing is drawn
    ASSERT_EQ(fakes.messages.count(), 1u);
    EXPECT_TRUE(fakes.messages.last().text.contains(QString::fromUtf8("Ω"))) << fakes.messages.last().text.toStdString();
    EXPECT_EQ(dlg.State().text, "");
    EXPECT_EQ(dlg.TextBox()->toPlainText(), QString::fromUtf8("Ωmega\n"));  // nothing typed is lost
    dlg.findChild<QAction*>(QStringLiteral("zapiszAction"))->trigger();  // refused before any file dialog
    EXPECT_EQ(fakes.messages.count(), 2u);
    EXPECT_EQ(fakes.files.count(), 0u);
}

TEST(TreasureDlg, ChanceZeroDrawsNothing) {
    FakeServices fakes;
    CTreasureDlg dlg;
    TreasureSettings s;
    s.ilosc = {5, 5, 5, 5, 5, 5};
    dlg.SetStartingNumbers(s);
    {
        ScriptedDice scripted(CountDice(s, {}));
        ASSERT_TRUE(ClickButton(&dlg, "Losuj"));
    }
    EXPECT_TRUE(dlg.State().text.empty());
    ASSERT_TRUE(ClickButton(&dlg, "podlicz"));
    EXPECT_EQ(fakes.messages.last().text, QString::fromUtf8("Nie wylosowano mieszków z monetami"));
    EXPECT_EQ(fakes.messages.last().modality, Modality::System);
}

TEST(TreasureDlg, CzyscEmptiesTheTreasureAndPutsBackTheNumbersOfTheLastDraw) {
    FakeServices fakes;
    CTreasureDlg dlg;
    dlg.SetStartingNumbers(OnlyA(20, 1));
    DrawTwoGoldPurses(dlg);
    Box(&dlg, "szansaA")->setText("55");  // typed, not drawn with
    Box(&dlg, "iloscD")->setText("3");
    ASSERT_TRUE(ClickButton(&dlg, QString::fromUtf8("Czyść")));
    EXPECT_TRUE(dlg.State().text.empty());
    EXPECT_TRUE(dlg.TextBox()->toPlainText().isEmpty());
    EXPECT_EQ(Box(&dlg, "szansaA")->text(), "20");
    EXPECT_EQ(Box(&dlg, "iloscD")->text(), "0");
    ASSERT_TRUE(ClickButton(&dlg, "podlicz"));
    EXPECT_EQ(fakes.messages.texts(), QStringList{QString::fromUtf8("Nie wylosowano mieszków z monetami")});
}

TEST(TreasureDlg, AMalformedNumberIsReportedTheDrawRunsWithThePreviousNumbersAndTypedTextStays) {
    FakeServices fakes;
    CTreasureDlg dlg;
    dlg.SetStartingNumbers(OnlyA(20, 1));
    Box(&dlg, "szansaB")->setText("-3");  // stops the reading
    Box(&dlg, "szansaC")->setText("40");  // never read
    TypeAtEnd(dlg.TextBox(), QStringLiteral("Moja notatka\n"));
    std::vector<Die> dice = CountDice(OnlyA(20, 1), {10});
    AddPurse(dice, 1, 77);  // mithril
    {
        ScriptedDice scripted(dice);
        ASSERT_TRUE(ClickButton(&dlg, "Losuj"));
    }
    ASSERT_EQ(fakes.messages.count(), 1u);
    EXPECT_EQ(fakes.messages.last().text, QString::fromUtf8(kUnsignedNumberMessage));
    EXPECT_EQ(Box(&dlg, "szansaB")->text(), "0");
    EXPECT_EQ(Box(&dlg, "szansaC")->text(), "0");
    EXPECT_EQ(dlg.State().text, "Moja notatka\r\nMieszek z 77 sztukami mitrylu\r\n");
}

TEST(TreasureDlg, NumbersThatCouldGiveAHugeTreasureAreRefusedBeforeAnyRoll) {
    FakeServices fakes;
    CTreasureDlg dlg;
    dlg.SetStartingNumbers(OnlyA(20, 1));
    DrawTwoGoldPurses(dlg);
    Box(&dlg, "szansaA")->setText("4294967295");
    Box(&dlg, "iloscA")->setText("4294967295");
    ScriptedDice none{};
    ASSERT_TRUE(ClickButton(&dlg, "Losuj"));
    ASSERT_EQ(fakes.messages.count(), 1u);
    EXPECT_EQ(fakes.messages.last().text,
              QString::fromUtf8("Za duży skarb: te szanse i ilości mogą dać ponad 1000000 pozycji w jednym losowaniu. "
                                "Zmniejsz szanse lub ilości."));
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
    SeedReproducibly(3);
    bool cancelled = false;
    WhenModalShown([&](QWidget* shown) {
        auto* progress = qobject_cast<QProgressDialog*>(shown);
        ASSERT_NE(progress, nullptr);
        progress->cancel();
        cancelled = true;
    });
    ASSERT_TRUE(ClickButton(&dlg, "Losuj"));
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(dlg.State().text.empty());
    EXPECT_FALSE(dlg.State().purses.Any());
    EXPECT_EQ(dlg.TextBox()->toPlainText(), "przed\n");
    EXPECT_EQ(fakes.messages.count(), 0u);
}

// ---- Saving -------------------------------------------------------------------

QAction* MenuAction(QWidget* dlg, const char* name) { return FindChild<QAction>(dlg, QString::fromLatin1(name)); }

TEST(TreasureDlg, ZapiszWritesTheTreasureBytesThroughTheSaveDialog) {
    TempDir dir;
    FakeServices fakes;
    CTreasureDlg dlg;
    dlg.SetStartingNumbers(OnlyA(20, 1));
    DrawTwoGoldPurses(dlg);
    TypeAtEnd(dlg.TextBox(), QString::fromUtf8("Łuk w skrzyni"));  // typed after the draw: saved as shown
    const std::string path = dir.File("skarb.txt");
    TempDir::WriteAll(path, "an older, longer file that gets replaced whole");
    fakes.files.queuePath(path);
    MenuAction(&dlg, "zapiszAction")->trigger();

    ASSERT_EQ(fakes.files.count(), 1u);
    const RecordedFileDialog& request = fakes.files.last();
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.request.defaultExtension, "txt");
    EXPECT_TRUE(request.request.confirmOverwrite);
    EXPECT_EQ(request.request.filters, (std::vector<FileFilter>{{"Plik tekstowy (*.txt)", "*.txt"},
                                                                {"Wszystkie pliki(*.*)", "*.*"},
                                                                {"Tekst UTF-8 (*.txt)", "*.txt"}}));
    EXPECT_EQ(request.request.initialName, "Skarb");
    const std::string bytes = TempDir::ReadAll(path);
    EXPECT_EQ(bytes, kTwoGoldPurses + Cp("Łuk w skrzyni"));
    EXPECT_NE(bytes.find("z\xb3ota\r\n"), std::string::npos);  // CP1250, CR LF, no byte-order mark
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST(TreasureDlg, ZapiszAsTekstUtf8WritesTheTreasureInUtf8WithLineFeeds) {
    TempDir dir;
    FakeServices fakes;
    CTreasureDlg dlg;
    dlg.SetStartingNumbers(OnlyA(20, 1));
    DrawTwoGoldPurses(dlg);
    const std::string path = dir.File("skarb-utf8.txt");
    fakes.files.queuePath(path, 2);
    MenuAction(&dlg, "zapiszAction")->trigger();
    EXPECT_EQ(TempDir::ReadAll(path), Cp1250ToUtf8(TreasureTextToBox(kTwoGoldPurses)));
    EXPECT_NE(TempDir::ReadAll(path).find("złota\n"), std::string::npos);
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST(TreasureDlg, ZapiszSavesTheBoxAsEditedAndTheNextDrawAppendsToIt) {
    TempDir dir;
    FakeServices fakes;
    CTreasureDlg dlg;
    dlg.SetStartingNumbers(OnlyA(20, 1));
    DrawTwoGoldPurses(dlg);
    // The user replaces the whole treasure by a line of their own.
    dlg.TextBox()->selectAll();
    QTest::keyClick(dlg.TextBox(), Qt::Key_Delete);
    TypeAtEnd(dlg.TextBox(), QString::fromUtf8("Tylko złoty puchar\n"));
    fakes.files.queuePath(dir.File("skarb.txt"));
    MenuAction(&dlg, "zapiszAction")->trigger();
    EXPECT_EQ(TempDir::ReadAll(dir.File("skarb.txt")), Cp("Tylko złoty puchar\r\n"));
    EXPECT_EQ(fakes.messages.count(), 0u);

    std::vector<Die> dice = CountDice(OnlyA(20, 1), {1});
    AddPurse(dice, 30, 5);  // silver
    {
        ScriptedDice scripted(dice);
        ASSERT_TRUE(ClickButton(&dlg, "Losuj"));
    }
    EXPECT_EQ(dlg.State().text, Cp("Tylko złoty puchar\r\nMieszek z 5 sztukami srebra\r\n"));
}

TEST(TreasureDlg, ZapiszOfAnEmptyTreasureCreatesAnEmptyFileAndCancelWritesNothing) {
    TempDir dir;
    FakeServices fakes;
    CTreasureDlg dlg;
    fakes.files.queueCancel();
    MenuAction(&dlg, "zapiszAction")->trigger();
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));

    fakes.files.queuePath(dir.File("pusty.txt"));
    MenuAction(&dlg, "zapiszAction")->trigger();
    EXPECT_TRUE(std::filesystem::exists(dir.File("pusty.txt")));
    EXPECT_EQ(TempDir::ReadAll(dir.File("pusty.txt")), "");
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST(TreasureDlg, AFileThatCannotBeCreatedIsReportedWithItsPath) {
    TempDir dir;
    FakeServices fakes;
    CTreasureDlg dlg;
    const std::string path = dir.File("brak/skarb.txt");
    fakes.files.queuePath(path);
    MenuAction(&dlg, "zapiszAction")->trigger();
    ASSERT_EQ(fakes.messages.count(), 1u);
    EXPECT_EQ(fakes.messages.last().text, QString::fromUtf8("Nie można utworzyć pliku") + FromPath(path) +
                                              QString::fromUtf8(" (nie ma takiego pliku lub folderu)"));
    EXPECT_EQ(fakes.messages.last().buttons, MessageButtons::Ok);
}

TEST(TreasureDlg, EscapeClosesTheWindowAsZakonczDoes) {
    FakeServices fakes;
    for (const bool escape : {true, false}) {
        CTreasureDlg dlg;
        WhenModalShown([escape](QWidget* shown) {
            if (escape)
                QTest::keyClick(shown, Qt::Key_Escape);
            else
                ClickButton(shown, QString::fromUtf8("Zakończ"));
        });
        EXPECT_EQ(dlg.exec(), QDialog::Rejected);
    }
}

}  // namespace

// ---- Keyboard -------------------------------------------------------------------

TEST(TreasureDlg, EnterOnAFocusedButtonPressesThatButtonAndInABoxDraws) {
    FakeServices fakes;
    CTreasureDlg dlg;
    dlg.SetStartingNumbers(OnlyA(20, 1));
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    auto enterOn = [&](const char* name) {
        FindChild<QWidget>(&dlg, QString::fromLatin1(name))->setFocus();
        QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
    };
    std::vector<Die> dice = CountDice(OnlyA(20, 1), {10});
    AddPurse(dice, 10, 40);
    {
        ScriptedDice scripted(dice);
        enterOn("iloscC");  // a number box: "Losuj"
    }
    EXPECT_EQ(dlg.State().text, Cp("Mieszek z 40 sztukami złota\r\n"));
    {
        ScriptedDice none{};  // no other button draws
        enterOn("podlicz");
        ASSERT_EQ(fakes.messages.count(), 1u);
        EXPECT_EQ(fakes.messages.last().text,
                  QString::fromUtf8("Wylosowano:\n1 mieszków złota, łącznie 40 sztuk kruszcu\n"));
        enterOn("czysc");
        EXPECT_TRUE(dlg.State().text.empty());
        EXPECT_TRUE(dlg.TextBox()->toPlainText().isEmpty());
    }
    enterOn("zakoncz");
    EXPECT_FALSE(dlg.isVisible());
}

TEST(TreasureDlg, TabFollowsTheLayout) {
    CTreasureDlg dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(TabOrder(Box(&dlg, "szansaA"), 17),
              (QStringList{"szansaA", "iloscA", "szansaB", "iloscB", "szansaC", "iloscC", "szansaD", "iloscD",
                           "szansaE", "iloscE", "szansaF", "iloscF", "losuj", "drukuj", "czysc", "podlicz",
                           "zakoncz", "skarb"}));
}
