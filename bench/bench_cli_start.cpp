// The start of tolvek-cli: `tolvek-cli show FILE` beside `cat FILE` of the same
// character file, each a new process (posix_spawn, output to /dev/null), so
// that what a shell script pays per call shows. "Ratio" runs the two in turn
// and gives tolvek-cli's time over cat's (the aim: within 2), as waited for
// (ratio) and as the processor time of the two programs (cpu_ratio, which a
// busy machine disturbs less). The program measured is the one built here, or
// the one named by TOLVEK_CLI.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/SampleRecords.h"

extern char** environ;

namespace {

// A character file in the temporary folder, for the whole run.
const std::string& CharacterFile() {
    static const std::string path = [] {
        const std::string p =
            (std::filesystem::temp_directory_path() / ("tolvek-bench-start-" + std::to_string(getpid()) + ".pkc"))
                .string();
        std::ofstream(p, std::ios::binary) << tolvek::test::SampleCharacter().Serialize();
        std::atexit([] { std::filesystem::remove(CharacterFile()); });
        return p;
    }();
    return path;
}

std::string TolvekCli() {
    const char* chosen = std::getenv("TOLVEK_CLI");
    return chosen && *chosen ? chosen : TOLVEK_CLI_PROGRAM;
}

// Runs the program to its end, its output thrown away; false when it failed.
// *cpu gets the processor time it took (user and system).
bool RunOnce(const std::vector<std::string>& command, double* cpu = nullptr) {
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return false;
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
    }
    if (cpu)
        *cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> ShowCommand() { return {TolvekCli(), "show", CharacterFile()}; }
std::vector<std::string> CatCommand() { return {"cat", CharacterFile()}; }

void Spawn(benchmark::State& state, const std::vector<std::string>& command) {
    for (auto _ : state) {
        if (!RunOnce(command)) {
            state.SkipWithError("the program failed");
            return;
        }
    }
}

void BM_Cat(benchmark::State& state) { Spawn(state, CatCommand()); }
BENCHMARK(BM_Cat)->Unit(benchmark::kMicrosecond);

void BM_TolvekCliShow(benchmark::State& state) { Spawn(state, ShowCommand()); }
BENCHMARK(BM_TolvekCliShow)->Unit(benchmark::kMicrosecond);

// Both in turn, so that the machine's load falls on each alike.
void BM_Ratio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::vector<std::string> show = ShowCommand(), cat = CatCommand();
    Clock::duration showTime{}, catTime{};
    double showCpu = 0, catCpu = 0;
    for (auto _ : state) {
        double catOnce = 0, showOnce = 0;
        const auto t0 = Clock::now();
        const bool catRan = RunOnce(cat, &catOnce);
        const auto t1 = Clock::now();
        const bool showRan = RunOnce(show, &showOnce);
        const auto t2 = Clock::now();
        if (!catRan || !showRan) {
            state.SkipWithError("a program failed");
            return;
        }
        catTime += t1 - t0;
        showTime += t2 - t1;
        catCpu += catOnce;
        showCpu += showOnce;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cat_us"] = std::chrono::duration<double, std::micro>(catTime).count() / n;
    state.counters["cli_us"] = std::chrono::duration<double, std::micro>(showTime).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(showTime) / std::chrono::duration<double>(catTime);
    state.counters["cpu_ratio"] = catCpu > 0 ? showCpu / catCpu : 0;
}
BENCHMARK(BM_Ratio)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace
