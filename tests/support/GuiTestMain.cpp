// Entry point of the GUI tests: a headless QApplication, then GoogleTest.
// Each test program gets a settings folder of its own, so remembered files and
// folders (QSettings) neither leak between tests run side by side nor touch the
// user's own settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QTemporaryDir settingsHome;
    if (settingsHome.isValid()) {
        qputenv("XDG_CONFIG_HOME", settingsHome.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", settingsHome.path().toLocal8Bit());
    }
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tolvek"));
    QApplication::setApplicationName(QStringLiteral("Tolvek"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
