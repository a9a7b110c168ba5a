/*
 * Finds the manual among candidate paths, opens it through a replaceable opener, and ties F1 in a
 * window to a manual section. SetHelpSection stores the section as a window property, and the F1
 * action reads that property when it fires, so it opens whatever section is set at that moment.
 * The opener is a function-local static that ScopedManualOpener swaps out and restores. OpenManual
 * shows a message and returns false both when no candidate is a file and when the opener reports
 * failure.
 */
#include "ui/common/Manual.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QUrl>
#include <QWidget>

#include "ui/services/Services.h"

namespace tolvek {

namespace {

// The window property that holds its manual section.
constexpr const char* kHelpSectionProperty = "tolvekHelpSection";

}  // namespace

QStringList ManualCandidates() {
    const QString programDir = QCoreApplication::applicationDirPath();
    // These paths are relative to the program's folder; "/../" is removed later by cleanPath.
    QStringList candidates = {
        programDir + QStringLiteral("/../share/doc/tolvek/Tolvek.html"),
        programDir + QStringLiteral("/doc/Tolvek.html"),
    };
#ifdef TOLVEK_SOURCE_MANUAL
    candidates.append(QStringLiteral(TOLVEK_SOURCE_MANUAL));
#endif
    return candidates;
}

QString FindManual(const QStringList& candidates) {
    for (const QString& candidate : candidates) {
        const QFileInfo info(candidate);
        // The first existing file wins and is returned as a cleaned absolute path.
        if (info.isFile()) return QDir::cleanPath(info.absoluteFilePath());
    }
    return {};
}

UrlOpener& ManualOpener() {
    static UrlOpener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

// The current opener is moved out before the new one goes in; the destructor moves it back, so
// nested scopes unwind in reverse order.
ScopedManualOpener::ScopedManualOpener(UrlOpener opener) : m_previous(std::move(ManualOpener())) {
    ManualOpener() = std::move(opener);
}

ScopedManualOpener::~ScopedManualOpener() { ManualOpener() = std::move(m_previous); }

QUrl ManualUrl(const QString& manual, const QString& anchor) {
    QUrl url = QUrl::fromLocalFile(manual);
    // An empty anchor adds no fragment, so the manual opens at its beginning.
    if (!anchor.isEmpty()) url.setFragment(anchor);
    return url;
}

bool OpenManual(QWidget* parent, const QString& anchor) {
    Message message;
    message.icon = MessageIcon::Information;
    message.selectable = true;
    const QString manual = FindManual();
    if (manual.isEmpty()) {
        QStringList places;
        for (const QString& candidate : ManualCandidates())
            places << QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(candidate).absoluteFilePath()));
        message.text = QString::fromUtf8("Nie znaleziono podręcznika Tolvek.html. Szukano go tutaj:\n") +
                       places.join(QLatin1Char('\n'));
        Services::messages().show(parent, message);
        return false;
    }
    if (ManualOpener()(ManualUrl(manual, anchor))) return true;
    message.text = QString::fromUtf8("Nie udało się otworzyć podręcznika w przeglądarce. "
                                     "Otwórz w przeglądarce plik:\n") +
                   QDir::toNativeSeparators(manual);
    Services::messages().show(parent, message);
    return false;
}

void SetHelpSection(QWidget* window, const char* anchor) {
    window->setProperty(kHelpSectionProperty, QString::fromLatin1(anchor));
    auto* help = new QAction(window);
    help->setObjectName(QStringLiteral("pomocF1"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    // F1 fires while any widget inside this window has the focus.
    help->setShortcutContext(Qt::WindowShortcut);
    // The section is read when F1 fires, not when the action is made.
    QObject::connect(help, &QAction::triggered, window, [window] { OpenManual(window, HelpSection(window)); });
    window->addAction(help);
}

QString HelpSection(const QWidget* window) { return window->property(kHelpSectionProperty).toString(); }

}  // namespace tolvek
