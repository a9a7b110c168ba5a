// Rules core: dice throughput and a full options file load and save.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "core/Dice.h"
#include "core/IniStore.h"
#include "core/Opcje.h"

namespace {

void BM_RollDie(benchmark::State& state) {
    // A fixed seed gives every run the same sequence of rolls, so timings can be compared across
    // runs and die sizes.
    tolvek::SeedReproducibly(12345);
    const unsigned die = static_cast<unsigned>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(tolvek::RollDie(die));
    state.SetItemsProcessed(state.iterations());
    tolvek::SetTickSource(nullptr);
}
BENCHMARK(BM_RollDie)->Arg(10)->Arg(100);

void BM_RollOpenEnded(benchmark::State& state) {
    tolvek::SeedReproducibly(12345);
    for (auto _ : state) benchmark::DoNotOptimize(tolvek::RollOpenEnded(10));
    state.SetItemsProcessed(state.iterations());
    tolvek::SetTickSource(nullptr);
}
BENCHMARK(BM_RollOpenEnded);

// A folder of its own holding a full options file (every key of the record).
class OptionsFolder {
public:
    // A random number in the folder name keeps separate runs apart. The record's file name is
    // pointed inside that folder before the defaults are filled in and written once.
    OptionsFolder() {
        std::random_device rd;
        m_dir = std::filesystem::temp_directory_path() / ("tolvek-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(m_dir);
        m_options.m_nazwa_pliku = (m_dir / "opcje").string();
        m_options.RestoreDefaults(true, true, true, true);
        m_options.m_imie = "Tolvek";
        // This records whether the single save worked, so a benchmark can skip instead of timing
        // work on a file that is not there.
        m_ok = m_options.Save();
    }
    ~OptionsFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(m_dir, ec);
    }
    tolvek::COpcje& Options() { return m_options; }
    bool Ok() const { return m_ok; }

private:
    std::filesystem::path m_dir;
    tolvek::COpcje m_options;
    bool m_ok = false;
};

void BM_OptionsLoad(benchmark::State& state) {
    OptionsFolder folder;
    // A failed first save skips the benchmark instead of timing loads of a missing file.
    if (!folder.Ok()) {
        state.SkipWithError("cannot write the options file");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(folder.Options().Load());
}
BENCHMARK(BM_OptionsLoad)->Unit(benchmark::kMicrosecond);

void BM_OptionsSave(benchmark::State& state) {
    OptionsFolder folder;
    // There is no Ok() check here: the first failing Save in the loop stops the run with an error.
    for (auto _ : state) {
        if (!folder.Options().Save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
}
BENCHMARK(BM_OptionsSave)->Unit(benchmark::kMicrosecond);

// The in-memory part of load and save: parse a full file's text and lay it out again.
void BM_IniParseAndFormat(benchmark::State& state) {
    OptionsFolder folder;
    tolvek::CIniStore source;
    source.SetFilePath(folder.Options().FileName());
    // The file is read once, before the loop, so disk access stays out of the timed part. Each
    // iteration parses the same text into a fresh store and formats it back.
    if (!source.Read()) {
        state.SkipWithError("cannot read the options file");
        return;
    }
    const std::string text = source.ToText();
    for (auto _ : state) {
        tolvek::CIniStore ini;
        ini.AddText(text);
        benchmark::DoNotOptimize(ini.ToText());
    }
    // The text size is counted once per iteration, so the reported rate is the throughput of the
    // parse-and-format round trip.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_IniParseAndFormat)->Unit(benchmark::kMicrosecond);

}  // namespace
