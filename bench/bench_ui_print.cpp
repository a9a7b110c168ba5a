// Printing a long treasure: lines per second laid out and drawn into a PDF, and
// the longest stretch between two progress reports (the window answers only at
// those), which must stay short however long the treasure is.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>

#include "OffscreenApplication.h"
#include "ui/print/CharacterSheetPage.h"
#include "ui/print/TreasurePages.h"

namespace {

using namespace tolvek;

QString TreasureLines(std::int64_t count) {
    QString text;
    for (std::int64_t i = 0; i < count; ++i)
        text += QStringLiteral("Flakonik z 1 porcją nasennej trucizny działająca po wypiciu po %1 rundach\n").arg(i % 10);
    return text;
}

// PrintLines of N treasure lines into a PDF; counter "longest_gap_ms" is the
// longest time between two progress reports (or from the start to the first).
void BM_PrintTreasureLines(benchmark::State& state) {
    bench::EnsureApplication<QGuiApplication>();
    const QString text = TreasureLines(state.range(0));
    QTemporaryDir folder;
    double longestGap = 0.0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("skarb.pdf")));
        auto last = std::chrono::steady_clock::now();
        PrintLines(printer, text, PageFooter::Numbers, [&](double) {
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
BENCHMARK(BM_PrintTreasureLines)->RangeMultiplier(10)->Range(1000, 100'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_PrintTreasureLines)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The one-page character sheet into a PDF.
void BM_CharacterSheetPdf(benchmark::State& state) {
    bench::EnsureApplication<QGuiApplication>();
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
