// The encounter tracker's rules and file with 300 fighters and a log of
// 10 000 lines: each action of the window (damage on 50 rows, next turn,
// undo, reorder) together with the copy handed to the autosaver, and the
// whole file written and read (what the autosaver and "Otwórz" do).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Cp1250.h"
#include "tools/Encounter.h"
#include "tools/EncounterFile.h"
#include "tools/EncounterRecovery.h"

namespace {

using namespace tolvek;

constexpr int kFighters = 300;
constexpr int kLogLines = 10'000;

Encounter Big() {
    std::vector<Fighter> fighters;
    for (int i = 0; i < kFighters; ++i) {
        Fighter f;
        f.name = "Ork (" + std::to_string(i + 1) + ")";
        f.kind = i % 5 == 0 ? FighterKind::Character : FighterKind::Monster;
        f.ez = f.ezMax = 1'000'000;
        f.ob = 20;
        f.initiative = (i * 37) % 20;
        if (i % 7 == 0) f.conditions.push_back({std::string("Ogłuszony"_cp), 1000000});
        if (i % 5 == 0) f.file = "/home/mg/druzyna/postac" + std::to_string(i) + ".pkc";
        fighters.push_back(std::move(f));
    }
    std::vector<std::string> log;
    for (int i = 0; i < kLogLines; ++i)
        log.push_back("Runda " + std::to_string(i / 300 + 1) + std::string(" — Ork ("_cp) + std::to_string(i % 300) +
                      std::string("): –7 EŻ (zostało 5)"_cp));
    return Encounter::FromParts(std::move(fighters), 34, 10, std::move(log));
}

std::vector<std::size_t> Rows(std::size_t first, std::size_t count) {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < count; ++i) rows.push_back(first + i);
    return rows;
}

// One action and the copy for the autosaver (the write itself runs on its own thread).
template <typename Action>
void RunAction(benchmark::State& state, Action action) {
    Encounter e = Big();
    EncounterAutosaver saver((std::filesystem::temp_directory_path() / "tolvek-bench-walka").string());
    std::vector<EncounterChange> changes;
    for (auto _ : state) {
        changes.push_back(action(e));
        saver.Submit(e, std::nullopt);
        if (changes.size() == 200) {  // keep the log near its size
            state.PauseTiming();
            for (auto it = changes.rbegin(); it != changes.rend(); ++it) e.Undo(*it);
            changes.clear();
            state.ResumeTiming();
        }
    }
    saver.Discard();
}

void BM_DamageOn50Rows(benchmark::State& state) {
    const std::vector<std::size_t> rows = Rows(100, 50);
    RunAction(state, [&rows](Encounter& e) { return e.Damage(rows, 7); });
}
BENCHMARK(BM_DamageOn50Rows)->Unit(benchmark::kMillisecond);

void BM_NextTurn(benchmark::State& state) {
    RunAction(state, [](Encounter& e) { return e.Next(); });
}
BENCHMARK(BM_NextTurn)->Unit(benchmark::kMillisecond);

void BM_Reorder(benchmark::State& state) {
    RunAction(state, [](Encounter& e) { return e.Move(150, -1); });
}
BENCHMARK(BM_Reorder)->Unit(benchmark::kMillisecond);

void BM_RollInitiativeOfAll(benchmark::State& state) {
    const std::vector<std::size_t> rows = Rows(0, kFighters);
    RunAction(state, [&rows](Encounter& e) { return e.RollInitiative(rows, 10, "k10"); });
}
BENCHMARK(BM_RollInitiativeOfAll)->Unit(benchmark::kMillisecond);

// Undo and redo of damage on 50 rows, each with its copy for the autosaver.
void BM_UndoRedo(benchmark::State& state) {
    Encounter e = Big();
    EncounterAutosaver saver((std::filesystem::temp_directory_path() / "tolvek-bench-walka").string());
    const EncounterChange change = e.Damage(Rows(100, 50), 7);
    bool undone = false;
    for (auto _ : state) {
        if (undone)
            e.Redo(change);
        else
            e.Undo(change);
        undone = !undone;
        saver.Submit(e, std::nullopt);
    }
    saver.Discard();
}
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMillisecond);

// "Zapisz" (and each autosave on its thread): the JSON and the safe write.
void BM_Save(benchmark::State& state) {
    const Encounter e = Big();
    const std::string path = (std::filesystem::temp_directory_path() / "tolvek-bench-walka.kcw").string();
    for (auto _ : state) benchmark::DoNotOptimize(SaveEncounterFile(path, e));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
    std::filesystem::remove(path);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

// "Otwórz".
void BM_Open(benchmark::State& state) {
    const std::string path = (std::filesystem::temp_directory_path() / "tolvek-bench-walka.kcw").string();
    SaveEncounterFile(path, Big());
    for (auto _ : state) benchmark::DoNotOptimize(LoadEncounterFile(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

}  // namespace
