#pragma once
// CLevelUpDlg: "Podnoszenie Poziomu" for a character with two professions: how
// many levels to add to each (not the level to reach). Both boxes hold 0 when
// the dialog opens.
//
//   CLevelUpDlg dlg(this);
//   if (dlg.exec() == QDialog::Accepted) RaiseLevels(m_gracz, dlg.First(), dlg.Second());
//
// OK (default button, also Enter) takes both boxes: text that is not an
// unsigned whole number, or a count above kMaxLevelsAtOnce (sheet/LevelUp.h),
// is refused with its message, that box gets the focus and the dialog stays
// open. "Anuluj", Escape and the close box end it with nothing taken.
//
// objectNames: boxes "poziom1" and "poziom2"; buttons "ok" and "anuluj".

#include <cstdint>

#include <QDialog>

#include "ui/common/FormBinder.h"

class QLayout;
class QLineEdit;

namespace tolvek {

class CLevelUpDlg : public QDialog {
    Q_OBJECT
public:
    explicit CLevelUpDlg(QWidget* parent = nullptr);

    // Levels to add to the first and to the second profession (after OK).
    std::uint32_t First() const { return m_first; }
    std::uint32_t Second() const { return m_second; }

public slots:
    void accept() override;

private:
    std::uint32_t m_first = 0;
    std::uint32_t m_second = 0;
    FormBinder m_binder{this};
    QLineEdit* m_firstBox = nullptr;
    QLineEdit* m_secondBox = nullptr;
};

// Shared by both level dialogs: refuses a count above the bound with its
// message and focuses the box; true when the count may be used.
bool AcceptLevelCount(QWidget* dialog, QLineEdit* box, std::uint32_t count);

// The rest of both level dialogs around their number boxes `fields`: the
// hidden hint across the top, then the boxes, then "OK" (default button,
// calls the dialog's accept()) and "Anuluj" at the bottom right; the dialog
// keeps a fixed size wide enough for its caption. Call after setWindowTitle.
void LayOutLevelDialog(QDialog* dialog, QLayout* fields);

}  // namespace tolvek
