// The command line's JSON: reading grows linearly with the number of keys of
// one object (the repeated-key check included), and the memory a big file
// takes while it is read.
//
// Memory is counted by this program's own operator new: the counters give the
// most bytes held at once while reading, divided by the size of the text.
//   store_per_text   the value ParseJson returns
//   peak_per_text    the whole reading: parsing and building the encounter or
//                    the record, as "encounter show", the window's "Otwórz" and
//                    its recovery file, and "import" do
//   with_text        the same plus the text itself: the multiple of the file's
//                    size the program holds (at most 5 for any text, about 2.5
//                    for an encounter file the program wrote)

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "character/Player.h"
#include "character/PlayerJson.h"
#include "core/Cp1250.h"
#include "core/Json.h"
#include "tools/Encounter.h"
#include "tools/EncounterFile.h"

namespace {

std::atomic<std::size_t> g_liveBytes{0};
std::atomic<std::size_t> g_peakBytes{0};

struct alignas(alignof(std::max_align_t)) AllocationHeader {
    std::size_t size;
};

void* CountedAllocate(std::size_t size) {
    auto* header = static_cast<AllocationHeader*>(std::malloc(sizeof(AllocationHeader) + size));
    if (!header) throw std::bad_alloc();
    header->size = size;
    const std::size_t live = g_liveBytes.fetch_add(size, std::memory_order_relaxed) + size;
    std::size_t peak = g_peakBytes.load(std::memory_order_relaxed);
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    return header + 1;
}

void CountedFree(void* p) noexcept {
    if (!p) return;
    auto* header = static_cast<AllocationHeader*>(p) - 1;
    g_liveBytes.fetch_sub(header->size, std::memory_order_relaxed);
    std::free(header);
}

}  // namespace

void* operator new(std::size_t size) { return CountedAllocate(size); }
void* operator new[](std::size_t size) { return CountedAllocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAllocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { CountedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { CountedFree(p); }

namespace {

using namespace tolvek;

// The most bytes held at once while `work` runs, beyond what was held before.
template <typename Work>
std::size_t PeakBytes(Work&& work) {
    const std::size_t before = g_liveBytes.load();
    g_peakBytes.store(before);
    work();
    return g_peakBytes.load() - before;
}

// An encounter file as the program writes it: 10 000 fighters (the most a
// file holds) with `conditions` conditions each, and `logLines` lines of log.
std::string EncounterText(int conditions, int logLines) {
    static const char* const kNames[] = {"Ork", "Goblin", "Żmij", "Łucznik", "Ścierwojad", "Wąż", "Gnom"};
    static const char* const kConditions[] = {"Ogłuszony", "Krwawienie", "Powalony", "Przestraszony", "Zatruty"};
    std::vector<Fighter> fighters;
    for (int i = 0; i < static_cast<int>(kMaxFighters); ++i) {
        Fighter f;
        f.name = Utf8ToCp1250Lossy(std::string(kNames[i % 7]) + " (" + std::to_string(i + 1) + ")");
        f.kind = i % 3 ? FighterKind::Monster : FighterKind::Character;
        f.initiative = (i * 7) % 23;
        f.modifier = i % 5 - 2;
        f.ez = 5 + i % 11;
        f.ezMax = 20;
        f.ob = 10 + i % 30;
        for (int k = 0; k < conditions; ++k) {
            FighterCondition c{Utf8ToCp1250Lossy(kConditions[(i + k) % 5]), std::nullopt};
            if (k % 5) c.rounds = k % 4;
            f.conditions.push_back(std::move(c));
        }
        fighters.push_back(std::move(f));
    }
    std::vector<std::string> log;
    for (int n = 0; n < logLines; ++n)
        log.push_back(Utf8ToCp1250Lossy("Runda " + std::to_string(n / 50 + 1) + " — " + kNames[n % 7] + " (" +
                                        std::to_string(n % 10000 + 1) + "): zadaje " + std::to_string(n % 17) +
                                        " obrażeń, traci turę; „uwaga” żółć"));
    return EncounterFileText(Encounter::FromParts(std::move(fighters), 3, 0, std::move(log)));
}

// Texts of about `megabytes` MB, by shape.
enum class Shape { EncounterFile, Numbers, NestedNumbers, Keys, ShortTexts };

std::string Text(Shape shape, int megabytes) {
    const std::size_t size = static_cast<std::size_t>(megabytes) * 1024 * 1024;
    std::string text;
    switch (shape) {
    case Shape::EncounterFile:
        // 12 MB: 4 conditions a fighter and 82 000 lines; 40 MB: 20 and 270 000.
        return megabytes <= 12 ? EncounterText(4, 82'000) : EncounterText(20, 270'000);
    case Shape::Numbers:  // an unknown key of an encounter file holding [0,0,...]: the fewest bytes a value
        text = R"({"wersja": 1, "runda": 1, "tura": null, "uczestnicy": [], "dziennik": [], "inne": [0)";
        while (text.size() < size) text += ",0";
        return text + "]}";
    case Shape::NestedNumbers:
        text = "[[0]";
        while (text.size() < size) text += ",[0]";
        return text + "]";
    case Shape::Keys: {
        text = "{\"k0\":0";
        for (int i = 1; text.size() < size; ++i) text += ",\"k" + std::to_string(i) + "\":0";
        return text + "}";
    }
    case Shape::ShortTexts:
        text = R"({"wersja": 1, "runda": 1, "tura": null, "uczestnicy": [], "dziennik": ["ab")";
        while (text.size() < size) text += ",\"ab\"";
        return text + "]}";
    }
    return text;
}

void SetRatios(benchmark::State& state, const std::string& text, std::size_t peak) {
    const double bytes = static_cast<double>(text.size());
    state.counters["text_mb"] = bytes / (1024.0 * 1024.0);
    state.counters["peak_per_text"] = static_cast<double>(peak) / bytes;
    state.counters["with_text"] = (static_cast<double>(peak) + bytes) / bytes;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ParseJsonStore(benchmark::State& state) {
    const std::string text = Text(static_cast<Shape>(state.range(0)), static_cast<int>(state.range(1)));
    std::size_t peak = 0;
    std::size_t held = 0;
    for (auto _ : state)
        peak = PeakBytes([&] {
            const std::size_t before = g_liveBytes.load();
            const JsonParseResult parsed = ParseJson(text);
            held = g_liveBytes.load() - before;
            if (!parsed.value) state.SkipWithError(parsed.error.c_str());
            benchmark::DoNotOptimize(parsed);
        });
    SetRatios(state, text, peak);
    state.counters["store_per_text"] = static_cast<double>(held) / static_cast<double>(text.size());
}
BENCHMARK(BM_ParseJsonStore)
    ->ArgNames({"shape", "mb"})
    ->Args({static_cast<int>(Shape::EncounterFile), 12})
    ->Args({static_cast<int>(Shape::Numbers), 12})
    ->Args({static_cast<int>(Shape::NestedNumbers), 12})
    ->Args({static_cast<int>(Shape::Keys), 12})
    ->Args({static_cast<int>(Shape::ShortTexts), 12})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// What "encounter show", "Otwórz" and the recovery file do with the text.
void BM_ReadEncounterPeakMemory(benchmark::State& state) {
    const std::string text = Text(static_cast<Shape>(state.range(0)), static_cast<int>(state.range(1)));
    std::size_t peak = 0;
    for (auto _ : state)
        peak = PeakBytes([&] {
            const EncounterRead read = ParseEncounter(text, "walka.kcw");
            if (!read.encounter) state.SkipWithError(read.message.c_str());
            benchmark::DoNotOptimize(read);
        });
    SetRatios(state, text, peak);
}
BENCHMARK(BM_ReadEncounterPeakMemory)
    ->ArgNames({"shape", "mb"})
    ->Args({static_cast<int>(Shape::EncounterFile), 12})
    ->Args({static_cast<int>(Shape::EncounterFile), 40})
    ->Args({static_cast<int>(Shape::Numbers), 12})
    ->Args({static_cast<int>(Shape::ShortTexts), 4})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// What "import" does with the text (any JSON: an encounter file is refused
// after it was read, naming the keys).
void BM_ImportPeakMemory(benchmark::State& state) {
    const std::string text = Text(static_cast<Shape>(state.range(0)), static_cast<int>(state.range(1)));
    std::size_t peak = 0;
    for (auto _ : state)
        peak = PeakBytes([&] {
            const JsonParseResult parsed = ParseJson(text);
            CPlayer player;
            std::vector<std::string> errors;
            benchmark::DoNotOptimize(PlayerFromJson(*parsed.value, player, errors));
        });
    SetRatios(state, text, peak);
}
BENCHMARK(BM_ImportPeakMemory)
    ->ArgNames({"shape", "mb"})
    ->Args({static_cast<int>(Shape::EncounterFile), 12})
    ->Args({static_cast<int>(Shape::Numbers), 12})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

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
