/*
 * Builds the seven-row chooser from a TraitChooserDescriptor and keeps each row's mode and
 * catalogue position in two int arrays, bound through a FormBinder. The constructor fills the
 * arrays, builds the rows, then calls show() so that the lists display those values. OnDraw and
 * accept both take() the lists back first, so they work on what the user set. OnDraw lets the
 * descriptor write drawn codes into m_codes and shows them again; accept turns each code into its
 * list text before closing.
 */
#include "ui/character/CTraitChooserDlg.h"

#include <string>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/character/TraitChooserDescriptor.h"
#include "ui/common/Manual.h"
#include "ui/common/TextBridge.h"
#include "ui/widgets/Controls.h"

namespace tolvek {

namespace {

// Stored as a list position, so ChooserMode's values must match the order of kChooserModeTexts;
// OnDraw casts positions back the same way.
constexpr int kOpeningMode = static_cast<int>(ChooserMode::DrawWhether);

}  // namespace

CTraitChooserDlg::CTraitChooserDlg(const TraitChooserDescriptor& descriptor, QWidget* parent)
    : QDialog(parent), m_descriptor(descriptor), m_binder(this) {
    setWindowTitle(QString::fromUtf8(descriptor.caption));
    SetHelpSection(this, "ulomnosci");
    // Filled before the rows are bound: the binder holds references to these elements, and show()
    // at the end of the constructor copies them into the lists.
    m_modes.fill(kOpeningMode);
    m_codes.fill(descriptor.noneCode);

    auto* rows = new QGridLayout;
    for (int row = 0; row < kChooserRows; ++row) BuildRow(rows, row);

    QPushButton* losuj = MakeButton(this, "Losuj", "losuj");  // Enter on it draws; elsewhere Enter is OK
    connect(losuj, &QPushButton::clicked, this, &CTraitChooserDlg::OnDraw);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addWidget(losuj);
    MakeDialogButtons(this, layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_binder.show();
}

void CTraitChooserDlg::BuildRow(QGridLayout* rows, int row) {
    const std::string number = std::to_string(row + 1);
    QComboBox* mode = MakeComboBox(this, ("tryb" + number).c_str());
    for (std::string_view text : kChooserModeTexts) mode->addItem(FromCp(text));
    QComboBox* catalogue = MakeComboBox(this, ("lista" + number).c_str());
    for (int code = 0; code < m_descriptor.codeCount; ++code)
        catalogue->addItem(FromCp(m_descriptor.chooserText(code)));
    // rowLabel with %1 set to the 1-based row number; row 0 of the handicap chooser gives
    // "Ułomność 1:".
    const QByteArray labelText = QString::fromUtf8(m_descriptor.rowLabel).arg(row + 1).toUtf8();
    QLabel* label = Named(MakeLabel(this, labelText.constData(), mode), ("etykieta" + number).c_str());

    rows->addWidget(label, row, 0);
    rows->addWidget(mode, row, 1);
    rows->addWidget(catalogue, row, 2);
    // Only the catalogue column takes the extra width.
    rows->setColumnStretch(2, 1);

    m_modeCombos[row] = mode;
    m_catalogueCombos[row] = catalogue;
    m_binder.bindIndex(mode, m_modes[row]);
    m_binder.bindIndex(catalogue, m_codes[row]);
}

void CTraitChooserDlg::OnDraw() {
    // With only list positions bound, take() cannot fail here; it just copies the lists into
    // m_modes and m_codes.
    if (!m_binder.take()) return;
    std::array<ChooserMode, kChooserRows> modes{};
    for (int row = 0; row < kChooserRows; ++row) modes[row] = static_cast<ChooserMode>(m_modes[row]);
    // The draw may overwrite any of the seven codes; show() then moves the lists to them.
    m_descriptor.draw(modes, m_codes);
    m_binder.show();
}

void CTraitChooserDlg::accept() {
    if (!m_binder.take()) return;
    for (int row = 0; row < kChooserRows; ++row)
        m_texts[row] = m_codes[row] >= 0 ? ToCp(m_catalogueCombos[row]->itemText(m_codes[row])) : std::string();
    QDialog::accept();
}

}  // namespace tolvek
