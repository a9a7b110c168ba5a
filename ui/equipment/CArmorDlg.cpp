#include "ui/equipment/CArmorDlg.h"

#include <array>
#include <span>
#include <vector>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "equipment/ArmourTypes.h"
#include "ui/common/Manual.h"
#include "ui/common/TextBridge.h"
#include "ui/equipment/EquipmentBoxes.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/NumberBoxes.h"
#include "ui/widgets/TextBoxes.h"

namespace tolvek {

namespace {

// The widest text of the number boxes.
constexpr QStringView kNumberWidest = u"-00000";
// The widest label: the two groups' label columns are made this wide.
constexpr const char* kWidestLabel = "Wyp.: KL / TN /OBUCH";

// A row of a group: its label and its number boxes (up to three; the rest
// null), shown with slashes between them.
struct NumberRow {
    const char* label;
    std::array<const char*, 3> boxes;
};

// A group: title, objectName, its name box, then up to three rows (the rest without a label).
struct EquipmentGroup {
    const char* title;
    const char* name;
    const char* nameBox;
    std::array<NumberRow, 3> rows;
};

constexpr EquipmentGroup kArmourGroup = {
    "Zbroja", "zbrojaGroup", "zbrojaNazwa",
    {{{"Ogr.SZ /  ZR", {"zbrojaOgrSz", "zbrojaOgrZr"}},
      {"OB+", {"zbrojaObPlus"}},
      {kWidestLabel, {"zbrojaWypKl", "zbrojaWypTn", "zbrojaWypObuch"}}}},
};
constexpr EquipmentGroup kShieldGroup = {
    "Tarcza:", "tarczaGroup", "tarczaNazwa",
    {{{"Ogr.SZ /  ZR", {"tarczaOgrSz", "tarczaOgrZr"}}, {"OB+", {"tarczaObPlus"}}}},
};

// "a / b" or "a / b / c": boxes with slashes between them, in one row.
QHBoxLayout* Row(const std::vector<QLineEdit*>& boxes, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    bool first = true;
    for (QLineEdit* b : boxes) {
        if (!first) row->addWidget(MakeLabel(parent, "/"));
        row->addWidget(b);
        first = false;
    }
    row->addStretch(1);
    return row;
}

// The group's boxes go to `boxes` in reading order, the name box first.
QGroupBox* BuildGroup(QWidget* dialog, const EquipmentGroup& decl, int nameWidth, std::vector<QLineEdit*>& boxes) {
    QGroupBox* group = MakeGroupBox(dialog, decl.title, decl.name);
    QLineEdit* name = MakeTextBox(dialog, QString::fromLatin1(decl.nameBox));
    name->setFixedWidth(nameWidth);
    boxes.push_back(name);
    auto* grid = new QGridLayout(group);
    grid->addWidget(MakeLabel(dialog, "Nazwa:"), 0, 0);
    grid->addWidget(name, 0, 1);
    int gridRow = 1;
    for (const NumberRow& row : decl.rows) {
        if (row.label == nullptr) break;
        std::vector<QLineEdit*> rowBoxes;
        for (const char* boxName : row.boxes) {
            if (boxName == nullptr) break;
            rowBoxes.push_back(MakeNumberBox(dialog, QString::fromLatin1(boxName), kNumberWidest));
        }
        grid->addWidget(MakeLabel(dialog, row.label), gridRow, 0);
        grid->addLayout(Row(rowBoxes, dialog), gridRow++, 1);
        boxes.insert(boxes.end(), rowBoxes.begin(), rowBoxes.end());
    }
    // Keep the two groups' label columns the same width.
    grid->setColumnMinimumWidth(0, dialog->fontMetrics().horizontalAdvance(QString::fromUtf8(kWidestLabel)) + 8);
    return group;
}

}  // namespace

CArmorDlg::CArmorDlg(const CZbroja& zbroja, const CTarcza& tarcza, QWidget* parent)
    : QDialog(parent), m_zbroja(zbroja), m_tarcza(tarcza) {
    setObjectName(QStringLiteral("CArmorDlg"));
    setWindowTitle(QStringLiteral("Zbroja"));
    SetHelpSection(this, "zbroja");

    const int nameWidth = ArmourNameWidth(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(BuildTypeRow(nameWidth + 24));
    std::vector<QLineEdit*> armour, shield;
    layout->addWidget(BuildGroup(this, kArmourGroup, nameWidth, armour));
    layout->addWidget(BuildGroup(this, kShieldGroup, nameWidth, shield));
    MakeDialogButtons(this, layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_binder.setCentreNumbers(true);
    BindArmourBoxes(m_binder, std::span<QLineEdit* const, kArmourBoxes>(armour), m_zbroja);
    BindShieldBoxes(m_binder, std::span<QLineEdit* const, kShieldBoxes>(shield), m_tarcza);
    m_binder.show();
}

QHBoxLayout* CArmorDlg::BuildTypeRow(int width) {
    // The armour type list: editable, not sorted, nothing chosen at first.
    m_armourTypeCombo = MakeComboBox(this, "typZbroi", true);
    // Typed text must not pick an entry: no completion, and neither Enter nor
    // leaving the edit field looks the typed name up in the list (Enter is
    // the dialog's OK).
    m_armourTypeCombo->setCompleter(nullptr);
    QObject::disconnect(m_armourTypeCombo->lineEdit(), &QLineEdit::returnPressed, m_armourTypeCombo, nullptr);
    QObject::disconnect(m_armourTypeCombo->lineEdit(), &QLineEdit::editingFinished, m_armourTypeCombo, nullptr);
    m_armourTypeCombo->setMaxVisibleItems(16);
    for (const ArmourType& t : ArmourTypes()) m_armourTypeCombo->addItem(FromCp(t.name));
    m_armourTypeCombo->setCurrentIndex(-1);
    m_armourTypeCombo->setMinimumWidth(width);
    connect(m_armourTypeCombo, &QComboBox::activated, this, &CArmorDlg::OnTypeChosen);

    auto* row = new QHBoxLayout;
    row->addWidget(MakeLabel(this, "Zbroja:", m_armourTypeCombo));
    row->addWidget(m_armourTypeCombo, 1);
    return row;
}

void CArmorDlg::OnTypeChosen(int position) {
    if (!ApplyArmourType(m_zbroja, position)) return;
    m_binder.show();
}

void CArmorDlg::accept() {
    if (m_binder.take()) QDialog::accept();
}

}  // namespace tolvek
