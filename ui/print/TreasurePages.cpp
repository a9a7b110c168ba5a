#include "ui/print/TreasurePages.h"

#include <algorithm>
#include <vector>

#include <QFontMetricsF>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QTextLayout>

namespace tolvek {

namespace {

// Rows laid out or drawn between two reports of progress.
constexpr int kRowsBetweenReports = 2000;
// Share of the work that the layout takes; the drawing takes the rest.
constexpr double kLayoutShare = 0.3;
// Columns between two tab stops.
constexpr int kTabColumns = 8;

// One printed row: a piece of the text, or of a line with its tabs expanded.
struct Row {
    qsizetype start;      // in the text, or in expanded[line]
    qint32 length;
    qint32 line = -1;     // -1: a piece of the text itself
};

// QPainter draws tabs as nothing: a line that holds them gets blanks up to the
// next tab stop instead (the font has one width for every letter).
QString ExpandTabs(QStringView line) {
    QString out;
    out.reserve(line.size() + kTabColumns);
    for (const QChar c : line) {
        if (c == QLatin1Char('\t'))
            out += QString(kTabColumns - out.size() % kTabColumns, QLatin1Char(' '));
        else
            out += c;
    }
    return out;
}

// Lays the text out in rows as wide as the page; a long line wraps at blanks
// (or anywhere when a word alone is too long).
class RowLayout {
public:
    RowLayout(const QString& text, const QFont& font, QPaintDevice* device, qreal width)
        : m_text(text), m_font(font), m_device(device), m_metrics(font, device), m_width(width) {}

    // Adds the rows of line [start, end) of the text.
    void addLine(qsizetype start, qsizetype end) {
        const QStringView line = QStringView(m_text).mid(start, end - start);
        if (line.contains(QLatin1Char('\t'))) {
            m_expanded.push_back(ExpandTabs(line));
            addPieces(m_expanded.back(), 0, static_cast<qint32>(m_expanded.size() - 1));
        } else if (m_metrics.horizontalAdvance(line.toString()) <= m_width) {
            m_rows.push_back({start, static_cast<qint32>(end - start)});
        } else {
            addPieces(line.toString(), start, -1);
        }
    }

    const std::vector<Row>& rows() const { return m_rows; }

    QString rowText(const Row& row) const {
        const QString& source = row.line < 0 ? m_text : m_expanded[static_cast<std::size_t>(row.line)];
        return source.mid(row.start, row.length);
    }

private:
    // The line wrapped by Qt's text layout; its rows start at `offset` in their
    // source (the text, or expanded line `expandedLine`).
    void addPieces(const QString& line, qsizetype offset, qint32 expandedLine) {
        if (line.isEmpty()) {
            m_rows.push_back({offset, 0, expandedLine});
            return;
        }
        QTextLayout layout(line, m_font, m_device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine piece = layout.createLine(); piece.isValid(); piece = layout.createLine()) {
            piece.setLineWidth(m_width);
            m_rows.push_back({offset + piece.textStart(), piece.textLength(), expandedLine});
        }
        layout.endLayout();
    }

    const QString& m_text;
    QFont m_font;
    QPaintDevice* m_device;
    QFontMetricsF m_metrics;
    qreal m_width;
    std::vector<Row> m_rows;
    std::vector<QString> m_expanded;
};

}  // namespace

bool PrintLines(QPagedPaintDevice& printer, const QString& text, PageFooter footer, const PrintProgress& progress) {
    QPainter painter(&printer);
    if (!painter.isActive()) return true;
    const QFont font = PrintFixedFont();
    painter.setFont(font);
    const QFontMetricsF metrics(font, &printer);
    const QSizeF page = printer.pageLayout().paintRectPixels(printer.logicalDpiY()).size();
    const qreal footerRoom = PageFooterRoom(printer, footer);
    const QSizeF body(page.width(), page.height() - footerRoom);
    const qreal rowHeight = metrics.lineSpacing();
    const int rowsPerPage = std::max(1, static_cast<int>(body.height() / rowHeight));

    int sinceReport = 0;
    auto goOn = [&](double done) {
        if (++sinceReport < kRowsBetweenReports) return true;
        sinceReport = 0;
        return !progress || progress(done);
    };

    // The rows: a text that ends its last line with "\n" has no empty line after it.
    RowLayout layout(text, font, &printer, body.width());
    const qsizetype size = text.endsWith(QLatin1Char('\n')) ? text.size() - 1 : text.size();
    for (qsizetype start = 0; size > 0;) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0 || end > size) end = size;
        layout.addLine(start, end);
        if (!goOn(kLayoutShare * static_cast<double>(end) / static_cast<double>(size))) return false;
        if (end >= size) break;
        start = end + 1;
    }

    const std::vector<Row>& rows = layout.rows();
    const int pages = std::max<int>(1, static_cast<int>((rows.size() + rowsPerPage - 1) / rowsPerPage));
    std::size_t next = 0;
    for (int p = 0; p < pages; ++p) {
        if (p > 0) printer.newPage();
        painter.setFont(font);
        for (int r = 0; r < rowsPerPage && next < rows.size(); ++r, ++next) {
            painter.drawText(QPointF(0, r * rowHeight + metrics.ascent()), layout.rowText(rows[next]));
            const double done = static_cast<double>(next + 1) / static_cast<double>(rows.size());
            if (!goOn(kLayoutShare + (1.0 - kLayoutShare) * done)) return false;
        }
        DrawPageFooter(painter, body, footerRoom, footer, p + 1, pages);
    }
    if (progress) progress(1.0);
    return true;
}

PrintJob TreasurePrintJob(const QString& text, PrintProgress progress) {
    PrintJob job;
    job.title = QStringLiteral("Skarb");
    job.paint = [text, progress = std::move(progress)](QPagedPaintDevice& printer) {
        PrintLines(printer, text, PageFooter::Numbers, progress);
    };
    return job;
}

}  // namespace tolvek
