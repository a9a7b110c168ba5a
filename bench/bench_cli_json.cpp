// The command line's JSON: reading grows linearly with the number of keys of
// one object (the repeated-key check included).

#include <benchmark/benchmark.h>

#include <string>

#include "core/Json.h"

namespace {

void BM_ParseObjectWithManyKeys(benchmark::State& state) {
    std::string text = "{";
    for (std::int64_t i = 0; i < state.range(0); ++i) text += (i ? ", \"k" : "\"k") + std::to_string(i) + "\": 1";
    text += "}";
    for (auto _ : state) benchmark::DoNotOptimize(tolvek::ParseJson(text));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseObjectWithManyKeys)->RangeMultiplier(4)->Range(1250, 80000)->Complexity(benchmark::oN);

}  // namespace
