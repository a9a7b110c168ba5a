#pragma once
// The armour types of the armour dialog's "Zbroja:" list: choosing one names
// the armour after it and sets its two limits, its OB+ and its three
// absorption values. The shield has no such list.

#include <array>
#include <string_view>

#include "core/Equipment.h"

namespace tolvek {

struct ArmourType {
    std::string_view name;  // CP1250, becomes the armour's m_nazwa
    float szLimit;          // limit on SZ
    float zrLimit;          // limit on ZR
    int obPlus;
    int wypKl;              // absorption: piercing
    int wypTn;              // cutting
    int wypObuch;           // blunt
};

inline constexpr int kArmourTypeCount = 32;

// In list order (the position in the list is the index).
const std::array<ArmourType, kArmourTypeCount>& ArmourTypes();

// Sets the armour's name and six numbers from the type at `position`; false
// (armour untouched) for a position outside 0..31.
bool ApplyArmourType(CZbroja& armour, int position);

}  // namespace tolvek
