/*
 * Builds a window's progress dialog from UTF-8 label and cancel text, parented to and titled like
 * the window, named from Latin-1, and ranging from 0 to maximum; the caller owns it through the
 * returned pointer.
 */
#include "ui/widgets/ProgressDialog.h"

#include <QProgressDialog>

namespace tolvek {

namespace {

// A shorter piece of work finishes without a dialog ever showing.
constexpr int kShowAfterMilliseconds = 500;

}  // namespace

std::unique_ptr<QProgressDialog> MakeProgressDialog(QWidget* window, const char* utf8Label, const char* name,
                                                    Qt::WindowModality modality, int maximum,
                                                    const char* utf8CancelText) {
    auto progress = std::make_unique<QProgressDialog>(QString::fromUtf8(utf8Label), QString::fromUtf8(utf8CancelText),
                                                      0, maximum, window);
    progress->setObjectName(QString::fromLatin1(name));
    progress->setWindowTitle(window->windowTitle());
    progress->setWindowModality(modality);
    // Qt shows the dialog only once the work looks set to outlast this many milliseconds.
    progress->setMinimumDuration(kShowAfterMilliseconds);
    // With auto-reset and auto-close both off, reaching maximum leaves the full bar showing until
    // the caller closes or destroys the dialog.
    progress->setAutoReset(false);
    progress->setAutoClose(false);
    progress->setValue(0);
    return progress;
}

}  // namespace tolvek
