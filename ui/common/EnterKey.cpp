/*
 * Claims Enter and Return: a focused, enabled push button is clicked; otherwise the optional
 * `elsewhere` runs.
 */
#include "ui/common/EnterKey.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace tolvek {

bool TakeEnterKey(QWidget* window, QKeyEvent* event, const std::function<void()>& elsewhere) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    if (auto* button = qobject_cast<QPushButton*>(window->focusWidget())) {
        if (button->isEnabled()) button->click();
    } else if (elsewhere) {
        elsewhere();
    }
    // Returning true keeps QDialog from pressing its default button.
    event->accept();
    return true;
}

}  // namespace tolvek
