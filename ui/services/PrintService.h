#pragma once
// Printing a text file on the default printer, without a print dialog.
//
//   if (!Services::printer().printTextFile(this, QStringLiteral("Skarb.txt"))) ...
//
// The file is read (CP1250 text) and printed before the call returns, so the
// caller may delete it right after. Failures are reported to the user through
// Services::messages() and give false.
// Tests install tolvek::test::FakePrintService (tests/support/ui/FakeServices.h).

#include <QString>

class QWidget;

namespace tolvek {

// "Brak drukarki. Zainstaluj drukarkę i ustaw ją jako domyślną."
extern const char* const kNoPrinterMessage;
// "Nie można odczytać pliku do wydruku: " followed by the path.
extern const char* const kPrintReadFailedMessage;

class PrintService {
public:
    virtual ~PrintService() = default;
    virtual bool printTextFile(QWidget* parent, const QString& path) = 0;
};

// QPrinter on the system's default printer, the text laid out by QTextDocument.
class QtPrintService final : public PrintService {
public:
    bool printTextFile(QWidget* parent, const QString& path) override;
};

}  // namespace tolvek
