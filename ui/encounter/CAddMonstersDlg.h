#pragma once
// CAddMonstersDlg: "Dodaj potwory…" of the "Walka" window, a monster of a
// catalogue and how many of it.
//
//   CAddMonstersDlg add(this);
//   if (add.exec() == QDialog::Accepted) for (name : fight.CopyNames(add.Chosen().m_nazwa, add.Count())) ...
//
// objectNames: "katalog", "wczytaj", "potwory", "szukaj", "ile"; "ok", "anuluj".

#include <cstdint>
#include <vector>

#include <QDialog>
#include <QString>

#include "tools/Monster.h"
#include "ui/common/FormBinder.h"

class QLineEdit;
class QListWidget;

namespace tolvek {

class CAddMonstersDlg : public QDialog {
    Q_OBJECT
public:
    // Opens the catalogue the monster manager remembers, when it is there.
    explicit CAddMonstersDlg(QWidget* parent = nullptr);
    void accept() override;

    // Reads a catalogue into the list (a wrong one is reported).
    void LoadCatalogue(const QString& path);
    const std::vector<CMonster>& Monsters() const { return m_monsters; }
    const CMonster& Chosen() const;
    int Count() const { return static_cast<int>(m_count); }

private:
    void OnLoad();
    void OnSearch();

    std::vector<CMonster> m_monsters;
    std::uint32_t m_count = 1;
    FormBinder m_binder;
    QLineEdit* m_catalogueBox = nullptr;
    QListWidget* m_monsterList = nullptr;
};

}  // namespace tolvek
