#pragma once
// CConditionDlg: "Stan…" of the "Walka" window, a condition's name and,
// optionally, the rounds it lasts.
//
//   CConditionDlg stan(names, this);
//   if (stan.exec() == QDialog::Accepted) fight.AddCondition(rows, stan.Name(), stan.Rounds());
//
// objectNames: "nazwa" (editable list), "naRundy", "rundy"; "ok", "anuluj".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "ui/common/FormBinder.h"

class QLineEdit;

namespace tolvek {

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

}  // namespace tolvek
