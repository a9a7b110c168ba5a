#include "ui/equipment/CWeaponDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/widgets/Boxes.h"

namespace tolvek {

namespace {

// The eight numbers of a row, in the order of the window's columns.
struct NumberColumn {
    const char* name;
    int CBron::*field;
};

constexpr NumberColumn kNumberColumns[] = {
    {"bgl", &CBron::m_bgl},         {"tr", &CBron::m_tr},         {"op", &CBron::m_op},
    {"skutTn", &CBron::m_skut_tn},  {"skutKl", &CBron::m_skut_kl}, {"skutOb", &CBron::m_skut_ob},
    {"obPlus", &CBron::m_obplus},   {"at", &CBron::m_at},
};

QLabel* Head(const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

CWeaponDlg::CWeaponDlg(const std::array<CBron, kWeaponRows>& bronie, QWidget* parent)
    : QDialog(parent), m_bronie(bronie) {
    setObjectName(QStringLiteral("CWeaponDlg"));
    setWindowTitle(QString::fromUtf8("Wybór broni"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    // Columns: 0 row label, 1 name, 2..9 the eight numbers.
    grid->addWidget(Head("Nazwa", this), 0, 1);
    grid->addWidget(Head("BGŁ", this), 0, 2);
    grid->addWidget(Head("TR", this), 0, 3);
    grid->addWidget(Head("Op", this), 0, 4);
    grid->addWidget(Head("Skut TN  /    KŁ     /     OB", this), 0, 5, 1, 3);
    grid->addWidget(Head("OB+", this), 0, 8);
    grid->addWidget(Head("AT", this), 0, 9);

    const int nameWidth = fontMetrics().horizontalAdvance(QString::fromUtf8("Miecz półtoraręczny obosieczny")) + 12;

    m_binder.setCentreNumbers(true);
    for (int r = 0; r < kWeaponRows; ++r) {
        CBron& row = m_bronie[static_cast<std::size_t>(r)];
        const QString number = QString::number(r + 1);
        // "1." … "9.", then "10".
        grid->addWidget(new QLabel(r + 1 < 10 ? number + QLatin1Char('.') : number, this), r + 1, 0);

        auto* name = new QLineEdit(this);
        name->setObjectName(QStringLiteral("nazwa") + number);
        name->setMinimumWidth(nameWidth);
        grid->addWidget(name, r + 1, 1);
        m_binder.bindText(name, row.m_nazwa);
        m_boxes[static_cast<std::size_t>(r)][0] = name;

        for (int c = 0; c < 8; ++c) {
            const NumberColumn& column = kNumberColumns[c];
            QLineEdit* box = MakeNumberBox(this, QString::fromLatin1(column.name) + number, u"-00000");
            grid->addWidget(box, r + 1, 2 + c);
            m_binder.bindInt(box, row.*(column.field));
            m_boxes[static_cast<std::size_t>(r)][static_cast<std::size_t>(c + 1)] = box;
        }
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(ok, &QPushButton::clicked, this, &CWeaponDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CWeaponDlg::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addStretch(1);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_binder.show();
}

QLineEdit* CWeaponDlg::box(int row, int column) const {
    if (row < 1 || row > kWeaponRows || column < 0 || column > 8) return nullptr;
    return m_boxes[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column)];
}

void CWeaponDlg::accept() {
    if (m_binder.take()) QDialog::accept();
}

}  // namespace tolvek
