/*
 * Copies dialog results back into a character: the weapon rows up to the first unnamed one, and
 * the armour and shield whole, followed by a defence update.
 */
#include "equipment/EquipmentChoice.h"

namespace tolvek {

int CopyBackWeapons(std::array<CBron, kWeaponRows>& rows, const std::array<CBron, kWeaponRows>& chosen) {
    int copied = 0;
    for (; copied < kWeaponRows; ++copied) {
        const CBron& row = chosen[static_cast<std::size_t>(copied)];
        if (row.m_nazwa.empty()) break;
        rows[static_cast<std::size_t>(copied)] = row;
    }
    return copied;
}

void CopyBackArmour(CPlayer& player, const CZbroja& armour, const CTarcza& shield) {
    player.m_zbroja = armour;
    player.m_tarcza = shield;
    player.UpdateDefence();
}

}  // namespace tolvek
