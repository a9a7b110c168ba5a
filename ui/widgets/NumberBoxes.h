#pragma once
// Number boxes sized to what they hold: wide enough for their widest text plus
// the frame, and no wider, so rows of boxes stay compact.
//
//   QLineEdit* zyw = MakeNumberBox(this, QStringLiteral("zyw"));                  // "-000000"
//   QLineEdit* ogrSz = MakeNumberBox(group, QStringLiteral("zbrojaOgrSz"), u"0.00000");
//   QLineEdit* poziom = MakeNumberBox(this, QStringLiteral("poziom1"), u"0000000000", true);
//
// The box gets only its name, width and read-only state here; the window's
// FormBinder binds it (and centres it where the window asks for that).

#include <QString>
#include <QStringView>

class QLineEdit;
class QWidget;

namespace tolvek {

// A new line edit in parent named objectName, its width fixed at the advance
// of widest in the box's font plus a margin for the frame and inner padding.
QLineEdit* MakeNumberBox(QWidget* parent, const QString& objectName, QStringView widest = u"-000000",
                         bool readOnly = false);

}  // namespace tolvek
