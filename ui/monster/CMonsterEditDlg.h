#pragma once
// CMonsterEditDlg: the monster editor ("Nowy Potwór"). It edits its own copy of
// a monster; the caller takes Monster() only when exec() ends with OK.
//
//   CMonsterEditDlg editor(monster, this);
//   if (editor.exec() == QDialog::Accepted) monster = editor.Monster();
//
// Escape, "Cancel" and the close box discard the changes. Enter presses a
// focused button and does nothing in a box, so it never throws typed work away.
// OK reads every box; a box that does not hold a number of its kind, or a
// description longer than the monster file keeps, is reported and the editor
// stays open on it. A caller that stores the monster gives setStore(): OK then
// stores it before closing, and when it cannot be stored the editor stays open
// with everything typed.

#include <array>
#include <functional>

#include <QDialog>

#include "tools/Monster.h"
#include "ui/common/FormBinder.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tolvek {

class AttributePanel;

class CMonsterEditDlg : public QDialog {
    Q_OBJECT
public:
    explicit CMonsterEditDlg(const CMonster& monster, QWidget* parent = nullptr);

    const CMonster& Monster() const { return m_monster; }

    // Stores the monster OK has read; false (the user told why) keeps the editor open.
    void SetStore(std::function<bool(const CMonster&)> store) { m_store = std::move(store); }

    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* BuildHeader();
    QWidget* BuildWeapons();
    void AddWeaponRow(QGridLayout* grid, QWidget* parent, int row);
    QWidget* BuildTexts();
    QWidget* BuildArmour();
    QWidget* BuildNumbers();
    QWidget* BuildAttributes();
    bool TextsFitTheFile();

    CMonster m_monster;
    FormBinder m_binder;
    std::function<bool(const CMonster&)> m_store;
    QLineEdit* m_nameBox = nullptr;
    std::array<QComboBox*, kMonsterLists.size()> m_listCombos{};
    std::array<QPlainTextEdit*, 2> m_texts{};  // "Wygląd", "Uwagi/zdolności"
};

}  // namespace tolvek
