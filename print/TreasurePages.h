#pragma once
// The treasure on paper: a title ("Skarb" and the date) at the top of the first
// page, then the text one entry a line in the program's print font (a line too
// long for the page wraps at blanks), margins of at least 15 mm and "Strona N z
// M" under every page. The lines are laid out directly, with one font and one
// line height, and the layout and the drawing go in steps and report how far
// they are, so that the window of a treasure of a million entries stays alive
// behind a progress dialog while its pages are made:
//
//   PrintJob job = TreasurePrintJob(box->toPlainText(), [&](double done) {
//       progress.setValue(int(done * 1000));
//       return !progress.wasCanceled();
//   });
//   Services::printer().preview(this, job);

#include <functional>

#include <QDate>
#include <QString>

#include "print/PrintDocument.h"
#include "print/PrintJob.h"

class QPagedPaintDevice;

namespace tolvek {

// Told the share of the work done (0 to 1) every now and then; false stops it.
using PrintProgress = std::function<bool(double done)>;

// The margin of a printed text on every side (or the printer's own, when that is
// wider): 16 mm, so that no letter comes nearer the edge than 15 mm.
inline constexpr double kTextMarginMm = 16.0;

// The heading of a printed text's first page: the title on the left (bold), a
// note (the date) on the right; none when both are empty.
struct PageHeading {
    QString title;
    QString note;
};

// Draws the lines of text ("\n" between them) on the printer's pages under the
// heading. False when progress stopped the work (the pages drawn so far stay);
// an empty text gives one page with its heading and footer.
bool PrintLines(QPagedPaintDevice& printer, const QString& text, PageFooter footer, const PrintProgress& progress = {},
                const PageHeading& heading = {});

// The heading of a treasure printed on date: "Skarb" and the date (13.12.2026).
PageHeading TreasureHeading(const QDate& date);

// The treasure text as a print job, with its heading and page numbers.
PrintJob TreasurePrintJob(const QString& text, PrintProgress progress = {},
                          const QDate& date = QDate::currentDate());

}  // namespace tolvek
