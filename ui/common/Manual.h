#pragma once
// The user manual, Tolvek.html, and F1 in every window.
//
//   SetHelpSection(this, "karta");   // in a window's constructor: F1 opens the
//                                    // manual at <h2 id="karta">
//   OpenManual(this);                // the manual from its beginning
//
// The manual opens in the desktop's browser. When it cannot be found or the
// browser does not start, a message says so and names the file (its full path,
// selectable to copy) so that the user can open it by hand.

#include <functional>

#include <QString>
#include <QStringList>

class QUrl;
class QWidget;

namespace tolvek {

// Where the manual is looked for, in order: the documentation folder of the
// installed program (<prefix>/share/doc/tolvek), doc/ beside the program, and
// the source tree the program was built from.
QStringList ManualCandidates();
// The first of the candidates that is a file, or an empty text.
QString FindManual(const QStringList& candidates = ManualCandidates());

// Opens a URL outside the program (the desktop's browser); replaceable so that
// a window can be driven without starting a browser.
using UrlOpener = std::function<bool(const QUrl&)>;
UrlOpener& ManualOpener();

// Puts another opener in place for its lifetime.
class ScopedManualOpener {
public:
    explicit ScopedManualOpener(UrlOpener opener);
    ~ScopedManualOpener();
    ScopedManualOpener(const ScopedManualOpener&) = delete;
    ScopedManualOpener& operator=(const ScopedManualOpener&) = delete;

private:
    UrlOpener m_previous;
};

// The manual's file as a URL, at the section `anchor` (none when empty).
QUrl ManualUrl(const QString& manual, const QString& anchor = {});

// Opens the manual at the section `anchor` (from its beginning when empty);
// false, after a message over parent that says where the manual is (or where
// it was looked for), when it cannot be opened.
bool OpenManual(QWidget* parent, const QString& anchor = {});

// F1 in window opens the manual at the section `anchor`.
void SetHelpSection(QWidget* window, const char* anchor);
// The section F1 opens in window; empty when it has none.
QString HelpSection(const QWidget* window);

}  // namespace tolvek
