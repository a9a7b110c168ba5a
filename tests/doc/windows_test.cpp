// Every window of the manual's table as a user on a small screen meets it: it
// opens within 1024x768 with nothing cut, and F1 opens the manual at its section.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QUrl>

#include "doc/ManualWindows.h"
#include "support/TempDir.h"
#include "support/ui/FakeServices.h"
#include "ui/common/Manual.h"
#include "ui/common/ScreenFit.h"

namespace tolvek::manual {
namespace {

// The windows are shown on a screen of this size (tests/support/GuiTestMain.cpp).
constexpr QSize kSmallScreen(1024, 768);

// Three rounds of event processing let a shown window apply its layout and settle its size. It is
// a fixed count, not a wait for any particular event.
void ShowAndSettle(QWidget* widget) {
    widget->show();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The size limits in the next test are only meaningful if the primary screen really has this size.
TEST(Windows, TheTestScreenIs1024x768) {
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry().size(), kSmallScreen);
}

// The width may use the whole screen. The height must leave kWindowFrameRoom for the title bar. A
// size below minimumSizeHint would squeeze the window's controls.
TEST(Windows, EveryWindowOpensWithin1024x768WithNothingCut) {
    COpcje opcje;
    for (const ManualWindow& window : ManualWindows()) {
        const std::unique_ptr<QWidget> widget = window.make(opcje);
        ShowAndSettle(widget.get());
        const QSize size = widget->size();
        EXPECT_LE(size.width(), kSmallScreen.width()) << window.picture << " is " << size.width() << " wide";
        EXPECT_LE(size.height(), kSmallScreen.height() - kWindowFrameRoom)
            << window.picture << " is " << size.height() << " high";
        const QSize needed = widget->minimumSizeHint();
        EXPECT_GE(size.width(), needed.width()) << window.picture << " cuts its controls";
        EXPECT_GE(size.height(), needed.height()) << window.picture << " cuts its controls";
    }
}

// With arguments (geometry, minimum size, screen), a 1360x900 window at (300,200) on an 800x600
// screen becomes 800 by (600 - kWindowFrameRoom). Shifting it up by kWindowFrameRoom still leaves
// it on the screen.
TEST(Windows, AWindowTooLargeForItsScreenIsShrunkAndMovedIntoIt) {
    const QRect screen(0, 0, 800, 600);
    const QRect fitted = FittedGeometry(QRect(300, 200, 1360, 900), QSize(500, 400), screen);
    EXPECT_EQ(fitted.size(), QSize(800, 600 - kWindowFrameRoom));
    EXPECT_TRUE(screen.contains(fitted.adjusted(0, -kWindowFrameRoom, 0, 0)));
    // Never below the window's minimum; the title bar stays on the screen.
    const QRect tooSmall = FittedGeometry(QRect(0, 0, 1000, 1000), QSize(900, 700), screen);
    EXPECT_EQ(tooSmall.size(), QSize(900, 700));
    EXPECT_EQ(tooSmall.topLeft(), QPoint(0, kWindowFrameRoom));
    // A window that fits stays where and as it is.
    EXPECT_EQ(FittedGeometry(QRect(10, 40, 400, 300), QSize(100, 100), screen), QRect(10, 40, 400, 300));
}

// The party dialog shows the folder it loaded, so its own temporary folder must be found among its
// texts, and a folder that does not exist must not be. Loading is waited for through at most 200
// event rounds.
TEST(Windows, APictureThatWouldShowATemporaryFolderIsCaught) {
    test::TempDir temporary;
    COpcje opcje;
    CPartyDlg party(opcje);
    party.SetFolder(QString::fromStdString(temporary.Path().string()));
    for (int i = 0; i < 200 && party.IsLoading(); ++i) QApplication::processEvents();
    const QString folder = QString::fromStdString(temporary.Path().string());
    EXPECT_FALSE(TextsNaming(&party, {folder}).isEmpty());
    EXPECT_TRUE(TextsNaming(&party, {QStringLiteral("/nie/ma/takiego/folderu")}).isEmpty());
}

TEST(Windows, F1OpensTheManualAtTheWindowsSection) {
    test::FakeServices fakes;
    std::vector<QUrl> opened;
    // The opener records each URL and reports success, so F1 opens no browser during the test.
    ScopedManualOpener opener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    COpcje opcje;
    for (const ManualWindow& window : ManualWindows()) {
        if (std::string_view(window.section).empty()) continue;  // the main window: F1 is "Pomoc"
        opened.clear();
        const std::unique_ptr<QWidget> widget = window.make(opcje);
        ShowAndSettle(widget.get());
        widget->activateWindow();
        // If a window cannot become active, the F1 key press would go elsewhere, so the test stops
        // there.
        ASSERT_TRUE(QTest::qWaitForWindowActive(widget.get())) << window.picture;
        // The key goes to the focused control when there is one, since that is where a user's F1
        // lands; otherwise it goes to the window itself.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : widget.get(), Qt::Key_F1);
        ASSERT_EQ(opened.size(), 1u) << "F1 in " << window.picture;
        EXPECT_EQ(opened[0].fragment(), QString::fromLatin1(window.section)) << window.picture;
        // Apart from its fragment, the URL must be exactly the local file that FindManual finds.
        EXPECT_EQ(opened[0].adjusted(QUrl::RemoveFragment), QUrl::fromLocalFile(FindManual())) << window.picture;
        widget->hide();
    }
    // FakeServices records message boxes, so a count of zero means that no window showed one while
    // opening the manual.
    EXPECT_EQ(fakes.messages.count(), 0u);
}

}  // namespace
}  // namespace tolvek::manual
