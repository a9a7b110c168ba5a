#pragma once
// The desktop program's application object. Every event of every window goes
// through it, so an exception that escapes a window's action (a file too
// large for the memory left...) is caught here: the user is told why in a
// message box and the program goes on, instead of ending.

#include <functional>

#include <QApplication>

namespace tolvek {

class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

// Delivers one event through `deliver` and returns its answer; an exception
// out of it is shown through the messages service (ui/services) with its
// reason, and the event counts as not handled.
bool DeliverGuarded(const std::function<bool()>& deliver);

}  // namespace tolvek
