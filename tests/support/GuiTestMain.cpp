// Entry point of the GUI tests: a headless QApplication, then GoogleTest.
// Each test program gets a settings folder of its own, so remembered files and
// folders (QSettings) neither leak between tests run side by side nor touch the
// user's own settings. The windows are shown on a screen of 1024x768, the
// smallest the program is made for.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr const char* kScreenConfig =
    R"({"screens": [{"name": "Ekran", "x": 0, "y": 0, "width": 1024, "height": 768,)"
    R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

}  // namespace

int main(int argc, char** argv) {
    QByteArray platform("offscreen");
    QTemporaryDir settingsHome;
    if (settingsHome.isValid()) {
        qputenv("XDG_CONFIG_HOME", settingsHome.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", settingsHome.path().toLocal8Bit());
        QFile screen(settingsHome.filePath(QStringLiteral("ekran.json")));
        if (screen.open(QIODevice::WriteOnly) && screen.write(kScreenConfig) > 0) {
            screen.close();
            platform += ":configfile=" + screen.fileName().toLocal8Bit();
        }
    }
    qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tolvek"));
    QApplication::setApplicationName(QStringLiteral("Tolvek"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
