#pragma once
// CLevelUpOneDlg: "Podnoszenie Poziomu " (with a trailing blank) for a
// character with one profession: how many levels to add (not the level to
// reach). The one centred box holds 0 when the dialog opens.
//
//   CLevelUpOneDlg dlg(this);
//   if (dlg.exec() == QDialog::Accepted) RaiseLevels(m_gracz, dlg.Levels(), 0);
//
// OK (default button, also Enter) takes the box: text that is not an unsigned
// whole number, or a count above kMaxLevelsAtOnce (sheet/LevelUp.h), is
// refused with its message and the dialog stays open. "Anuluj", Escape and
// the close box end it with nothing taken.
//
// objectNames: box "poziom"; buttons "ok" and "anuluj".

#include <cstdint>

#include <QDialog>

#include "ui/common/FormBinder.h"

class QLineEdit;

namespace tolvek {

class CLevelUpOneDlg : public QDialog {
    Q_OBJECT
public:
    explicit CLevelUpOneDlg(QWidget* parent = nullptr);

    // Levels to add (after OK).
    std::uint32_t Levels() const { return m_levels; }

public slots:
    void accept() override;

private:
    std::uint32_t m_levels = 0;
    FormBinder m_binder{this};
    QLineEdit* m_levelBox = nullptr;
};

}  // namespace tolvek
