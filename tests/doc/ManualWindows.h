#pragma once
// Every window of the program, as the manual shows it: a name for its picture
// and a way to make it. The manual's test checks the window captions against
// the manual; the screenshot program uses the same table for the pictures.

#include <array>
#include <vector>
#include <functional>
#include <memory>

#include <QWidget>

#include "core/Opcje.h"
#include "tools/Monster.h"
#include "ui/character/CAbilityDlg.h"
#include "ui/character/CCharacterDlg.h"
#include "ui/character/CHandicapDlg.h"
#include "ui/encounter/CEncounterDlg.h"
#include "ui/equipment/CArmorDlg.h"
#include "ui/equipment/CWeaponDlg.h"
#include "ui/main/CMainDlg.h"
#include "ui/monster/CMonsterEditDlg.h"
#include "ui/monster/CMonsterManagerDlg.h"
#include "ui/monster/CMonsterSearchDlg.h"
#include "ui/options/COpcje_PropSheet.h"
#include "ui/party/CNpcBatchDlg.h"
#include "ui/party/CPartyDlg.h"
#include "ui/sheet/CLevelUpDlg.h"
#include "ui/sheet/CLevelUpOneDlg.h"
#include "ui/sheet/CSheetDlg.h"
#include "ui/tools/CDiceDlg.h"
#include "ui/tools/CResistanceDlg.h"
#include "ui/tools/CTreasureDlg.h"

namespace tolvek::manual {

struct ManualWindow {
    const char* picture;  // images/<picture>.png in the manual
    std::function<std::unique_ptr<QWidget>(COpcje& opcje)> make;
};

inline std::vector<ManualWindow> ManualWindows() {
    return {
        {"glowne", [](COpcje&) { return std::make_unique<CMainDlg>(); }},
        {"postac", [](COpcje& o) { return std::make_unique<CCharacterDlg>(o); }},
        {"ulomnosci", [](COpcje&) { return std::make_unique<CHandicapDlg>(); }},
        {"zdolnosci", [](COpcje&) { return std::make_unique<CAbilityDlg>(); }},
        {"bron", [](COpcje& o) { return std::make_unique<CWeaponDlg>(o.m_bronie); }},
        {"zbroja", [](COpcje& o) { return std::make_unique<CArmorDlg>(o.m_zbroja, o.m_tarcza); }},
        {"karta", [](COpcje&) { return std::make_unique<CSheetDlg>(); }},
        {"poziom", [](COpcje&) { return std::make_unique<CLevelUpDlg>(); }},
        {"poziom1", [](COpcje&) { return std::make_unique<CLevelUpOneDlg>(); }},
        {"odpornosci", [](COpcje&) { return std::make_unique<CResistanceDlg>(); }},
        {"kosci", [](COpcje&) { return std::make_unique<CDiceDlg>(); }},
        {"skarby", [](COpcje&) { return std::make_unique<CTreasureDlg>(); }},
        {"potwory", [](COpcje&) { return std::make_unique<CMonsterManagerDlg>(); }},
        {"potwor", [](COpcje&) { return std::make_unique<CMonsterEditDlg>(CMonster()); }},
        {"szukaj", [](COpcje&) { return std::make_unique<CMonsterSearchDlg>(std::span<const CMonster>()); }},
        {"druzyna", [](COpcje& o) { return std::make_unique<CPartyDlg>(o); }},
        {"npc", [](COpcje&) { return std::make_unique<CNpcBatchDlg>(); }},
        {"walka", [](COpcje&) { return std::make_unique<CEncounterDlg>(); }},
        {"opcje", [](COpcje&) { return std::make_unique<COpcje_PropSheet>(); }},
    };
}

}  // namespace tolvek::manual
