// Character files: records written and read per second, in memory and on disk.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "character/Player.h"
#include "support/SampleRecords.h"

namespace {

using tolvek::CPlayer;
using tolvek::test::SampleCharacter;  // a typical character: every text filled, two weapons in use

void BM_PkcSerialize(benchmark::State& state) {
    const CPlayer p = SampleCharacter();
    for (auto _ : state) benchmark::DoNotOptimize(p.Serialize());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PkcSerialize);

void BM_PkcDeserialize(benchmark::State& state) {
    const std::string bytes = SampleCharacter().Serialize();
    CPlayer p;
    for (auto _ : state) benchmark::DoNotOptimize(p.Deserialize(bytes));
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_PkcDeserialize);

// A whole save (temporary file, flush to disk, rename) and a load.
void BM_PkcSaveAndLoadFile(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "tolvek-bench-pkc";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "postac.pkc").string();
    const CPlayer p = SampleCharacter();
    CPlayer back;
    for (auto _ : state) {
        if (!tolvek::SavePkcFile(path, p) || tolvek::LoadPkcFile(path, back) != tolvek::PkcLoadResult::Loaded) {
            state.SkipWithError("save or load failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PkcSaveAndLoadFile)->Unit(benchmark::kMicrosecond);

}  // namespace
