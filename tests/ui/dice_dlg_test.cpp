/*
 * Drives the dice dialog through its widgets, found by object name or button text, with
 * ScriptedDice setting the rolls and FakeServices recording each message box instead of showing
 * it. Each ScriptedDice pair names the sides a roll expects and the face it returns, so a test
 * knows every result in advance; an empty script means the press must not roll. A test builds a
 * fresh CDiceDlg, sets the die box, the count field and the bonus checkbox, presses a button, then
 * compares the results view, the dialog's Series() and the recorded messages. Rolls append "value
 * | " entries to one series that the statistics buttons read and "Czyść" empties.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTest>
#include <QTextDocument>

#include "core/Cp1250.h"
#include "core/Dice.h"
#include "support/ScriptedDice.h"
#include "support/ui/FakeServices.h"
#include "support/ui/GuiTestHelpers.h"
#include "ui/common/FormBinder.h"
#include "ui/common/TextBridge.h"
#include "ui/tools/CDiceDlg.h"
#include "ui/tools/DiceResultsView.h"

using namespace tolvek;
using namespace tolvek::test;

namespace {

// The die box is an editable combo named "kosc"; tests pick list entries by index or type the side
// count as text.
QComboBox* DieBox(QWidget* dlg) { return FindChild<QComboBox>(dlg, "kosc"); }

// Counts typed here are plain ASCII such as "3" or "2x", so Latin-1 is enough.
void SetCount(QWidget* dlg, const char* count) { TypeInto(dlg, "iloscRzutow", QString::fromLatin1(count)); }

// Reads the text as the results view reports it, which is not the raw document text: the
// long-series test shows the two differ in their blanks.
QString Results(const CDiceDlg& dlg) { return dlg.ResultsView()->resultsText(); }

// The average button reports an empty series with kNoAverage; the other three statistics use
// kNoRolls.
const QString kNoAverage = QString::fromUtf8("Nie ma z czego obliczyć średniej");
const QString kNoRolls = QString::fromUtf8("Nie wykonano żadnych rzutów");

// Default state: seven entries ending in an empty one, K100 selected, one roll, bonus off, and an
// empty read-only results view.
TEST(DiceDlg, OpensWithK100OneRollNoBonusAndNoResults) {
    CDiceDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("Kości"));
    QComboBox* die = DieBox(&dlg);
    ASSERT_TRUE(die->isEditable());
    QStringList entries;
    for (int i = 0; i < die->count(); ++i) entries << die->itemText(i);
    // Index 1 is "k10", index 5 is "k4" and index 6 is the empty entry; later tests select them by
    // these positions.
    EXPECT_EQ(entries, (QStringList{"K100", "k10", "K12", "k20", "k5", "k4", ""}));
    EXPECT_EQ(die->currentText(), "K100");
    EXPECT_EQ(FindChild<QLineEdit>(&dlg, "iloscRzutow")->text(), "1");
    EXPECT_FALSE(FindChild<QCheckBox>(&dlg, "rzutPremiowany")->isChecked());
    EXPECT_EQ(FindChild<QCheckBox>(&dlg, "rzutPremiowany")->text(), "Rzut Premiowany");
    EXPECT_TRUE(dlg.ResultsView()->isReadOnly());
    EXPECT_TRUE(Results(dlg).isEmpty());
}

// Each ScriptedDice block holds exactly the rolls of one press, so a stray or missing roll shows
// up inside that block.
TEST(DiceDlg, EachPressAppendsItsRollsToTheResults) {
    FakeServices fakes;
    CDiceDlg dlg;
    SetCount(&dlg, "3");
    {
        ScriptedDice dice{{100, 42}, {100, 7}, {100, 93}};
        ASSERT_TRUE(ClickButton(&dlg, "Generuj"));
    }
    // Entries keep the roll order, and the last one also ends in " | ".
    EXPECT_EQ(Results(dlg), "42 | 7 | 93 | ");
    DieBox(&dlg)->setCurrentIndex(1);  // k10
    SetCount(&dlg, "2");
    {
        ScriptedDice dice{{10, 10}, {10, 1}};
        ASSERT_TRUE(ClickButton(&dlg, "Generuj"));
    }
    EXPECT_EQ(Results(dlg), "42 | 7 | 93 | 10 | 1 | ");
    // The view shows the series' own text once it is converted with FromCp, so it adds nothing of
    // its own.
    EXPECT_EQ(FromCp(dlg.Series().Text()), Results(dlg));
    EXPECT_EQ(dlg.Series().Count(), 5u);
    EXPECT_EQ(fakes.messages.count(), 0u);
    {
        ScriptedDice none{};
        // A count of zero must make no roll, which the empty script enforces, and must leave the
        // five earlier rolls as they are.
        SetCount(&dlg, "0");  // adds nothing
        ASSERT_TRUE(ClickButton(&dlg, "Generuj"));
    }
    EXPECT_EQ(dlg.Series().Count(), 5u);
}

TEST(DiceDlg, TheStatisticsShowTheirNumberWithTheirIcon) {
    FakeServices fakes;
    CDiceDlg dlg;
    // Typing a bare number into the editable die box gives a die that has no list entry.
    TypeInto(&dlg, "kosc", "8");  // a typed eight-sided die
    SetCount(&dlg, "3");
    {
        ScriptedDice dice{{8, 5}, {8, 6}, {8, 8}};
        ASSERT_TRUE(ClickButton(&dlg, "Generuj"));
    }
    struct Case {
        const char* button;
        const char* text;
        MessageIcon icon;
    };
    // The rolls 5, 6 and 8 give a sum of 19 and an average of 19 / 3 = 6.33, shown as 6; the
    // average alone is expected with the Error icon.
    const Case kCases[] = {
        {"Średnia", "6", MessageIcon::Error},  // 19 / 3, truncated
        {"Suma", "19", MessageIcon::Information},
        {"Największa", "8", MessageIcon::Information},
        {"Najmniejsza", "5", MessageIcon::Information},
    };
    // Every statistic button must raise exactly one message, with Ok as its only button.
    for (const Case& c : kCases) {
        fakes.messages.clear();
        ASSERT_TRUE(ClickButton(&dlg, QString::fromUtf8(c.button)));
        ASSERT_EQ(fakes.messages.count(), 1u) << c.button;
        EXPECT_EQ(fakes.messages.last().text, QString::fromLatin1(c.text)) << c.button;
        EXPECT_EQ(fakes.messages.last().icon, c.icon) << c.button;
        EXPECT_EQ(fakes.messages.last().buttons, MessageButtons::Ok) << c.button;
    }
}

TEST(DiceDlg, AnEmptySeriesIsReportedByEveryStatisticBeforeRollsAndAfterCzysc) {
    FakeServices fakes;
    CDiceDlg dlg;
    auto expectEmpty = [&] {
        fakes.messages.clear();
        // Here the buttons are found by object name rather than by their labels; ClickButton
        // accepts either.
        for (const char* b : {"srednia", "suma", "najwieksza", "najmniejsza"}) ASSERT_TRUE(ClickButton(&dlg, b));
        EXPECT_EQ(fakes.messages.texts(), (QStringList{kNoAverage, kNoRolls, kNoRolls, kNoRolls}));
        // Messages about an empty series carry no icon at all.
        for (const RecordedMessage& m : fakes.messages.messages()) EXPECT_EQ(m.icon, MessageIcon::None);
    };
    expectEmpty();
    {
        ScriptedDice dice{{100, 12}};
        ASSERT_TRUE(ClickButton(&dlg, "Generuj"));
    }
    EXPECT_EQ(Results(dlg), "12 | ");
    SetCount(&dlg, "5");  // typed, not used: "Czyść" shows the fields again
    ASSERT_TRUE(ClickButton(&dlg, QString::fromUtf8("Czyść")));
    EXPECT_TRUE(Results(dlg).isEmpty());
    // "Czyść" empties the series itself, not only the view.
    EXPECT_EQ(dlg.Series().Count(), 0u);
    EXPECT_EQ(FindChild<QLineEdit>(&dlg, "iloscRzutow")->text(), "1");
    expectEmpty();
}

// With the bonus on, rolling the highest face rolls again and adds, as long as the highest face
// comes up: 4+3 = 7, 4+4+1 = 9, and 2 stands alone.
TEST(DiceDlg, RzutPremiowanyRollsAgainOnTheHighestFaceAndAdds) {
    FakeServices fakes;
    CDiceDlg dlg;
    DieBox(&dlg)->setCurrentIndex(5);  // k4
    FindChild<QCheckBox>(&dlg, "rzutPremiowany")->setChecked(true);
    SetCount(&dlg, "3");
    // Six scripted rolls make three results, so every roll of the highest face must be consumed.
    ScriptedDice dice{{4, 4}, {4, 3}, {4, 4}, {4, 4}, {4, 1}, {4, 2}};
    ASSERT_TRUE(ClickButton(&dlg, "Generuj"));
    EXPECT_EQ(Results(dlg), "7 | 9 | 2 | ");
}

TEST(DiceDlg, TheEmptyEntryRollsTheTypedNumberOfSides) {
    FakeServices fakes;
    CDiceDlg dlg;
    // Index 6 is the empty entry; the side count then comes from the typed text, which stays in
    // the box after the roll.
    DieBox(&dlg)->setCurrentIndex(6);
    DieBox(&dlg)->setEditText("3");
    ScriptedDice dice{{3, 2}};
    ASSERT_TRUE(ClickButton(&dlg, "Generuj"));
    EXPECT_EQ(Results(dlg), "2 | ");
    EXPECT_EQ(DieBox(&dlg)->currentText(), "3");
}

TEST(DiceDlg, TheLetterKNotationTypedIntoTheDieBoxGivesThatManySides) {
    struct Case {
        const char* typed;
        unsigned sides;
    };
    // The letter is accepted in either case, with blanks around or inside the notation, up to
    // 32768 sides.
    const Case kCases[] = {{"K6", 6}, {"k6", 6}, {"K8", 8}, {" k 30 ", 30}, {"k100", 100}, {"K32768", 32768}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.typed);
        FakeServices fakes;
        CDiceDlg dlg;
        // The dialog is shown and exposed first, so real key clicks reach its line edit.
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        // Selecting everything first makes the typed notation replace "K100" instead of being
        // appended to it.
        DieBox(&dlg)->lineEdit()->selectAll();
        QTest::keyClicks(DieBox(&dlg)->lineEdit(), QString::fromLatin1(c.typed));
        SetCount(&dlg, "2");
        // The second roll returns the highest face; with the bonus off it must not roll again, so
        // two scripted rolls are enough.
        ScriptedDice dice{{c.sides, 1}, {c.sides, static_cast<int>(c.sides)}};
        ASSERT_TRUE(ClickButton(&dlg, "Generuj"));
        EXPECT_EQ(Results(dlg), QStringLiteral("1 | %1 | ").arg(c.sides));
        EXPECT_EQ(fakes.messages.count(), 0u);
    }
}

// Enter in the die box rolls once, does not add the typed text to the list, and leaves the dialog
// open.
TEST(DiceDlg, EnterInTheDieBoxRollsAndAddsNothingToTheList) {
    FakeServices fakes;
    CDiceDlg dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    DieBox(&dlg)->setEditText("12 ścian");  // the leading number counts
    ScriptedDice dice{{12, 11}};
    QTest::keyClick(DieBox(&dlg)->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(Results(dlg), "11 | ");
    // Seven is the number of list entries the dialog opens with, so nothing was inserted.
    EXPECT_EQ(DieBox(&dlg)->count(), 7);
    EXPECT_TRUE(dlg.isVisible());
}

TEST(DiceDlg, DiceThatCannotBeRolledAreRefusedWithAMessage) {
    struct Case {
        int position;      // -1: typed text only
        const char* text;  // typed
        bool openEnded;
        const char* message;
    };
    const std::string tooSmall =
        "Kość musi mieć co najmniej jedną ściankę. Wybierz kość z listy albo wpisz liczbę ścianek.";
    const std::string endless =
        "Rzut premiowany kością o jednej ściance nigdy by się nie skończył. Wybierz kość o co najmniej dwóch "
        "ściankach.";
    const std::string severalDice = "Wpisz samą kość, np. K6. Ile razy rzucić, podaj w polu „Ilość rzutów:”.";
    // A missing, zero, negative or non-numeric side count is too small; 32769 and K100000 exceed
    // 32768; a count before the letter is refused; one side with the bonus on is refused as
    // endless.
    const Case kCases[] = {
        {6, "", false, tooSmall.c_str()},
        {-1, "0", false, tooSmall.c_str()},
        {-1, "-5", false, tooSmall.c_str()},
        {-1, "abc", false, tooSmall.c_str()},
        {-1, "K", false, tooSmall.c_str()},
        {-1, "32769", false, "Kość może mieć najwyżej 32768 ścianek."},
        {-1, "K100000", true, "Kość może mieć najwyżej 32768 ścianek."},
        {-1, "2K6", false, severalDice.c_str()},
        {-1, "3 k10", false, severalDice.c_str()},
        {-1, "1", true, endless.c_str()},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        FakeServices fakes;
        CDiceDlg dlg;
        if (c.position >= 0) DieBox(&dlg)->setCurrentIndex(c.position);
        DieBox(&dlg)->setEditText(QString::fromUtf8(c.text));
        FindChild<QCheckBox>(&dlg, "rzutPremiowany")->setChecked(c.openEnded);
        // A refused die must not roll, so nothing is scripted.
        ScriptedDice none{};
        ASSERT_TRUE(ClickButton(&dlg, "Generuj"));
        ASSERT_EQ(fakes.messages.count(), 1u);
        EXPECT_EQ(fakes.messages.last().text, QString::fromUtf8(c.message));
        EXPECT_TRUE(Results(dlg).isEmpty());
    }
    // A one-sided die without the bonus roll is fine.
    FakeServices fakes;
    // A single side only fails together with the bonus; on its own it rolls 1.
    CDiceDlg dlg;
    DieBox(&dlg)->setEditText("1");
    ScriptedDice dice{{1, 1}};
    ASSERT_TRUE(ClickButton(&dlg, "Generuj"));
    EXPECT_EQ(Results(dlg), "1 | ");
}

// A malformed count raises kUnsignedNumberMessage, yet the press still rolls, using the count and
// die shown before the fields were edited.
TEST(DiceDlg, AMalformedNumberOfRollsIsReportedAndThePressGoesOnWithThePreviousFields) {
    FakeServices fakes;
    CDiceDlg dlg;
    SetCount(&dlg, "2x");
    DieBox(&dlg)->setCurrentIndex(1);  // k10, not read after the bad box
    // A roll expecting 100 sides proves that the k10 selection was never read.
    ScriptedDice dice{{100, 55}};
    ASSERT_TRUE(ClickButton(&dlg, "Generuj"));
    ASSERT_EQ(fakes.messages.count(), 1u);
    EXPECT_EQ(fakes.messages.last().text, QString::fromUtf8(kUnsignedNumberMessage));
    EXPECT_EQ(Results(dlg), "55 | ");
    // Both fields are put back to their previous values, count "1" and die "K100".
    EXPECT_EQ(FindChild<QLineEdit>(&dlg, "iloscRzutow")->text(), "1");
    EXPECT_EQ(DieBox(&dlg)->currentText(), "K100");
}

TEST(DiceDlg, APressBeyondTheSeriesBoundIsRefusedBeforeAnyRoll) {
    FakeServices fakes;
    CDiceDlg dlg;
    // One above the 10000000 bound: the press is refused with a message and nothing is rolled.
    SetCount(&dlg, "10000001");
    ScriptedDice none{};
    ASSERT_TRUE(ClickButton(&dlg, "Generuj"));
    ASSERT_EQ(fakes.messages.count(), 1u);
    EXPECT_TRUE(fakes.messages.last().text.startsWith(QString::fromUtf8("Seria może liczyć najwyżej 10000000 rzutów")))
        << fakes.messages.last().text.toStdString();
    EXPECT_EQ(dlg.Series().Count(), 0u);
}

TEST(DiceDlg, ALongSeriesFillsTheResultsInShortParagraphsAndCopiesAsOneLine) {
    FakeServices fakes;
    CDiceDlg dlg;
    // Real dice with a fixed seed, so the long series is the same on every run.
    SeedReproducibly(7);
    SetCount(&dlg, "250000");  // three steps
    ASSERT_TRUE(ClickButton(&dlg, "Generuj"));
    ASSERT_EQ(dlg.Series().Count(), 250000u);
    const QString text = Results(dlg);
    EXPECT_EQ(text, FromCp(dlg.Series().Text()));
    EXPECT_EQ(text.count(QStringLiteral(" | ")), 250000);

    // The view holds the text in paragraphs of bounded length, each ending an entry;
    // the blank before a bar is a no-break space there, so lines break after bars.
    DiceResultsView* view = dlg.ResultsView();
    const QStringList paragraphs = view->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(paragraphs.size(), view->paragraphCount());
    // Each entry has at least four characters, such as "1 | ", so 250000 entries need more than
    // 250000 * 4 / kResultsLineLength paragraphs of bounded length.
    EXPECT_GT(paragraphs.size(), 250000 * 4 / DiceResultsView::kResultsLineLength);
    for (const QString& p : paragraphs) {
        // A paragraph may run up to five characters past kResultsLineLength; every nonempty one
        // ends on "| ", so no entry is split between paragraphs.
        ASSERT_LE(p.size(), DiceResultsView::kResultsLineLength + 5);
        if (!p.isEmpty()) {
            ASSERT_TRUE(p.endsWith(QStringLiteral("| "))) << p.right(20).toStdString();
        }
    }

    // The raw document holds no plain space before a bar, only the no-break space.
    EXPECT_FALSE(view->document()->toRawText().contains(QStringLiteral(" |")));
    view->selectAll();
    view->copy();
    // Copying everything gives back the single-line text with plain spaces and no paragraph
    // breaks.
    EXPECT_EQ(QApplication::clipboard()->text(), text);
}

TEST(DiceDlg, ALongSeriesShowsProgressAndACancelKeepsTheRollsMadeSoFar) {
    FakeServices fakes;
    CDiceDlg dlg;
    SeedReproducibly(11);
    SetCount(&dlg, "10000000");
    bool cancelled = false;
    // The progress dialog named "postep" is shown modally, and this hook cancels it as soon as it
    // appears.
    WhenModalShown([&](QWidget* shown) {
        auto* progress = qobject_cast<QProgressDialog*>(shown);
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->objectName(), "postep");
        progress->cancel();
        cancelled = true;
    });
    ASSERT_TRUE(ClickButton(&dlg, "Generuj"));
    EXPECT_TRUE(cancelled);
    // The cancel keeps a partial series: more than zero rolls, fewer than requested, and every
    // roll shown in the view.
    const std::uint64_t rolled = dlg.Series().Count();
    EXPECT_GT(rolled, 0u);
    EXPECT_LT(rolled, 10000000u);
    EXPECT_EQ(Results(dlg).count(QStringLiteral(" | ")), static_cast<qsizetype>(rolled));

    // The statistics cover exactly the rolls that were made.
    fakes.messages.clear();
    ASSERT_TRUE(ClickButton(&dlg, "Suma"));
    // The sum matches the series' own statistics, so only the rolls actually made are counted.
    EXPECT_EQ(fakes.messages.last().text, QString::number(dlg.Series().Statistics().Sum()));
}

TEST(DiceDlg, EscapeAndWyjscieCloseTheWindow) {
    FakeServices fakes;
    for (const bool escape : {true, false}) {
        CDiceDlg dlg;
        // Runs once per way of closing: exec() shows the dialog modally, and the hook presses
        // Escape or "Wyjście" on it.
        WhenModalShown([escape](QWidget* shown) {
            if (escape)
                QTest::keyClick(shown, Qt::Key_Escape);
            else
                ClickButton(shown, QString::fromUtf8("Wyjście"));
        });
        dlg.exec();
        EXPECT_FALSE(dlg.isVisible());
    }
}

}  // namespace

// ---- Keyboard -------------------------------------------------------------------

TEST(DiceDlg, EnterOnAFocusedButtonPressesThatButtonAndInABoxRolls) {
    FakeServices fakes;
    CDiceDlg dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // Focuses a widget by object name, then sends Return to whichever widget actually holds the
    // focus.
    auto enterOn = [&](const char* name) {
        FindChild<QWidget>(&dlg, QString::fromLatin1(name))->setFocus();
        QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
    };
    {
        ScriptedDice dice{{100, 40}};
        // Enter in the count box rolls, just as "Generuj" does.
        enterOn("iloscRzutow");  // a box: "Generuj"
    }
    EXPECT_EQ(Results(dlg), "40 | ");
    {
        // Only "Generuj" may roll, so any roll caused by another button would find nothing
        // scripted.
        ScriptedDice none{};  // no button but "Generuj" rolls
        enterOn("suma");
        // A series holding the single roll 40 has a sum and a minimum of 40.
        EXPECT_EQ(fakes.messages.texts(), QStringList{"40"});
        enterOn("najmniejsza");
        EXPECT_EQ(fakes.messages.last().text, "40");
        enterOn("czysc");
        EXPECT_TRUE(Results(dlg).isEmpty());
        enterOn("srednia");
        EXPECT_EQ(fakes.messages.last().text, kNoAverage);
    }
    {
        ScriptedDice dice{{100, 7}};
        enterOn("generuj");
    }
    EXPECT_EQ(Results(dlg), "7 | ");
    enterOn("wyjscie");
    EXPECT_FALSE(dlg.isVisible());
    // Pressing "Wyjście" closes the dialog as accepted.
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST(DiceDlg, TabFollowsTheLayout) {
    CDiceDlg dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // Eleven Tab presses starting at the die box return to it, so the tab chain is closed.
    EXPECT_EQ(TabOrder(DieBox(&dlg), 11),
              (QStringList{"kosc", "iloscRzutow", "generuj", "czysc", "rzutPremiowany", "wyniki", "srednia", "suma",
                           "najwieksza", "najmniejsza", "wyjscie", "kosc"}));
}
