#include "ui/equipment/CArmorDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "sheet/ArmourTypes.h"
#include "ui/common/TextBridge.h"
#include "ui/widgets/Boxes.h"

namespace tolvek {

namespace {

// The widest text of the number boxes.
constexpr QStringView kNumberWidest = u"-00000";

QLineEdit* Box(const char* name, int width, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    if (width > 0) box->setFixedWidth(width);
    return box;
}

QLabel* Label(const char* text, QWidget* parent) { return new QLabel(QString::fromUtf8(text), parent); }

// "a / b" or "a / b / c": boxes with slashes between them, in one row.
QHBoxLayout* Row(std::initializer_list<QLineEdit*> boxes, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    bool first = true;
    for (QLineEdit* b : boxes) {
        if (!first) row->addWidget(new QLabel(QStringLiteral("/"), parent));
        row->addWidget(b);
        first = false;
    }
    row->addStretch(1);
    return row;
}

}  // namespace

CArmorDlg::CArmorDlg(const CZbroja& zbroja, const CTarcza& tarcza, QWidget* parent)
    : QDialog(parent), m_zbroja(zbroja), m_tarcza(tarcza) {
    setObjectName(QStringLiteral("CArmorDlg"));
    setWindowTitle(QStringLiteral("Zbroja"));

    const int nameWidth = fontMetrics().horizontalAdvance(QStringLiteral("Skóra zwiierzęca pojedyńcza")) + 24;

    // The armour type list: editable, not sorted, nothing chosen at first.
    m_typZbroi = new QComboBox(this);
    m_typZbroi->setObjectName(QStringLiteral("typZbroi"));
    m_typZbroi->setEditable(true);
    m_typZbroi->setInsertPolicy(QComboBox::NoInsert);
    // Typed text must not pick an entry: no completion, and neither Enter nor
    // leaving the edit field looks the typed name up in the list (Enter is
    // the dialog's OK).
    m_typZbroi->setCompleter(nullptr);
    QObject::disconnect(m_typZbroi->lineEdit(), &QLineEdit::returnPressed, m_typZbroi, nullptr);
    QObject::disconnect(m_typZbroi->lineEdit(), &QLineEdit::editingFinished, m_typZbroi, nullptr);
    m_typZbroi->setMaxVisibleItems(16);
    for (const ArmourType& t : ArmourTypes()) m_typZbroi->addItem(FromCp(t.name));
    m_typZbroi->setCurrentIndex(-1);
    m_typZbroi->setMinimumWidth(nameWidth + 24);
    connect(m_typZbroi, &QComboBox::activated, this, &CArmorDlg::onTypeChosen);

    auto* typeRow = new QHBoxLayout;
    QLabel* typeLabel = Label("Zbroja:", this);
    typeLabel->setBuddy(m_typZbroi);
    typeRow->addWidget(typeLabel);
    typeRow->addWidget(m_typZbroi, 1);

    // Armour.
    auto* armourGroup = new QGroupBox(QStringLiteral("Zbroja"), this);
    armourGroup->setObjectName(QStringLiteral("zbrojaGroup"));
    QLineEdit* aNazwa = Box("zbrojaNazwa", nameWidth, this);
    QLineEdit* aOgrSz = MakeNumberBox(this, QStringLiteral("zbrojaOgrSz"), kNumberWidest);
    QLineEdit* aOgrZr = MakeNumberBox(this, QStringLiteral("zbrojaOgrZr"), kNumberWidest);
    QLineEdit* aObPlus = MakeNumberBox(this, QStringLiteral("zbrojaObPlus"), kNumberWidest);
    QLineEdit* aWypKl = MakeNumberBox(this, QStringLiteral("zbrojaWypKl"), kNumberWidest);
    QLineEdit* aWypTn = MakeNumberBox(this, QStringLiteral("zbrojaWypTn"), kNumberWidest);
    QLineEdit* aWypObuch = MakeNumberBox(this, QStringLiteral("zbrojaWypObuch"), kNumberWidest);
    auto* armourGrid = new QGridLayout(armourGroup);
    armourGrid->addWidget(Label("Nazwa:", this), 0, 0);
    armourGrid->addWidget(aNazwa, 0, 1);
    armourGrid->addWidget(Label("Ogr.SZ /  ZR", this), 1, 0);
    armourGrid->addLayout(Row({aOgrSz, aOgrZr}, this), 1, 1);
    armourGrid->addWidget(Label("OB+", this), 2, 0);
    armourGrid->addLayout(Row({aObPlus}, this), 2, 1);
    armourGrid->addWidget(Label("Wyp.: KL / TN /OBUCH", this), 3, 0);
    armourGrid->addLayout(Row({aWypKl, aWypTn, aWypObuch}, this), 3, 1);

    // Shield.
    auto* shieldGroup = new QGroupBox(QStringLiteral("Tarcza:"), this);
    shieldGroup->setObjectName(QStringLiteral("tarczaGroup"));
    QLineEdit* tNazwa = Box("tarczaNazwa", nameWidth, this);
    QLineEdit* tOgrSz = MakeNumberBox(this, QStringLiteral("tarczaOgrSz"), kNumberWidest);
    QLineEdit* tOgrZr = MakeNumberBox(this, QStringLiteral("tarczaOgrZr"), kNumberWidest);
    QLineEdit* tObPlus = MakeNumberBox(this, QStringLiteral("tarczaObPlus"), kNumberWidest);
    auto* shieldGrid = new QGridLayout(shieldGroup);
    shieldGrid->addWidget(Label("Nazwa:", this), 0, 0);
    shieldGrid->addWidget(tNazwa, 0, 1);
    shieldGrid->addWidget(Label("Ogr.SZ /  ZR", this), 1, 0);
    shieldGrid->addLayout(Row({tOgrSz, tOgrZr}, this), 1, 1);
    shieldGrid->addWidget(Label("OB+", this), 2, 0);
    shieldGrid->addLayout(Row({tObPlus}, this), 2, 1);
    // Keep the two groups' label columns the same width.
    const int labelWidth = fontMetrics().horizontalAdvance(QString::fromUtf8("Wyp.: KL / TN /OBUCH")) + 8;
    armourGrid->setColumnMinimumWidth(0, labelWidth);
    shieldGrid->setColumnMinimumWidth(0, labelWidth);

    m_binder.setCentreNumbers(true);
    m_binder.bindText(aNazwa, m_zbroja.m_nazwa);
    m_binder.bindFloat(aOgrSz, m_zbroja.m_ogr_sz);
    m_binder.bindFloat(aOgrZr, m_zbroja.m_ogr_zr);
    m_binder.bindInt(aObPlus, m_zbroja.m_obplus);
    m_binder.bindInt(aWypKl, m_zbroja.m_wyp_kl);
    m_binder.bindInt(aWypTn, m_zbroja.m_wyp_tn);
    m_binder.bindInt(aWypObuch, m_zbroja.m_wyp_obuch);
    m_binder.bindText(tNazwa, m_tarcza.m_nazwa);
    m_binder.bindFloat(tOgrSz, m_tarcza.m_ogr_sz);
    m_binder.bindFloat(tOgrZr, m_tarcza.m_ogr_zr);
    m_binder.bindInt(tObPlus, m_tarcza.m_obplus);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(ok, &QPushButton::clicked, this, &CArmorDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CArmorDlg::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addStretch(1);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(typeRow);
    layout->addWidget(armourGroup);
    layout->addWidget(shieldGroup);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_binder.show();
}

void CArmorDlg::onTypeChosen(int position) {
    if (!ApplyArmourType(m_zbroja, position)) return;
    m_binder.show();
}

void CArmorDlg::accept() {
    if (m_binder.take()) QDialog::accept();
}

}  // namespace tolvek
