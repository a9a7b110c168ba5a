// The shared page layout: documents are split over pages, and a PDF is written
// on the page the printer gives one.
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextDocument>

#include "print/PrintDocument.h"
#include "print/PrintJob.h"
#include "support/TempDir.h"

using namespace tolvek;

namespace {

// Pages of a PDF written by Qt (its page objects are not compressed).
int PdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = file.readAll();
    return static_cast<int>(QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

}  // namespace

TEST(PrintDocument, ShortTextFillsOnePageAndLongTextGoesOnToMorePages) {
    test::TempDir dir;
    struct Case {
        int lines;
        bool manyPages;
    } cases[] = {{3, false}, {400, true}};
    for (const Case& c : cases) {
        QString text;
        for (int i = 0; i < c.lines; ++i) text += QStringLiteral("Złoty pierścień %1\n").arg(i);
        PrintJob job;
        job.title = QStringLiteral("Skarb");
        job.paint = [&](QPagedPaintDevice& printer) {
            QTextDocument document;
            document.setDefaultFont(PrintFixedFont());
            document.setPlainText(text);
            PrintDocument(printer, document, PageFooter::Numbers);
        };
        const QString path = QString::fromStdString(dir.File("out.pdf"));
        QString error;
        ASSERT_TRUE(WritePdf(job, path, &error)) << error.toStdString();
        const int pages = PdfPageCount(path);
        if (c.manyPages)
            EXPECT_GT(pages, 1) << c.lines;
        else
            EXPECT_EQ(pages, 1) << c.lines;
    }
}

TEST(PrintDocument, PdfIntoAMissingFolderIsRefused) {
    test::TempDir dir;
    PrintJob job;
    job.paint = [](QPagedPaintDevice& printer) { PrintHtml(printer, QStringLiteral("<p>x</p>"), PageFooter::None); };
    QString error;
    EXPECT_FALSE(WritePdf(job, QString::fromStdString(dir.File("brak/out.pdf")), &error));
    EXPECT_FALSE(error.isEmpty());
}

// A PDF has the page Qt's printer gives one (the print preview's "save as
// PDF"), though it is written without Qt Print Support.
TEST(PrintDocument, ThePdfPageIsThePrintersPdfPage) {
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(orientation);
        EXPECT_EQ(PdfPageLayout(orientation), printer.pageLayout()) << orientation;
        EXPECT_EQ(kPdfResolution, printer.resolution());
    }
}
