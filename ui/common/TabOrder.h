#pragma once
// The Tab order of a window: left to right, top to bottom, as the user meets
// the controls on screen. Either from the layout:
//
//   OrderTabsByLayout(this);   // at the end of a window's constructor
//
// or, where the layout does not read in that order, given once as a list:
//
//   SetTabOrder({m_raceCombo, m_profession1Combo, m_levels1Box, m_profession2Combo, m_levels2Box, m_alignmentCombo});
//
// Controls the user only looks at (read-only boxes) are left out of the Tab
// order with SkipOnTab; they can still be clicked to select and copy text.

#include <vector>

class QLayout;
class QWidget;

namespace tolvek {

// The widgets a layout holds, in reading order: a grid row by row and each row
// left to right, a box layout in its own order; a widget that takes no focus
// but has a layout of its own (a group box, a panel) stands for its contents.
// Only widgets that Tab can reach are listed.
std::vector<QWidget*> LayoutReadingOrder(const QLayout* layout);

// Tab goes from each control to the next one of the list.
void SetTabOrder(const std::vector<QWidget*>& controls);

// SetTabOrder(LayoutReadingOrder(root->layout())).
void OrderTabsByLayout(QWidget* root);

// Takes the control out of the Tab order (a mouse click still focuses it).
void SkipOnTab(QWidget* control);

}  // namespace tolvek
