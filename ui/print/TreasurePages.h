#pragma once
// The treasure on paper: its text one entry a line (a line too long for the page
// wraps), in the fixed-width print font, "Strona N z M" under every page. The
// layout and the drawing go in steps and report how far they are, so that the
// window of a treasure of a million entries stays alive behind a progress
// dialog while its pages are made:
//
//   PrintJob job = TreasurePrintJob(box->toPlainText(), [&](double done) {
//       progress.setValue(int(done * 1000));
//       return !progress.wasCanceled();
//   });
//   Services::printer().preview(this, job);

#include <functional>

#include <QString>

#include "ui/print/PrintDocument.h"
#include "ui/services/PrintService.h"

class QPagedPaintDevice;

namespace tolvek {

// Told the share of the work done (0 to 1) every now and then; false stops it.
using PrintProgress = std::function<bool(double done)>;

// Draws the lines of text ("\n" between them) on the printer's pages. False when
// progress stopped the work (the pages drawn so far stay); an empty text gives
// one page with its footer.
bool PrintLines(QPagedPaintDevice& printer, const QString& text, PageFooter footer, const PrintProgress& progress = {});

// The treasure text as a print job, with page numbers.
PrintJob TreasurePrintJob(const QString& text, PrintProgress progress = {});

}  // namespace tolvek
