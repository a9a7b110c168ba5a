// "&Walka": the encounter tracker from the main menu, not modal, one window,
// offering the recovery copies left behind; quitting the program asks about
// an unsaved fight first.

#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "app/CMainApp.h"
#include "support/ui/FakeServices.h"
#include "support/TempDir.h"
#include "support/ui/GuiTestHelpers.h"
#include "tools/EncounterFile.h"
#include "tools/EncounterRecovery.h"
#include "ui/common/TextBridge.h"
#include "ui/encounter/CEncounterDlg.h"
#include "ui/main/CMainDlg.h"

using namespace tolvek;
using namespace tolvek::test;

namespace {

// The recovery copies in the data folder.
QStringList RecoveryCopies() {
    QStringList names;
    for (const QString& name : QDir(CEncounterDlg::RecoveryFolder()).entryList(QDir::Files | QDir::System))
        if (IsRecoveryFileName(name.toStdString())) names << name;
    return names;
}

CEncounterDlg* OpenEncounterWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dlg = qobject_cast<CEncounterDlg*>(w); dlg && dlg->isVisible()) return dlg;
    return nullptr;
}

TEST(EncounterCommand, OpensOneWindowThatIsNotModalAndOffersTheRecoveryCopy) {
    FakeServices fakes;
    Encounter lost;
    Fighter wolf;
    wolf.name = "Wilk";
    wolf.ez = wolf.ezMax = 9;
    lost.Add({wolf});
    // Under the one name of earlier versions.
    const QString copy = CEncounterDlg::RecoveryFolder() + QStringLiteral("/walka-odzysk.kcw");
    QDir().mkpath(CEncounterDlg::RecoveryFolder());
    ASSERT_TRUE(SaveEncounterFile(ToPath(copy), lost));

    CMainApp app("");
    CMainDlg main;
    app.ConnectCommands(main);
    ASSERT_NE(main.Action(MainCommand::Encounter), nullptr);
    fakes.messages.queueAnswer(MessageAnswer::Yes);
    main.Action(MainCommand::Encounter)->trigger();  // returns at once: the window is not modal
    CEncounterDlg* dlg = OpenEncounterWindow();
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(dlg->isModal());
    EXPECT_EQ(dlg->CurrentEncounter().Fighters().size(), 1u);
    EXPECT_TRUE(dlg->IsModified());

    main.Action(MainCommand::Encounter)->trigger();  // the same window again, no second question
    EXPECT_EQ(OpenEncounterWindow(), dlg);
    EXPECT_EQ(fakes.messages.count(), 1u);

    fakes.messages.queueAnswer(MessageAnswer::No);  // "Zapisać zmiany w walce?"
    dlg->close();
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_EQ(RecoveryCopies(), QStringList());
}

// Quitting the program with an unsaved fight: the encounter window's own
// question first; "Anuluj" keeps the program running.
TEST(EncounterCommand, QuittingWithAnUnsavedFightAsksFirst) {
    struct Case {
        const char* way;
        void (*quit)(CMainDlg& main);
        MessageAnswer answer;  // the second time, after "Anuluj"
    };
    const Case cases[] = {
        {"Plik → Wyjście, Tak", [](CMainDlg& main) { main.Action(MainCommand::Exit)->trigger(); }, MessageAnswer::Yes},
        {"the close box, Nie", [](CMainDlg& main) { main.close(); }, MessageAnswer::No},
        {"Escape, Tak", [](CMainDlg& main) { QTest::keyClick(&main, Qt::Key_Escape); }, MessageAnswer::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        FakeServices fakes;
        TempDir dir;
        const std::string saved = dir.File("walka.kcw");
        CMainApp app("");
        bool stayedAfterCancel = false;
        bool endedAfterAnswer = false;
        WhenModalShown([&](QWidget* window) {
            auto* main = qobject_cast<CMainDlg*>(window);
            ASSERT_NE(main, nullptr);
            main->Action(MainCommand::Encounter)->trigger();
            CEncounterDlg* walka = OpenEncounterWindow();
            ASSERT_NE(walka, nullptr);
            Fighter ork;
            ork.name = "Ork";
            walka->Do([&ork](Encounter& e) { return e.Add({ork}); });
            ASSERT_TRUE(walka->FlushRecovery());

            fakes.messages.queueAnswer(MessageAnswer::Cancel);
            c.quit(*main);
            stayedAfterCancel = main->isVisible() && walka->isVisible() && walka->IsModified();
            EXPECT_EQ(fakes.messages.texts(), QStringList{QString::fromUtf8("Zapisać zmiany w walce?")});

            fakes.messages.queueAnswer(c.answer);
            if (c.answer == MessageAnswer::Yes) fakes.files.queuePath(saved);  // "Zapisz jako…"
            c.quit(*main);
            endedAfterAnswer = !main->isVisible();
        });
        EXPECT_EQ(app.Run(), 0);
        EXPECT_TRUE(stayedAfterCancel);
        EXPECT_TRUE(endedAfterAnswer);
        EXPECT_EQ(fakes.messages.count(), 2u);
        EXPECT_EQ(std::filesystem::exists(saved), c.answer == MessageAnswer::Yes);
        if (c.answer == MessageAnswer::Yes) {
            const EncounterRead read = LoadEncounterFile(saved);
            ASSERT_TRUE(read.encounter) << read.message;
            EXPECT_EQ(read.encounter->Fighters().size(), 1u);
        }
        EXPECT_EQ(RecoveryCopies(), QStringList());  // saved or let go
    }
}

}  // namespace
