#pragma once
// One-line text boxes, made one way: named for the tests that drive them,
// owned by their parent, as long as the file keeps, as wide as a number of
// characters.
//
//   QLineEdit* nazwa = MakeTextBox(this, QStringLiteral("nazwa"), kMonsterNameField);
//   nazwa->setMinimumWidth(WidthOfChars(nazwa, 22));
//   QLineEdit* shown = MakeDisplayBox(this, QStringLiteral("zbroja"));   // read-only
//
// Number boxes are made by MakeNumberBox (ui/widgets/NumberBoxes.h).

#include <cstddef>

#include <QString>

class QLineEdit;
class QWidget;

namespace tolvek {

// A one-line text box; maxLength > 0 caps what can be typed (the file keeps no more).
QLineEdit* MakeTextBox(QWidget* parent, const QString& name, std::size_t maxLength = 0);

// A read-only text box: its text can be selected and copied, not typed over.
QLineEdit* MakeDisplayBox(QWidget* parent, const QString& name);

// The width of count letters "x" in widget's font.
int WidthOfChars(const QWidget* widget, int count);

}  // namespace tolvek
