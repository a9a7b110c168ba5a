// Character files: records written and read per second, in memory and on disk.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "character/Player.h"
#include "core/Cp1250.h"

namespace {

using tolvek::CPlayer;
using tolvek::operator""_cp;

// A typical generated character: every text filled, three weapons in use.
CPlayer Typical() {
    CPlayer p;
    p.m_imie = "El Bór Żelazny"_cp;
    p.m_rasa = "Krasnolud";
    p.m_charakter = "Praworządny-Dobry"_cp;
    p.m_ksp = "Średnia Klasa Średnia"_cp;
    p.m_miejsce_ur = "Ostrogar ";
    p.m_profesja = "Wojownik - Kapłan"_cp;
    for (int a = 0; a < tolvek::kAttributeCount; ++a) p.Attr(a) = 40 + a;
    p.m_ulomnosci.fill("[brak]");
    p.m_zdolnosci.fill("[brak]");
    p.m_zdolnosci[0] = "Sokoli wzrok";
    p.m_zawody[0] = "Kowal";
    p.m_zawody[1] = "Górnik"_cp;
    for (int r = 0; r < 3; ++r) p.m_bronie[static_cast<std::size_t>(r)].m_nazwa = "Topór bojowy"_cp;
    p.m_zbroja = {"Kolczuga", 0.25f, 0.1f, 4, 3, 2, 1};
    p.m_tarcza = {"Puklerz", 0.0f, 0.05f, 2};
    return p;
}

void BM_PkcSerialize(benchmark::State& state) {
    const CPlayer p = Typical();
    for (auto _ : state) benchmark::DoNotOptimize(p.Serialize());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PkcSerialize);

void BM_PkcDeserialize(benchmark::State& state) {
    const std::string bytes = Typical().Serialize();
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
    const CPlayer p = Typical();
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
