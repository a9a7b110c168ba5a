#pragma once
// CMonsterSearchDlg: finds monsters of the manager's catalogue ("Szukaj
// potworów"). The game master types a part of the name and picks any of the
// six list entries; the monsters that match everything asked are listed at
// once, in catalogue order. "Pokaż" (or Enter or a double click on a result)
// closes the window with that monster chosen; Enter in "Nazwa zawiera" chooses
// the first monster found.
//
//   CMonsterSearchDlg search(monsters, this);
//   if (search.exec() == QDialog::Accepted && search.Chosen()) Show(*search.Chosen());

#include <array>
#include <optional>
#include <span>

#include <QDialog>

#include "tools/Monster.h"
#include "tools/MonsterSearch.h"

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace tolvek {

class CMonsterSearchDlg : public QDialog {
    Q_OBJECT
public:
    // monsters must outlive the window.
    explicit CMonsterSearchDlg(std::span<const CMonster> monsters, QWidget* parent = nullptr);

    // The position in the catalogue of the monster chosen with "Pokaż".
    std::optional<std::size_t> Chosen() const { return m_chosen; }
    MonsterQuery Query() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QGridLayout* BuildCriteria();
    QTreeWidget* BuildResults();
    QHBoxLayout* BuildButtonRow();
    void Search();
    void ShowSelected();

    std::span<const CMonster> m_monsters;
    std::optional<std::size_t> m_chosen;
    QLineEdit* m_nameBox = nullptr;
    std::array<QComboBox*, kMonsterLists.size()> m_listCombos{};
    QTreeWidget* m_resultsTree = nullptr;
    QLabel* m_countLabel = nullptr;
    QPushButton* m_showButton = nullptr;
};

}  // namespace tolvek
