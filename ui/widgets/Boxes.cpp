/*
 * Makes fixed-width number boxes and sets Tab order from layout reading order. The reading order
 * comes from walking a layout tree. Grid items are visited row by row, left to right. A widget
 * that takes Tab focus is collected itself; any other widget is searched through its own layout.
 * OrderTabsByLayout chains the result with QWidget::setTabOrder.
 */
#include "ui/widgets/Boxes.h"

#include <map>
#include <utility>

#include <QFontMetrics>
#include <QGridLayout>
#include <QLayout>
#include <QLineEdit>

namespace tolvek {

namespace {

// Pixels added to the widest text: the frame and the box's inner margins.
constexpr int kNumberBoxMargin = 14;

}  // namespace

QLineEdit* MakeNumberBox(QWidget* parent, const QString& objectName, QStringView widest, bool readOnly) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setReadOnly(readOnly);
    // The width is the measured widest text plus the frame margin. A widest text of 30 pixels
    // gives a 44-pixel box.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(widest.toString()) + kNumberBoxMargin);
    return box;
}

namespace {

bool TakesTabFocus(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0; }

void CollectItem(QLayoutItem* item, std::vector<QWidget*>& out);

void CollectLayout(const QLayout* layout, std::vector<QWidget*>& out) {
    if (!layout) return;
    if (auto* grid = qobject_cast<const QGridLayout*>(layout)) {
        // Row by row, left to right; an item spanning cells counts at its first cell.
        std::map<std::pair<int, int>, QLayoutItem*> cells;
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            // The map orders cells by (row, column), which is reading order. emplace keeps the
            // first item when two items share a cell.
            cells.emplace(std::make_pair(row, column), grid->itemAt(i));
        }
        for (const auto& [position, item] : cells) CollectItem(item, out);
        return;
    }
    for (int i = 0; i < layout->count(); ++i) CollectItem(layout->itemAt(i), out);
}

void CollectItem(QLayoutItem* item, std::vector<QWidget*>& out) {
    if (!item) return;
    if (QWidget* w = item->widget()) {
        // A widget without Tab focus, such as a plain container, is searched through its own
        // layout.
        if (TakesTabFocus(w))
            out.push_back(w);
        else
            CollectLayout(w->layout(), out);
        return;
    }
    CollectLayout(item->layout(), out);
}

}  // namespace

std::vector<QWidget*> LayoutReadingOrder(const QLayout* layout) {
    std::vector<QWidget*> out;
    CollectLayout(layout, out);
    return out;
}

void SetTabOrder(const std::vector<QWidget*>& widgets) {
    // Each widget is chained to the one before it; fewer than two widgets set nothing.
    for (std::size_t i = 1; i < widgets.size(); ++i) QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

// A root without a layout gives an empty list, so nothing changes.
void OrderTabsByLayout(QWidget* root) { SetTabOrder(LayoutReadingOrder(root->layout())); }

}  // namespace tolvek
