// The desktop program: the application object, Qt's Polish texts, the main window.
#include <QApplication>
#include <QTranslator>

#include "app/CMainApp.h"
#include "app/GuardedApplication.h"
#include "ui/common/ScreenFit.h"
#include "ui/main/CMainDlg.h"

#include "core/Version.h"  // TOLVEK_VERSION

int main(int argc, char** argv) {
    tolvek::GuardedApplication qapp(argc, argv);  // takes Qt's own options out of argv
    QApplication::setOrganizationName(QStringLiteral("Tolvek"));  // where QSettings keeps remembered files
    QApplication::setApplicationName(QStringLiteral("Tolvek"));
    QApplication::setApplicationVersion(QStringLiteral(TOLVEK_VERSION));
    QApplication::setWindowIcon(tolvek::ApplicationIcon());
    tolvek::KeepWindowsOnScreen(qapp);  // small screens and large scale factors

    QTranslator qtTexts;
    tolvek::LoadQtTranslations(qtTexts);

    tolvek::CMainApp app(tolvek::CommandLineText(argc, argv));
    app.Start();
    return app.Run();
}
