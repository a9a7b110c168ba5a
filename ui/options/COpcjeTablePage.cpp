#include "ui/options/COpcjeTablePage.h"

#include <algorithm>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/widgets/Boxes.h"

namespace tolvek {

COpcjeTablePage::COpcjeTablePage(const Layout& layout, QWidget* parent)
    : COpcjePage(QString::fromUtf8(layout.caption), parent),
      m_columns(static_cast<int>(std::min<std::size_t>(layout.columns.size(), kMaxColumns))) {
    auto* page = new QVBoxLayout(this);
    auto* title = new QLabel(QString::fromUtf8(layout.title), this);
    title->setObjectName(QStringLiteral("title"));
    page->addWidget(title);

    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(4);
    int headerRow = 0;
    if (layout.overTitle) {
        m_grid->addWidget(new QLabel(QString::fromUtf8(layout.overTitle), this), headerRow, 1, 1, m_columns,
                          Qt::AlignHCenter | Qt::AlignBottom);
        ++headerRow;
    }
    m_grid->addWidget(new QLabel(QString::fromUtf8(layout.rowTitle), this), headerRow, 0,
                      Qt::AlignLeft | Qt::AlignBottom);
    for (int c = 0; c < m_columns; ++c)
        m_grid->addWidget(new QLabel(QString::fromUtf8(layout.columns[static_cast<std::size_t>(c)]), this), headerRow,
                          1 + c, Qt::AlignHCenter | Qt::AlignBottom);

    for (int r = 0; r < kRows; ++r) {
        const Row& row = layout.rows[static_cast<std::size_t>(r)];
        m_codes[static_cast<std::size_t>(r)] = row.code;
        auto* label = new QLabel(QString::fromUtf8(row.label), this);
        label->setObjectName(QStringLiteral("row_%1").arg(r));
        m_grid->addWidget(label, headerRow + 1 + r, 0);
        for (int c = 0; c < m_columns; ++c) {
            QLineEdit* box = MakeNumberBox(this, QStringLiteral("cell_%1_%2").arg(r).arg(c), u"-00000");
            box->setAlignment(Qt::AlignCenter);
            m_cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = box;
            m_grid->addWidget(box, headerRow + 1 + r, 1 + c);
        }
    }
    m_grid->setColumnStretch(m_columns + 1, 1);
    page->addLayout(m_grid);
    page->addStretch(1);
}

QLineEdit* COpcjeTablePage::Cell(int row, int column) const {
    if (row < 0 || row >= kRows || column < 0 || column >= m_columns) return nullptr;
    return m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

}  // namespace tolvek
