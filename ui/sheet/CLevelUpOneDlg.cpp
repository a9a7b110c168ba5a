/*
 * Builds the one-profession level dialog from the shared layout and count check. Its single box is
 * bound to m_levels and sits between two equal stretches, which centre it. accept() takes the box,
 * checks the count, and only then closes the dialog.
 */
#include "ui/sheet/CLevelUpOneDlg.h"

#include <QHBoxLayout>
#include <QLineEdit>

#include "ui/common/Manual.h"
#include "ui/sheet/CLevelUpDlg.h"
#include "ui/widgets/NumberBoxes.h"

namespace tolvek {

CLevelUpOneDlg::CLevelUpOneDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CLevelUpOneDlg"));
    setWindowTitle(QStringLiteral("Podnoszenie Poziomu "));
    SetHelpSection(this, "poziom");

    m_levelBox = MakeNumberBox(this, QStringLiteral("poziom"), u"0000000000");

    auto* field = new QHBoxLayout;
    field->addStretch(1);
    field->addWidget(m_levelBox);
    field->addStretch(1);
    LayOutLevelDialog(this, field);

    m_binder.setCentreNumbers(true);
    m_binder.bindUInt(m_levelBox, m_levels);
    m_binder.show();
}

void CLevelUpOneDlg::accept() {
    if (!m_binder.take()) return;
    if (!AcceptLevelCount(this, m_levelBox, m_levels)) return;
    QDialog::accept();
}

}  // namespace tolvek
