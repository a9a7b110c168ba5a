// "Pomoc" and F1: the help message, then the manual in the user's browser.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QUrl>

#include "app/CMainApp.h"
#include "support/TempDir.h"
#include "support/ui/FakeServices.h"
#include "ui/main/CMainDlg.h"

namespace tolvek {
namespace {

using test::FakeServices;
using test::ScopedCurrentDir;
using test::TempDir;

// The exact text of the help message that every Pomoc path shows first.
const QString kHelpText = QString::fromUtf8("By uzyskać pomoc uruchom plik Tolvek.html");

// What the browser was asked to open, and how many messages had been shown then.
struct OpenedUrl {
    QUrl url;
    std::size_t messagesBefore = 0;
};

// Members are built in declaration order: the folder, then the current directory, the fakes, the
// recording opener and finally the app, so the app sees the fakes.
class HelpTest : public ::testing::Test {
protected:
    TempDir dir;
    ScopedCurrentDir cd{dir.Path()};
    FakeServices fakes;
    std::vector<OpenedUrl> opened;
    // The recording opener reports success and stores how many messages existed when it was asked,
    // which lets tests check the order.
    ScopedManualOpener opener{[this](const QUrl& url) {
        opened.push_back({url, fakes.messages.count()});
        return true;
    }};
    CMainApp app{""};
};

TEST_F(HelpTest, PomocShowsTheMessageAndThenOpensTheManual) {
    CMainDlg dlg;
    app.ConnectCommands(dlg);
    dlg.Action(MainCommand::Help)->trigger();

    ASSERT_EQ(fakes.messages.count(), 1u);
    EXPECT_EQ(fakes.messages.last().text, kHelpText);
    ASSERT_EQ(opened.size(), 1u);
    // A count of 1 here proves the help message was shown before the browser was asked.
    EXPECT_EQ(opened[0].messagesBefore, 1u) << "the manual opens after the message";
    ASSERT_TRUE(opened[0].url.isLocalFile());
    const QFileInfo manual(opened[0].url.toLocalFile());
    EXPECT_TRUE(manual.isFile());
    EXPECT_EQ(manual.fileName(), QStringLiteral("Tolvek.html"));
}

TEST_F(HelpTest, F1InTheMainWindowDoesWhatPomocDoes) {
    CMainDlg dlg;
    app.ConnectCommands(dlg);
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    QTest::keyClick(&dlg, Qt::Key_F1);

    ASSERT_EQ(fakes.messages.count(), 1u);
    EXPECT_EQ(fakes.messages.last().text, kHelpText);
    ASSERT_EQ(opened.size(), 1u);
    // F1 must open exactly the file FindManual resolves, not just any Tolvek.html.
    EXPECT_EQ(opened[0].url, QUrl::fromLocalFile(FindManual()));
}

TEST_F(HelpTest, WhenNoBrowserOpensTheManualTheMessageNamesItsFullPath) {
    // An opener that reports failure makes the program add a second, selectable message naming the
    // manual's native path.
    ScopedManualOpener noBrowser{[](const QUrl&) { return false; }};
    CMainDlg dlg;
    app.ConnectCommands(dlg);
    dlg.Action(MainCommand::Help)->trigger();

    ASSERT_EQ(fakes.messages.count(), 2u);
    EXPECT_EQ(fakes.messages.messages()[0].text, kHelpText);
    const test::RecordedMessage& where = fakes.messages.last();
    EXPECT_TRUE(where.text.contains(QDir::toNativeSeparators(FindManual()))) << where.text.toStdString();
    EXPECT_TRUE(where.selectable) << "the path can be selected and copied";
}

TEST_F(HelpTest, TheManualIsTheFirstCandidateThatIsAFile) {
    test::TempDir::WriteAll(dir.File("Tolvek.html"), "<html></html>");
    // A directory named like an HTML file must be skipped, because only regular files count.
    std::filesystem::create_directory(dir.Path() / "folder.html");
    const QString missing = QString::fromStdString(dir.File("brak/Tolvek.html"));
    const QString folder = QString::fromStdString(dir.File("folder.html"));
    const QString present = QString::fromStdString(dir.File("Tolvek.html"));

    // The result is the absolute path of the first candidate that is a file; with no such
    // candidate it is empty.
    EXPECT_EQ(FindManual({missing, folder, present}), QFileInfo(present).absoluteFilePath());
    EXPECT_EQ(FindManual({missing, folder}), QString());
}

TEST_F(HelpTest, TheInstalledManualIsLookedForFirst) {
    const QStringList candidates = ManualCandidates();
    ASSERT_FALSE(candidates.isEmpty());
    // The installed location, relative to the program's folder, comes before every other
    // candidate.
    EXPECT_TRUE(candidates.front().endsWith(QStringLiteral("/../share/doc/tolvek/Tolvek.html")));
    // A program run from its build folder finds the manual of its sources.
    EXPECT_FALSE(FindManual().isEmpty());
}

}  // namespace
}  // namespace tolvek
