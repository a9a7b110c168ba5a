/*
 * Checks the resistance roll dialog through its widgets. Eleven attribute boxes, a race list and
 * two profession lists feed Generuj, which fills a psychic and a physical base and Odp 1 to 10.
 * ScriptedDice supplies the rolls, so every shown result can be worked out by hand, and
 * FakeServices captures the message boxes. The tests cover the opening state, the arithmetic, a
 * malformed box, a list with nothing selected, keys that roll instead of closing, and the layout
 * and tab order.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include "core/Cp1250.h"
#include "support/ScriptedDice.h"
#include "support/ui/FakeServices.h"
#include "support/ui/GuiTestHelpers.h"
#include "ui/common/FormBinder.h"
#include "ui/tools/CResistanceDlg.h"

using namespace tolvek;
using namespace tolvek::test;

namespace {

// The 23 boxes in screen order.
constexpr std::array<const char*, 23> kBoxes = {
    "zyw",  "sf",   "zr",   "sz",   "int",  "md",   "um",   "pr",   "ch",   "wi",   "zw",    "bazaPsych",
    "bazaFiz", "odp1", "odp2", "odp3", "odp4", "odp5", "odp6", "odp7", "odp8", "odp9", "odp10"};

void Type(QWidget* dlg, const char* name, const QString& text) { TypeInto(dlg, QString::fromLatin1(name), text); }

QComboBox* List(QWidget* dlg, const char* name) { return FindChild<QComboBox>(dlg, QString::fromLatin1(name)); }

// The two bases and Odp 1 ... Odp 10 as the boxes show them.
std::vector<int> Results(QWidget* dlg) {
    std::vector<int> out;
    // Index 11 is bazaPsych, the first box after the eleven attributes, so this yields twelve
    // numbers: the two bases, then Odp 1 to 10.
    for (std::size_t i = 11; i < kBoxes.size(); ++i) out.push_back(BoxText(dlg, kBoxes[i]).toInt());
    return out;
}

TEST(ResistanceDlg, OpensWithZerosLudzieWojownikAndNoSecondProfession) {
    CResistanceDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("Losowanie Odporności"));
    for (const char* name : kBoxes) {
        // Every box opens showing 0, centred.
        EXPECT_EQ(BoxText(&dlg, name), "0") << name;
        EXPECT_EQ(FindChild<QLineEdit>(&dlg, name)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter) << name;
    }
    EXPECT_EQ(List(&dlg, "rasa")->count(), 9);
    EXPECT_EQ(List(&dlg, "profesja1")->count(), 18);
    // profesja2 has one entry more than profesja1 and starts on --Brak---.
    EXPECT_EQ(List(&dlg, "profesja2")->count(), 19);
    EXPECT_EQ(List(&dlg, "rasa")->currentText(), "Ludzie");
    EXPECT_EQ(List(&dlg, "rasa")->itemText(1), QString::fromUtf8("PółElfy"));
    EXPECT_EQ(List(&dlg, "rasa")->itemText(8), "Reptilioni");
    EXPECT_EQ(List(&dlg, "profesja1")->currentText(), "Wojownik");
    // Some item texts end with a space, and the test holds them to that exact text.
    EXPECT_EQ(List(&dlg, "profesja1")->itemText(8), QString::fromUtf8("Zabójca "));
    EXPECT_EQ(List(&dlg, "profesja1")->itemText(15), QString::fromUtf8("Czarnoksiężnik "));
    EXPECT_EQ(List(&dlg, "profesja2")->currentText(), "--Brak---");
}

TEST(ResistanceDlg, GenerujFromZerosRollsBothBasesAndOneRollPerWojownikBonus) {
    FakeServices fakes;
    CResistanceDlg dlg;
    // Bases 4 and 6; Wojownik favours Odp 2, 4, 6, 7, 8, 9.
    ScriptedDice dice{{10, 4}, {10, 6}, {10, 3}, {10, 5}, {10, 1}, {10, 2}, {10, 7}, {10, 8}};
    // With all attributes at 0, the first two rolls become the bases unchanged. Odp 1 to 5 build
    // on the psychic 4 and Odp 6 to 10 on the physical 6; Odp 10 gets no roll and shows 6 alone.
    ASSERT_TRUE(ClickButton(&dlg, "Generuj"));
    EXPECT_EQ(Results(&dlg), (std::vector<int>{4, 6, 14, 17, 24, 29, 14, 17, 18, 23, 34, 6}));
    EXPECT_EQ(fakes.messages.count(), 0u);
    // Rolling leaves the attribute boxes as they were.
    EXPECT_EQ(BoxText(&dlg, "zyw"), "0");
}

TEST(ResistanceDlg, TypedAttributesRaceAndTwoProfessionsTruncateAndTakeTheLargerBonus) {
    FakeServices fakes;
    CResistanceDlg dlg;
    Type(&dlg, "zyw", "39");
    Type(&dlg, "sf", "-15");
    Type(&dlg, "int", "19");
    Type(&dlg, "md", "9");
    Type(&dlg, "wi", "31");
    List(&dlg, "rasa")->setCurrentIndex(2);        // Elfy: 20 20 0 0 0 10 0 0 0 10
    List(&dlg, "profesja1")->setCurrentIndex(13);  // Półbóg: 0 0 0 0 20 0 0 0 20 20
    List(&dlg, "profesja2")->setCurrentIndex(9);   // Kupiec: 20 20 10 10 0 0 0 0 0 0
    // Psychic base 39/20 + 19/10 + 9/10 = 2, plus an open-ended 10 + 3; physical
    // base 39/10 + (-15)/10 = 2, plus 5. P = 20 20 10 10 20 0 0 0 20 20.
    ScriptedDice dice{{10, 10}, {10, 3}, {10, 5},                     // the bases: 15 and 7
                      {10, 1}, {10, 2}, {10, 3}, {10, 4}, {10, 5},    // Odp 1 ... 5
                      {10, 6}, {10, 10}, {10, 1}};                    // Odp 9, Odp 10 (10 + 1)
    // Division truncates toward zero: (-15)/10 gives -1, not -2, so the physical base is 3 - 1 = 2
    // before its roll of 5. A 10 rolls again and adds, so 10 then 3 adds 13 to the psychic 2,
    // giving 15.
    ASSERT_TRUE(ClickButton(&dlg, "generuj"));
    // Each resistance is base + race + attribute/10 where one applies + roll + the larger
    // profession bonus. For example, Odp 1 = 15 + 20 + 1 + 1 + 20 = 57. Odp 6 to 8 get no roll,
    // since both professions give 0 there.
    EXPECT_EQ(Results(&dlg), (std::vector<int>{15, 7,
                                               15 + 20 + 1 + 1 + 20,  // INT/10
                                               15 + 20 + 0 + 2 + 20,  // MD/10
                                               15 + 0 + 3 + 3 + 10,   // WI/10
                                               15 + 0 + 4 + 10, 15 + 0 + 5 + 20,
                                               7 + 10, 7, 7, 7 + 6 + 20, 7 + 10 + 11 + 20}));
    // The negative SF stays as typed.
    EXPECT_EQ(BoxText(&dlg, "sf"), "-15");
    EXPECT_EQ(dlg.Form().race, 2);
}

TEST(ResistanceDlg, AMalformedBoxIsReportedAndTheRollStillRunsWithTheFieldsBeforeIt) {
    FakeServices fakes;
    CResistanceDlg dlg;
    Type(&dlg, "zyw", "40");   // read: psychic base +2, physical +4
    Type(&dlg, "md", "x12");   // stops the reading
    Type(&dlg, "um", "70");    // never read
    Type(&dlg, "odp1", "999"); // an old result typed over: recomputed anyway
    // Eight rolls: the two bases and Wojownik's six bonuses.
    ScriptedDice dice{{10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}};
    ASSERT_TRUE(ClickButton(&dlg, "Generuj"));
    // One message for the bad box, yet the roll still runs on what was read: 2 + 1 = 3 and 4 + 1 =
    // 5.
    ASSERT_EQ(fakes.messages.count(), 1u);
    EXPECT_EQ(fakes.messages.last().text, QString::fromUtf8(kWholeNumberMessage));
    EXPECT_EQ(BoxText(&dlg, "zyw"), "40");
    // The boxes show the values actually read, so the bad md and the unread um both show 0.
    EXPECT_EQ(BoxText(&dlg, "md"), "0");
    EXPECT_EQ(BoxText(&dlg, "um"), "0");
    EXPECT_EQ(BoxText(&dlg, "bazaPsych"), "3");
    EXPECT_EQ(BoxText(&dlg, "bazaFiz"), "5");
    EXPECT_EQ(BoxText(&dlg, "odp1"), "13");
}

TEST(ResistanceDlg, EnterEscapeAndTheCloseBoxRollAgainAndOnlyOkCloses) {
    FakeServices fakes;
    CResistanceDlg dlg;
    List(&dlg, "profesja1")->setCurrentIndex(13);  // Półbóg: three bonuses, so five rolls a press
    std::vector<Die> script;
    for (int press = 0; press < 3; ++press)
        for (int roll = 0; roll < 5; ++roll) script.push_back({10, press + 1});
    ScriptedDice dice(script);
    bool stillOpen = false;
    WhenModalShown([&](QWidget* shown) {
        ASSERT_EQ(shown, &dlg);
        QTest::keyClick(FindChild<QLineEdit>(&dlg, "zyw"), Qt::Key_Return);
        EXPECT_EQ(BoxText(&dlg, "bazaPsych"), "1");
        // Escape rolls too instead of rejecting.
        QTest::keyClick(FindChild<QLineEdit>(&dlg, "sf"), Qt::Key_Escape);
        EXPECT_EQ(BoxText(&dlg, "bazaPsych"), "2");
        // close() returns false: the close is refused and a roll takes its place.
        EXPECT_FALSE(dlg.close());
        EXPECT_EQ(BoxText(&dlg, "bazaPsych"), "3");
        stillOpen = dlg.isVisible();
        ClickButton(&dlg, "OK");
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_TRUE(stillOpen);
    // All fifteen scripted rolls are used, so exactly three presses rolled and OK rolled nothing.
    EXPECT_EQ(dice.Remaining(), 0u);
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST(ResistanceDlg, AListWithoutSelectionShowsItsErrorAndLeavesTheBoxes) {
    struct Case {
        const char* list;
        const char* message;
    };
    constexpr Case kCases[] = {
        {"rasa", "Błąd!!!!!!(1029)"},
        {"profesja1", "Błąd!!!1063"},
        {"profesja2", "Błąd!!!1063"},
    };
    // Each case clears one list in a fresh dialog. The message, with only an OK button, comes
    // before any roll, so the empty script is never drawn from.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.list);
        FakeServices fakes;
        CResistanceDlg dlg;
        Type(&dlg, "odp3", "77");
        List(&dlg, c.list)->setCurrentIndex(-1);
        ScriptedDice none{};  // nothing is rolled
        ASSERT_TRUE(ClickButton(&dlg, "Generuj"));
        ASSERT_EQ(fakes.messages.count(), 1u);
        EXPECT_EQ(fakes.messages.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(fakes.messages.last().buttons, MessageButtons::Ok);
        EXPECT_EQ(BoxText(&dlg, "odp3"), "77");  // as typed: nothing was computed
        EXPECT_EQ(BoxText(&dlg, "bazaPsych"), "0");
    }
}

}  // namespace

// ---- Layout and keyboard ------------------------------------------------------------

QRect Place(QWidget* dlg, const char* name) {
    // The top-left corner is mapped into the dialog's coordinates; an empty QRect is returned when
    // no widget has that name.
    QWidget* w = FindChild<QWidget>(dlg, QString::fromLatin1(name));
    return w ? QRect(w->mapTo(dlg, QPoint(0, 0)), w->size()) : QRect();
}

TEST(ResistanceDlg, BandsTopToBottomWithTheTwoBasesThenAllTenResistancesInOneRow) {
    CResistanceDlg dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const QRect zyw = Place(&dlg, "zyw"), rasa = Place(&dlg, "rasa"), generuj = Place(&dlg, "generuj");
    const QRect psych = Place(&dlg, "bazaPsych"), fiz = Place(&dlg, "bazaFiz"), ok = Place(&dlg, "ok");
    // Attributes, lists, "Generuj", the bases, the resistances, "OK".
    EXPECT_LT(zyw.bottom(), rasa.top());
    EXPECT_LT(rasa.bottom(), generuj.top());
    EXPECT_LT(generuj.bottom(), psych.top());
    // The bases share one row, psychic on the left.
    EXPECT_EQ(psych.top(), fiz.top());
    EXPECT_LT(psych.right(), fiz.left());
    QRect previous;
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        const std::string name = "odp" + std::to_string(k);
        const QRect odp = Place(&dlg, name.c_str());
        // Every Odp box sits on the first one's row, each starting right of the one before.
        EXPECT_EQ(odp.top(), Place(&dlg, "odp1").top()) << "one row";
        // Each resistance's label lies below the bases.
        EXPECT_LT(psych.bottom(), Place(&dlg, (name + "Label").c_str()).top());
        EXPECT_LT(odp.bottom(), ok.top());
        if (k > 1) {
            EXPECT_GT(odp.left(), previous.right());
        }
        previous = odp;
    }
    // Each base stands over its five resistances.
    EXPECT_GT(psych.center().x(), Place(&dlg, "odp1").left());
    EXPECT_LT(psych.center().x(), Place(&dlg, "odp5").right());
    EXPECT_GT(fiz.center().x(), Place(&dlg, "odp6").left());
    EXPECT_LT(fiz.center().x(), Place(&dlg, "odp10").right());
    // The screenshot goes to the temp folder; only that saving worked is checked.
    const QString shot = QDir::temp().filePath(QStringLiteral("tolvek-resistance.png"));
    EXPECT_TRUE(SaveScreenshot(&dlg, shot));
}

TEST(ResistanceDlg, TabFollowsTheLayout) {
    CResistanceDlg dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QStringList expected = {"zyw", "sf",  "zr", "sz", "int",       "md",        "um",        "pr",
                            "ch",  "wi",  "zw", "rasa", "profesja1", "profesja2", "generuj", "bazaPsych",
                            "bazaFiz"};
    for (int k = 1; k <= 10; ++k) expected << QStringLiteral("odp%1").arg(k);
    // OK is followed by the first box again, so the chain is checked to wrap around.
    expected << "ok" << "zyw";
    EXPECT_EQ(TabOrder(FindChild<QWidget>(&dlg, "zyw"), static_cast<int>(expected.size()) - 1), expected);
}

TEST(ResistanceDlg, EnterOnTheFocusedOkClosesAndOnGenerujRolls) {
    FakeServices fakes;
    CResistanceDlg dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    {
        // This script lives only in this block, so the later Enter on OK runs under the empty one.
        ScriptedDice dice{{10, 4}, {10, 5}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}};  // Wojownik: six bonuses
        FindChild<QWidget>(&dlg, "generuj")->setFocus();
        QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
    }
    EXPECT_EQ(BoxText(&dlg, "bazaPsych"), "4");
    EXPECT_EQ(BoxText(&dlg, "bazaFiz"), "5");
    // With an empty script, Enter on OK must close without any roll.
    ScriptedDice none{};
    FindChild<QWidget>(&dlg, "ok")->setFocus();
    QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
    // Enter on the focused OK accepts the dialog, unlike Enter in a box, which rolls.
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}
