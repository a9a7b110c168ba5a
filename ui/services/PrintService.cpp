#include "ui/services/PrintService.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include "ui/common/TextBridge.h"
#include "ui/services/Services.h"

namespace tolvek {

const char* const kNoPrinterMessage = "Brak drukarki. Zainstaluj drukarkę i ustaw ją jako domyślną.";
const char* const kPrintReadFailedMessage = "Nie można odczytać pliku do wydruku: ";

bool QtPrintService::printTextFile(QWidget* parent, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Services::messages().error(parent, QString::fromUtf8(kPrintReadFailedMessage) + path);
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        Services::messages().error(parent, QString::fromUtf8(kNoPrinterMessage));
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QFileInfo(path).fileName());

    QTextDocument document;
    document.setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    document.setPlainText(FromCp(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
    document.print(&printer);
    return true;
}

bool WritePdf(const PrintJob& job, const QString& path, QString* error) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(job.orientation);
    printer.setDocName(job.title);
    printer.setCreator(QStringLiteral("Tolvek"));
    if (!printer.isValid()) {
        if (error) *error = QStringLiteral("Nie można utworzyć pliku PDF: ") + path;
        return false;
    }
    if (job.paint) job.paint(printer);
    // QPrinter gives no status for a PDF: the file must be there and not empty.
    if (QFileInfo(path).size() <= 0) {
        if (error) *error = QStringLiteral("Nie można utworzyć pliku PDF: ") + path;
        return false;
    }
    return true;
}

void QtPrintService::preview(QWidget* parent, const PrintJob& job) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(job.orientation);
    printer.setDocName(job.title);
    QPrintPreviewDialog dialog(&printer, parent);
    if (!job.title.isEmpty()) dialog.setWindowTitle(job.title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&job](QPrinter* p) {
        if (job.paint) job.paint(*p);
    });
    dialog.exec();
}

}  // namespace tolvek
