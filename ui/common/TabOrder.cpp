/*
 * Builds a window's Tab order from its layout tree. CollectLayout and CollectItem call each other
 * down through nested layouts, and through widgets that take no Tab focus but hold a layout. They
 * gather the focusable widgets in reading order, and SetTabOrder chains them pair by pair.
 */
#include "ui/common/TabOrder.h"

#include <map>
#include <utility>

#include <QGridLayout>
#include <QLayout>
#include <QWidget>

namespace tolvek {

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
        // A focusable widget is taken whole: the children of its own layout are not visited.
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

void SetTabOrder(const std::vector<QWidget*>& controls) {
    // Each call links one pair; a list of zero or one control changes nothing.
    for (std::size_t i = 1; i < controls.size(); ++i) QWidget::setTabOrder(controls[i - 1], controls[i]);
}

void OrderTabsByLayout(QWidget* root) { SetTabOrder(LayoutReadingOrder(root->layout())); }

void SkipOnTab(QWidget* control) { control->setFocusPolicy(Qt::ClickFocus); }

}  // namespace tolvek
