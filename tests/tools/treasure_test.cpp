// The treasure draw: entry counts, the bound on huge numbers, drawing in steps,
// the window's state ("Losuj", "Czyść"), the coin-purse summary, the text box,
// the save file and the question before printing.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/Cp1250.h"
#include "core/Dice.h"
#include "core/Opcje.h"
#include "support/OrdinaryUser.h"
#include "support/ScriptedDice.h"
#include "support/ScriptedTreasure.h"
#include "support/SystemOnly.h"
#include "support/TempDir.h"
#include "tools/Treasure.h"

using namespace tolvek;
using tolvek::test::AsOrdinaryUser;
using tolvek::test::ScriptedDice;
using tolvek::test::TempDir;
using tolvek::test::TreasureScript;

namespace {

constexpr std::uint32_t kMaxU32 = std::numeric_limits<std::uint32_t>::max();
using Counts = std::array<std::uint64_t, kTreasureTypeCount>;

TreasureSettings Settings(std::array<std::uint32_t, 6> szansa, std::array<std::uint32_t, 6> ilosc) {
    TreasureSettings s;
    s.szansa = szansa;
    s.ilosc = ilosc;
    return s;
}

Counts CountsOf(const TreasureSettings& s, const TreasureScript& script) {
    ScriptedDice dice(script.Dice());
    TreasureDraw draw(s);
    EXPECT_FALSE(draw.Refused());
    draw.CountEntries();
    EXPECT_TRUE(draw.CountsKnown());
    EXPECT_TRUE(draw.Text().empty()) << "counting draws no entry";
    return draw.EntryCounts();
}

}  // namespace

// ---- Entry counts --------------------------------------------------------------

TEST(TreasureCounts, ChanceZeroRollsItsUnitsAndGivesNothing) {
    // A 5c of 0: the first D100 is always above it, one unit, times the amount.
    // The units are rolled (a 91-100 again) and only then does chance 0 make the count 0.
    const auto s = Settings({0, 0, 0, 0, 0, 0}, {0, 1, 3, 2, 0, 0});
    EXPECT_EQ(MaxTreasureEntries(s), 0u);
    EXPECT_EQ(MaxTreasureUnits(s), 9u);
    TreasureScript script(s);
    for (int t = 0; t < kTreasureTypeCount; ++t) script.SmallChance(t, 1);  // still above a 5c of 0
    ScriptedDice dice(script.Units({{{50}, {95, 90}, {1, 2, 3}, {100, 71, 86}, {60}, {91, 100, 5}}}));
    TreasureDraw draw(s);
    draw.Run();
    EXPECT_EQ(dice.Remaining(), 0u);
    EXPECT_EQ(draw.EntryCounts(), (Counts{0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(draw.Text().empty());
}

TEST(TreasureCounts, UnitsOfAChanceZeroComeInTheirTypesTurn) {
    // B and E have chance 0: their units sit between those of A, C, D and F.
    const auto s = Settings({20, 0, 20, 20, 0, 20}, {1, 2, 1, 1, 1, 1});
    EXPECT_EQ(CountsOf(s, TreasureScript(s).Units({{{51}, {1, 1}, {71}, {95, 81}, {90}, {1}}})),
              (Counts{2, 0, 3, 1 + 4, 0, 1 + 1}));
}

TEST(TreasureBound, HugeAmountsOfAChanceZeroAreRefusedBeforeAnyRoll) {
    const auto s = Settings({20, 0, 0, 0, 0, 0}, {1, 0, 0, kMaxU32, 0, 0});
    EXPECT_EQ(MaxTreasureEntries(s), 5u);
    EXPECT_EQ(MaxTreasureUnits(s), std::uint64_t{kMaxU32} + 5);
    ScriptedDice none{};
    TreasureDraw draw(s);
    ASSERT_TRUE(draw.Refused());
    EXPECT_EQ(Cp1250ToUtf8(*draw.Refusal()),
              "Za duże ilości: samo liczenie pozycji wymagałoby ponad 1000000 rzutów, także dla typów o szansie 0. "
              "Zmniejsz ilości.");
    // A million units in all is still drawn.
    EXPECT_FALSE(TreasureDrawRefusal(Settings({0, 0, 0, 0, 0, 0}, {200000, 200000, 200000, 200000, 199999, 0}))
                     .has_value());
    EXPECT_TRUE(TreasureDrawRefusal(Settings({0, 0, 0, 0, 0, 0}, {200000, 200000, 200000, 200000, 200000, 0}))
                    .has_value());
}

TEST(TreasureCounts, ChanceTwentyIsOneUnitWithAmountZeroOrOne) {
    // A: 20/0, D: 20/1. The unit of A: a 95 is rolled again, then 85 gives 4
    // entries; D gets its unit as an entry plus 1 for a 50. B, C, E and F
    // (chance 0) roll one unit each and keep nothing.
    const auto s = Settings({20, 0, 0, 20, 0, 0}, {0, 0, 0, 1, 0, 0});
    EXPECT_EQ(CountsOf(s, TreasureScript(s).Rest(0, 100).Rest(3, 100).Units({{{95, 85}, {90}, {1}, {100, 50}, {5}, {70}}})),
              (Counts{4, 0, 0, 2, 0, 0}));
    // The extremes: A 1..5, D 2..6.
    EXPECT_EQ(CountsOf(s, TreasureScript(s).Units({{{1}, {1}, {1}, {1}, {1}, {1}}})),
              (Counts{1, 0, 0, 2, 0, 0}));
    EXPECT_EQ(CountsOf(s, TreasureScript(s).Units({{{90}, {1}, {1}, {90}, {1}, {1}}})),
              (Counts{5, 0, 0, 6, 0, 0}));
}

TEST(TreasureCounts, EachUnitAddsByItsBand) {
    // Chance 40, amount 3: six units, for A and for D.
    const auto s = Settings({40, 0, 0, 40, 0, 0}, {3, 0, 0, 3, 0, 0});
    // A: the six units on both sides of the band edges, 1+2+2+3+3+4 entries.
    // D: six units as entries, and 4+5+5+1+1+1 more (a 91 is rolled again).
    const std::vector<int> unitsA = {50, 51, 70, 71, 80, 81};
    const std::vector<int> unitsD = {85, 86, 90, 91, 1, 1, 1};
    EXPECT_EQ(CountsOf(s, TreasureScript(s).Rest(0, 50).Rest(3, 50).Units({{unitsA, {1}, {1}, unitsD, {1}, {1}}})),
              (Counts{15, 0, 0, 6 + 17, 0, 0}));
    EXPECT_EQ(CountsOf(s, TreasureScript(s).Units({{{1, 1, 1, 1, 1, 1}, {1}, {1}, {90, 90, 90, 90, 90, 90}, {1}, {1}}})),
              (Counts{6, 0, 0, 36, 0, 0}));
}

TEST(TreasureCounts, SmallChancesRollForTheirUnits) {
    struct Case {
        std::uint32_t chance;
        std::uint32_t amount;
        std::optional<int> first;  // the D100 for a 5c below 100 (none otherwise)
        int rest;                // the D100 for the rest of 5c
        std::uint64_t units;     // the unit rolls below each give 1 entry
    };
    const std::vector<Case> cases = {
        {1, 1, {6}, 5, 2},     // above 5c: one unit; the rest 5 is at most 5: one more
        {1, 1, {5}, 5, 1},     // not above 5c: none; the rest still adds one
        {1, 1, {6}, 4, 1},
        {1, 1, {5}, 4, 0},
        {19, 2, {96}, 95, 4},  // (1 + 1) x 2
        {25, 1, {}, 25, 2},    // 5c = 125: one full 100, the rest 25 at most 25
        {25, 1, {}, 24, 1},
        {40, 0, {}, 1, 2},     // no rest: the D100 is rolled and ignored
        {39, 10, {}, 95, 20},  // 5c = 195: (1 + 1) x 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chance " << c.chance << " amount " << c.amount);
        const auto s = Settings({c.chance, 0, 0, 0, 0, 0}, {c.amount, 0, 0, 0, 0, 0});
        TreasureScript script(s);  // B..F: chance 0, one unit each
        if (c.first) script.SmallChance(0, *c.first);
        script.Rest(0, c.rest).Units(0, std::vector<int>(c.units, 1));
        EXPECT_EQ(CountsOf(s, script)[0], c.units);
    }
}

TEST(TreasureCounts, EveryStepRunsOverAllTypesBeforeTheNext) {
    // B chance 1 (rolls in step 2), C chance 25 (does not), E chance 10.
    const auto s = Settings({0, 1, 25, 0, 10, 0}, {0, 1, 1, 0, 1, 0});
    ScriptedDice dice(TreasureScript(s)
                          .SmallChance(1, 6)   // B: one unit
                          .SmallChance(4, 51)  // E: one unit
                          .Rest(1, 5)          // B: one more
                          .Rest(2, 25)         // C: one more after its full hundred
                          .Rest(4, 50)         // E: one more
                          .Units({{
                              {86},      // A: chance 0, one unit for nothing
                              {1, 1},    // B: two units
                              {51, 51},  // C: two units of 2
                              {99, 81},  // D: chance 0, one unit (99 rolled again)
                              {71, 71},  // E: two units of 3, and 2 as entries
                              {60},      // F: chance 0, one unit
                          }}));
    TreasureDraw draw(s);
    draw.CountEntries();
    EXPECT_EQ(draw.EntryCounts(), (Counts{0, 2, 4, 0, 8, 0}));
}

// ---- Huge numbers ----------------------------------------------------------------

TEST(TreasureBound, HugeNumbersAreComputedWithoutWrapAround) {
    // 5c of the largest chance is 21474836475: 214748364 full hundreds and a rest.
    EXPECT_EQ(MaxTreasureEntries(Settings({kMaxU32, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0})), 214748365ull * 5);
    EXPECT_EQ(MaxTreasureEntries(Settings({0, 0, 0, 0, 0, kMaxU32}, {0, 0, 0, 0, 0, kMaxU32})),
              214748365ull * kMaxU32 * 6);
    EXPECT_EQ(MaxTreasureEntries(Settings({kMaxU32, kMaxU32, kMaxU32, kMaxU32, kMaxU32, kMaxU32},
                                          {kMaxU32, kMaxU32, kMaxU32, kMaxU32, kMaxU32, kMaxU32})),
              std::numeric_limits<std::uint64_t>::max());
}

TEST(TreasureBound, AMillionEntriesAtMostAndTheRefusalRollsNothing) {
    // Chance 20 is one unit of up to 5 entries of A: 200000 units are the limit.
    EXPECT_FALSE(TreasureDrawRefusal(Settings({20, 0, 0, 0, 0, 0}, {200000, 0, 0, 0, 0, 0})).has_value());
    EXPECT_TRUE(TreasureDrawRefusal(Settings({20, 0, 0, 0, 0, 0}, {200001, 0, 0, 0, 0, 0})).has_value());
    EXPECT_TRUE(TreasureDrawRefusal(Settings({0, 0, 0, 20, 0, 0}, {0, 0, 0, 166667, 0, 0})).has_value());

    const auto huge = Settings({kMaxU32, 0, 0, 0, 0, kMaxU32}, {kMaxU32, 0, 0, 0, 0, kMaxU32});
    ScriptedDice none{};  // any roll fails the test
    TreasureDraw draw(huge);
    ASSERT_TRUE(draw.Refused());
    EXPECT_EQ(Cp1250ToUtf8(*draw.Refusal()),
              "Za duży skarb: te szanse i ilości mogą dać ponad 1000000 pozycji w jednym losowaniu. "
              "Zmniejsz szanse lub ilości.");
    EXPECT_TRUE(draw.Step(1000));
    EXPECT_FALSE(draw.CountsKnown());
    EXPECT_DOUBLE_EQ(draw.Progress(), 1.0);

    TreasureState state = MakeTreasureState(Settings({1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}));
    state.text = "stary skarb\r\n";
    const TreasureState before = state;
    EXPECT_EQ(DrawTreasure(state, huge, "stary skarb\r\nnowa linia\r\n"), draw.Refusal());
    EXPECT_EQ(state.text, before.text);
    EXPECT_EQ(state.fields, before.fields);
    EXPECT_EQ(state.lastDraw, before.lastDraw);
}

// ---- Drawing in steps ---------------------------------------------------------------

TEST(TreasureDrawSteps, StepsOfAnySizeGiveTheSameTreasureAsOneRun) {
    const auto s = Settings({60, 40, 40, 40, 40, 40}, {3, 2, 2, 2, 2, 2});
    SeedReproducibly(1234);
    TreasureDraw whole(s);
    whole.Run();
    ASSERT_FALSE(whole.Text().empty());

    for (std::uint64_t budget : {1u, 7u}) {
        SeedReproducibly(1234);
        TreasureDraw stepped(s);
        EXPECT_DOUBLE_EQ(stepped.Progress(), 0.0);
        double last = 0.0;
        int calls = 0;
        while (!stepped.Step(budget)) {
            ++calls;
            EXPECT_GE(stepped.Progress(), last);
            EXPECT_LT(stepped.Progress(), 1.0);
            last = stepped.Progress();
        }
        EXPECT_DOUBLE_EQ(stepped.Progress(), 1.0);
        EXPECT_GT(calls, 10) << "budget " << budget;
        EXPECT_EQ(stepped.Text(), whole.Text());
        EXPECT_EQ(stepped.Purses(), whole.Purses());
        EXPECT_EQ(stepped.EntryCounts(), whole.EntryCounts());
    }
    SetTickSource(nullptr);
}

TEST(TreasureDrawSteps, OneStepDrawsAtMostItsBudget) {
    // A 20/1 and F 20/1: counting six units (one of each type), then entries.
    const auto s = Settings({20, 0, 0, 0, 0, 20}, {1, 0, 0, 0, 0, 1});
    // A: 2 entries, F: 1 + 1; B..E roll a unit each for nothing.
    ScriptedDice dice(TreasureScript(s)
                          .Units({{{51}, {1}, {1}, {1}, {1}, {1}}})
                          .Entry(0, {{100, 76}, {100, 25}, {10, 4}, {10, 4}}));  // the first entry of A: a purse of agates
    TreasureDraw draw(s);
    for (int unit = 1; unit < 6; ++unit) {
        EXPECT_FALSE(draw.Step(1));
        EXPECT_FALSE(draw.CountsKnown()) << unit << " units of six counted";
    }
    EXPECT_FALSE(draw.Step(1));
    EXPECT_TRUE(draw.CountsKnown());
    EXPECT_EQ(draw.EntryCounts(), (Counts{2, 0, 0, 0, 0, 2}));
    EXPECT_TRUE(draw.Text().empty());
    EXPECT_FALSE(draw.Step(1));
    EXPECT_EQ(Cp1250ToUtf8(draw.Text()), "Mieszek z 4 agatami(1 jest wart 4 sztuk złota )\r\n");
}

TEST(TreasureDrawSteps, AnUnfinishedDrawIsNotCommitted) {
    const auto s = Settings({20, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0});
    ScriptedDice dice(TreasureScript(s).Dice());  // one unit of one entry for every type
    TreasureDraw draw(s);
    draw.CountEntries();
    TreasureState state = MakeTreasureState(Settings({5, 5, 5, 5, 5, 5}, {}));
    CommitTreasureDraw(state, s, "tekst z okna\r\n", draw);
    EXPECT_TRUE(state.text.empty());
    EXPECT_EQ(state.fields, Settings({5, 5, 5, 5, 5, 5}, {}));
}

// ---- "Losuj" and "Czyść" ------------------------------------------------------------

namespace {

// Type A alone, chance 20 and amount 1: one unit, one entry (a D100 of 1-50),
// B..F one unit each for nothing, then a gold coin purse of `coins`.
std::vector<tolvek::test::Die> OneGoldPurse(const TreasureSettings& s, int coins) {
    return TreasureScript(s).Units(0, {10}).CoinPurse(6, coins);
}

}  // namespace

TEST(TreasureState, DrawsAppendToTheTextReadFromTheBox) {
    const auto start = Settings({20, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0});
    TreasureState state = MakeTreasureState(start);
    {
        ScriptedDice dice(OneGoldPurse(start, 40));
        EXPECT_FALSE(DrawTreasure(state, start, "").has_value());
    }
    EXPECT_EQ(Cp1250ToUtf8(state.text), "Mieszek z 40 sztukami złota\r\n");

    // The game master types a note into the box, then draws again with other numbers.
    auto typed = Settings({20, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0});
    const std::string box = state.text + Utf8ToCp1250("Skrzynia w piwnicy:\r\n").value();
    {
        ScriptedDice dice(OneGoldPurse(typed, 25));
        EXPECT_FALSE(DrawTreasure(state, typed, box).has_value());
    }
    EXPECT_EQ(Cp1250ToUtf8(state.text),
              "Mieszek z 40 sztukami złota\r\nSkrzynia w piwnicy:\r\nMieszek z 25 sztukami złota\r\n");
    EXPECT_EQ(state.fields, typed);
    EXPECT_EQ(state.lastDraw, typed);
    EXPECT_EQ(Cp1250ToUtf8(SummarizeCoinPurses(state.purses).text),
              "Wylosowano:\r\n2 mieszków złota, łącznie 65 sztuk kruszcu\r\n");
}

TEST(TreasureState, ClearEmptiesAndRestoresTheNumbersOfTheLastDraw) {
    const auto start = Settings({20, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0});
    TreasureState state = MakeTreasureState(start);

    state.fields = Settings({99, 0, 0, 0, 0, 0}, {});  // typed, not drawn
    ClearTreasure(state);
    EXPECT_EQ(state.fields, start) << "before any draw: the starting numbers";

    const auto drawn = Settings({20, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0});
    {
        ScriptedDice dice(OneGoldPurse(drawn, 12));
        DrawTreasure(state, drawn, "");
    }
    state.fields = Settings({7, 7, 7, 7, 7, 7}, {7, 7, 7, 7, 7, 7});
    ClearTreasure(state);
    EXPECT_EQ(state.fields, drawn);
    EXPECT_EQ(state.lastDraw, drawn);
    EXPECT_TRUE(state.text.empty());
    EXPECT_EQ(state.purses, CoinPurses{});
    const TreasureSummary summary = SummarizeCoinPurses(state.purses);
    EXPECT_FALSE(summary.anyPurses);
    EXPECT_EQ(Cp1250ToUtf8(summary.text), "Nie wylosowano mieszków z monetami");
}

TEST(TreasureState, StartsFromTheOptionsRecord) {
    COpcje opcje;
    opcje.m_szansa = {20, 40, 0, 5, 100, -3};
    opcje.m_ilosc = {1, 2, 3, 4, 5, -1};
    const TreasureState state = MakeTreasureState(TreasureSettingsFrom(opcje));
    EXPECT_EQ(state.fields, Settings({20, 40, 0, 5, 100, 0}, {1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(state.lastDraw, state.fields);
    EXPECT_TRUE(state.text.empty());
}

TEST(TreasureState, NumberBoxesTakeUnsigned32BitNumbers) {
    struct Case {
        std::string_view text;
        std::optional<std::uint32_t> value;
    };
    const std::vector<Case> cases = {
        {"0", 0u}, {"40", 40u}, {" 7 ", 7u}, {"007", 7u}, {"4294967295", kMaxU32},
        {"4294967296", std::nullopt}, {"-1", std::nullopt}, {"+1", std::nullopt}, {"", std::nullopt},
        {"  ", std::nullopt}, {"1a", std::nullopt}, {"1 2", std::nullopt}, {"1.5", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseTreasureNumber(c.text), c.value) << "'" << c.text << "'";
}

// ---- "Podlicz mieszki z kruszcen" -------------------------------------------------------

TEST(TreasureSummary, OneLinePerCoinKindDrawn) {
    CoinPurses purses;
    purses.Add(CoinKind::Counterfeit, 9);
    purses.Add(CoinKind::Mithril, 3);
    purses.Add(CoinKind::Silver, 60);
    purses.Add(CoinKind::Silver, 1);
    purses.Add(CoinKind::Platinum, 100);
    purses.Add(CoinKind::Gold, 40);
    const TreasureSummary all = SummarizeCoinPurses(purses);
    EXPECT_TRUE(all.anyPurses);
    EXPECT_EQ(Cp1250ToUtf8(all.text),
              "Wylosowano:\r\n"
              "1 mieszków mitrylu, łącznie 3 sztuk kruszcu\r\n"
              "1 mieszków platyny, łącznie 100 sztuk kruszcu\r\n"
              "1 mieszków złota, łącznie 40 sztuk kruszcu\r\n"
              "2 mieszków srebra, łącznie 61 sztuk kruszcu\r\n"
              "1 mieszków monet podrobionych, łącznie 9 monet\r\n");

    CoinPurses counterfeit;
    counterfeit.Add(CoinKind::Counterfeit, 1);
    EXPECT_EQ(Cp1250ToUtf8(SummarizeCoinPurses(counterfeit).text),
              "Wylosowano:\r\n1 mieszków monet podrobionych, łącznie 1 monet\r\n");
}

TEST(TreasureSummary, SumsBeyond32BitsDoNotWrap) {
    CoinPurses purses;
    purses.purseCounts[2] = 30'000'000;
    purses.coinSums[2] = 3'000'000'000;
    EXPECT_EQ(Cp1250ToUtf8(SummarizeCoinPurses(purses).text),
              "Wylosowano:\r\n30000000 mieszków złota, łącznie 3000000000 sztuk kruszcu\r\n");
}

// ---- The text box ---------------------------------------------------------------------

TEST(TreasureTextBox, LineEndsBetweenTheTextAndTheBox) {
    EXPECT_EQ(TreasureTextToBox("Rydwan\r\nSiodło\r\n"_cp), "Rydwan\nSiodło\n"_cp);
    EXPECT_EQ(TreasureTextFromBox("Rydwan\nSiodło\r\nHełm\rnotatka"_cp), "Rydwan\r\nSiodło\r\nHełm\r\nnotatka"_cp);
    const std::string text = "a\r\n\r\nb\r\nc"_cp.data();
    EXPECT_EQ(TreasureTextFromBox(TreasureTextToBox(text)), text);
    EXPECT_EQ(TreasureTextFromBox(""), "");
}

// ---- Save and print ---------------------------------------------------------------------

TEST(TreasureFiles, SaveWritesTheTextByteForByte) {
    TempDir dir;
    const std::string path = dir.File("skarb.txt");
    const std::string text = std::string("Mieszek z 40 sztukami złota\r\nSiodło\r\n"_cp);
    EXPECT_FALSE(SaveTreasureText(path, text).has_value());
    const std::string bytes = TempDir::ReadAll(path);
    EXPECT_EQ(bytes, text);
    EXPECT_EQ(bytes.substr(0, 7), "Mieszek") << "no byte-order mark";
    EXPECT_NE(bytes.find("z\xB3ota\r\n"), std::string::npos) << "code page 1250, CR LF";

    TempDir::WriteAll(path, "stary, dłuższy skarb\r\n\r\n\r\n");
    EXPECT_FALSE(SaveTreasureText(path, "").has_value());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(TempDir::ReadAll(path), "") << "an empty treasure makes an empty file";
}

TEST(TreasureFiles, AFailedSaveNamesThePathAndKeepsTheOldFile) {
    TOLVEK_POSIX_ONLY("a folder's permissions");
    TempDir dir;
    const std::string path = dir.File("skarb.txt");
    TempDir::WriteAll(path, "stary skarb\r\n");
    namespace fs = std::filesystem;
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    std::optional<std::string> error;
    {
        AsOrdinaryUser user;
        error = SaveTreasureText(path, "nowy skarb\r\n");
    }
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(Cp1250ToUtf8(*error), "Nie można utworzyć pliku" + path + " (brak uprawnień)");
    EXPECT_EQ(TempDir::ReadAll(path), "stary skarb\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << "no temporary file left";

    const auto missing = SaveTreasureText(dir.File("brak/skarb.txt"), "x");
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(Cp1250ToUtf8(*missing),
              "Nie można utworzyć pliku" + dir.File("brak/skarb.txt") + " (nie ma takiego pliku lub folderu)");
}

TEST(TreasureFiles, TheQuestionBeforePrintingAnEmptyTreasure) {
    EXPECT_EQ(Cp1250ToUtf8(kTreasureEmptyPrintQuestion),
              "Skarb jest pusty lub wystąpił błąd w pliku. Czy na pewno chcesz drukować?");
}
