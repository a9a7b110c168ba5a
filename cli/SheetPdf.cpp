// The sheet helper program's drawing: the character's card as a PDF, made
// with Qt on the offscreen platform (no display needed). Linked as an object
// into the helper and the tests of the command, which install it.
#include "cli/SheetPdf.h"

#include <memory>
#include <ostream>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include "print/CharacterSheetPage.h"
#include "print/PrintJob.h"

namespace tolvek::cli {

namespace {

// Fonts and the PDF writer need a GUI application object: this command makes
// one on the offscreen platform while it runs, so it needs no display. (Inside
// a program that has one already, that one is used.) Qt's own notes on the
// environment (no runtime folder, no printer system) are not the user's
// business here and stay off standard error meanwhile.
class OffscreenApplication {
public:
    OffscreenApplication() {
        if (QCoreApplication::instance()) return;
        s_previousHandler = qInstallMessageHandler(&DropNotes);
        m_application = std::make_unique<QGuiApplication>(m_argc, m_argv);
    }
    ~OffscreenApplication() {
        if (!m_application) return;
        m_application.reset();
        qInstallMessageHandler(s_previousHandler);
    }
    OffscreenApplication(const OffscreenApplication&) = delete;
    OffscreenApplication& operator=(const OffscreenApplication&) = delete;

private:
    static void DropNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) s_previousHandler(type, context, message);
    }

    static inline QtMessageHandler s_previousHandler = nullptr;
    // Qt keeps the arguments and takes the ones it uses out of them.
    char m_name[11] = "tolvek-cli";
    char m_option[10] = "-platform";
    char m_platform[10] = "offscreen";
    int m_argc = 3;
    char* m_argv[4] = {m_name, m_option, m_platform, nullptr};
    std::unique_ptr<QGuiApplication> m_application;
};

}  // namespace

int DrawSheetPdf(const CPlayer& player, CardSections sections, const std::string& target, Streams io) {
    const OffscreenApplication application;
    QString pdfError;
    if (!WritePdf(CharacterSheetJob(player, sections), target, &pdfError)) {  // the name byte for byte
        io.err << pdfError.toStdString() << "\n";
        return kFailure;
    }
    return kOk;
}

}  // namespace tolvek::cli
