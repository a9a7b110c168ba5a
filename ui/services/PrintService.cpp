/*
 * Makes an A4, high-resolution printer with the job's orientation and title, then runs Qt's modal
 * print preview on it; the preview asks the job to paint whenever it needs pages.
 */
#include "ui/services/PrintService.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace tolvek {

void QtPrintService::preview(QWidget* parent, const PrintJob& job) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(job.orientation);
    printer.setDocName(job.title);
    QPrintPreviewDialog dialog(&printer, parent);
    if (!job.title.isEmpty()) dialog.setWindowTitle(job.title);
    // Capturing job by reference holds because exec() returns before preview() does; a job with no
    // paint function draws nothing.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&job](QPrinter* p) {
        if (job.paint) job.paint(*p);
    });
    dialog.exec();
}

}  // namespace tolvek
