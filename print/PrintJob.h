#pragma once
// A document to print: its name, its orientation and the painter of its pages.
// The windows show a job in the print preview (ui/services/PrintService.h); the
// command line writes it as a PDF:
//
//   PrintJob job;
//   job.title = QStringLiteral("Karta postaci");
//   job.paint = [&](QPagedPaintDevice& device) { PaintCharacterSheet(device, player); };
//   WritePdf(job, path, &error);

#include <functional>
#include <string>

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

namespace tolvek {

// A document for the preview, the printer or a PDF: paint() draws all its pages
// on the device it is given (a printer, or a PDF drawn in memory), calling
// device.newPage() between pages; it may be called more than once (each time
// the preview redraws).
struct PrintJob {
    QString title;  // the document's name (and the preview's caption)
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::function<void(QPagedPaintDevice& device)> paint;
};

// The page of a PDF: A4 in the job's orientation with margins of 10 points and
// 1200 dots per inch, the layout Qt's printer gives a PDF (the print preview's
// "save as PDF"); Qt Gui alone draws it, without Qt Print Support and the
// widgets that library brings along.
inline constexpr int kPdfResolution = 1200;
QPageLayout PdfPageLayout(QPageLayout::Orientation orientation);

// Writes the job as a PDF file (A4), drawn in memory and saved through the
// safe writer; false with *error set (the path and the system's reason) when
// it cannot be written, the old file then left as it was. The path is a
// file-system name as bytes, passed on unchanged.
bool WritePdf(const PrintJob& job, const std::string& path, QString* error = nullptr);
bool WritePdf(const PrintJob& job, const QString& path, QString* error = nullptr);

}  // namespace tolvek
