#pragma once
// CWeaponDlg: "Wybór broni", the ten weapon rows of a character.
//
// The dialog edits its own copy of the rows; nothing reaches the caller's
// record unless the caller takes the rows back after OK, through
// CopyBackWeapons (equipment/EquipmentChoice.h), which stops at the first row
// whose name is empty:
//
//   CWeaponDlg dlg(m_gracz.m_bronie, this);
//   if (dlg.exec() == QDialog::Accepted) CopyBackWeapons(m_gracz.m_bronie, dlg.Weapons());
//
// OK (default button, also Enter) takes every box; a malformed number is
// refused with its message, gets the focus and the dialog stays open.
// "Cancel", Escape and the close box end it without taking anything.
//
// Box objectNames, row r = 1 … 10: "nazwa<r>", "bgl<r>", "tr<r>", "op<r>",
// "skutTn<r>", "skutKl<r>", "skutOb<r>", "obPlus<r>", "at<r>"; buttons "ok"
// and "cancel".

#include <array>

#include <QDialog>

#include "core/Equipment.h"
#include "ui/common/FormBinder.h"

class QGridLayout;
class QLineEdit;

namespace tolvek {

class CWeaponDlg : public QDialog {
    Q_OBJECT
public:
    explicit CWeaponDlg(const std::array<CBron, kWeaponRows>& bronie, QWidget* parent = nullptr);

    // The rows as the dialog holds them: after OK, what the user left in the boxes.
    const std::array<CBron, kWeaponRows>& Weapons() const { return m_bronie; }

    // The box of row 1 … 10 and column 0 … 8 (Nazwa, BGŁ, TR, Op, Skut TN, KŁ, OB, OB+, AT).
    QLineEdit* Box(int row, int column) const;

public slots:
    void accept() override;

private:
    void BuildHeadings(QGridLayout* grid);
    // The boxes of row r = 0 … 9, on grid row r + 1, bound to m_bronie[r].
    void BuildRow(QGridLayout* grid, int r, int nameWidth);

    std::array<CBron, kWeaponRows> m_bronie;
    FormBinder m_binder{this};
    std::array<std::array<QLineEdit*, 9>, kWeaponRows> m_boxes{};
};

}  // namespace tolvek
