#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/Dice.h"
#include "support/ScriptedDice.h"

using namespace tolvek;
using tolvek::test::ScriptedDice;

namespace {

// Every test leaves the process-wide seed and tick source as a fresh start would.
class DiceTest : public ::testing::Test {
protected:
    void TearDown() override {
        SetTickSource(nullptr);
        SetSeed(0);
    }
};

TEST_F(DiceTest, RuntimeGeneratorGivesItsPublishedFirstOutputs) {
    struct Case {
        std::uint32_t seed;
        int first;
    };
    // state * 214013 + 2531011, then bits 16..30.
    const Case cases[] = {{1, 41}, {0, 38}, {0x7FFFFFFF, 35}};
    for (const Case& c : cases) {
        RuntimeLcg lcg;
        lcg.Seed(c.seed);
        EXPECT_EQ(lcg.Next(), c.first) << "seed " << c.seed;
    }
}

TEST_F(DiceTest, SeedAdvancesByTickAndItsOwnMaskedBits) {
    struct Case {
        std::int32_t seed;
        std::uint32_t tick;
        std::int32_t next;
    };
    const Case cases[] = {
        {0x12345678, 5, 646749005},
        {-1, 0, -2045192233},  // wraps at 32 bits
        {1000, 3, 2971},
        {0, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(AdvanceSeed(c.seed, c.tick), c.next) << c.seed << " + tick " << c.tick;
}

TEST_F(DiceTest, ReproducibleSeedingGivesAFixedSeries) {
    SeedReproducibly(1000);  // tick counter 0, 1, 2, ...
    std::vector<int> rolls;
    for (int i = 0; i < 6; ++i) rolls.push_back(RollDie(100));
    EXPECT_EQ(rolls, (std::vector<int>{5, 31, 19, 8, 68, 7}));
    EXPECT_EQ(CurrentSeed(), 41311);

    SeedReproducibly(1000);
    EXPECT_EQ(RollDie(100), 5);  // starts over
}

TEST_F(DiceTest, RollsWithinOneMillisecondStillDiffer) {
    SetSeed(4242);
    SetTickSource([] { return 7u; });
    EXPECT_EQ(RollDie(1000), 892);
    EXPECT_EQ(RollDie(1000), 855);
    EXPECT_EQ(RollDie(1000), 647);
}

TEST_F(DiceTest, KOneAlwaysShowsOneAndStillAdvancesTheSeed) {
    SetSeed(4);  // bit 2 lies in both masks: 4 -> 4 + 4 + 4
    SetTickSource([] { return 0u; });
    EXPECT_EQ(RollDie(1), 1);
    EXPECT_EQ(CurrentSeed(), 12);
    EXPECT_EQ(RollDie(1), 1);
    EXPECT_EQ(CurrentSeed(), AdvanceSeed(12, 0));
}

TEST_F(DiceTest, ImpossibleDiceAreRefusedWithoutRollingOrHanging) {
    SetSeed(4);
    SetTickSource([] { return 3u; });
    EXPECT_EQ(RollDie(0), 0);
    EXPECT_EQ(RollOpenEnded(1), 0);
    EXPECT_EQ(RollOpenEnded(0), 0);
    EXPECT_EQ(CurrentSeed(), 4);  // nothing was rolled
}

TEST_F(DiceTest, StartUpSeedIsTheTickCounter) {
    SetTickSource([] { return 0xFFFFFFF0u; });
    SeedFromTick();
    EXPECT_EQ(CurrentSeed(), -16);
}

TEST_F(DiceTest, OpenEndedRollAddsWhileTheDieShowsItsTop) {
    struct Case {
        unsigned die;
        std::vector<int> faces;
        int total;
    };
    const Case cases[] = {
        {10, {10, 10, 3}, 23},
        {10, {9}, 9},
        {5, {5, 1}, 6},
        {100, {100, 100, 100, 99}, 399},
    };
    for (const Case& c : cases) {
        std::vector<test::Die> script;
        for (int f : c.faces) script.push_back({c.die, f});
        ScriptedDice dice{script};
        EXPECT_EQ(RollOpenEnded(c.die), c.total) << "K" << c.die;
    }
}

TEST_F(DiceTest, PlainRollStaysWithinTheDie) {
    SeedReproducibly(77);
    for (unsigned n : {2u, 3u, 7u, 100u, 32768u, 40000u}) {
        for (int i = 0; i < 50; ++i) {
            const int r = RollDie(n);
            ASSERT_GE(r, 1);
            ASSERT_LE(r, static_cast<int>(n));
        }
    }
}

}  // namespace

namespace {

// The seed whose first generator output is r: the state after one step must
// hold r in bits 16..30, so the seed is (state - 2531011) / 214013 modulo 2^32.
std::uint32_t SeedForOutput(std::uint32_t r) {
    std::uint32_t inverse = 214013u;  // Newton's iteration for the inverse of an odd number
    for (int i = 0; i < 5; ++i) inverse *= 2u - 214013u * inverse;
    return ((r << 16) - 2531011u) * inverse;
}

}  // namespace

TEST_F(DiceTest, TheLargestDieShowsEveryFaceAndNoLargerOneIsFair) {
    RuntimeLcg lcg;
    lcg.Seed(SeedForOutput(32767));
    ASSERT_EQ(lcg.Next(), 32767);

    struct Case {
        std::uint32_t output;  // the generator's first output for the seed
        unsigned sides;
        int face;
    };
    const Case cases[] = {
        {0, kMaxRollDieSides, 1},
        {32767, kMaxRollDieSides, 32768},  // the top face of the largest die
        {32767, 100000, 32768},            // a larger die never gets beyond it
        {12345, 100, 46},
    };
    for (const Case& c : cases) {
        SetSeed(static_cast<std::int32_t>(SeedForOutput(c.output)));
        EXPECT_EQ(RollDie(c.sides), c.face) << c.output << " on K" << c.sides;
    }
}
