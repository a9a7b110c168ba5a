#pragma once
// Printing: any document (print/PrintJob.h) through the print preview, from
// which the user prints or saves a PDF.
//
//   PrintJob job;
//   job.title = QStringLiteral("Karta postaci");
//   job.paint = [&](QPagedPaintDevice& device) { PaintCharacterSheet(device, player); };
//   Services::printer().preview(this, job);
//
// Tests install tolvek::test::FakePrintService (tests/support/ui/FakeServices.h).

#include "print/PrintJob.h"

class QWidget;

namespace tolvek {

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
