// The treasure on paper: "Drukuj" shows the box's text in the print preview,
// page by page with numbers, and a long treasure is laid out in steps.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>

#include "core/Cp1250.h"
#include "print/PrintDocument.h"
#include "print/TreasurePages.h"
#include "support/PdfText.h"
#include "support/ScriptedDice.h"
#include "support/ScriptedTreasure.h"
#include "support/TempDir.h"
#include "support/ui/FakeServices.h"
#include "support/ui/GuiTestHelpers.h"
#include "ui/common/TextBridge.h"
#include "ui/services/PrintService.h"
#include "ui/tools/CTreasureDlg.h"

namespace tolvek {
namespace {

using test::ClickButton;
using test::FakeServices;
using test::FindChild;
using test::Holds;
using test::PdfPageCount;
using test::PdfText;
using test::ScopedCurrentDir;
using test::ScriptedDice;
using test::TempDir;
using test::TreasureScript;
using test::U;
using test::WhenModalShown;

std::string WritePages(const TempDir& dir, const PrintJob& job, const char* name = "skarb.pdf") {
    const std::string path = dir.File(name);
    QString error;
    EXPECT_TRUE(WritePdf(job, FromPath(path), &error)) << error.toStdString();
    return path;
}

// The lines of the PDF's text without the empty ones and the page breaks.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (const char c : text + "\n") {
        if (c == '\n' || c == '\f') {
            if (!line.empty()) lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    return lines;
}

// The lines under the heading ("Skarb" and today's date), which is checked.
std::vector<std::string> UnderHeading(const std::vector<std::string>& lines) {
    const std::string date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    std::string heading;
    std::size_t i = 0;
    while (i < lines.size() && !(Holds(heading, "Skarb") && Holds(heading, date))) heading += lines[i++] + " ";
    EXPECT_TRUE(Holds(heading, "Skarb") && Holds(heading, date)) << heading;
    EXPECT_LE(i, 2u) << "the heading is the first thing on the page";
    return {lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end()};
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

// A draw of type A (chance 20, amount 1) giving two gold purses of 40 and 25 coins.
void DrawTwoGoldPurses(CTreasureDlg& dlg) {
    TreasureSettings s;
    s.szansa[0] = 20;
    s.ilosc[0] = 1;
    dlg.SetStartingNumbers(s);
    // One unit of two entries (51-70), two purses of gold; B to F roll a unit each for nothing.
    ScriptedDice scripted(TreasureScript(s).Units(0, {60}).CoinPurse(10, 40).CoinPurse(10, 25));
    ASSERT_TRUE(ClickButton(&dlg, "Losuj"));
}

// ---- The window ------------------------------------------------------------------

TEST(TreasurePrint, DrukujShowsTheBoxAsTheUserSeesItAndTouchesNoFile) {
    TempDir dir;
    TempDir work;
    ScopedCurrentDir cd(work.Path());
    TempDir::WriteAll(work.File("Skarb.txt"), "mój skarb");  // a treasure the user saved earlier
    FakeServices fakes;
    CTreasureDlg dlg;
    DrawTwoGoldPurses(dlg);
    QPlainTextEdit* box = dlg.TextBox();
    box->moveCursor(QTextCursor::End);
    box->insertPlainText(U("Pierścień z rubinem\n"));  // typed after the draw

    ASSERT_TRUE(ClickButton(&dlg, "Drukuj"));
    FindChild<QAction>(&dlg, QStringLiteral("drukujAction"))->trigger();
    ASSERT_EQ(fakes.printer.previews().size(), 2u);
    EXPECT_EQ(fakes.messages.count(), 0u);  // a treasure is printed without a question

    for (const PrintJob& job : fakes.printer.previews()) {
        EXPECT_EQ(job.title, "Skarb");
        const std::string pdf = WritePages(dir, job);
        EXPECT_EQ(PdfPageCount(pdf), 1);
        EXPECT_EQ(UnderHeading(Lines(PdfText(pdf))), (std::vector<std::string>{"Mieszek z 40 sztukami złota",
                                                                 "Mieszek z 25 sztukami złota", "Pierścień z rubinem",
                                                                 "Strona 1 z 1"}));
    }
    // The folder holds what it held.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(work.Path())) ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(TempDir::ReadAll(work.File("Skarb.txt")), "mój skarb");
}

TEST(TreasurePrint, AnEmptyTreasureAsksFirst) {
    TempDir dir;
    FakeServices fakes;
    CTreasureDlg dlg;
    const QString question = U("Skarb jest pusty lub wystąpił błąd w pliku. Czy na pewno chcesz drukować?");

    fakes.messages.queueAnswer(MessageAnswer::No);
    ASSERT_TRUE(ClickButton(&dlg, "Drukuj"));
    ASSERT_EQ(fakes.messages.count(), 1u);
    EXPECT_EQ(fakes.messages.last().text, question);
    EXPECT_EQ(fakes.messages.last().icon, MessageIcon::Warning);
    EXPECT_EQ(fakes.messages.last().buttons, MessageButtons::YesNo);
    EXPECT_TRUE(fakes.printer.previews().empty());

    fakes.messages.queueAnswer(MessageAnswer::Yes);
    ASSERT_TRUE(ClickButton(&dlg, "Drukuj"));
    ASSERT_EQ(fakes.printer.previews().size(), 1u);
    const std::string pdf = WritePages(dir, fakes.printer.previews().back());
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_EQ(UnderHeading(Lines(PdfText(pdf))), std::vector<std::string>{"Strona 1 z 1"});
}

TEST(TreasurePrint, TextTypedIntoAnEmptyTreasureIsPrintedWithoutTheQuestion) {
    TempDir dir;
    FakeServices fakes;
    CTreasureDlg dlg;
    dlg.TextBox()->setPlainText(U("Miecz ciężki"));
    ASSERT_TRUE(ClickButton(&dlg, "Drukuj"));
    EXPECT_EQ(fakes.messages.count(), 0u);
    ASSERT_EQ(fakes.printer.previews().size(), 1u);
    EXPECT_TRUE(Holds(PdfText(WritePages(dir, fakes.printer.previews().back())), "Miecz ciężki"));
}

TEST(TreasurePrint, AMillionEntriesAreLaidOutBehindAProgressDialogThatCanStopIt) {
    TempDir dir;
    FakeServices fakes;
    CTreasureDlg dlg;
    dlg.TextBox()->setPlainText(NumberedLines(1'000'000));
    ASSERT_TRUE(ClickButton(&dlg, "Drukuj"));
    ASSERT_EQ(fakes.printer.previews().size(), 1u);

    bool shown = false;
    WhenModalShown(
        [&](QWidget* modal) {
            auto* progress = qobject_cast<QProgressDialog*>(modal);
            ASSERT_NE(progress, nullptr);
            EXPECT_EQ(progress->objectName(), "postepWydruku");
            EXPECT_EQ(progress->labelText(), U("Przygotowuję wydruk skarbu…"));
            shown = true;
            progress->cancel();
        },
        60000);
    const std::string pdf = WritePages(dir, fakes.printer.previews().back());
    EXPECT_TRUE(shown);
    // Stopped early: only the pages drawn by then (none while the lines were laid
    // out), far fewer than the 17 000 or so the whole text fills. How many depends
    // on how fast the machine draws before the dialog shows.
    EXPECT_LT(PdfPageCount(pdf), 2000);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// ---- The pages -------------------------------------------------------------------

TEST(TreasurePages, LongTextGoesOnNumberedPagesWithEveryLineInOrder) {
    TempDir dir;
    const std::string pdf = WritePages(dir, TreasurePrintJob(NumberedLines(250)));
    const int pages = PdfPageCount(pdf);
    ASSERT_GT(pages, 2);
    const std::vector<std::string> lines = UnderHeading(Lines(PdfText(pdf)));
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
    const std::string pdf = WritePages(dir, TreasurePrintJob(QStringLiteral("przed\n") + line + QStringLiteral("\npo\n")));
    const std::vector<std::string> lines = UnderHeading(Lines(PdfText(pdf)));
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
        WritePages(dir, TreasurePrintJob(NumberedLines(120) + line, {}, QDate(2026, 12, 13)), "marginesy.pdf");
    const std::vector<std::string> lines = Lines(PdfText(pdf));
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
    const int printed = PdfPageCount(WritePages(dir, job));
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
