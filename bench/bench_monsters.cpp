// Loading and rewriting a catalogue of 10 000 monsters (about 29 MB), and
// loading and appending to one of 25 000 (about 72 MB), the largest in use.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "tools/MonsterFile.h"

namespace {

using namespace tolvek;

// The byte counters below count kMonsterFileHeaderSize plus this many times kMonsterRecordSize,
// e.g. a header and 10 000 records.
constexpr int kCatalogueSize = 10000;
constexpr int kLargeCatalogueSize = 25000;

// Every record gets a distinct name, 200 letters of appearance and 900 of notes, a named weapon
// and armour, m_zyw equal to its index and every m_odp entry set to index % 100. Text and numbers
// therefore differ from record to record.
std::vector<CMonster> Catalogue(int size = kCatalogueSize) {
    std::vector<CMonster> list(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        CMonster& m = list[static_cast<std::size_t>(i)];
        m.m_nazwa = "Potwor " + std::to_string(i);
        m.m_wyglad = std::string(200, 'w');
        m.m_uwagi = std::string(900, 'u');
        m.m_bronie[0].m_nazwa = "Pazury";
        m.m_zbroja.m_nazwa = "Luska";
        m.m_zyw = i;
        m.m_odp.fill(i % 100);
    }
    return list;
}

// A folder of its own under the system's temporary folder, removed at the end.
struct ScratchFile {
    std::filesystem::path dir;
    std::string path;
    ScratchFile() {
        // The process id in the folder name gives two benchmark processes running at once separate
        // files.
        dir = std::filesystem::temp_directory_path() / ("tolvek-bench-monsters-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        path = (dir / "potwory.pot").string();
    }
    ~ScratchFile() {
        // The error_code overload reports a failed removal in ec, so the destructor does not
        // throw.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_LoadMonsterFile(benchmark::State& state) {
    ScratchFile file;
    // The catalogue is written once, outside the timed loop. If that write fails, the benchmark is
    // skipped rather than timing loads of a file that is not there.
    if (!RewriteMonsterFile(file.path, Catalogue()).ok) {
        state.SkipWithError("cannot write the catalogue");
        return;
    }
    for (auto _ : state) {
        // A new empty list on each pass makes every load start from nothing, unlike the reload
        // benchmark below.
        std::vector<CMonster> list;
        const MonsterLoadOutcome out = LoadMonsterFile(file.path, list);
        benchmark::DoNotOptimize(out.result);
        benchmark::DoNotOptimize(list.data());
    }
    // Bytes are counted from the format's fixed sizes, not from the file on disk.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kMonsterFileHeaderSize + kCatalogueSize * kMonsterRecordSize));
}
BENCHMARK(BM_LoadMonsterFile)->Unit(benchmark::kMillisecond);

// The largest catalogue in use: read whole, then one monster appended under its lock.
void BM_LoadAndAppendLargeCatalogue(benchmark::State& state) {
    ScratchFile file;
    if (!RewriteMonsterFile(file.path, Catalogue(kLargeCatalogueSize)).ok) {
        state.SkipWithError("cannot write the catalogue");
        return;
    }
    CMonster extra;
    extra.m_nazwa = "Dopisany";
    for (auto _ : state) {
        std::vector<CMonster> list;
        // Every pass appends one monster to the same file, so the file grows by one record per
        // pass. For that reason the check asks for at least kLargeCatalogueSize monsters, not
        // exactly that many.
        const MonsterLoadOutcome out = LoadMonsterFile(file.path, list);
        if (out.result != MonsterLoadResult::Loaded || list.size() < kLargeCatalogueSize)
            state.SkipWithError("the catalogue was not read");
        if (!AppendMonster(file.path, extra).ok) state.SkipWithError("cannot append");
    }
}
BENCHMARK(BM_LoadAndAppendLargeCatalogue)->Unit(benchmark::kMillisecond);

// The manager's reload: the list already holds the catalogue.
void BM_ReloadMonsterFileIntoFullList(benchmark::State& state) {
    ScratchFile file;
    // The list is filled before the loop and passed on every pass, so LoadMonsterFile always
    // receives a vector that already holds the whole catalogue.
    std::vector<CMonster> list = Catalogue();
    if (!RewriteMonsterFile(file.path, list).ok) {
        state.SkipWithError("cannot write the catalogue");
        return;
    }
    for (auto _ : state) {
        const MonsterLoadOutcome out = LoadMonsterFile(file.path, list);
        benchmark::DoNotOptimize(out.result);
    }
}
BENCHMARK(BM_ReloadMonsterFileIntoFullList)->Unit(benchmark::kMillisecond);

void BM_RewriteMonsterFile(benchmark::State& state) {
    ScratchFile file;
    const std::vector<CMonster> list = Catalogue();
    for (auto _ : state) {
        // Every pass rewrites the same path, replacing the file written on the pass before.
        const MonsterSaveOutcome out = RewriteMonsterFile(file.path, list);
        if (!out.ok) state.SkipWithError("cannot write the catalogue");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kMonsterFileHeaderSize + kCatalogueSize * kMonsterRecordSize));
}
BENCHMARK(BM_RewriteMonsterFile)->Unit(benchmark::kMillisecond);

// The in-memory halves, without the disk.
void BM_ParseMonsterFile(benchmark::State& state) {
    // The bytes are built once, so only parsing is timed; each pass parses them into a new list.
    const std::string bytes = BuildMonsterFile(Catalogue());
    for (auto _ : state) {
        std::vector<CMonster> list;
        benchmark::DoNotOptimize(ParseMonsterFile(bytes, list));
    }
}
BENCHMARK(BM_ParseMonsterFile)->Unit(benchmark::kMillisecond);

void BM_BuildMonsterFile(benchmark::State& state) {
    const std::vector<CMonster> list = Catalogue();
    for (auto _ : state) {
        std::string bytes = BuildMonsterFile(list);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_BuildMonsterFile)->Unit(benchmark::kMillisecond);

}  // namespace
