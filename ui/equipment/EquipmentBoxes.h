#pragma once
// The boxes of an armour and of a shield bound to their record: texts for the
// names, decimals for the limits to SZ and ZR, whole numbers for the rest.
//
//   QLineEdit* armour[kArmourBoxes] = {nazwa, ogrSz, ogrZr, obPlus, wypKl, wypTn, wypObuch};
//   BindArmourBoxes(m_binder, armour, m_zbroja);
//   QLineEdit* shield[kShieldBoxes] = {nazwa, ogrSz, ogrZr, obPlus};
//   BindShieldBoxes(m_binder, shield, m_tarcza);

#include <cstddef>
#include <span>

#include "core/Equipment.h"

class QLineEdit;
class QWidget;

namespace tolvek {

class FormBinder;

inline constexpr std::size_t kArmourBoxes = 7;
inline constexpr std::size_t kShieldBoxes = 4;

// Boxes in reading order: name, Ogr. SZ, Ogr. ZR, OB+, Wyp. KL, TN, OBUCH.
void BindArmourBoxes(FormBinder& binder, std::span<QLineEdit* const, kArmourBoxes> boxes, CZbroja& zbroja);
// Boxes in reading order: name, Ogr. SZ, Ogr. ZR, OB+.
void BindShieldBoxes(FormBinder& binder, std::span<QLineEdit* const, kShieldBoxes> boxes, CTarcza& tarcza);

// The width of a name box of armour or shield in widget's font: the longest
// armour type's name fits whole.
int ArmourNameWidth(const QWidget* widget);

}  // namespace tolvek
