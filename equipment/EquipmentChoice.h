#pragma once
// Taking the weapon and armour dialogs' values back into a character. The
// character sheet and the creation window both do it through these, after
// their dialog ended with OK.
//
//   CWeaponDlg dlg(m_gracz.m_bronie, this);
//   if (dlg.exec() == QDialog::Accepted) CopyBackWeapons(m_gracz.m_bronie, dlg.Weapons());
//
//   CArmorDlg dlg(m_gracz.m_zbroja, m_gracz.m_tarcza, this);
//   if (dlg.exec() == QDialog::Accepted) CopyBackArmour(m_gracz, dlg.Armour(), dlg.Shield());

#include <array>

#include "character/Player.h"
#include "core/Equipment.h"

namespace tolvek {

// Copies the chosen rows over the character's rows in order, from the first,
// and stops at the first chosen row whose name is empty: that row and every
// row after it keep their old values. A row in use is never removed by
// emptying its name. Returns how many rows were copied.
int CopyBackWeapons(std::array<CBron, kWeaponRows>& rows, const std::array<CBron, kWeaponRows>& chosen);

// Copies armour and shield whole, then recomputes the defence (UpdateDefence).
void CopyBackArmour(CPlayer& player, const CZbroja& armour, const CTarcza& shield);

}  // namespace tolvek
