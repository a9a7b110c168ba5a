#pragma once
// The Tab order of a window, given once as the list of its controls in the
// order the user meets them on screen (left to right, top to bottom).
//
//   SetTabOrder({m_rasa, m_profesja1, m_poz1, m_profesja2, m_poz2, m_charakter});
//
// Controls the user only looks at (read-only boxes) are left out of the Tab
// order with SkipOnTab; they can still be clicked to select and copy text.

#include <vector>

class QWidget;

namespace tolvek {

// Tab goes from each control to the next one of the list.
void SetTabOrder(const std::vector<QWidget*>& controls);

// Takes the control out of the Tab order (a mouse click still focuses it).
void SkipOnTab(QWidget* control);

}  // namespace tolvek
