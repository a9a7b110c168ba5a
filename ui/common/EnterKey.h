#pragma once
// Enter in the windows with typed work (the creation window, the monster
// windows): on a focused push button it presses that button; anywhere else (a
// one-line box, a list) it does nothing, so a stray Enter never closes a window
// on typed work or starts a command. A window whose Enter means one command
// anywhere else (the sheet's "Zamknij") gives it as `elsewhere`.
//
//   void CSomeDlg::keyPressEvent(QKeyEvent* event) {
//       if (!TakeEnterKey(this, event)) QDialog::keyPressEvent(event);
//   }

#include <functional>

class QKeyEvent;
class QWidget;

namespace tolvek {

// True when the event was Enter (or Return) and has been dealt with.
bool TakeEnterKey(QWidget* window, QKeyEvent* event, const std::function<void()>& elsewhere = {});

}  // namespace tolvek
