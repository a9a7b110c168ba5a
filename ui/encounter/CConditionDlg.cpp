/*
 * Asks for a condition's name and, optionally, how many rounds it lasts. An editable list offers
 * names already used in the encounter, and a check box turns the rounds box on and off. The
 * FormBinder carries the name, the check and the rounds into members that accept checks before the
 * caller reads Name and Rounds.
 */
#include "ui/encounter/CConditionDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "tools/Encounter.h"
#include "ui/common/TextBridge.h"
#include "ui/encounter/EncounterDialogParts.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/TextBoxes.h"

namespace tolvek {

CConditionDlg::CConditionDlg(const std::vector<std::string>& known, QWidget* parent)
    : QDialog(parent), m_binder(this) {
    setObjectName(QStringLiteral("CConditionDlg"));
    setWindowTitle(QStringLiteral("Stan"));
    QComboBox* name = MakeComboBox(this, "nazwa", true);
    for (const std::string& n : known) name->addItem(FromCp(n));
    // No entry is preselected, so the name starts empty until one is chosen or typed.
    name->setCurrentIndex(-1);
    name->setMinimumWidth(WidthOfChars(name, 28));
    QCheckBox* timed = MakeCheckBox(this, "&Na rundy:", "naRundy");
    m_roundsBox = MakeNumberBox(this, QStringLiteral("rundy"), u"000000");
    // The rounds box follows the check box while the dialog is open.
    connect(timed, &QCheckBox::toggled, m_roundsBox, &QWidget::setEnabled);
    auto* form = new QFormLayout;
    form->addRow(MakeLabel(this, "&Stan:", name), name);
    form->addRow(timed, m_roundsBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    MakeDialogButtons(this, layout, kEncounterDialogButtons);
    m_binder.bindText(name, m_name);
    m_binder.bindCheck(timed, m_timed);
    m_binder.bindUInt(m_roundsBox, m_rounds);
    m_binder.show();
    // Set straight from m_timed, which is false by default. The rounds box therefore starts
    // disabled for an untimed condition, whether or not show emitted toggled.
    m_roundsBox->setEnabled(m_timed);
}

void CConditionDlg::accept() {
    if (!m_binder.take()) return;
    if (m_name.empty()) {
        RefuseValue(this, findChild<QWidget*>(QStringLiteral("nazwa")), "Podaj nazwę stanu.");
        return;
    }
    // Rounds are checked only when timed; an untimed condition ignores whatever the rounds box
    // holds.
    if (m_timed && (m_rounds < 1 || m_rounds > static_cast<std::uint32_t>(kMaxEncounterNumber))) {
        RefuseValue(this, m_roundsBox, "Liczba rund: od 1 do 1000000.");
        return;
    }
    QDialog::accept();
}

}  // namespace tolvek
