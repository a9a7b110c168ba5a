/*
 * Checks the three tool commands. Their menu actions are enabled once the application connects to
 * the dialog, and each command opens its own modal window, which a WhenModalShown handler inspects
 * and then closes so the command can return. The resistance and dice windows open without any
 * options file and without a message. The treasure window takes twelve numbers from tolvek.ini in
 * the current directory and reads the file again on every command; when the file is missing it
 * opens anyway, after one message.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>

#include "app/CMainApp.h"
#include "support/TempDir.h"
#include "support/ui/FakeServices.h"
#include "support/ui/GuiTestHelpers.h"
#include "ui/main/CMainDlg.h"
#include "ui/tools/CDiceDlg.h"
#include "ui/tools/CResistanceDlg.h"
#include "ui/tools/CTreasureDlg.h"

using namespace tolvek;
using namespace tolvek::test;

namespace {

TEST(ToolCommands, TheirMenuItemsAreEnabled) {
    CMainApp app("");
    CMainDlg dlg;
    app.ConnectCommands(dlg);
    // The command's numeric value goes into the failure text so that a failure names the disabled
    // action.
    for (MainCommand c : {MainCommand::Resistances, MainCommand::RollDice, MainCommand::Treasure})
        EXPECT_TRUE(dlg.Action(c)->isEnabled()) << static_cast<int>(c);
}

TEST(ToolCommands, ObliczOdpornosciAndKostkaOpenTheirWindowsWithoutOptions) {
    TempDir dir;
    ScopedCurrentDir cd(dir.Path());  // no options file
    FakeServices fakes;
    CMainApp app("");
    bool calculator = false, dice = false;
    WhenModalShown([&](QWidget* window) {
        calculator = qobject_cast<CResistanceDlg*>(window) != nullptr;
        // Each window is closed with its own button: "OK" here and "Wyjście" on the dice window.
        ClickButton(window, "OK");
    });
    app.OnResistances();
    WhenModalShown([&](QWidget* window) {
        dice = qobject_cast<CDiceDlg*>(window) != nullptr;
        ClickButton(window, QString::fromUtf8("Wyjście"));
    });
    app.OnRollDice();
    EXPECT_TRUE(calculator);
    EXPECT_TRUE(dice);
    // Neither command shows a message, even though no options file exists.
    EXPECT_EQ(fakes.messages.count(), 0u);
}

// The twelve boxes of the treasure window, A's chance first.
QStringList TreasureBoxes(QWidget* window) {
    QStringList texts;
    // The boxes are named by a prefix followed by the row letter, szansa and then ilosc for each
    // of A to F, which gives twelve texts in that order.
    for (const char* letter : {"A", "B", "C", "D", "E", "F"}) {
        texts << FindChild<QLineEdit>(window, QStringLiteral("szansa") + letter)->text();
        texts << FindChild<QLineEdit>(window, QStringLiteral("ilosc") + letter)->text();
    }
    return texts;
}

TEST(ToolCommands, LosowanieSkarbowReloadsTheOptionsFileAndOpensWithItsTwelveNumbers) {
    TempDir dir;
    ScopedCurrentDir cd(dir.Path());
    FakeServices fakes;
    CMainApp app("");
    TempDir::WriteAll(dir.File("tolvek.ini"),
                      "[skarby]\r\nszansa_a=20\r\nilosc_a=1\r\nszansa_b=5\r\nilosc_b=2\r\nszansa_c=0\r\n"
                      "ilosc_c=3\r\nszansa_d=40\r\nilosc_d=0\r\nszansa_e=7\r\nilosc_e=8\r\nszansa_f=9\r\nilosc_f=10\r\n");
    // Start reads the first version of the file, so the window can only show the second version if
    // the command reads the file again.
    app.Start();
    // Changed by hand while the program runs: the command reads it again.
    TempDir::WriteAll(dir.File("tolvek.ini"),
                      "[skarby]\r\nszansa_a=25\r\nilosc_a=1\r\nszansa_b=5\r\nilosc_b=2\r\nszansa_c=0\r\n"
                      "ilosc_c=3\r\nszansa_d=40\r\nilosc_d=0\r\nszansa_e=7\r\nilosc_e=8\r\nszansa_f=9\r\nilosc_f=-4\r\n");
    QStringList shown;
    WhenModalShown([&](QWidget* window) {
        if (qobject_cast<CTreasureDlg*>(window)) shown = TreasureBoxes(window);
        ClickButton(window, QString::fromUtf8("Zakończ"));
    });
    app.OnTreasure();
    // szansa_a shows 25, the value from the rewrite, and ilosc_f, written as -4, is shown as 0.
    EXPECT_EQ(shown, (QStringList{"25", "1", "5", "2", "0", "3", "40", "0", "7", "8", "9", "0"}));
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST(ToolCommands, LosowanieSkarbowWithoutAnOptionsFileShowsTheMessageAndStillOpens) {
    TempDir dir;
    ScopedCurrentDir cd(dir.Path());
    FakeServices fakes;
    CMainApp app("");
    bool opened = false;
    WhenModalShown([&](QWidget* window) {
        opened = qobject_cast<CTreasureDlg*>(window) != nullptr;
        window->close();
    });
    app.OnTreasure();
    // The window still opens, and the message is compared as one whole text.
    EXPECT_TRUE(opened);
    EXPECT_EQ(fakes.messages.texts(),
              QStringList{QString::fromUtf8("Nie znaleziono pliku opcji. Domyśnle wartości użyte.")});
}

}  // namespace
