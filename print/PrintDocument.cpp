/*
 * Holds the shared page layout for printing. PrintHtml loads HTML into a QTextDocument in the
 * print font. PrintDocument then cuts the laid-out document into bands one body-height tall and
 * paints one band per page. DrawPageFooter puts the page number in the room held back under each
 * band. PageFooterRoom is the single source of that room's height, so the body and the footer
 * agree.
 */
#include "print/PrintDocument.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QTextDocument>

namespace tolvek {

namespace {

// Room kept under the text for the footer, in points.
constexpr qreal kFooterHeight = 24.0;

}  // namespace

QFont PrintFont() {
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(10.0);
    return font;
}

QFont PrintFixedFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(9.0);
    return font;
}

qreal PageFooterRoom(const QPagedPaintDevice& printer, PageFooter footer) {
    // Converts 24 points to device dots; at 1200 dpi this is 24 × 1200 / 72 = 400 dots.
    return footer == PageFooter::None ? 0.0 : kFooterHeight * printer.logicalDpiY() / 72.0;
}

void DrawPageFooter(QPainter& painter, const QSizeF& bodySize, qreal footerRoom, PageFooter footer, int page,
                    int pages) {
    if (footer != PageFooter::Numbers) return;
    QFont font = PrintFont();
    font.setPointSizeF(8.0);
    painter.setFont(font);
    // The footer's box starts exactly where the body ends and is footerRoom tall.
    const QRectF footerRect(0, bodySize.height(), bodySize.width(), footerRoom);
    painter.drawText(footerRect, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Strona %1 z %2").arg(page).arg(pages));
}

void PrintDocument(QPagedPaintDevice& printer, QTextDocument& document, PageFooter footer) {
    QPainter painter(&printer);
    // If the painter cannot start on the device, nothing is drawn and the caller is not told.
    if (!painter.isActive()) return;

    // Lay the document out in the printer's own dots, on a page the size of the
    // printable area less the footer.
    document.documentLayout()->setPaintDevice(&printer);
    const QRectF pageRect = printer.pageLayout().paintRectPixels(printer.logicalDpiY());
    const qreal footerRoom = PageFooterRoom(printer, footer);
    const QSizeF bodySize(pageRect.width(), pageRect.height() - footerRoom);
    document.setPageSize(bodySize);

    // At least one page is drawn, so an empty document still produces a page with its footer.
    const int pages = std::max(1, document.pageCount());
    for (int page = 0; page < pages; ++page) {
        if (page > 0) printer.newPage();
        painter.save();
        // Page index n shows the document band from n × body height down. For example, with a body
        // of 10000 dots, index 1 draws y 10000 to 20000, shifted to the top; the clip hides the
        // lines of the neighbouring pages.
        const QRectF clip(0, page * bodySize.height(), bodySize.width(), bodySize.height());
        painter.translate(0, -clip.top());
        painter.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        document.documentLayout()->draw(&painter, context);
        painter.restore();

        // The footer is drawn after restore(), in untranslated coordinates, under the body.
        DrawPageFooter(painter, bodySize, footerRoom, footer, page + 1, pages);
    }
}

void PrintHtml(QPagedPaintDevice& printer, const QString& html, PageFooter footer) {
    QTextDocument document;
    // The paint device is set before setHtml so that point sizes resolve at the printer's
    // resolution during layout.
    document.documentLayout()->setPaintDevice(&printer);  // fonts in points at the printer's resolution
    document.setDefaultFont(PrintFont());
    document.setHtml(html);
    PrintDocument(printer, document, footer);
}

}  // namespace tolvek
