#include "ui/services/PrintService.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "core/FileIO.h"
#include "ui/common/TextBridge.h"
#include "ui/services/Services.h"

namespace tolvek {

bool WritePdf(const PrintJob& job, const std::string& path, QString* error) {
    // Drawn into memory and then put in place by the one safe writer: a
    // failure leaves an old file whole and says why, and nothing goes through
    // a temporary folder that may be full. The page layout is the printer's,
    // so the file matches what the preview shows.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(job.orientation);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        writer.setTitle(job.title);
        writer.setCreator(QStringLiteral("Tolvek"));
        if (job.paint) job.paint(writer);
    }  // the writer finishes the document when it goes
    const QByteArray& bytes = buffer.data();
    WriteError written;
    if (!bytes.isEmpty() &&
        WriteWholeFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), &written))
        return true;
    if (error) {
        *error = QStringLiteral("Nie można utworzyć pliku PDF: ") + FromPath(path);
        if (!written.reason.empty()) *error += QStringLiteral(" (") + FromCp(written.reason) + QLatin1Char(')');
    }
    return false;
}

bool WritePdf(const PrintJob& job, const QString& path, QString* error) { return WritePdf(job, ToPath(path), error); }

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
