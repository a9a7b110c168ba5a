#pragma once
// The one source of random numbers: RollDie (KN) and RollOpenEnded (open-ended KN).
//
// Behind RollDie sits the runtime library's linear congruential generator,
// reseeded on every roll from a process-wide seed that advances with the
// millisecond tick counter and two masks of its own bits.

#include <cstdint>
#include <functional>

namespace tolvek {

// The largest die RollDie rolls fairly: the generator gives 0..32767, so a die
// of more sides would never show its higher faces. Windows and commands refuse
// larger dice before rolling.
inline constexpr unsigned kMaxRollDieSides = 32768;

// KN: a number in 1..n. A die of 0 sides cannot be rolled: returns 0 and leaves
// the seed alone (callers check sizes before rolling).
int RollDie(unsigned n);

// Open-ended KN: rolls again while the die shows n and adds. n must be at least
// 2: for n < 2 it returns 0 without rolling (an open-ended K1 would never end).
int RollOpenEnded(unsigned n);

// The generator itself: state <- state * 214013 + 2531011, output (state >> 16) & 0x7FFF.
struct RuntimeLcg {
    std::uint32_t state = 1;
    void Seed(std::uint32_t s) { state = s; }
    int Next() {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
};

// The seed step: seed + tick + (seed & 0x2AF48BDC) + (seed & 0x5B244BFC), wrapping at 32 bits.
std::int32_t AdvanceSeed(std::int32_t seed, std::uint32_t tick);

// ---- Seed and tick control -------------------------------------------------

// Milliseconds of a monotonic clock, truncated to 32 bits.
std::uint32_t SystemTick();

std::int32_t CurrentSeed();
void SetSeed(std::int32_t seed);

// Replaces the tick counter (nullptr restores the system clock).
void SetTickSource(std::function<std::uint32_t()> tick);

// Start-up: the seed from the tick counter.
void SeedFromTick();

// Reproducible run: the seed starts at s and the tick counter answers 0, 1, 2, ...
void SeedReproducibly(std::int32_t s);

// ---- Test hook -------------------------------------------------------------

// When set, RollDie(n) asks this function for the face instead of the generator
// (the seed does not advance). Tests install scripted dice through it.
using DieOverride = std::function<int(unsigned n)>;
void SetDieOverride(DieOverride hook);

}  // namespace tolvek
