// Character generation: whole "Generuj" presses per second, with and without
// drawn abilities and handicaps, and "Generuj" followed by "Zapisz".

#include <benchmark/benchmark.h>

#include "character/CharacterForm.h"
#include "character/Generation.h"
#include "core/Dice.h"
#include "support/SampleRecords.h"

namespace {

using namespace tolvek;

using test::BuiltInOptions;

// Builds the form that both benchmarks press: first profession kKaplan, second kWojownik, the name
// "Bohater"; drawTraits goes into m_losuj_ZDiUl and levels into m_levels1.
CharacterForm Form(const COpcje& opcje, bool drawTraits, std::uint32_t levels) {
    CharacterForm form = OpenCharacterForm(opcje);
    form.m_profesja1 = kKaplan;
    form.m_profesja2 = kWojownik;
    form.m_player.m_imie = "Bohater";
    form.m_losuj_ZDiUl = drawTraits;
    form.m_levels1 = levels;
    return form;
}

void BM_Generate(benchmark::State& state) {
    const COpcje opcje = BuiltInOptions();
    // The "traits" argument registered below as Arg(0) and Arg(1) arrives in state.range(0), so
    // one run builds the form without drawn traits and one with them.
    CharacterForm form = Form(opcje, state.range(0) != 0, 0);
    // Seeded once before the loop, so every run draws the same sequence of numbers and the timings
    // compare.
    SeedReproducibly(1);
    for (auto _ : state) {
        GenerateOutcome out = PressGenerate(form, opcje);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Generate)->Arg(0)->Arg(1)->ArgName("traits");

void BM_GenerateAndPrepareSave(benchmark::State& state) {
    const COpcje opcje = BuiltInOptions();
    SeedReproducibly(1);
    for (auto _ : state) {
        // The form is rebuilt inside the loop, so its construction is timed along with the press,
        // PrepareSave and Serialize.
        CharacterForm form = Form(opcje, true, 5);
        benchmark::DoNotOptimize(PressGenerate(form, opcje));
        benchmark::DoNotOptimize(PrepareSave(form));
        benchmark::DoNotOptimize(form.m_player.Serialize());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GenerateAndPrepareSave);

}  // namespace
