#include "ui/sheet/CLevelUpOneDlg.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/sheet/CLevelUpDlg.h"
#include "ui/widgets/Boxes.h"

namespace tolvek {

CLevelUpOneDlg::CLevelUpOneDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CLevelUpOneDlg"));
    setWindowTitle(QStringLiteral("Podnoszenie Poziomu "));

    m_box = MakeNumberBox(this, QStringLiteral("poziom"), u"0000000000");

    auto* field = new QHBoxLayout;
    field->addStretch(1);
    field->addWidget(m_box);
    field->addStretch(1);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    cancel->setObjectName(QStringLiteral("anuluj"));
    connect(ok, &QPushButton::clicked, this, &CLevelUpOneDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CLevelUpOneDlg::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeLevelHint(this));
    layout->addLayout(field);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Wide enough for the caption to show whole in the title bar.
    layout->addStrut(fontMetrics().horizontalAdvance(windowTitle()) + 120);

    m_binder.setCentreNumbers(true);
    m_binder.bindUInt(m_box, m_levels);
    m_binder.show();
}

void CLevelUpOneDlg::accept() {
    if (!m_binder.take()) return;
    if (!AcceptLevelCount(this, m_box, m_levels)) return;
    QDialog::accept();
}

}  // namespace tolvek
