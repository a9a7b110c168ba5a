#pragma once
// CArmorDlg: "Zbroja", the armour and the shield of a character, with the list
// of 32 armour types (equipment/ArmourTypes.h) that fills in an armour.
//
// The dialog edits its own copies; the caller takes both back after OK through
// CopyBackArmour (equipment/EquipmentChoice.h), which also recomputes the defence:
//
//   CArmorDlg dlg(m_gracz.m_zbroja, m_gracz.m_tarcza, this);
//   if (dlg.exec() == QDialog::Accepted) CopyBackArmour(m_gracz, dlg.Armour(), dlg.Shield());
//
// Choosing a type in the "Zbroja:" list (mouse or arrow keys; typing into its
// edit field chooses nothing) names the armour after it, sets its six numbers
// and shows every held value again: anything typed since the dialog opened and
// not taken is replaced, the shield's boxes included.
// OK (default button, also Enter) takes every box; a malformed number is
// refused with its message, gets the focus and the dialog stays open.
// "Cancel", Escape and the close box end it without taking anything.
//
// objectNames: list "typZbroi"; armour boxes "zbrojaNazwa", "zbrojaOgrSz",
// "zbrojaOgrZr", "zbrojaObPlus", "zbrojaWypKl", "zbrojaWypTn", "zbrojaWypObuch";
// shield boxes "tarczaNazwa", "tarczaOgrSz", "tarczaOgrZr", "tarczaObPlus";
// buttons "ok" and "cancel".

#include <QDialog>

#include "core/Equipment.h"
#include "ui/common/FormBinder.h"

class QComboBox;
class QHBoxLayout;

namespace tolvek {

class CArmorDlg : public QDialog {
    Q_OBJECT
public:
    CArmorDlg(const CZbroja& zbroja, const CTarcza& tarcza, QWidget* parent = nullptr);

    // The values as the dialog holds them: after OK, what the user left in the boxes.
    const CZbroja& Armour() const { return m_zbroja; }
    const CTarcza& Shield() const { return m_tarcza; }

    QComboBox* TypeList() const { return m_armourTypeCombo; }

public slots:
    void accept() override;

private:
    // "Zbroja:" and the list of armour types, the list at least width wide.
    QHBoxLayout* BuildTypeRow(int width);
    void OnTypeChosen(int position);

    CZbroja m_zbroja;
    CTarcza m_tarcza;
    FormBinder m_binder{this};
    QComboBox* m_armourTypeCombo = nullptr;
};

}  // namespace tolvek
