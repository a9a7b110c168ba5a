/*
 * Builds the encounter sheet as a single HTML string and wraps it in a landscape print job.
 * EncounterSheetHtml writes a heading, the round and whose turn it is, and a bordered table with
 * one row per fighter in the encounter's order. Ruled note lines follow the table.
 * EncounterSheetJob builds that HTML once, and its paint lambda passes the captured copy to
 * PrintHtml with page numbers, so each preview redraw lays out the same text.
 */
#include "print/EncounterSheetPage.h"

#include <algorithm>

#include <QPagedPaintDevice>

#include "print/PrintDocument.h"
#include "print/QtText.h"

namespace tolvek {

namespace {

constexpr int kNoteLines = 8;
constexpr int kBoxesPerGroup = 10;

// One box per point of EŻ, in groups of ten; the points already lost ticked.
QString Boxes(const Fighter& f) {
    // A maximum of zero or below, or one above kEncounterSheetBoxes, leaves the cell empty; the EŻ
    // column still shows the current and maximum numbers.
    if (f.ezMax <= 0 || f.ezMax > kEncounterSheetBoxes) return {};
    // The clamp keeps the ticked count within 0..ezMax. With ezMax 12, ez 15 gives -3 and so 0
    // ticks, and ez -4 gives 16 and so 12 ticks.
    const int lost = std::clamp(f.ezMax - f.ez, 0, f.ezMax);
    QString boxes;
    for (int i = 0; i < f.ezMax; ++i) {
        // A blank goes before boxes 11, 21 and so on, so ezMax 25 prints groups of 10, 10 and 5.
        if (i > 0 && i % kBoxesPerGroup == 0) boxes += QLatin1Char(' ');
        boxes += i < lost ? QString::fromUtf8("☒") : QString::fromUtf8("☐");
    }
    return boxes;
}

}  // namespace

QString EncounterSheetHtml(const QString& title, const Encounter& encounter) {
    QString html = QStringLiteral("<html><body style=\"font-size:9pt\">");
    html += QStringLiteral("<h2 style=\"font-size:13pt\">%1</h2>").arg(title.toHtmlEscaped());
    QString state = QStringLiteral("Runda %1").arg(encounter.Round());
    // A negative Turn() means no fighter has the turn; any other value is used directly as an
    // index into Fighters().
    if (encounter.Turn() >= 0)
        state += QString::fromUtf8(" — tura: ") +
                 FromCp(encounter.Fighters()[static_cast<std::size_t>(encounter.Turn())].name).toHtmlEscaped();
    html += QString::fromUtf8("<p>%1 &nbsp;&nbsp; Uczestników: %2</p>").arg(state).arg(encounter.Fighters().size());
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\" "
                           "style=\"border-collapse:collapse; border-color:#808080\"><thead><tr>");
    for (const char* head : {"Lp.", "Inic.", "Imię", "Rodzaj", "OB", "EŻ", "Punkty EŻ", "Stany", "Uwagi"})
        html += QStringLiteral("<th bgcolor=\"#e0e0e0\">%1</th>").arg(QString::fromUtf8(head));
    html += QStringLiteral("</tr></thead>");
    int number = 1;
    for (const Fighter& f : encounter.Fighters()) {
        QString conditions = FromCp(ConditionsText(f)).toHtmlEscaped();
        // Unconsciousness goes first in the cell, followed by a comma and the other conditions if
        // there are any.
        if (f.Unconscious())
            conditions =
                QStringLiteral("nieprzytomny") + (conditions.isEmpty() ? QString() : QStringLiteral(", ") + conditions);
        html += QStringLiteral("<tr>");
        html += QStringLiteral("<td align=\"right\">%1</td>").arg(number++);
        html += QStringLiteral("<td align=\"right\">%1</td>").arg(f.initiative);
        html += QStringLiteral("<td>%1</td>").arg(FromCp(f.name).toHtmlEscaped());
        html += QStringLiteral("<td>%1</td>").arg(FromCp(FighterKindText(f.kind)));
        html += QStringLiteral("<td align=\"right\">%1</td>").arg(f.ob);
        html += QStringLiteral("<td align=\"right\">%1&nbsp;/&nbsp;%2</td>").arg(f.ez).arg(f.ezMax);
        html += QStringLiteral("<td width=\"30%\" style=\"font-size:8pt\">%1</td>").arg(Boxes(f));
        html += QStringLiteral("<td>%1</td>").arg(conditions);
        // An empty cell left as room for handwritten remarks.
        html += QStringLiteral("<td width=\"14%\">&nbsp;</td>");
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    html += QStringLiteral("<h3 style=\"font-size:11pt\">Notatki</h3>");
    html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"6\">");
    for (int i = 0; i < kNoteLines; ++i)
        html += QStringLiteral("<tr><td style=\"border-bottom:1px solid #808080\">&nbsp;</td></tr>");
    html += QStringLiteral("</table></body></html>");
    return html;
}

PrintJob EncounterSheetJob(const QString& title, const Encounter& encounter) {
    PrintJob job;
    job.title = QStringLiteral("Walka");
    job.orientation = QPageLayout::Landscape;
    const QString html = EncounterSheetHtml(title, encounter);
    // The lambda holds its own copy of the HTML, so the job no longer reads the encounter after
    // this function returns.
    job.paint = [html](QPagedPaintDevice& printer) { PrintHtml(printer, html, PageFooter::Numbers); };
    return job;
}

}  // namespace tolvek
