/*
 * Fits each top-level dialog and window into its screen's free area the first time it is shown. An
 * application-wide event filter catches Show events and marks the window with a property, so later
 * shows keep the size and place the user gave it. It then hands the window to FitToScreen, which
 * takes the new rectangle from FittedGeometry and applies it only when it differs.
 */
#include "ui/common/ScreenFit.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace tolvek {

namespace {

// Marks a window that has been fitted once: later shows keep what the user made of it.
constexpr const char* kFittedProperty = "tolvekFitted";

class ScreenFitFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // Only top-level widgets of Dialog or Window type are fitted, and each only once.
            // Child widgets, popups and tool windows pass through untouched.
            if (widget->isWindow() && !widget->property(kFittedProperty).toBool() &&
                (widget->windowType() == Qt::Dialog || widget->windowType() == Qt::Window)) {
                widget->setProperty(kFittedProperty, true);
                FitToScreen(widget);
            }
        }
        // The event is never swallowed, so the Show still reaches the window.
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

QRect FittedGeometry(const QRect& wanted, const QSize& minimum, const QRect& available) {
    QRect fitted = wanted;
    fitted.setWidth(std::max(minimum.width(), std::min(wanted.width(), available.width())));
    // Example: wanted height 900 and free height 740 give min(900, 708) = 708. A layout minimum of
    // 750 then wins with max, and the window stays taller than the area.
    fitted.setHeight(std::max(minimum.height(), std::min(wanted.height(), available.height() - kWindowFrameRoom)));
    // Inside the free area, the title bar first when the window is still too large.
    const int x = std::clamp(fitted.x(), available.left(), std::max(available.left(), available.right() + 1 - fitted.width()));
    const int top = available.top() + kWindowFrameRoom;
    // The std::max keeps the upper bound at least top. A window still too tall for the area goes
    // with its title bar at the top, and its bottom runs off the screen.
    const int y = std::clamp(fitted.y(), top, std::max(top, available.bottom() + 1 - fitted.height()));
    fitted.moveTo(x, y);
    return fitted;
}

void FitToScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    const QRect fitted = FittedGeometry(window->geometry(), window->minimumSize(), screen->availableGeometry());
    // Geometry is set only when it changes, so a window that already fits is left alone.
    if (fitted != window->geometry()) window->setGeometry(fitted);
}

void KeepWindowsOnScreen(QApplication& app) { app.installEventFilter(new ScreenFitFilter(&app)); }

}  // namespace tolvek
