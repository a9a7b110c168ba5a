#include "ui/tools/CResistanceDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/TextBridge.h"
#include "ui/services/Services.h"
#include "ui/widgets/AttributePanel.h"
#include "ui/common/TabOrder.h"

namespace tolvek {

namespace {

QComboBox* MakeList(QWidget* parent, const char* name, int count) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    for (int i = 0; i < count; ++i) list->addItem(FromCp(CalculatorProfessionText(i)));
    return list;
}

}  // namespace

CResistanceDlg::CResistanceDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CResistanceDlg"));
    setWindowTitle(QString::fromUtf8("Losowanie Odporności"));

    AttributePanel::Options attributeOptions;
    attributeOptions.arrangement = AttributePanel::Arrangement::OneRow;
    attributeOptions.withResistances = false;
    m_attributes = new AttributePanel(attributeOptions, this);

    AttributePanel::Options resistanceOptions;
    resistanceOptions.arrangement = AttributePanel::Arrangement::OneRow;
    resistanceOptions.withAttributes = false;
    m_resistances = new AttributePanel(resistanceOptions, this);

    m_rasa = new QComboBox(this);
    m_rasa->setObjectName(QStringLiteral("rasa"));
    for (int i = 0; i < kCalculatorRaceCount; ++i) m_rasa->addItem(FromCp(CalculatorRaceText(i)));
    m_profesja1 = MakeList(this, "profesja1", kCalculatorProfession1Count);
    m_profesja2 = MakeList(this, "profesja2", kCalculatorProfession2Count);

    // "Generuj" answers Enter in a box or a list (default button) and, through
    // reject(), Escape and the close box; "OK" is the only way out. Enter on a
    // focused button presses that button.
    m_generuj = new QPushButton(QStringLiteral("Generuj"), this);
    m_generuj->setObjectName(QStringLiteral("generuj"));
    m_generuj->setDefault(true);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    connect(m_generuj, &QPushButton::clicked, this, &CResistanceDlg::OnGeneruj);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* lists = new QGridLayout;
    const struct {
        const char* label;
        QComboBox* list;
    } kLists[] = {{"Rasa:", m_rasa}, {"Profesja 1:", m_profesja1}, {"Profesja 2:", m_profesja2}};
    int column = 0;
    for (const auto& entry : kLists) {
        auto* label = new QLabel(QString::fromUtf8(entry.label), this);
        label->setObjectName(entry.list->objectName() + QStringLiteral("Label"));
        label->setBuddy(entry.list);
        lists->addWidget(label, 0, column);
        lists->addWidget(entry.list, 1, column);
        ++column;
    }
    lists->addWidget(m_generuj, 2, 1, Qt::AlignHCenter);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_ok);
    bottom->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_attributes, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    layout->addLayout(lists);
    layout->addSpacing(8);
    layout->addWidget(m_resistances, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    OrderTabsByLayout(this);

    // Reading order: the lists, the attributes as the screen shows them, the
    // psychic and physical base, Odp 1 ... Odp 10.
    m_binder.bindIndex(m_rasa, m_form.race);
    m_binder.bindIndex(m_profesja1, m_form.profession1);
    m_binder.bindIndex(m_profesja2, m_form.profession2);
    AttributeFields fields;
    fields.zyw = &m_form.attributes[kZYW];
    fields.sf = &m_form.attributes[kSF];
    fields.zr = &m_form.attributes[kZR];
    fields.sz = &m_form.attributes[kSZ];
    fields.intel = &m_form.attributes[kINT];
    fields.md = &m_form.attributes[kMD];
    fields.um = &m_form.attributes[kUM];
    fields.pr = &m_form.attributes[kPR];
    fields.ch = &m_form.attributes[kCH];
    fields.wi = &m_form.attributes[kWI];
    fields.zw = &m_form.attributes[kZW];
    m_attributes->bind(m_binder, fields);
    AttributeFields results;
    results.bazaPsych = &m_form.bazaPsych;
    results.bazaFiz = &m_form.bazaFiz;
    for (int k = 0; k < kResistanceCount; ++k) results.odp[k] = &m_form.odp[k];
    m_resistances->bind(m_binder, results);
    m_binder.show();
}

void CResistanceDlg::OnGeneruj() {
    // A malformed box has been reported by take(); the boxes after it keep their
    // fields, and the roll still goes ahead with them.
    m_binder.take();
    const std::string_view error = GenerateResistances(m_form);
    if (!error.empty()) Services::messages().plain(this, FromCp(error));
    m_binder.show();
}

void CResistanceDlg::reject() { OnGeneruj(); }

}  // namespace tolvek
