// "&Walka": the encounter tracker from the main menu, not modal, one window,
// offering the recovery copy when there is one.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "app/CMainApp.h"
#include "support/ui/FakeServices.h"
#include "tools/EncounterFile.h"
#include "ui/common/TextBridge.h"
#include "ui/encounter/CEncounterDlg.h"
#include "ui/main/CMainDlg.h"

using namespace tolvek;
using namespace tolvek::test;

namespace {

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
    QDir().mkpath(QFileInfo(CEncounterDlg::RecoveryPath()).path());
    ASSERT_TRUE(SaveEncounterFile(ToPath(CEncounterDlg::RecoveryPath()), lost));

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
    EXPECT_FALSE(QFile::exists(CEncounterDlg::RecoveryPath()));
}

}  // namespace
