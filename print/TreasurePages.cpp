#include "print/TreasurePages.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QLocale>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPagedPaintDevice>
#include <QRawFont>

namespace tolvek {

namespace {

// Rows laid out or drawn between two reports of progress.
constexpr int kRowsBetweenReports = 2000;
// Share of the work that the layout takes (about a twentieth of the time, in
// the preview as in a PDF); the drawing takes the rest.
constexpr double kLayoutShare = 0.05;
// Blanks between two tab stops.
constexpr int kTabColumns = 8;
constexpr qreal kMmPerInch = 25.4;
constexpr qreal kPointsPerInch = 72.0;
// The letters of a run stand on a grid of this many places an inch.
constexpr qreal kGridDpi = 1200.0;
// The heading: its title's size, and the room under it before the first line.
constexpr qreal kHeadingPoints = 14.0;
constexpr qreal kHeadingGapMm = 5.0;

// The print font's glyph and advance of every character, looked up once each.
// For a printer or a PDF a page's lines are gathered into one run of glyphs and
// drawn at once: no line is shaped, and a page is one drawing command. A print
// preview records its pages as pictures, which keep text only as text: there
// each line is drawn as text, in the font told to skip shaping and kerning (the
// picture keeps the text, not the glyphs, so shaping would be wasted; and the
// letters then stand where the printout puts them, one advance after another).
// In a run every letter's place is put on a grid of 1/1200 inch: a PDF writes
// each letter's step from the one before as a number, and whole numbers are
// much shorter to write and to compress than fractions (no letter moves by
// more than 0.01 mm).
class GlyphTable {
public:
    GlyphTable(const QFont& font, int dpi, bool asText)
        : m_font(QRawFont::fromFont(font)), m_textFont(font), m_grid(dpi / kGridDpi), m_asText(asText) {
        m_font.setPixelSize(font.pointSizeF() * dpi / kPointsPerInch);
        m_textFont.setStyleStrategy(QFont::PreferNoShaping);
        m_textFont.setKerning(false);
    }

    qreal advance(QChar c) { return entry(c).advance; }

    // Adds text to the page, the left end of its baseline at origin.
    void add(QPainter& painter, const QPointF& origin, QStringView text) {
        if (m_asText) {
            // The row as a string without a copy: the picture keeps a copy of its own.
            if (!text.isEmpty()) painter.drawText(origin, QString::fromRawData(text.data(), text.size()));
            return;
        }
        const qreal y = OnGrid(origin.y());
        qreal x = origin.x();
        for (const QChar c : text) {
            const Entry& e = entry(c);
            if (c != QLatin1Char(' ')) {
                m_indexes.push_back(e.glyph);
                m_positions.push_back(QPointF(OnGrid(x), y));
            }
            x += e.advance;
        }
    }

    // The font in which lines are drawn as text.
    const QFont& textFont() const { return m_textFont; }

    // Draws the run gathered since the last time and starts a new one.
    void draw(QPainter& painter) {
        if (!m_indexes.isEmpty()) {
            QGlyphRun run;
            run.setRawFont(m_font);
            run.setGlyphIndexes(m_indexes);
            run.setPositions(m_positions);
            painter.drawGlyphRun(QPointF(0, 0), run);
        }
        m_indexes.clear();
        m_positions.clear();
    }

private:
    struct Entry {
        quint32 glyph = 0;
        qreal advance = -1;  // -1: not looked up yet
    };

    const Entry& entry(QChar c) {
        Entry& e = m_entries[c.unicode()];
        if (e.advance < 0) {
            const QList<quint32> glyphs = m_font.glyphIndexesForString(QString(c));
            e.glyph = glyphs.isEmpty() ? 0 : glyphs.front();
            const QList<QPointF> advances = m_font.advancesForGlyphIndexes(QList<quint32>{e.glyph});
            e.advance = advances.isEmpty() ? 0 : advances.front().x();
        }
        return e;
    }

    qreal OnGrid(qreal v) const { return std::round(v / m_grid) * m_grid; }

    QRawFont m_font;
    QFont m_textFont;
    qreal m_grid;  // in the device's dots
    bool m_asText;
    std::vector<Entry> m_entries = std::vector<Entry>(0x10000);
    QList<quint32> m_indexes;
    QList<QPointF> m_positions;
};

// One printed row: a piece of the text, or of a line with its tabs expanded.
struct Row {
    qsizetype start;   // in the text, or in expanded[line]
    qint32 length;
    qint32 line = -1;  // -1: a piece of the text itself
};

// A tab becomes blanks up to the next tab stop (counted in characters).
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

// Lays the text out in rows as wide as the body; a long line wraps at its last
// blank that fits (or anywhere when a word alone is too long).
class RowLayout {
public:
    RowLayout(const QString& text, GlyphTable& glyphs, qreal width) : m_text(text), m_glyphs(glyphs), m_width(width) {}

    // Adds the rows of line [start, end) of the text.
    void addLine(qsizetype start, qsizetype end) {
        const QStringView line = QStringView(m_text).mid(start, end - start);
        if (line.contains(QLatin1Char('\t'))) {
            m_expanded.push_back(ExpandTabs(line));
            addPieces(m_expanded.back(), 0, static_cast<qint32>(m_expanded.size() - 1));
        } else {
            addPieces(line, start, -1);
        }
    }

    const std::vector<Row>& rows() const { return m_rows; }

    QStringView rowText(const Row& row) const {
        const QString& source = row.line < 0 ? m_text : m_expanded[static_cast<std::size_t>(row.line)];
        return QStringView(source).mid(row.start, row.length);
    }

private:
    // The rows of line, which starts at `offset` in its source.
    void addPieces(QStringView line, qsizetype offset, qint32 source) {
        const auto push = [&](qsizetype from, qsizetype to) {
            m_rows.push_back({offset + from, static_cast<qint32>(to - from), source});
        };
        qsizetype rowStart = 0, blank = -1;
        qreal width = 0, widthBeforeBlank = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const qreal advance = m_glyphs.advance(line[i]);
            while (width + advance > m_width && i > rowStart) {
                if (blank > rowStart) {  // the row ends before its last blank
                    push(rowStart, blank);
                    width -= widthBeforeBlank + m_glyphs.advance(line[blank]);
                    rowStart = blank + 1;
                } else {  // a word longer than the row
                    push(rowStart, i);
                    width = 0;
                    rowStart = i;
                }
                blank = -1;
            }
            if (line[i] == QLatin1Char(' ')) {
                blank = i;
                widthBeforeBlank = width;
            }
            width += advance;
        }
        push(rowStart, line.size());
    }

    const QString& m_text;
    GlyphTable& m_glyphs;
    qreal m_width;
    std::vector<Row> m_rows;
    std::vector<QString> m_expanded;
};

// Room to add inside the printer's margin so that the text keeps kTextMarginMm.
qreal ExtraMargin(qreal marginMm, int dpi) { return std::max<qreal>(0, kTextMarginMm - marginMm) * dpi / kMmPerInch; }

// Draws the heading at the top of the body; returns the height it takes.
qreal DrawHeading(QPainter& painter, const PageHeading& heading, qreal width, int dpi) {
    if (heading.title.isEmpty() && heading.note.isEmpty()) return 0;
    QFont titleFont = PrintFont();
    titleFont.setBold(true);
    titleFont.setPointSizeF(kHeadingPoints);
    painter.setFont(titleFont);
    const qreal height = QFontMetricsF(titleFont, painter.device()).height();
    const QRectF line(0, 0, width, height);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, heading.title);
    painter.setFont(PrintFont());
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, heading.note);
    QPen rule(Qt::black);
    rule.setWidthF(dpi / 150.0);
    painter.setPen(rule);
    const qreal ruleY = height + dpi * 1.5 / kMmPerInch;
    painter.drawLine(QPointF(0, ruleY), QPointF(width, ruleY));
    painter.setPen(QPen(Qt::black));
    return ruleY + kHeadingGapMm * dpi / kMmPerInch;
}

}  // namespace

bool PrintLines(QPagedPaintDevice& printer, const QString& text, PageFooter footer, const PrintProgress& progress,
                const PageHeading& heading) {
    QPainter painter(&printer);
    if (!painter.isActive()) return true;
    const int dpi = printer.logicalDpiY();
    const QFont font = PrintFont();
    const bool recorded = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Picture;
    GlyphTable glyphs(font, dpi, recorded);
    const QFontMetricsF metrics(font, &printer);
    const qreal rowHeight = metrics.lineSpacing();

    // The body: the printable area less the extra margin and the footer.
    const QSizeF page = printer.pageLayout().paintRectPixels(dpi).size();
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
    const QPointF bodyOrigin(ExtraMargin(margins.left(), dpi), ExtraMargin(margins.top(), dpi));
    const qreal footerRoom = PageFooterRoom(printer, footer);
    const QSizeF body(page.width() - bodyOrigin.x() - ExtraMargin(margins.right(), dpi),
                      page.height() - bodyOrigin.y() - ExtraMargin(margins.bottom(), dpi) - footerRoom);

    int sinceReport = 0;
    auto goOn = [&](double done) {
        if (++sinceReport < kRowsBetweenReports) return true;
        sinceReport = 0;
        return !progress || progress(done);
    };

    // The rows: a text that ends its last line with "\n" has no empty line after it.
    RowLayout layout(text, glyphs, body.width());
    const qsizetype size = text.endsWith(QLatin1Char('\n')) ? text.size() - 1 : text.size();
    for (qsizetype start = 0; size > 0;) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0 || end > size) end = size;
        layout.addLine(start, end);
        if (!goOn(kLayoutShare * static_cast<double>(end) / static_cast<double>(size))) return false;
        if (end >= size) break;
        start = end + 1;
    }

    // The pages: the first one under the heading (measured on a painter that
    // draws it as the first page will).
    const std::vector<Row>& rows = layout.rows();
    const auto rowsUnder = [&](qreal top) { return std::max(1, static_cast<int>((body.height() - top) / rowHeight)); };
    painter.save();
    painter.translate(bodyOrigin);
    const qreal headingHeight = DrawHeading(painter, heading, body.width(), dpi);
    painter.restore();
    const int firstRows = rowsUnder(headingHeight);
    const int otherRows = rowsUnder(0);
    const std::size_t rest = rows.size() > static_cast<std::size_t>(firstRows) ? rows.size() - firstRows : 0;
    const int pages = 1 + static_cast<int>((rest + otherRows - 1) / otherRows);

    std::size_t next = 0;
    for (int p = 0; p < pages; ++p) {
        if (p > 0) printer.newPage();
        painter.save();
        painter.translate(bodyOrigin);
        const qreal top = p == 0 ? headingHeight : 0;
        const int count = p == 0 ? firstRows : otherRows;
        painter.setFont(glyphs.textFont());
        bool stopped = false;
        for (int r = 0; r < count && next < rows.size() && !stopped; ++r, ++next) {
            glyphs.add(painter, QPointF(0, top + r * rowHeight + metrics.ascent()), layout.rowText(rows[next]));
            const double done = static_cast<double>(next + 1) / static_cast<double>(rows.size());
            stopped = !goOn(kLayoutShare + (1.0 - kLayoutShare) * done);
        }
        glyphs.draw(painter);  // the page's lines, the last one stopped at included
        if (stopped) {
            painter.restore();
            return false;
        }
        DrawPageFooter(painter, body, footerRoom, footer, p + 1, pages);
        painter.restore();
    }
    if (progress) progress(1.0);
    return true;
}

PageHeading TreasureHeading(const QDate& date) {
    return {QStringLiteral("Skarb"), date.toString(QStringLiteral("dd.MM.yyyy"))};
}

PrintJob TreasurePrintJob(const QString& text, PrintProgress progress, const QDate& date) {
    PrintJob job;
    job.title = QStringLiteral("Skarb");
    job.paint = [text, progress = std::move(progress), heading = TreasureHeading(date)](QPagedPaintDevice& printer) {
        PrintLines(printer, text, PageFooter::Numbers, progress, heading);
    };
    return job;
}

}  // namespace tolvek
