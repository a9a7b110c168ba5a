/*
 * Makes named line edits owned by their parent, optionally length-capped or read-only, and
 * measures widths in character units of a widget's font.
 */
#include "ui/widgets/TextBoxes.h"

#include <QLineEdit>

namespace tolvek {

QLineEdit* MakeTextBox(QWidget* parent, const QString& name, std::size_t maxLength) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // Zero leaves QLineEdit's own default limit in place.
    if (maxLength > 0) box->setMaxLength(static_cast<int>(maxLength));
    return box;
}

QLineEdit* MakeDisplayBox(QWidget* parent, const QString& name) {
    QLineEdit* box = MakeTextBox(parent, name);
    box->setReadOnly(true);
    return box;
}

int WidthOfChars(const QWidget* widget, int count) {
    return widget->fontMetrics().horizontalAdvance(QLatin1Char('x')) * count;
}

}  // namespace tolvek
