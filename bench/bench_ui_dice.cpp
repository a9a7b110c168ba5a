// The dice roller window's speed: rolls per second into its results box, and how
// the cost grows as the box fills (it must stay linear: each step only appends
// to the end of the box, in paragraphs of bounded length).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>

#include "OffscreenApplication.h"
#include "core/Dice.h"
#include "tools/DiceSeries.h"
#include "ui/tools/CDiceDlg.h"
#include "ui/tools/DiceResultsView.h"

namespace {

using namespace tolvek;

// A whole "Generuj" of N rolls of K100 in a shown window, progress dialog included.
void BM_DiceWindowPress(benchmark::State& state) {
    bench::EnsureApplication<QApplication>();
    SeedReproducibly(1);
    const auto n = state.range(0);
    for (auto _ : state) {
        CDiceDlg dlg;
        dlg.show();
        dlg.findChild<QLineEdit*>(QStringLiteral("iloscRzutow"))->setText(QString::number(n));
        dlg.OnGenerate();
        QCoreApplication::processEvents();  // paints the box as it stands
        benchmark::DoNotOptimize(dlg.Series().Count());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}
BENCHMARK(BM_DiceWindowPress)
    ->RangeMultiplier(4)
    ->Range(1 << 14, 1 << 22)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_DiceWindowPress)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

// One step (kDicePressStep rolls) appended to a shown box that already holds
// `range` rolls: the time must not grow with what the box already holds.
void BM_StepOntoAFullResultsBox(benchmark::State& state) {
    bench::EnsureApplication<QApplication>();
    SeedReproducibly(2);
    DiceResultsView view;
    view.resize(500, 300);
    view.show();
    for (std::int64_t held = 0; held < state.range(0);) {
        DiceSeries filler(DiceSeries::TextMode::LatestOnly);
        const auto chunk = std::min<std::int64_t>(state.range(0) - held, kDicePressStep);
        view.appendEntries(filler.Roll({100, false}, static_cast<std::uint64_t>(chunk)));
        held += chunk;
    }
    QCoreApplication::processEvents();
    for (auto _ : state) {
        DiceSeries series(DiceSeries::TextMode::LatestOnly);
        view.appendEntries(series.Roll({100, false}, kDicePressStep));
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kDicePressStep);
}
BENCHMARK(BM_StepOntoAFullResultsBox)
    ->Arg(0)
    ->Arg(1'000'000)
    ->Arg(4'000'000)
    ->Arg(9'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
