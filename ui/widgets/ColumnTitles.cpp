/*
 * Puts each title as a label in the given row, at firstColumn plus its column and across its span,
 * centred and bottom-aligned over its boxes.
 */
#include "ui/widgets/ColumnTitles.h"

#include <QGridLayout>
#include <QLabel>

#include "ui/widgets/Controls.h"

namespace tolvek {

void AddColumnTitles(QGridLayout* grid, QWidget* parent, std::span<const ColumnTitle> titles, int row,
                     int firstColumn) {
    for (const ColumnTitle& title : titles)
        grid->addWidget(MakeLabel(parent, title.utf8Text), row, firstColumn + title.column, 1, title.span,
                        Qt::AlignHCenter | Qt::AlignBottom);
}

}  // namespace tolvek
