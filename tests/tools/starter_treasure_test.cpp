// The starter options' treasure settings draw a small treasure: one unit each
// of coins or gems, jewellery, art and potions, nothing of arms and books.
#include <gtest/gtest.h>

#include "core/StarterOptions.h"
#include "support/ScriptedDice.h"
#include "tools/Treasure.h"

using namespace tolvek;
using tolvek::test::ScriptedDice;

namespace {

using Counts = std::array<std::uint64_t, kTreasureTypeCount>;

TEST(StarterTreasure, OneUnitOfEachCommonTypeAndNoArmsOrBooks) {
    const TreasureSettings s = TreasureSettingsFrom(StarterOptions());
    // D and E (chance 0) roll the D100 of a small chance, then every type rolls
    // for the rest of 5c; then one unit each for A to F in turn: D's and E's
    // units are rolled too, and only their chance of 0 makes their counts 0.
    ScriptedDice dice({{100, 1}, {100, 1},
                       {100, 7}, {100, 7}, {100, 7}, {100, 7}, {100, 7}, {100, 7},
                       {100, 1}, {100, 51}, {100, 90}, {100, 50}, {100, 50}, {100, 1}});
    TreasureDraw draw(s);
    ASSERT_FALSE(draw.Refused());
    draw.CountEntries();
    EXPECT_EQ(draw.EntryCounts(), (Counts{1, 2, 5, 0, 0, 2}));
}

TEST(StarterTreasure, NeverMoreThanTwentyOneEntries) {
    EXPECT_EQ(MaxTreasureEntries(TreasureSettingsFrom(StarterOptions())), 21u);  // 5 + 5 + 5 + 6
}

}  // namespace
