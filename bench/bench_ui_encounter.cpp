// The "Walka" window with 300 fighters and a log of 10 000 lines: each action
// as the window makes it (the change through the undo stack, the table, the
// log and the labels shown again, the recovery copy handed to its thread),
// with the window painted after it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QUndoStack>

#include "OffscreenApplication.h"
#include "core/Cp1250.h"
#include "tools/Encounter.h"
#include "tools/EncounterRecovery.h"
#include "ui/common/TextBridge.h"
#include "ui/encounter/CEncounterDlg.h"

namespace {

using namespace tolvek;

constexpr int kFighters = 300;
constexpr int kLogLines = 10'000;

// A shown window with the big encounter; the recovery copy goes to a temporary folder.
std::unique_ptr<CEncounterDlg> BigWindow() {
    qputenv("XDG_DATA_HOME", QDir::temp().filePath(QStringLiteral("tolvek-bench-data")).toLocal8Bit());
    bench::EnsureApplication<QApplication>();
    // The copies the windows before this one left (each window keeps its own).
    for (LeftRecovery& copy : FindLeftRecoveries(ToPath(CEncounterDlg::RecoveryFolder()))) copy.Remove();
    auto dlg = std::make_unique<CEncounterDlg>();
    dlg->show();
    dlg->Do([](Encounter& e) {
        std::vector<Fighter> fighters;
        for (int i = 0; i < kFighters; ++i) {
            Fighter f;
            f.name = "Ork (" + std::to_string(i + 1) + ")";
            f.kind = FighterKind::Monster;
            f.ez = f.ezMax = 1'000'000;
            f.initiative = (i * 37) % 20;
            fighters.push_back(std::move(f));
        }
        return e.Add(std::move(fighters));
    });
    for (int i = kFighters; i < kLogLines; i += kFighters) dlg->Do([](Encounter& e) { return e.Next(); });
    QCoreApplication::processEvents();
    return dlg;
}

template <typename Action>
void RunWindowAction(benchmark::State& state, Action action, bool playersView = false) {
    const std::unique_ptr<CEncounterDlg> dlg = BigWindow();
    if (playersView) dlg->OnPlayersView();
    int done = 0;
    for (auto _ : state) {
        dlg->Do(action);
        QCoreApplication::processEvents();
        if (++done == 200) {  // the log stays near its size
            state.PauseTiming();
            for (; done > 0; --done) dlg->UndoStack()->undo();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
    dlg->FlushRecovery();
}

void BM_WindowDamageOn50Rows(benchmark::State& state) {
    std::vector<std::size_t> rows;
    for (std::size_t i = 100; i < 150; ++i) rows.push_back(i);
    RunWindowAction(state, [&rows](Encounter& e) { return e.Damage(rows, 7); });
}
BENCHMARK(BM_WindowDamageOn50Rows)->Unit(benchmark::kMillisecond);

// The same with the players' view open, which follows every change.
void BM_WindowDamageWithPlayersView(benchmark::State& state) {
    std::vector<std::size_t> rows;
    for (std::size_t i = 100; i < 150; ++i) rows.push_back(i);
    RunWindowAction(state, [&rows](Encounter& e) { return e.Damage(rows, 7); }, true);
}
BENCHMARK(BM_WindowDamageWithPlayersView)->Unit(benchmark::kMillisecond);

void BM_WindowNextTurn(benchmark::State& state) {
    RunWindowAction(state, [](Encounter& e) { return e.Next(); });
}
BENCHMARK(BM_WindowNextTurn)->Unit(benchmark::kMillisecond);

void BM_WindowReorder(benchmark::State& state) {
    RunWindowAction(state, [](Encounter& e) { return e.Move(150, -1); });
}
BENCHMARK(BM_WindowReorder)->Unit(benchmark::kMillisecond);

void BM_WindowUndoRedo(benchmark::State& state) {
    const std::unique_ptr<CEncounterDlg> dlg = BigWindow();
    std::vector<std::size_t> rows;
    for (std::size_t i = 100; i < 150; ++i) rows.push_back(i);
    dlg->Do([&rows](Encounter& e) { return e.Damage(rows, 7); });
    bool undone = false;
    for (auto _ : state) {
        if (undone)
            dlg->UndoStack()->redo();
        else
            dlg->UndoStack()->undo();
        undone = !undone;
        QCoreApplication::processEvents();
    }
    dlg->FlushRecovery();
}
BENCHMARK(BM_WindowUndoRedo)->Unit(benchmark::kMillisecond);

}  // namespace
