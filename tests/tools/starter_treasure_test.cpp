// The starter options' treasure settings draw a small treasure: one unit each
// of coins or gems, jewellery, art and potions, nothing of arms and books.
#include <gtest/gtest.h>

#include "core/StarterOptions.h"
#include "support/ScriptedDice.h"
#include "support/ScriptedTreasure.h"
#include "tools/Treasure.h"

using namespace tolvek;
using tolvek::test::ScriptedDice;
using tolvek::test::TreasureScript;

namespace {

using Counts = std::array<std::uint64_t, kTreasureTypeCount>;

TEST(StarterTreasure, OneUnitOfEachCommonTypeAndNoArmsOrBooks) {
    const TreasureSettings s = TreasureSettingsFrom(StarterOptions());
    // D and E (chance 0) have one unit whatever their small-chance D100 shows,
    // and A, B, C and F one for their full hundred; the rests are 0, so no rest
    // D100 adds one. D's and E's units are rolled too, and only their chance of
    // 0 makes their counts 0.
    TreasureScript script(s);
    script.SmallChance(3, 1).SmallChance(4, 1);
    for (int t = 0; t < kTreasureTypeCount; ++t) script.Rest(t, 7);
    ScriptedDice dice(script.Units({{{1}, {51}, {90}, {50}, {50}, {1}}}));
    TreasureDraw draw(s);
    ASSERT_FALSE(draw.Refused());
    draw.CountEntries();
    EXPECT_EQ(draw.EntryCounts(), (Counts{1, 2, 5, 0, 0, 2}));
}

TEST(StarterTreasure, NeverMoreThanTwentyOneEntries) {
    EXPECT_EQ(MaxTreasureEntries(TreasureSettingsFrom(StarterOptions())), 21u);  // 5 + 5 + 5 + 6
}

}  // namespace
