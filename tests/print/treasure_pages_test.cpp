// The treasure on paper: numbered pages with every line in order, long lines
// wrapped, the heading, margins and font, the progress of a long printout and
// its stop, and the preview's pages. ("Drukuj" in the treasure window:
// tests/ui/treasure_print_test.cpp.)

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <QDate>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include "print/PrintDocument.h"
#include "print/TreasurePages.h"
#include "support/PdfText.h"
#include "support/PrintedPages.h"
#include "support/ShellCommand.h"
#include "support/TempDir.h"
#include "support/TextSearch.h"

namespace tolvek {
namespace {

using test::Holds;
using test::PdfPageCount;
using test::PdfText;
using test::TempDir;
using test::TextLines;
using test::UnderHeading;
using test::WriteJobPdf;

// The lines under the page's heading ("Skarb" and today's date), which is checked.
std::vector<std::string> UnderTreasureHeading(const std::vector<std::string>& lines) {
    return UnderHeading(lines, {"Skarb", QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString()});
}

// The box around everything the PDF's pages show, in points: left, top, right, bottom.
std::array<double, 4> InkBox(const std::string& pdf) {
    const std::string boxes = test::pdf_detail::Run("pdftotext -bbox " + test::ShellQuoted(pdf) + " - 2>&1");
    std::array<double, 4> ink{1e9, 1e9, -1e9, -1e9};
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)")re");
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it) {
        ink[0] = std::min(ink[0], std::stod((*it)[1]));
        ink[1] = std::min(ink[1], std::stod((*it)[2]));
        ink[2] = std::max(ink[2], std::stod((*it)[3]));
        ink[3] = std::max(ink[3], std::stod((*it)[4]));
    }
    return ink;
}

QString NumberedLines(int count) {
    QString text;
    for (int i = 1; i <= count; ++i) text += QStringLiteral("Złoty pierścień nr %1\n").arg(i);
    return text;
}

TEST(TreasurePages, LongTextGoesOnNumberedPagesWithEveryLineInOrder) {
    TempDir dir;
    const std::string pdf = WriteJobPdf(dir, TreasurePrintJob(NumberedLines(250)), "skarb.pdf");
    const int pages = PdfPageCount(pdf);
    ASSERT_GT(pages, 2);
    const std::vector<std::string> lines = UnderTreasureHeading(TextLines(PdfText(pdf)));
    std::vector<std::string> entries, footers;
    for (const std::string& l : lines) (Holds(l, "Strona") ? footers : entries).push_back(l);
    ASSERT_EQ(entries.size(), 250u);
    for (int i = 0; i < 250; ++i) EXPECT_EQ(entries[static_cast<std::size_t>(i)], "Złoty pierścień nr " + std::to_string(i + 1));
    ASSERT_EQ(static_cast<int>(footers.size()), pages);
    for (int page = 1; page <= pages; ++page)
        EXPECT_EQ(footers[static_cast<std::size_t>(page - 1)], "Strona " + std::to_string(page) + " z " + std::to_string(pages));
    // Each page ends in its footer: the first one comes after the first page's lines.
    EXPECT_NE(lines.front(), footers.front());
    EXPECT_NE(std::find(lines.begin(), lines.end(), footers.front()) - lines.begin(), static_cast<long>(lines.size()) - 1);
}

TEST(TreasurePages, ALineTooLongForThePageWrapsAndLosesNothing) {
    TempDir dir;
    QString line;
    for (int i = 1; i <= 60; ++i) line += QStringLiteral("słowo%1 ").arg(i);
    const std::string pdf = WriteJobPdf(dir, TreasurePrintJob(QStringLiteral("przed\n") + line + QStringLiteral("\npo\n")), "skarb.pdf");
    const std::vector<std::string> lines = UnderTreasureHeading(TextLines(PdfText(pdf)));
    ASSERT_GT(lines.size(), 4u);  // przed, the long line on several rows, po, the footer
    EXPECT_EQ(lines.front(), "przed");
    EXPECT_EQ(lines[lines.size() - 2], "po");
    std::string joined;
    for (std::size_t i = 1; i + 2 < lines.size(); ++i) joined += lines[i] + " ";
    for (int i = 1; i <= 60; ++i) EXPECT_TRUE(Holds(joined, "słowo" + std::to_string(i) + " ")) << i;
}

TEST(TreasurePages, AHeadingMarginsOfFifteenMillimetresAndThePrintFont) {
    TempDir dir;
    QString line;
    for (int i = 1; i <= 40; ++i) line += QStringLiteral("Szeroki wiersz %1 ").arg(i);
    const std::string pdf =
        WriteJobPdf(dir, TreasurePrintJob(NumberedLines(120) + line, {}, QDate(2026, 12, 13)), "marginesy.pdf");
    const std::vector<std::string> lines = TextLines(PdfText(pdf));
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(Holds(lines[0] + " " + lines[1], "Skarb")) << lines[0];
    EXPECT_TRUE(Holds(lines[0] + " " + lines[1], "13.12.2026")) << lines[0];
    // A4 is 595.28 x 841.89 points; 15 mm are 42.52 points.
    const std::array<double, 4> ink = InkBox(pdf);
    constexpr double kMargin = 15.0 / 25.4 * 72.0, kWidth = 210.0 / 25.4 * 72.0, kHeight = 297.0 / 25.4 * 72.0;
    EXPECT_GE(ink[0], kMargin);
    EXPECT_GE(ink[1], kMargin);
    EXPECT_LE(ink[2], kWidth - kMargin);
    EXPECT_LE(ink[3], kHeight - kMargin);
    EXPECT_GT(ink[2], kWidth - 3 * kMargin) << "the long line fills the width";
    // The entries in the print font (a serif), not in a fixed-width one.
    const std::string fonts = test::pdf_detail::Run("pdffonts " + test::ShellQuoted(pdf) + " 2>&1");
    EXPECT_TRUE(Holds(fonts, PrintFont().family().remove(QLatin1Char(' ')).toStdString())) << fonts;
    EXPECT_FALSE(Holds(fonts, "Mono")) << fonts;
}

TEST(TreasurePages, ProgressRisesToTheEndAndAStopEndsTheDrawing) {
    TempDir dir;
    const QString text = NumberedLines(20000);
    std::vector<double> reports;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(FromPath(dir.File("calosc.pdf")));
    EXPECT_TRUE(PrintLines(printer, text, PageFooter::Numbers, [&](double done) {
        reports.push_back(done);
        return true;
    }));
    ASSERT_GT(reports.size(), 5u);  // in steps, not at once
    for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_LE(reports[i - 1], reports[i]);
    EXPECT_EQ(reports.back(), 1.0);
    const int allPages = PdfPageCount(dir.File("calosc.pdf"));

    int calls = 0;
    QPrinter stopped(QPrinter::HighResolution);
    stopped.setOutputFormat(QPrinter::PdfFormat);
    stopped.setOutputFileName(FromPath(dir.File("przerwany.pdf")));
    EXPECT_FALSE(PrintLines(stopped, text, PageFooter::Numbers, [&](double) { return ++calls < 8; }));
    EXPECT_EQ(calls, 8);
    EXPECT_LT(PdfPageCount(dir.File("przerwany.pdf")), allPages);
}

// The print preview records its pages instead of writing them: its pages are
// those of the printout (the same rows on each), and a stop ends them there too.
TEST(TreasurePages, ThePreviewHasThePagesOfThePrintout) {
    TempDir dir;
    QString text = NumberedLines(300);
    for (int i = 1; i <= 40; ++i) text += QStringLiteral("Szeroki\twiersz %1 ").arg(i);
    const PrintJob job = TreasurePrintJob(text + QStringLiteral("\nkoniec\n"), {}, QDate(2026, 12, 13));
    const int printed = PdfPageCount(WriteJobPdf(dir, job, "skarb.pdf"));
    ASSERT_GT(printed, 3);

    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintPreviewWidget preview(&printer);
    std::function<void(QPrinter&)> paint;
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter* pages) { paint(*pages); });

    paint = [&](QPrinter& pages) { job.paint(pages); };
    preview.updatePreview();
    EXPECT_EQ(preview.pageCount(), printed);

    // 20 000 rows fill some 330 pages; stopped after the layout's ten reports
    // and two of the drawing's, 4000 rows or so are drawn.
    int calls = 0;
    bool finished = true;
    paint = [&](QPrinter& pages) {
        finished = PrintLines(pages, NumberedLines(20000), PageFooter::Numbers, [&](double) { return ++calls < 12; });
    };
    preview.updatePreview();
    EXPECT_FALSE(finished);
    EXPECT_EQ(calls, 12);
    EXPECT_GT(preview.pageCount(), 1);
    EXPECT_LT(preview.pageCount(), 100);
}

}  // namespace
}  // namespace tolvek
