#include "ui/common/TabOrder.h"

#include <QWidget>

namespace tolvek {

void SetTabOrder(const std::vector<QWidget*>& controls) {
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous) QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void SkipOnTab(QWidget* control) { control->setFocusPolicy(Qt::ClickFocus); }

}  // namespace tolvek
