#pragma once
// Printing: a text file straight to the default printer, or any document
// through the print preview, from which the user prints or saves a PDF.
//
//   if (!Services::printer().printTextFile(this, QStringLiteral("Skarb.txt"))) ...
//
//   PrintJob job;
//   job.title = QStringLiteral("Karta postaci");
//   job.paint = [&](QPrinter& printer) { PaintSheet(printer, player); };
//   Services::printer().preview(this, job);
//
// The file is read (CP1250 text) and printed before the call returns, so the
// caller may delete it right after. Failures are reported to the user through
// Services::messages() and give false.
// Tests install tolvek::test::FakePrintService (tests/support/ui/FakeServices.h).

#include <functional>

#include <QPageLayout>
#include <QString>

class QPrinter;
class QWidget;

namespace tolvek {

// "Brak drukarki. Zainstaluj drukarkę i ustaw ją jako domyślną."
extern const char* const kNoPrinterMessage;
// "Nie można odczytać pliku do wydruku: " followed by the path.
extern const char* const kPrintReadFailedMessage;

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
    virtual bool printTextFile(QWidget* parent, const QString& path) = 0;
    // Shows the job in the print preview (modal); the user prints or saves a PDF from there.
    virtual void preview(QWidget* parent, const PrintJob& job) = 0;
};

// QPrinter on the system's default printer, the text laid out by QTextDocument.
class QtPrintService final : public PrintService {
public:
    bool printTextFile(QWidget* parent, const QString& path) override;
    void preview(QWidget* parent, const PrintJob& job) override;
};

}  // namespace tolvek
