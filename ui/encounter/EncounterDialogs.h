#pragma once
// The small dialogs of the "Walka" window.
//
//   CAddOtherDlg other(this);          // "Dodaj innego": name, EŻ, OB, initiative
//   if (other.exec() == QDialog::Accepted) fight.Add({other.Result()});
//
//   CConditionDlg stan(names, this);   // "Stan…": a name and, optionally, rounds
//   if (stan.exec() == QDialog::Accepted) fight.AddCondition(rows, stan.Name(), stan.Rounds());
//
//   CAddMonstersDlg add(this);         // "Dodaj potwory…": a monster of a catalogue and how many
//   if (add.exec() == QDialog::Accepted) for (name : fight.CopyNames(add.Chosen().m_nazwa, add.Count())) ...
//
// objectNames: "nazwa", "ez", "ob", "inicjatywa" (other); "nazwa" (editable
// list), "naRundy", "rundy" (condition); "katalog", "wczytaj", "potwory",
// "szukaj", "ile" (monsters); "ok", "anuluj".

#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "tools/Encounter.h"
#include "tools/Monster.h"
#include "ui/common/FormBinder.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

namespace tolvek {

class CAddOtherDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAddOtherDlg(QWidget* parent = nullptr);
    void accept() override;
    Fighter Result() const;

private:
    std::string m_name;
    std::int32_t m_ez = 10;
    std::int32_t m_ob = 0;
    std::int32_t m_initiative = 0;
    FormBinder m_binder;
};

class CConditionDlg : public QDialog {
    Q_OBJECT
public:
    // known: names already used in this encounter (CP1250), offered in the list.
    explicit CConditionDlg(const std::vector<std::string>& known, QWidget* parent = nullptr);
    void accept() override;
    const std::string& Name() const { return m_name; }
    std::optional<int> Rounds() const {
        return m_timed ? std::optional<int>(static_cast<int>(m_rounds)) : std::nullopt;
    }

private:
    std::string m_name;
    bool m_timed = false;
    std::uint32_t m_rounds = 2;
    FormBinder m_binder;
    QLineEdit* m_roundsBox = nullptr;
};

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
