#pragma once
// Printing: any document through the print preview, from which the user
// prints or saves a PDF.
//
//   PrintJob job;
//   job.title = QStringLiteral("Karta postaci");
//   job.paint = [&](QPrinter& printer) { PaintSheet(printer, player); };
//   Services::printer().preview(this, job);
//
// Tests install tolvek::test::FakePrintService (tests/support/ui/FakeServices.h).

#include <functional>

#include <QPageLayout>
#include <QString>

class QPrinter;
class QWidget;

namespace tolvek {

// A document for the preview, the printer or a PDF: paint() draws all its pages
// on the printer it is given (calling printer.newPage() between pages); it may be
// called more than once (each time the preview redraws).
struct PrintJob {
    QString title;  // the document's name (and the preview's caption)
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::function<void(QPrinter& printer)> paint;
};

// Writes the job as a PDF file (A4); false with *error set when it cannot be written.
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
