#pragma once
// Printing: any document through the print preview, from which the user
// prints or saves a PDF.
//
//   PrintJob job;
//   job.title = QStringLiteral("Karta postaci");
//   job.paint = [&](QPagedPaintDevice& device) { PaintSheet(device, player); };
//   Services::printer().preview(this, job);
//
// Tests install tolvek::test::FakePrintService (tests/support/ui/FakeServices.h).

#include <functional>
#include <string>

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class QWidget;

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

// Writes the job as a PDF file (A4), drawn in memory and saved through the
// safe writer; false with *error set (the path and the system's reason) when
// it cannot be written, the old file then left as it was. The path is a
// file-system name as bytes, passed on unchanged.
bool WritePdf(const PrintJob& job, const std::string& path, QString* error = nullptr);
bool WritePdf(const PrintJob& job, const QString& path, QString* error = nullptr);

class PrintService {
public:
    virtual ~PrintService() = default;
    // Shows the job in the print preview (modal); the user prints or saves a PDF from there.
    virtual void preview(QWidget* parent, const PrintJob& job) = 0;
};

// Qt's print preview dialog.
class QtPrintService final : public PrintService {
public:
    void preview(QWidget* parent, const PrintJob& job) override;
};

}  // namespace tolvek
