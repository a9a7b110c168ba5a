// Printing a long treasure, N entries of 75 letters. Two paths, each beside the
// former layout (each line shaped again as it is drawn, in the fixed-width
// font) as the yardstick; compare their "items_per_second" (lines a second of
// processor time; the "Time" column is the time on the clock):
//   BM_PreviewTreasureLines  what the user waits for after "Drukuj": the pages
//       laid out and recorded into the print preview behind the window's
//       progress dialog, until the preview has them all;
//   BM_PrintTreasureLines    the same pages written into a PDF (printing or
//       saving from the preview draws them again, into the printer's PDF).
// Counter "longest_gap_ms" is the longest stretch between two progress reports
// (the window answers only at those), which must stay short however long the
// treasure is.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include <QFontMetricsF>
#include <QApplication>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QProgressDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextLayout>

#include "OffscreenApplication.h"
#include "print/CharacterSheetPage.h"
#include "print/TreasurePages.h"
#include "ui/widgets/ProgressDialog.h"

namespace {

using namespace tolvek;

// ---- The former layout, kept as the yardstick ------------------------------------
namespace former {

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

}  // namespace former

bool FormerPrintLines(QPrinter& printer, const QString& text, PageFooter footer, const PrintProgress& progress) {
    QPainter painter(&printer);
    if (!painter.isActive()) return true;
    const QFont font = PrintFixedFont();
    painter.setFont(font);
    const QFontMetricsF metrics(font, &printer);
    const QSizeF page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    const qreal footerRoom = PageFooterRoom(printer, footer);
    const QSizeF body(page.width(), page.height() - footerRoom);
    const qreal rowHeight = metrics.lineSpacing();
    const int rowsPerPage = std::max(1, static_cast<int>(body.height() / rowHeight));

    int sinceReport = 0;
    auto goOn = [&](double done) {
        if (++sinceReport < former::kRowsBetweenReports) return true;
        sinceReport = 0;
        return !progress || progress(done);
    };

    // The rows: a text that ends its last line with "\n" has no empty line after it.
    former::RowLayout layout(text, font, &printer, body.width());
    const qsizetype size = text.endsWith(QLatin1Char('\n')) ? text.size() - 1 : text.size();
    for (qsizetype start = 0; size > 0;) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0 || end > size) end = size;
        layout.addLine(start, end);
        if (!goOn(former::kLayoutShare * static_cast<double>(end) / static_cast<double>(size))) return false;
        if (end >= size) break;
        start = end + 1;
    }

    const std::vector<former::Row>& rows = layout.rows();
    const int pages = std::max<int>(1, static_cast<int>((rows.size() + rowsPerPage - 1) / rowsPerPage));
    std::size_t next = 0;
    for (int p = 0; p < pages; ++p) {
        if (p > 0) printer.newPage();
        painter.setFont(font);
        for (int r = 0; r < rowsPerPage && next < rows.size(); ++r, ++next) {
            painter.drawText(QPointF(0, r * rowHeight + metrics.ascent()), layout.rowText(rows[next]));
            const double done = static_cast<double>(next + 1) / static_cast<double>(rows.size());
            if (!goOn(former::kLayoutShare + (1.0 - former::kLayoutShare) * done)) return false;
        }
        DrawPageFooter(painter, body, footerRoom, footer, p + 1, pages);
    }
    if (progress) progress(1.0);
    return true;
}

// ---- The benchmark ------------------------------------------------------------

using PrintFunction = bool (*)(QPrinter&, const QString&, PageFooter, const PrintProgress&);

bool PresentPrintLines(QPrinter& printer, const QString& text, PageFooter footer, const PrintProgress& progress) {
    return PrintLines(printer, text, footer, progress, TreasureHeading(QDate(2026, 12, 13)));
}

QString TreasureLines(std::int64_t count) {
    QString text;
    for (std::int64_t i = 0; i < count; ++i)
        text += QStringLiteral("Flakonik z 1 porcją nasennej trucizny działająca po wypiciu po %1 rundach\n").arg(i % 10);
    return text;
}

// PrintLines of N treasure lines into a PDF; counter "longest_gap_ms" is the
// longest time between two progress reports (or from the start to the first).
template <PrintFunction print>
void BM_PrintTreasureLines(benchmark::State& state) {
    bench::EnsureApplication<QApplication>();
    const QString text = TreasureLines(state.range(0));
    QTemporaryDir folder;
    double longestGap = 0.0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("skarb.pdf")));
        auto last = std::chrono::steady_clock::now();
        print(printer, text, PageFooter::Numbers, [&](double) {
            const auto now = std::chrono::steady_clock::now();
            longestGap = std::max(longestGap, std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
            return true;
        });
    }
    state.counters["longest_gap_ms"] = longestGap;
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PrintTreasureLines<PresentPrintLines>)
    ->Name("BM_PrintTreasureLines")
    ->RangeMultiplier(10)
    ->Range(1000, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_PrintTreasureLines<PresentPrintLines>)
    ->Name("BM_PrintTreasureLines")
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_PrintTreasureLines<FormerPrintLines>)
    ->Name("BM_PrintTreasureLinesFormer")
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The treasure as "Drukuj" shows it, the time the user waits: N lines laid out
// and drawn into the print preview's pages (recorded as pictures, not written)
// behind a progress dialog updated as the treasure window does, until the
// preview has its pages. Counter "longest_gap_ms" as above, "pages" the pages made.
template <PrintFunction print>
void BM_PreviewTreasureLines(benchmark::State& state) {
    bench::EnsureApplication<QApplication>();
    const QString text = TreasureLines(state.range(0));
    QWidget window;
    double longestGap = 0.0;
    int pages = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        QPrintPreviewWidget preview(&printer);
        QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter* target) {
            const std::unique_ptr<QProgressDialog> dialog =
                MakeProgressDialog(&window, "Przygotowuję wydruk skarbu…", "postepWydruku", Qt::ApplicationModal);
            auto last = std::chrono::steady_clock::now();
            print(*target, text, PageFooter::Numbers, [&](double done) {
                const auto now = std::chrono::steady_clock::now();
                longestGap = std::max(longestGap, std::chrono::duration<double, std::milli>(now - last).count());
                last = now;
                dialog->setValue(static_cast<int>(done * kProgressSteps));
                return !dialog->wasCanceled();
            });
        });
        preview.updatePreview();
        pages = preview.pageCount();
    }
    state.counters["longest_gap_ms"] = longestGap;
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PreviewTreasureLines<PresentPrintLines>)
    ->Name("BM_PreviewTreasureLines")
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_PreviewTreasureLines<FormerPrintLines>)
    ->Name("BM_PreviewTreasureLinesFormer")
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The one-page character sheet into a PDF.
void BM_CharacterSheetPdf(benchmark::State& state) {
    bench::EnsureApplication<QApplication>();
    CPlayer player;
    player.m_imie = "Bor";
    QTemporaryDir folder;
    for (auto _ : state) {
        QString error;
        benchmark::DoNotOptimize(WritePdf(CharacterSheetJob(player), folder.filePath(QStringLiteral("karta.pdf")), &error));
    }
}
BENCHMARK(BM_CharacterSheetPdf)->Unit(benchmark::kMillisecond);

// The sheet of a character whose name and trades are N characters long: the
// page shows what fits, so the time must stay flat as N grows.
void BM_CharacterSheetPdfLongTexts(benchmark::State& state) {
    bench::EnsureApplication<QGuiApplication>();
    CPlayer player;
    player.m_imie.assign(static_cast<std::size_t>(state.range(0)), 'a');
    player.m_zawody.fill(std::string(static_cast<std::size_t>(state.range(0)), 'z'));
    QTemporaryDir folder;
    for (auto _ : state) {
        QString error;
        benchmark::DoNotOptimize(WritePdf(CharacterSheetJob(player), folder.filePath(QStringLiteral("karta.pdf")), &error));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CharacterSheetPdfLongTexts)->RangeMultiplier(10)->Range(100, 1'000'000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
