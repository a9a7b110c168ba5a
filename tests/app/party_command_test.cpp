// "&Drużyna": the party window from the main menu, on the folder it remembers.

#include <gtest/gtest.h>

#include <QAction>
#include <QSettings>
#include <QTest>

#include "app/CMainApp.h"
#include "support/TempDir.h"
#include "support/ui/FakeServices.h"
#include "support/ui/GuiTestHelpers.h"
#include "ui/common/Settings.h"
#include "ui/common/TextBridge.h"
#include "ui/main/CMainDlg.h"
#include "ui/party/CPartyDlg.h"

using namespace tolvek;
using namespace tolvek::test;

namespace {

// The action is checked only after the application has connected its commands to this dialog.
TEST(PartyCommand, TheMenuItemIsEnabled) {
    CMainApp app("");
    CMainDlg dlg;
    app.ConnectCommands(dlg);
    ASSERT_NE(dlg.Action(MainCommand::Party), nullptr);
    EXPECT_TRUE(dlg.Action(MainCommand::Party)->isEnabled());
}

TEST(PartyCommand, AsksForAFolderOnceAndThenOpensTheRememberedOne) {
    TempDir dir;
    ScopedCurrentDir cd(dir.Path());
    // Removing the stored folder setting makes the first OnParty ask for a folder instead of
    // reusing one left by an earlier run.
    QSettings().remove(Settings::Name(SettingKey::PartyFolder));
    FakeServices fakes;
    CMainApp app("");
    // The fake file service answers the folder question with the temporary directory.
    fakes.files.queuePath(FromPath(dir.Path().string()));

    QString shownFolder;
    // OnParty blocks while its modal window is open, so the checks run inside this handler, which
    // closes the window to let OnParty return.
    WhenModalShown([&](QWidget* window) {
        auto* party = qobject_cast<CPartyDlg*>(window);
        ASSERT_NE(party, nullptr);
        // QTRY_COMPARE retries until the single file request has been recorded, and that request
        // must be for a folder.
        QTRY_COMPARE(fakes.files.count(), 1u);
        EXPECT_TRUE(fakes.files.last().folder);
        shownFolder = party->Folder();
        window->close();
    });
    app.OnParty();
    EXPECT_EQ(shownFolder, FromPath(dir.Path().string()));

    // The next time: no question, the same folder.
    WhenModalShown([&](QWidget* window) {
        shownFolder = qobject_cast<CPartyDlg*>(window)->Folder();
        window->close();
    });
    // The second call must reuse the remembered folder: the request count stays at one and no
    // message appears.
    app.OnParty();
    EXPECT_EQ(shownFolder, FromPath(dir.Path().string()));
    EXPECT_EQ(fakes.files.count(), 1u);
    EXPECT_EQ(fakes.messages.count(), 0u);
}

}  // namespace
