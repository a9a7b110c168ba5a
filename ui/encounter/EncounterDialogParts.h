#pragma once
// What the small dialogs of the "Walka" window share (CAddOtherDlg,
// CConditionDlg, CAddMonstersDlg): their row of "OK" and "Anuluj" at the
// right, and the refusal of a value that cannot be taken.

#include <QString>
#include <QWidget>

#include "ui/services/Services.h"
#include "ui/widgets/Controls.h"

namespace tolvek {

inline const DialogButtonsStyle kEncounterDialogButtons{
    .cancelText = "Anuluj", .cancelName = "anuluj", .placement = DialogButtonsStyle::Placement::AtRight};

// Says why (a warning) and puts the cursor into the box; false, so that
// accept() can return it.
inline bool RefuseValue(QWidget* parent, QWidget* box, const char* utf8Text) {
    Services::messages().warning(parent, QString::fromUtf8(utf8Text));
    box->setFocus();
    return false;
}

}  // namespace tolvek
