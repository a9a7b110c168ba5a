#pragma once
// The manager's five display lines of a monster: armour, shield, three weapons.

#include <array>
#include <string>

#include "core/Equipment.h"
#include "tools/Monster.h"

namespace tolvek {

struct MonsterLines {
    std::string armour;                                   // box "Zbroja"
    std::string shield;                                   // box "Tarcza"
    std::array<std::string, kMonsterWeaponRows> weapons;  // boxes "Bron 1:" .. "Bron 3:"
};

// "Kolczuga SZ:0.75 ZR:0.5 OB+:3 Kl:2 Tn:3 Ob:1": the limits appear only when
// neither 0 nor 1 (1 is no limit).
std::string ArmourLine(const CZbroja& zbroja);
// "Puklerz SZ:0.9": as the armour, without OB+ and absorptions.
std::string ShieldLine(const CTarcza& tarcza);
// "Miecz Bgł:10 Tr:4 Sk.Kl:0 Sk.Tn:0 Sk.ob:0 OB+:0 Op:0 AT:0"
std::string WeaponLine(const CBron& bron);

MonsterLines BuildMonsterLines(const CMonster& monster);

// A limit as the editor shows it: the shortest decimal that reads back to the
// same number, with a point ("0.75", "2").
std::string LimitText(float limit);

}  // namespace tolvek
