/*
 * Every Qt event goes through DeliverGuarded, which runs the delivery inside a try block. An
 * exception that escapes a handler becomes an error message box with no parent window, and the
 * event loop keeps running.
 */
#include "app/GuardedApplication.h"

#include <exception>
#include <new>

#include <QString>

#include "ui/services/Services.h"

namespace tolvek {

namespace {

void Tell(const QString& text) { Services::messages().error(nullptr, text); }

}  // namespace

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    return DeliverGuarded([&] { return QApplication::notify(receiver, event); });
}

bool DeliverGuarded(const std::function<bool()>& deliver) {
    try {
        return deliver();
    } catch (const std::bad_alloc&) {
        Tell(QStringLiteral("Polecenie przerwane: brak pamięci."));
    } catch (const std::exception& e) {
        Tell(QStringLiteral("Polecenie przerwane przez nieoczekiwany błąd (%1).").arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        Tell(QStringLiteral("Polecenie przerwane przez nieoczekiwany błąd."));
    }
    // This line is reached only after a catch, so a delivery that threw counts as not handled.
    return false;
}

}  // namespace tolvek
