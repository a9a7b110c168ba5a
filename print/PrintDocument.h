#pragma once
// Lays a rich-text (HTML) or plain-text document out on printer pages, with the
// same margins, fonts and page footer everywhere the program prints: the
// character sheet, the monster card, the party summary, the treasure.
//
//   PrintJob job;
//   job.paint = [html](QPagedPaintDevice& printer) { PrintHtml(printer, html, PageFooter::Numbers); };
//   Services::printer().preview(this, job);

#include <QFont>
#include <QString>

class QPainter;
class QPagedPaintDevice;
class QSizeF;
class QTextDocument;

namespace tolvek {

enum class PageFooter {
    None,     // nothing under the text
    Numbers,  // "Strona 1 z 3" at the bottom of each page
};

// The program's print font: a serif of 10 points.
QFont PrintFont();
// Its fixed-width companion for plain text: 9 points.
QFont PrintFixedFont();

// The room kept under the text of a page for the footer, in the printer's dots.
qreal PageFooterRoom(const QPagedPaintDevice& printer, PageFooter footer);

// Draws the footer of page `page` (from 1) of `pages` in the room under a body
// of bodySize (in the painter's coordinates, the body starting at 0, 0).
void DrawPageFooter(QPainter& painter, const QSizeF& bodySize, qreal footerRoom, PageFooter footer, int page,
                    int pages);

// Draws the document page by page on the printer (already set up: page size,
// orientation), starting a new page whenever one is full.
void PrintDocument(QPagedPaintDevice& printer, QTextDocument& document, PageFooter footer);

// The HTML laid out in the program's print font (a serif of 10 points).
void PrintHtml(QPagedPaintDevice& printer, const QString& html, PageFooter footer);

}  // namespace tolvek
