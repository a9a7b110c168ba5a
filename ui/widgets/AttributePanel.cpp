/*
 * Builds the panel's boxes and labels from its Options, lays them in grid layouts in one of three
 * arrangements, and keeps a pointer to each box by Attribute or resistance number for the
 * accessors and bind(). The constructor adds the attribute part and the resistance part, each a
 * child widget in a vertical layout, then applies readOnly to every line edit. Boxes that are not
 * built (ZW when withZw is false, or a whole part that is switched off) stay null. The accessors
 * give nullptr for them and bind() skips them.
 */
#include "ui/widgets/AttributePanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/common/FormBinder.h"
#include "ui/common/TextBridge.h"
#include "ui/widgets/NumberBoxes.h"

namespace tolvek {

namespace {

// In TwoRows the first six boxes actually built go in band 0 and the rest in band 1. For example,
// the seventh (shown = 6) lands in column 0 with its label in grid row 2 and its box in row 3.
constexpr int kFirstRowCount = 6;  // "Żyw" … "MD" in the first of two rows

}  // namespace

// The default Options give TwoRows, with ZW, both parts and editable boxes.
AttributePanel::AttributePanel(QWidget* parent) : AttributePanel(Options{}, parent) {}

AttributePanel::AttributePanel(const Options& options, QWidget* parent) : QWidget(parent), m_options(options) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_options.withAttributes) layout->addWidget(BuildAttributes(), 0, Qt::AlignLeft);
    if (m_options.withResistances) layout->addWidget(BuildResistances(), 0, Qt::AlignLeft);
    // This must come last: setReadOnly walks the line edits that exist, so boxes built after it
    // would stay editable.
    setReadOnly(m_options.readOnly);
}

QLineEdit* AttributePanel::MakeBox(const QString& name) {
    QLineEdit* box = MakeNumberBox(this, name);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

// The label's objectName is the box's name plus "Label", so each label can be found from its box's
// name.
QLabel* AttributePanel::MakeLabelFor(const QString& text, const QString& boxName) {
    auto* label = new QLabel(text, this);
    label->setObjectName(boxName + QStringLiteral("Label"));
    return label;
}

QWidget* AttributePanel::BuildAttributes() {
    auto* part = new QWidget(this);
    auto* grid = new QGridLayout(part);
    grid->setContentsMargins(0, 0, 0, 0);
    int shown = 0;
    // `shown` counts only the boxes built, so skipping ZW leaves no empty cell in any arrangement.
    for (Attribute a : kAttributeDisplayOrder) {
        // Without ZW its slots in m_attributes and m_attributeLabels stay null.
        if (a == kZW && !m_options.withZw) continue;
        const AttributeInfo& info = Attributes()[a];
        const QString name = QString::fromLatin1(info.key.data(), static_cast<qsizetype>(info.key.size()));
        QLineEdit* box = MakeBox(name);
        QLabel* label = MakeLabelFor(FromCp(info.label), name);
        label->setBuddy(box);
        m_attributes[a] = box;
        m_attributeLabels[a] = label;
        switch (m_options.arrangement) {
            case Arrangement::TwoRows: {
                const int band = shown < kFirstRowCount ? 0 : 1;
                const int column = band == 0 ? shown : shown - kFirstRowCount;
                grid->addWidget(label, 2 * band, column, Qt::AlignHCenter | Qt::AlignBottom);
                grid->addWidget(box, 2 * band + 1, column);
                break;
            }
            case Arrangement::OneRow:
                grid->addWidget(label, 0, shown, Qt::AlignHCenter | Qt::AlignBottom);
                grid->addWidget(box, 1, shown);
                break;
            // One grid row per attribute: the label in column 0, right-aligned, and the box in
            // column 1.
            case Arrangement::Column:
                grid->addWidget(label, shown, 0, Qt::AlignRight | Qt::AlignVCenter);
                grid->addWidget(box, shown, 1);
                break;
        }
        ++shown;
    }
    return part;
}

QWidget* AttributePanel::BuildResistances() {
    auto* part = new QWidget(this);
    auto* grid = new QGridLayout(part);
    grid->setContentsMargins(0, 0, 0, 0);
    // Boxes are made in reading order, which is the Tab order.
    if (m_options.arrangement == Arrangement::OneRow) {
        // The two bases in one band, then all ten resistances in one row.
        AddResistanceBase(grid, 0);
        // Both bases go in row 0; the ten resistances take rows 1 and 2.
        AddResistanceBase(grid, 1);
        for (int k = 1; k <= 10; ++k) AddResistance(grid, k);
    } else {
        // Two groups, one under the other: the base, then its five resistances.
        for (int group = 0; group < 2; ++group) {
            // Group 0 adds its base and then Odp 1–5; group 1 adds its base and then Odp 6–10.
            AddResistanceBase(grid, group);
            for (int i = 1; i <= 5; ++i) AddResistance(grid, 5 * group + i);
        }
    }
    return part;
}

// Group 0 is the psychic base with Odp 1-5, group 1 the physical with Odp 6-10.
void AttributePanel::AddResistanceBase(QGridLayout* grid, int group) {
    const bool psychic = group == 0;
    const QString baseName = psychic ? QStringLiteral("bazaPsych") : QStringLiteral("bazaFiz");
    QLineEdit* base = MakeBox(baseName);
    QLabel* baseLabel = MakeLabelFor(psychic ? QStringLiteral("Bazowa odp. psychiczna")
                                             : QStringLiteral("Bazowa odp. fizyczna:"),
                                     baseName);
    baseLabel->setBuddy(base);
    (psychic ? m_psychicBaseBox : m_physicalBaseBox) = base;
    // Each pair spans five columns from 5 * group, so the physical base sits over columns 5–9,
    // above Odp 6–10.
    if (m_options.arrangement == Arrangement::OneRow) {
        // Both bases in one band, each centred over its five resistances.
        auto* pair = new QHBoxLayout;
        grid->addLayout(pair, 0, 5 * group, 1, 5);
        pair->addStretch(1);
        pair->addWidget(baseLabel);
        pair->addWidget(base);
        pair->addStretch(1);
    } else {
        // Row 2 * group + 1 is the row of this group's resistance boxes, so the base label and box
        // sit level with its five resistances in columns 0 and 1.
        grid->addWidget(baseLabel, 2 * group + 1, 0, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(base, 2 * group + 1, 1);
    }
}

void AttributePanel::AddResistance(QGridLayout* grid, int k) {
    const bool oneRow = m_options.arrangement == Arrangement::OneRow;
    const QString name = QStringLiteral("odp%1").arg(k);
    QLineEdit* box = MakeBox(name);
    QLabel* label = MakeLabelFor(QStringLiteral("Odp %1").arg(k), name);
    label->setBuddy(box);
    m_odp[k - 1] = box;
    // For example, with k = 7: group 1. Outside OneRow that gives label row 2, box row 3, column 2
    // + 1 = 3. In OneRow it gives label row 1, box row 2, column 6.
    const int group = (k - 1) / 5;
    const int row = oneRow ? 1 : 2 * group;
    const int column = oneRow ? k - 1 : 2 + (k - 1) % 5;
    grid->addWidget(label, row, column, Qt::AlignHCenter | Qt::AlignBottom);
    grid->addWidget(box, row + 1, column);
}

// Out-of-range values give nullptr. An in-range attribute also gives nullptr when its box was
// never built.
QLineEdit* AttributePanel::attributeBox(Attribute attribute) const {
    return attribute >= 0 && attribute < kAttributeCount ? m_attributes[attribute] : nullptr;
}

QLabel* AttributePanel::attributeLabel(Attribute attribute) const {
    return attribute >= 0 && attribute < kAttributeCount ? m_attributeLabels[attribute] : nullptr;
}

QLineEdit* AttributePanel::resistanceBox(int k) const { return k >= 1 && k <= 10 ? m_odp[k - 1] : nullptr; }

void AttributePanel::setReadOnly(bool readOnly) {
    m_options.readOnly = readOnly;
    // findChildren reaches the boxes inside the part widgets too, since it searches all
    // descendants.
    for (QLineEdit* box : findChildren<QLineEdit*>()) box->setReadOnly(readOnly);
}

// The binding order is the attributes in display order, then the psychic and physical bases, then
// Odp 1–10. A pair is bound only when both the box and the field pointer are non-null.
void AttributePanel::bind(FormBinder& binder, const AttributeFields& fields) const {
    for (Attribute a : kAttributeDisplayOrder) {
        QLineEdit* box = m_attributes[a];
        std::int32_t* field = fields.attributes[a];
        if (box && field) binder.bindInt(box, *field);
    }
    if (m_psychicBaseBox && fields.psychicBase) binder.bindInt(m_psychicBaseBox, *fields.psychicBase);
    if (m_physicalBaseBox && fields.physicalBase) binder.bindInt(m_physicalBaseBox, *fields.physicalBase);
    for (int k = 0; k < 10; ++k)
        if (m_odp[k] && fields.odp[k]) binder.bindInt(m_odp[k], *fields.odp[k]);
}

}  // namespace tolvek
