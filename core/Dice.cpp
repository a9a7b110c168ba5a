/*
 * Rolls dice from one shared seed: each roll seeds a fresh RuntimeLcg with the current seed and
 * then advances the seed by a tick, so consecutive rolls differ. The seed, the tick source and an
 * override hook are process-wide and can be replaced.
 */
#include "core/Dice.h"

#include <chrono>
#include <memory>

namespace tolvek {

namespace {

std::int32_t g_seed = 0;
std::function<std::uint32_t()> g_tick;
DieOverride g_override;

std::uint32_t Tick() { return g_tick ? g_tick() : SystemTick(); }

}  // namespace

std::uint32_t SystemTick() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<std::uint32_t>(ms);
}

std::int32_t AdvanceSeed(std::int32_t seed, std::uint32_t tick) {
    const std::uint32_t s = static_cast<std::uint32_t>(seed);
    // Unsigned arithmetic wraps instead of overflowing; seed 0 with tick 5 gives 5.
    const std::uint32_t next = s + tick + (s & 0x2AF48BDCu) + (s & 0x5B244BFCu);
    return static_cast<std::int32_t>(next);
}

int RollDie(unsigned n) {
    if (n == 0) return 0;
    // An override answers alone and leaves the seed untouched.
    if (g_override) return g_override(n);
    RuntimeLcg lcg;
    lcg.Seed(static_cast<std::uint32_t>(g_seed));
    g_seed = AdvanceSeed(g_seed, Tick());
    const unsigned r = static_cast<unsigned>(lcg.Next());
    return static_cast<int>(r % n + 1);
}

int RollOpenEnded(unsigned n) {
    // The loop rerolls while the top face comes up, so n=6 rolling 6 then 3 gives 9; a one-sided
    // die would reroll forever, hence 0 below 2.
    if (n < 2) return 0;
    int r = RollDie(n);
    int total = r;
    while (r == static_cast<int>(n)) {
        r = RollDie(n);
        total += r;
    }
    return total;
}

std::int32_t CurrentSeed() { return g_seed; }
void SetSeed(std::int32_t seed) { g_seed = seed; }
void SetTickSource(std::function<std::uint32_t()> tick) { g_tick = std::move(tick); }
void SeedFromTick() { g_seed = static_cast<std::int32_t>(Tick()); }

void SeedReproducibly(std::int32_t s) {
    g_seed = s;
    auto counter = std::make_shared<std::uint32_t>(0);
    // The counter gives ticks 0, 1, 2 and so on, one per roll, so the same seed always produces
    // the same rolls.
    g_tick = [counter] { return (*counter)++; };
}

void SetDieOverride(DieOverride hook) { g_override = std::move(hook); }

}  // namespace tolvek
