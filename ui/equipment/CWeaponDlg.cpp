/*
 * Builds the weapon dialog as one grid: a heading row, then one row per weapon with its number, a
 * name box and eight number boxes. Each box is bound through m_binder to a field of m_bronie, the
 * dialog's own copy. The constructor builds every row before m_binder.show(), so the boxes open
 * showing the copy's values. accept closes only when m_binder.take() succeeds. m_boxes keeps each
 * row's nine boxes so that Box can find them.
 */
#include "ui/equipment/CWeaponDlg.h"

#include <iterator>
#include <string>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/common/Manual.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/NumberBoxes.h"
#include "ui/widgets/TextBoxes.h"

namespace tolvek {

namespace {

// The eight numbers of a row, in the order of the window's columns.
struct NumberColumn {
    const char* name;
    // A pointer to the CBron int field, so that BuildRow binds every column the same way through
    // weapon.*field.
    int CBron::*field;
};

constexpr NumberColumn kNumberColumns[] = {
    {"bgl", &CBron::m_bgl},         {"tr", &CBron::m_tr},         {"op", &CBron::m_op},
    {"skutTn", &CBron::m_skut_tn},  {"skutKl", &CBron::m_skut_kl}, {"skutOb", &CBron::m_skut_ob},
    {"obPlus", &CBron::m_obplus},   {"at", &CBron::m_at},
};

// The headings over the columns: 0 row label, 1 name, 2..9 the eight numbers.
struct Heading {
    const char* text;
    int column;
    int columnSpan;
};

// Column 0 holds the row labels and has no heading; the Skut heading spans columns 5 to 7, over
// the three Skut boxes.
constexpr Heading kHeadings[] = {
    {"Nazwa", 1, 1}, {"BGŁ", 2, 1}, {"TR", 3, 1}, {"Op", 4, 1},
    {"Skut TN  /    KŁ     /     OB", 5, 3}, {"OB+", 8, 1}, {"AT", 9, 1},
};

// kNumberColumns[c] goes to grid column 2 + c, so AT (c = 7) lands in column 9, under its heading.
constexpr int kFirstNumberColumn = 2;

}  // namespace

CWeaponDlg::CWeaponDlg(const std::array<CBron, kWeaponRows>& bronie, QWidget* parent)
    : QDialog(parent), m_bronie(bronie) {
    setObjectName(QStringLiteral("CWeaponDlg"));
    setWindowTitle(QString::fromUtf8("Wybór broni"));
    SetHelpSection(this, "bron");

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    BuildHeadings(grid);
    m_binder.setCentreNumbers(true);
    // Every name box is at least this sample text's width plus 12.
    const int nameWidth = fontMetrics().horizontalAdvance(QString::fromUtf8("Miecz półtoraręczny obosieczny")) + 12;
    for (int r = 0; r < kWeaponRows; ++r) BuildRow(grid, r, nameWidth);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    MakeDialogButtons(this, layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_binder.show();
}

void CWeaponDlg::BuildHeadings(QGridLayout* grid) {
    for (const Heading& heading : kHeadings) {
        QLabel* label = MakeLabel(this, heading.text);
        label->setAlignment(Qt::AlignCenter);
        grid->addWidget(label, 0, heading.column, 1, heading.columnSpan);
    }
}

void CWeaponDlg::BuildRow(QGridLayout* grid, int r, int nameWidth) {
    // These are references into the dialog's own arrays, so the bindings below point at m_bronie,
    // not at the caller's rows.
    CBron& weapon = m_bronie[static_cast<std::size_t>(r)];
    std::array<QLineEdit*, 9>& boxes = m_boxes[static_cast<std::size_t>(r)];
    const std::string number = std::to_string(r + 1);
    const int gridRow = r + 1;
    // "1." … "9.", then "10".
    grid->addWidget(MakeLabel(this, (r + 1 < 10 ? number + '.' : number).c_str()), gridRow, 0);

    // The objectName carries the 1-based row number: r = 0 gives "nazwa1".
    boxes[0] = MakeTextBox(this, QString::fromStdString("nazwa" + number));
    boxes[0]->setMinimumWidth(nameWidth);
    grid->addWidget(boxes[0], gridRow, 1);
    m_binder.bindText(boxes[0], weapon.m_nazwa);

    for (std::size_t c = 0; c < std::size(kNumberColumns); ++c) {
        const NumberColumn& column = kNumberColumns[c];
        // Name plus row number: column "skutKl" in r = 2 gives "skutKl3". The box is stored at c +
        // 1 because slot 0 is the name box.
        QLineEdit* box = MakeNumberBox(this, QString::fromLatin1(column.name) + QString::fromStdString(number),
                                       u"-00000");
        grid->addWidget(box, gridRow, kFirstNumberColumn + static_cast<int>(c));
        m_binder.bindInt(box, weapon.*(column.field));
        boxes[c + 1] = box;
    }
}

QLineEdit* CWeaponDlg::Box(int row, int column) const {
    // row is 1-based, so Box(1, 0) is m_boxes[0][0]; anything out of range returns nullptr instead
    // of indexing outside the arrays.
    if (row < 1 || row > kWeaponRows || column < 0 || column > 8) return nullptr;
    return m_boxes[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column)];
}

void CWeaponDlg::accept() {
    // When take() fails, the dialog stays open.
    if (m_binder.take()) QDialog::accept();
}

}  // namespace tolvek
