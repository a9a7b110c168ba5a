/*
 * Prints the party window's table. PartySummaryHtml writes a heading with the folder name and row
 * count, a header row from PartyColumns(), and one table row per entry in the order given.
 * PartySummaryJob turns the result into a landscape job with page numbers.
 */
#include "print/PartySummaryPage.h"

#include <QPagedPaintDevice>

#include "print/PrintDocument.h"
#include "print/QtText.h"

namespace tolvek {

namespace {

QString Cell(const PartyEntry& entry, int column) {
    // The file column is a file-system path (UTF-8) and goes through FromPath. Every other column
    // is CP1250 text from PartyCellText. Both are escaped.
    const QString text = column == kPartyColumnFile ? FromPath(entry.file) : FromCp(PartyCellText(entry, column));
    return text.toHtmlEscaped();
}

}  // namespace

QString PartySummaryHtml(const QString& folderName, const std::vector<PartyEntry>& rows) {
    const auto& columns = PartyColumns();
    QString html;
    html += QStringLiteral("<html><body style=\"font-size:7pt\">");
    html += QStringLiteral("<h2 style=\"font-size:12pt\">%1 %2</h2>")
                .arg(QString::fromUtf8("Drużyna:"), folderName.toHtmlEscaped());
    html += QString::fromUtf8("<p>Postaci: %1</p>").arg(rows.size());
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\" "
                           "style=\"border-collapse:collapse; border-color:#808080\"><thead><tr>");
    for (const PartyColumnInfo& c : columns)
        html += QStringLiteral("<th bgcolor=\"#e0e0e0\">%1</th>").arg(FromCp(c.header).toHtmlEscaped());
    html += QStringLiteral("</tr></thead>");
    for (const PartyEntry& row : rows) {
        html += QStringLiteral("<tr>");
        // For an unreadable entry, the file name fills the first cell and the error spans the
        // remaining kPartyColumnCount - 1 columns in dark red, so the row still lines up with the
        // header.
        if (!row.readable) {
            html += QStringLiteral("<td>") + Cell(row, kPartyColumnFile) +
                    QStringLiteral("</td><td colspan=\"%1\"><font color=\"#b00000\">").arg(kPartyColumnCount - 1) +
                    FromCp(row.error).toHtmlEscaped() + QStringLiteral("</font></td>");
        } else {
            for (int c = 0; c < kPartyColumnCount; ++c) {
                // Columns marked numeric are right-aligned, as in the window.
                const bool numeric = columns[static_cast<std::size_t>(c)].numeric;
                html += numeric ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>");
                html += Cell(row, c) + QStringLiteral("</td>");
            }
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table></body></html>");
    return html;
}

PrintJob PartySummaryJob(const QString& folderName, const std::vector<PartyEntry>& rows) {
    PrintJob job;
    job.title = QString::fromUtf8("Drużyna");
    job.orientation = QPageLayout::Landscape;
    const QString html = PartySummaryHtml(folderName, rows);
    // The HTML is built once here, and the lambda keeps a copy of it.
    job.paint = [html](QPagedPaintDevice& printer) { PrintHtml(printer, html, PageFooter::Numbers); };
    return job;
}

}  // namespace tolvek
