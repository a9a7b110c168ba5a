#pragma once
// Lays a rich-text (HTML) or plain-text document out on printer pages, with the
// same margins, fonts and page footer everywhere the program prints: the
// character sheet, the monster card, the party summary, the treasure.
//
//   PrintJob job;
//   job.paint = [html](QPrinter& printer) { PrintHtml(printer, html, PageFooter::Numbers); };
//   Services::printer().preview(this, job);

#include <QString>

class QPrinter;
class QTextDocument;

namespace tolvek {

enum class PageFooter {
    None,     // nothing under the text
    Numbers,  // "Strona 1 z 3" at the bottom of each page
};

// Draws the document page by page on the printer (already set up: page size,
// orientation), starting a new page whenever one is full.
void PrintDocument(QPrinter& printer, QTextDocument& document, PageFooter footer);

// The HTML laid out in the program's print font (a serif of 10 points).
void PrintHtml(QPrinter& printer, const QString& html, PageFooter footer);

// Plain text in a fixed-width font, one line of the text a line of the page
// (long lines wrap).
void PrintPlainText(QPrinter& printer, const QString& text, PageFooter footer);

}  // namespace tolvek
