#include "print/PrintJob.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>

#include "core/FileIO.h"
#include "print/QtText.h"

namespace tolvek {

QPageLayout PdfPageLayout(QPageLayout::Orientation orientation) {
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(10, 10, 10, 10), QPageLayout::Point);
}

bool WritePdf(const PrintJob& job, const std::string& path, QString* error) {
    // Drawn into memory and then put in place by the one safe writer: a
    // failure leaves an old file whole and says why, and nothing goes through
    // a temporary folder that may be full.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(PdfPageLayout(job.orientation));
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

}  // namespace tolvek
