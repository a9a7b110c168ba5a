#pragma once
// Windows that fit their screen: on a small screen, or with a large scale
// factor, a window opens no larger than the screen's free area and inside it.
//
//   KeepWindowsOnScreen(app);   // once, in main(): every window from then on
//
// A window can never become smaller than its layout's minimum; the windows
// are built so that this minimum fits a 1024x768 screen.

#include <QRect>
#include <QSize>

class QApplication;
class QWidget;

namespace tolvek {

// Room kept for a window's title bar and frame, which are not part of its geometry.
inline constexpr int kWindowFrameRoom = 32;

// Where a window of geometry `wanted` goes on a screen whose free area is
// `available`: shrunk to that area (never below `minimum`) and moved into it.
QRect FittedGeometry(const QRect& wanted, const QSize& minimum, const QRect& available);

// Fits window to the free area of its screen (FittedGeometry).
void FitToScreen(QWidget* window);

// From now on every window is fitted to its screen when it is first shown.
void KeepWindowsOnScreen(QApplication& app);

}  // namespace tolvek
