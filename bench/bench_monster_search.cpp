// Searching a catalogue of 10 000 monsters; the answer should come within one
// frame (16 ms) while the game master types.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Cp1250.h"
#include "tools/MonsterSearch.h"

namespace {

using namespace tolvek;

constexpr int kCatalogueSize = 10000;

std::vector<CMonster> Catalogue() {
    const std::string_view stems[] = {"Żmij"_cp, "Wilkołak"_cp, "Gnoll"_cp, "Łoś olbrzymi"_cp, "Ćma śmierci"_cp};
    std::vector<CMonster> list(kCatalogueSize);
    for (int i = 0; i < kCatalogueSize; ++i) {
        CMonster& m = list[static_cast<std::size_t>(i)];
        m.m_nazwa = std::string(stems[i % 5]) + " " + std::to_string(i);
        m.m_miejsce_int = i % 12;
        m.m_czas_int = i % 7;
        m.m_wielkosc_int = i % 10;
        m.m_charakter_int = i % 6;
    }
    return list;
}

MonsterQuery Query(std::string namePart, std::size_t list = 0, std::optional<std::int32_t> code = std::nullopt) {
    MonsterQuery q;
    q.namePart = std::move(namePart);
    q.codes[list] = code;
    return q;
}

void BM_SearchMonsters(benchmark::State& state, const MonsterQuery& query) {
    const std::vector<CMonster> list = Catalogue();
    std::size_t found = 0;
    for (auto _ : state) {
        const std::vector<std::size_t> hits = SearchMonsters(list, query);
        found = hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["found"] = static_cast<double>(found);
}

// A name part only, found in a fifth of the names (folding every name).
BENCHMARK_CAPTURE(BM_SearchMonsters, name_part, Query("zmij"))->Unit(benchmark::kMicrosecond);
// A name part found nowhere: every name read to its end.
BENCHMARK_CAPTURE(BM_SearchMonsters, name_part_nowhere, Query("smok wawelski"))->Unit(benchmark::kMicrosecond);
// A list entry with a name part: the list code cuts most monsters first.
BENCHMARK_CAPTURE(BM_SearchMonsters, place_and_name, Query("los", 2, 4))->Unit(benchmark::kMicrosecond);
// Nothing asked: every monster listed.
BENCHMARK_CAPTURE(BM_SearchMonsters, everything, Query(""))->Unit(benchmark::kMicrosecond);

}  // namespace
