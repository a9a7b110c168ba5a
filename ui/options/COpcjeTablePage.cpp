/*
 * Lays out a table page as a vertical stack: title, grid and a closing stretch. The grid holds an
 * optional over-title, a header row, then nine rows of a label and number boxes. While building,
 * it records each row's code and box so subclasses can bind the boxes with BindCells and map rows
 * to tables with RowCode. Cell is the checked way to reach a box.
 */
#include "ui/options/COpcjeTablePage.h"

#include <algorithm>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/widgets/Controls.h"

namespace tolvek {

COpcjeTablePage::COpcjeTablePage(const Layout& layout, QWidget* parent)
    : COpcjePage(QString::fromUtf8(layout.caption), parent),
      m_columns(static_cast<int>(std::min<std::size_t>(layout.columns.size(), kMaxColumns))) {
    auto* page = new QVBoxLayout(this);
    page->addWidget(Named(MakeLabel(this, layout.title), "title"));

    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(4);
    // The header takes grid row 0, or row 1 under an over-title. With "Odp", table row 0 therefore
    // sits in grid row 2.
    const int headerRow = AddHeader(layout);
    for (int r = 0; r < kRows; ++r) AddRow(layout.rows[static_cast<std::size_t>(r)], r, headerRow + 1 + r);
    // The empty column after the last box takes the spare width, so the boxes stay packed to the
    // left.
    m_grid->setColumnStretch(m_columns + 1, 1);
    page->addLayout(m_grid);
    page->addStretch(1);
}

// The titles over the row labels and the columns (under the title over all
// columns, when there is one); returns the grid row they take.
int COpcjeTablePage::AddHeader(const Layout& layout) {
    int headerRow = 0;
    if (layout.overTitle) {
        // Spans grid columns 1 … m_columns, over the boxes only, not the row labels.
        m_grid->addWidget(MakeLabel(this, layout.overTitle), headerRow, 1, 1, m_columns,
                          Qt::AlignHCenter | Qt::AlignBottom);
        ++headerRow;
    }
    m_grid->addWidget(MakeLabel(this, layout.rowTitle), headerRow, 0, Qt::AlignLeft | Qt::AlignBottom);
    for (int c = 0; c < m_columns; ++c)
        m_grid->addWidget(MakeLabel(this, layout.columns[static_cast<std::size_t>(c)]), headerRow, 1 + c,
                          Qt::AlignHCenter | Qt::AlignBottom);
    return headerRow;
}

// Row r of the table (0 at the top) in gridRow: its label and its boxes.
void COpcjeTablePage::AddRow(const Row& row, int r, int gridRow) {
    // Kept so RowCode can give the code of a row after the layout is gone.
    m_codes[static_cast<std::size_t>(r)] = row.code;
    QLabel* label = MakeLabel(this, row.label);
    label->setObjectName(QStringLiteral("row_%1").arg(r));
    m_grid->addWidget(label, gridRow, 0);
    for (int c = 0; c < m_columns; ++c) {
        // "-00000" is the widest text the box is sized for: a sign and five digits.
        QLineEdit* box = MakeNumberBox(this, QStringLiteral("cell_%1_%2").arg(r).arg(c), u"-00000");
        box->setAlignment(Qt::AlignCenter);
        m_cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = box;
        m_grid->addWidget(box, gridRow, 1 + c);
    }
}

QLineEdit* COpcjeTablePage::Cell(int row, int column) const {
    // A column at or beyond m_columns gives nullptr even below kMaxColumns, so an empty slot is
    // never returned as a box.
    if (row < 0 || row >= kRows || column < 0 || column >= m_columns) return nullptr;
    return m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

}  // namespace tolvek
