#include "ui/character/CTraitChooserDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/character/TraitChooserDescriptor.h"
#include "ui/common/TextBridge.h"

namespace tolvek {

namespace {

constexpr int kOpeningMode = static_cast<int>(ChooserMode::DrawWhether);

}  // namespace

CTraitChooserDlg::CTraitChooserDlg(const TraitChooserDescriptor& descriptor, QWidget* parent)
    : QDialog(parent), m_descriptor(descriptor), m_binder(this) {
    setWindowTitle(QString::fromUtf8(descriptor.caption));
    m_modes.fill(kOpeningMode);
    m_codes.fill(descriptor.noneCode);

    auto* rows = new QGridLayout;
    for (int row = 0; row < kChooserRows; ++row) {
        const QString number = QString::number(row + 1);
        auto* label = new QLabel(QString::fromUtf8(descriptor.rowLabel).arg(row + 1), this);
        label->setObjectName(QStringLiteral("etykieta") + number);

        auto* mode = new QComboBox(this);
        mode->setObjectName(QStringLiteral("tryb") + number);
        for (std::string_view text : kChooserModeTexts) mode->addItem(FromCp(text));

        auto* catalogue = new QComboBox(this);
        catalogue->setObjectName(QStringLiteral("lista") + number);
        for (int code = 0; code < descriptor.codeCount; ++code) catalogue->addItem(FromCp(descriptor.chooserText(code)));
        catalogue->setMaxVisibleItems(20);

        label->setBuddy(mode);
        rows->addWidget(label, row, 0);
        rows->addWidget(mode, row, 1);
        rows->addWidget(catalogue, row, 2);
        rows->setColumnStretch(2, 1);

        m_modeLists[row] = mode;
        m_catalogueLists[row] = catalogue;
        m_binder.bindIndex(mode, m_modes[row]);
        m_binder.bindIndex(catalogue, m_codes[row]);
    }

    auto* losuj = new QPushButton(QStringLiteral("Losuj"), this);
    losuj->setObjectName(QStringLiteral("losuj"));  // Enter on it draws; elsewhere Enter is OK
    connect(losuj, &QPushButton::clicked, this, &CTraitChooserDlg::OnLosuj);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CTraitChooserDlg::accept);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(cancel, &QPushButton::clicked, this, &CTraitChooserDlg::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addStretch(1);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addWidget(losuj);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_binder.show();
}

void CTraitChooserDlg::OnLosuj() {
    if (!m_binder.take()) return;
    std::array<ChooserMode, kChooserRows> modes{};
    for (int row = 0; row < kChooserRows; ++row) modes[row] = static_cast<ChooserMode>(m_modes[row]);
    m_descriptor.draw(modes, m_codes);
    m_binder.show();
}

void CTraitChooserDlg::accept() {
    if (!m_binder.take()) return;
    for (int row = 0; row < kChooserRows; ++row)
        m_texts[row] = m_codes[row] >= 0 ? ToCp(m_catalogueLists[row]->itemText(m_codes[row])) : std::string();
    QDialog::accept();
}

}  // namespace tolvek
