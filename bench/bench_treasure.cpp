// Treasure generator speed: entries and bytes of treasure text per second, and
// how the cost grows with the treasure (it must stay linear in the text).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "core/Dice.h"
#include "tools/Treasure.h"

using namespace tolvek;

namespace {

// N entries of every type in turn, appended to one growing text.
void BM_TreasureEntries(benchmark::State& state) {
    SeedReproducibly(1);
    const auto n = static_cast<std::size_t>(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text;
        CoinPurses purses;
        for (std::size_t i = 0; i < n; ++i) DrawTreasureEntry(static_cast<int>(i % kTreasureTypeCount), text, purses);
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TreasureEntries)->RangeMultiplier(8)->Range(1 << 6, 1 << 18)->Complexity(benchmark::oN);

// One whole "Losuj" of all six types at chance 20 with amount N (about 2 N
// entries per type), in steps of 10000 as a window runs it.
void BM_TreasureDraw(benchmark::State& state) {
    SeedReproducibly(2);
    const auto amount = static_cast<std::uint32_t>(state.range(0));
    TreasureSettings settings;
    settings.szansa.fill(20);
    settings.ilosc.fill(amount);
    std::int64_t entries = 0, bytes = 0;
    if (TreasureDrawRefusal(settings)) {
        state.SkipWithError("the settings are above the bound of one draw");
        return;
    }
    for (auto _ : state) {
        TreasureDraw draw(settings);
        while (!draw.Step(10000)) {
        }
        for (auto c : draw.EntryCounts()) entries += static_cast<std::int64_t>(c);
        bytes += static_cast<std::int64_t>(draw.Text().size());
        benchmark::DoNotOptimize(draw.Text().data());
    }
    state.SetItemsProcessed(entries);
    state.SetBytesProcessed(bytes);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TreasureDraw)->RangeMultiplier(8)->Range(1 << 3, 1 << 14)->Complexity(benchmark::oN);

// A small draw appended to a treasure text of N bytes read back from the text
// box, as every later "Losuj" does: box text in, treasure text and box text out.
void BM_TreasureDrawOntoText(benchmark::State& state) {
    SeedReproducibly(3);
    TreasureSettings settings;
    settings.szansa.fill(20);
    settings.ilosc.fill(1);
    // The treasure so far: whole draws (about 500 bytes per unit of amount)
    // until the text holds N bytes.
    TreasureState treasure = MakeTreasureState(settings);
    const auto wanted = static_cast<std::size_t>(state.range(0));
    while (treasure.text.size() < wanted) {
        TreasureSettings big = settings;
        big.ilosc.fill(static_cast<std::uint32_t>(std::min<std::size_t>((wanted - treasure.text.size()) / 500 + 1, 15000)));
        TreasureDraw draw(big);
        draw.Run();
        treasure.text += draw.Text();
    }
    const std::string box = TreasureTextToBox(treasure.text);
    for (auto _ : state) {
        TreasureState copy = treasure;
        DrawTreasure(copy, settings, TreasureTextFromBox(box));
        benchmark::DoNotOptimize(TreasureTextToBox(copy.text).data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * box.size()));
    state.SetComplexityN(static_cast<std::int64_t>(box.size()));
}
BENCHMARK(BM_TreasureDrawOntoText)->RangeMultiplier(8)->Range(1 << 12, 1 << 24)->Complexity(benchmark::oN);

}  // namespace
