// The dice roller's speed: rolls per second into the results text, and how the
// cost of a press grows with the length of the series (it must stay linear: the
// text only ever grows by appending).
#include <benchmark/benchmark.h>

#include <string>

#include "core/Dice.h"
#include "tools/DiceSeries.h"

namespace {

using namespace tolvek;

// A press of N rolls of K100 into a fresh series that keeps the whole text.
void BM_DicePressIntoResultsText(benchmark::State& state) {
    SeedReproducibly(1);
    const auto n = static_cast<std::uint64_t>(state.range(0));
    for (auto _ : state) {
        DiceSeries series;
        DicePress press(series, {100, false}, n);
        while (!press.Done()) benchmark::DoNotOptimize(press.Step().size());
        benchmark::DoNotOptimize(series.Text().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DicePressIntoResultsText)->RangeMultiplier(4)->Range(1 << 10, 1 << 22)->Complexity(benchmark::oN);

// Many small presses (the window's usual "Generuj" of a few dice) onto one series:
// each press costs the same however long the text already is.
void BM_SmallPressesOntoAGrowingSeries(benchmark::State& state) {
    SeedReproducibly(2);
    const auto presses = state.range(0);
    for (auto _ : state) {
        DiceSeries series;
        for (std::int64_t i = 0; i < presses; ++i) benchmark::DoNotOptimize(series.Roll({20, false}, 3).size());
    }
    state.SetItemsProcessed(state.iterations() * presses * 3);
    state.SetComplexityN(presses);
}
BENCHMARK(BM_SmallPressesOntoAGrowingSeries)->RangeMultiplier(4)->Range(1 << 8, 1 << 18)->Complexity(benchmark::oN);

// Ten million open-ended rolls streamed as the command-line tool does: statistics
// only, the text of one step at a time.
void BM_TenMillionStreamed(benchmark::State& state) {
    SeedReproducibly(3);
    for (auto _ : state) {
        DiceSeries series(DiceSeries::TextMode::LatestOnly);
        DicePress press(series, {10, true}, kMaxSeriesRolls);
        while (!press.Done()) benchmark::DoNotOptimize(press.Step().size());
        benchmark::DoNotOptimize(series.Sum().text);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kMaxSeriesRolls));
}
BENCHMARK(BM_TenMillionStreamed)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
