/*
 * Builds the two-profession level dialog and the two pieces it shares with the one-profession
 * dialog: the common layout and the check of a count. The constructor binds both number boxes to
 * m_first and m_second through a FormBinder and shows their starting zeros. accept() takes the
 * boxes into those members, checks each count, and closes only when every step passes.
 */
#include "ui/sheet/CLevelUpDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "sheet/LevelUp.h"
#include "ui/common/Manual.h"
#include "ui/common/TextBridge.h"
#include "ui/services/Services.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/NumberBoxes.h"

namespace tolvek {

// LevelCountRefusal gives an empty text for an allowed count. Any other text is the message to
// show, after which the box gets the focus with its text selected, ready to be typed over.
bool AcceptLevelCount(QWidget* dialog, QLineEdit* box, std::uint32_t count) {
    const std::string refusal = LevelCountRefusal(count);
    if (refusal.empty()) return true;
    Services::messages().warning(dialog, FromCp(refusal));
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    return false;
}

void LayOutLevelDialog(QDialog* dialog, QLayout* fields) {
    QLabel* hint = MakeLabel(dialog, "Wpisz O ILE POZIOMÓW ( NIE DO JAKIEGO) chcesz podnieść postać");
    hint->setObjectName(QStringLiteral("wskazowka"));
    hint->setWordWrap(true);
    // Built hidden under the objectName "wskazowka"; nothing in this layout shows it.
    hint->hide();

    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(hint);
    layout->addLayout(fields);
    layout->addSpacing(8);
    MakeDialogButtons(dialog, layout,
                      {.cancelText = "Anuluj", .cancelName = "anuluj",
                       .placement = DialogButtonsStyle::Placement::AtRight});
    // SetFixedSize holds the dialog at its layout's size hint and stops the user resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Wide enough for the caption to show whole in the title bar.
    layout->addStrut(dialog->fontMetrics().horizontalAdvance(dialog->windowTitle()) + 120);
}

CLevelUpDlg::CLevelUpDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CLevelUpDlg"));
    setWindowTitle(QStringLiteral("Podnoszenie Poziomu"));
    SetHelpSection(this, "poziom");

    m_firstBox = MakeNumberBox(this, QStringLiteral("poziom1"), u"0000000000");
    m_secondBox = MakeNumberBox(this, QStringLiteral("poziom2"), u"0000000000");

    auto* fields = new QHBoxLayout;
    fields->addWidget(MakeLabel(this, "Profesja 1:", m_firstBox));
    fields->addWidget(m_firstBox);
    fields->addSpacing(16);
    fields->addWidget(m_secondBox);
    fields->addWidget(MakeLabel(this, ":Profesja 2", m_secondBox));
    LayOutLevelDialog(this, fields);

    m_binder.setCentreNumbers(true);
    m_binder.bindUInt(m_firstBox, m_first);
    m_binder.bindUInt(m_secondBox, m_second);
    m_binder.show();
}

void CLevelUpDlg::accept() {
    if (!m_binder.take()) return;
    // The first box is checked before the second, and || stops at the first refusal. So only one
    // message shows, and the focus goes to the first box that was refused.
    if (!AcceptLevelCount(this, m_firstBox, m_first) || !AcceptLevelCount(this, m_secondBox, m_second)) return;
    QDialog::accept();
}

}  // namespace tolvek
