#include "ui/services/PrintService.h"

#include <QFile>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include "core/FileIO.h"
#include "ui/common/TextBridge.h"
#include "ui/services/Services.h"

namespace tolvek {

bool WritePdf(const PrintJob& job, const QString& path, QString* error) {
    // Drawn into a private temporary file first and then put in place by the one
    // safe writer: a failure leaves an old file whole, and a read-only file or a
    // special one is treated as every other save treats it.
    const auto fail = [&] {
        if (error) *error = QStringLiteral("Nie można utworzyć pliku PDF: ") + path;
        return false;
    };
    QTemporaryDir folder;
    if (!folder.isValid()) return fail();
    const QString drawn = folder.filePath(QStringLiteral("wydruk.pdf"));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(drawn);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(job.orientation);
    printer.setDocName(job.title);
    printer.setCreator(QStringLiteral("Tolvek"));
    if (!printer.isValid()) return fail();
    if (job.paint) job.paint(printer);

    // QPrinter gives no status for a PDF: the drawn file must be there and not empty.
    QFile file(drawn);
    if (!file.open(QIODevice::ReadOnly)) return fail();
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty()) return fail();
    WriteError written;
    if (!WriteWholeFile(ToPath(path), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                        &written)) {
        fail();
        if (error && !written.reason.empty()) *error += QStringLiteral(" (") + FromCp(written.reason) + QLatin1Char(')');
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
