#include "ui/widgets/NumberBoxes.h"

#include <QFontMetrics>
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
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(widest.toString()) + kNumberBoxMargin);
    return box;
}

}  // namespace tolvek
