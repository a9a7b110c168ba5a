#pragma once
// Every window of the program, as the manual shows it: a name for its picture
// and a way to make it. The manual's test checks the window captions against
// the manual; the screenshot program uses the same table for the pictures.

#include <array>
#include <vector>
#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStringList>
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
    const char* section;  // the manual's section of the window (its id), which F1 opens;
                          // empty for the main window, where F1 is "Pomoc"
    std::function<std::unique_ptr<QWidget>(COpcje& opcje)> make;
};

inline std::vector<ManualWindow> ManualWindows() {
    return {
        {"glowne", "", [](COpcje&) { return std::make_unique<CMainDlg>(); }},
        {"postac", "tworzenie", [](COpcje& o) { return std::make_unique<CCharacterDlg>(o); }},
        {"ulomnosci", "ulomnosci", [](COpcje&) { return std::make_unique<CHandicapDlg>(); }},
        {"zdolnosci", "ulomnosci", [](COpcje&) { return std::make_unique<CAbilityDlg>(); }},
        {"bron", "bron", [](COpcje& o) { return std::make_unique<CWeaponDlg>(o.m_bronie); }},
        {"zbroja", "zbroja", [](COpcje& o) { return std::make_unique<CArmorDlg>(o.m_zbroja, o.m_tarcza); }},
        {"karta", "karta", [](COpcje&) { return std::make_unique<CSheetDlg>(); }},
        {"poziom", "poziom", [](COpcje&) { return std::make_unique<CLevelUpDlg>(); }},
        {"poziom1", "poziom", [](COpcje&) { return std::make_unique<CLevelUpOneDlg>(); }},
        {"odpornosci", "odpornosci", [](COpcje&) { return std::make_unique<CResistanceDlg>(); }},
        {"kosci", "kosci", [](COpcje&) { return std::make_unique<CDiceDlg>(); }},
        {"skarby", "skarby", [](COpcje&) { return std::make_unique<CTreasureDlg>(); }},
        {"potwory", "potwory", [](COpcje&) { return std::make_unique<CMonsterManagerDlg>(); }},
        {"potwor", "potwor", [](COpcje&) { return std::make_unique<CMonsterEditDlg>(CMonster()); }},
        {"szukaj", "szukaj", [](COpcje&) { return std::make_unique<CMonsterSearchDlg>(std::span<const CMonster>()); }},
        {"druzyna", "druzyna", [](COpcje& o) { return std::make_unique<CPartyDlg>(o); }},
        {"npc", "npc", [](COpcje&) { return std::make_unique<CNpcBatchDlg>(); }},
        {"walka", "okno-walka", [](COpcje&) { return std::make_unique<CEncounterDlg>(); }},
        {"opcje", "opcje", [](COpcje&) { return std::make_unique<COpcje_PropSheet>(); }},
    };
}

// Every text a picture of the widget can show: its caption, labels, boxes,
// buttons, lists, menus and the cells of its tables.
inline QStringList ShownTexts(QWidget* widget) {
    QStringList texts{widget->windowTitle()};
    for (QLabel* l : widget->findChildren<QLabel*>()) texts << l->text();
    for (QLineEdit* e : widget->findChildren<QLineEdit*>()) texts << e->text();
    for (QAbstractButton* b : widget->findChildren<QAbstractButton*>()) texts << b->text();
    for (QComboBox* c : widget->findChildren<QComboBox*>()) texts << c->currentText();
    for (QMenu* m : widget->findChildren<QMenu*>())
        for (QAction* a : m->actions()) texts << a->text();
    for (QAbstractItemView* v : widget->findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = v->model();
        for (int r = 0; model && r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c) texts << model->index(r, c).data().toString();
    }
    return texts;
}

// The shown texts that name one of the folders (a temporary or build folder,
// which a picture of the manual must not show); empty when none does.
inline QStringList TextsNaming(QWidget* widget, const QStringList& folders) {
    QStringList found;
    for (const QString& text : ShownTexts(widget))
        for (const QString& folder : folders)
            if (!folder.isEmpty() && (text.contains(folder) || text.contains(QDir::toNativeSeparators(folder))))
                found << text;
    found.removeDuplicates();
    return found;
}

}  // namespace tolvek::manual
