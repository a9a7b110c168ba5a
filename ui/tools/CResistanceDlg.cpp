#include "ui/tools/CResistanceDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/Manual.h"
#include "ui/common/TabOrder.h"
#include "ui/common/TextBridge.h"
#include "ui/services/Services.h"
#include "ui/widgets/AttributePanel.h"
#include "ui/widgets/Controls.h"

namespace tolvek {

CResistanceDlg::CResistanceDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CResistanceDlg"));
    setWindowTitle(QString::fromUtf8("Losowanie Odporności"));
    SetHelpSection(this, "odpornosci");

    m_attributesPanel = MakeOneRowPanel(/*withAttributes=*/true);
    m_resistancesPanel = MakeOneRowPanel(/*withAttributes=*/false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_attributesPanel, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    layout->addLayout(BuildListsGrid());
    layout->addSpacing(8);
    layout->addWidget(m_resistancesPanel, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    layout->addLayout(BuildOkRow());
    layout->setSizeConstraint(QLayout::SetFixedSize);
    OrderTabsByLayout(this);
    BindBoxes();
}

// The eleven attributes, or the two bases and ten resistances, in one row.
AttributePanel* CResistanceDlg::MakeOneRowPanel(bool withAttributes) {
    AttributePanel::Options options;
    options.arrangement = AttributePanel::Arrangement::OneRow;
    options.withAttributes = withAttributes;
    options.withResistances = !withAttributes;
    return new AttributePanel(options, this);
}

// The race and the two professions, each under its label, and "Generuj" under
// the middle one.
QGridLayout* CResistanceDlg::BuildListsGrid() {
    m_raceCombo = MakeComboBox(this, "rasa");
    AddComboTexts(m_raceCombo, kCalculatorRaceCount, CalculatorRaceText);
    m_profession1Combo = MakeComboBox(this, "profesja1");
    AddComboTexts(m_profession1Combo, kCalculatorProfession1Count, CalculatorProfessionText);
    m_profession2Combo = MakeComboBox(this, "profesja2");
    AddComboTexts(m_profession2Combo, kCalculatorProfession2Count, CalculatorProfessionText);

    // "Generuj" answers Enter in a box or a list (default button) and, through
    // reject(), Escape and the close box; "OK" is the only way out. Enter on a
    // focused button presses that button.
    m_generateButton = MakeButton(this, "Generuj", "generuj");
    m_generateButton->setDefault(true);
    connect(m_generateButton, &QPushButton::clicked, this, &CResistanceDlg::OnGenerate);

    const struct {
        const char* label;
        QComboBox* list;
    } kLists[] = {{"Rasa:", m_raceCombo}, {"Profesja 1:", m_profession1Combo}, {"Profesja 2:", m_profession2Combo}};
    auto* grid = new QGridLayout;
    int column = 0;
    for (const auto& entry : kLists) {
        QLabel* label = MakeLabel(this, entry.label, entry.list);
        label->setObjectName(entry.list->objectName() + QStringLiteral("Label"));
        grid->addWidget(label, 0, column);
        grid->addWidget(entry.list, 1, column);
        ++column;
    }
    grid->addWidget(m_generateButton, 2, 1, Qt::AlignHCenter);
    return grid;
}

QHBoxLayout* CResistanceDlg::BuildOkRow() {
    m_okButton = MakeButton(this, "OK", "ok");
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_okButton);
    row->addStretch();
    return row;
}

void CResistanceDlg::BindBoxes() {
    // Reading order: the lists, the attributes as the screen shows them, the
    // psychic and physical base, Odp 1 ... Odp 10.
    m_binder.bindIndex(m_raceCombo, m_form.race);
    m_binder.bindIndex(m_profession1Combo, m_form.profession1);
    m_binder.bindIndex(m_profession2Combo, m_form.profession2);
    AttributeFields fields;
    for (std::size_t a = 0; a < fields.attributes.size(); ++a) fields.attributes[a] = &m_form.attributes[a];
    m_attributesPanel->bind(m_binder, fields);
    AttributeFields results;
    results.psychicBase = &m_form.psychicBase;
    results.physicalBase = &m_form.physicalBase;
    for (int k = 0; k < kResistanceCount; ++k) results.odp[k] = &m_form.odp[k];
    m_resistancesPanel->bind(m_binder, results);
    m_binder.show();
}

void CResistanceDlg::OnGenerate() {
    // A malformed box has been reported by take(); the boxes after it keep their
    // fields, and the roll still goes ahead with them.
    m_binder.take();
    const std::string_view error = GenerateResistances(m_form);
    if (!error.empty()) Services::messages().plain(this, FromCp(error));
    m_binder.show();
}

void CResistanceDlg::reject() { OnGenerate(); }

}  // namespace tolvek
