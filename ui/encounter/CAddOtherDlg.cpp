/*
 * Makes a fighter that is neither a character nor a catalogue monster. A name box and three number
 * boxes are bound to members by the FormBinder. accept takes the typed values and refuses an empty
 * name. Result then builds a Fighter of kind Other from the members.
 */
#include "ui/encounter/CAddOtherDlg.h"

#include <algorithm>

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/encounter/EncounterDialogParts.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/TextBoxes.h"

namespace tolvek {

CAddOtherDlg::CAddOtherDlg(QWidget* parent) : QDialog(parent), m_binder(this) {
    setObjectName(QStringLiteral("CAddOtherDlg"));
    setWindowTitle(QStringLiteral("Dodaj innego"));
    QLineEdit* name = MakeTextBox(this, QStringLiteral("nazwa"), kMaxFighterName);
    name->setMinimumWidth(WidthOfChars(name, 30));
    QLineEdit* ez = MakeNumberBox(this, QStringLiteral("ez"));
    QLineEdit* ob = MakeNumberBox(this, QStringLiteral("ob"));
    QLineEdit* initiative = MakeNumberBox(this, QStringLiteral("inicjatywa"));
    auto* form = new QFormLayout;
    form->addRow(MakeLabel(this, "&Nazwa:", name), name);
    form->addRow(MakeLabel(this, "&EŻ:", ez), ez);
    form->addRow(MakeLabel(this, "&OB:", ob), ob);
    form->addRow(MakeLabel(this, "&Inicjatywa:", initiative), initiative);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    MakeDialogButtons(this, layout, kEncounterDialogButtons);
    m_binder.bindText(name, m_name);
    m_binder.bindInt(ez, m_ez);
    m_binder.bindInt(ob, m_ob);
    m_binder.bindInt(initiative, m_initiative);
    m_binder.show();
}

void CAddOtherDlg::accept() {
    // When take() fails the dialog stays open.
    if (!m_binder.take()) return;
    if (m_name.empty()) {
        RefuseValue(this, findChild<QWidget*>(QStringLiteral("nazwa")), "Podaj nazwę.");
        return;
    }
    QDialog::accept();
}

Fighter CAddOtherDlg::Result() const {
    Fighter f;
    f.name = m_name;
    f.kind = FighterKind::Other;
    // EŻ fills both the current and the maximum. Each number is clamped to plus or minus
    // kMaxEncounterNumber: a value above the limit becomes the limit, and one below its negative
    // becomes that negative.
    f.ez = f.ezMax = std::clamp(m_ez, -kMaxEncounterNumber, kMaxEncounterNumber);
    f.ob = std::clamp(m_ob, -kMaxEncounterNumber, kMaxEncounterNumber);
    f.initiative = std::clamp(m_initiative, -kMaxEncounterNumber, kMaxEncounterNumber);
    return f;
}

}  // namespace tolvek
