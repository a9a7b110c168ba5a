#pragma once
// CAddOtherDlg: "Dodaj innego" of the "Walka" window, a fighter that is
// neither a character nor a monster of a catalogue: name, EŻ, OB, initiative.
//
//   CAddOtherDlg other(this);
//   if (other.exec() == QDialog::Accepted) fight.Add({other.Result()});
//
// objectNames: "nazwa", "ez", "ob", "inicjatywa"; "ok", "anuluj".

#include <cstdint>
#include <string>

#include <QDialog>

#include "tools/Encounter.h"
#include "ui/common/FormBinder.h"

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

}  // namespace tolvek
