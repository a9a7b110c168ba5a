/*
 * Tests choosing a die from the list or typed text, the results text a DiceSeries builds as it
 * rolls, its average, sum, largest and smallest messages, and DicePress, which rolls a series in
 * steps up to the ten-million bound. ScriptedDice fixes the faces rolled while it lives; each pair
 * gives a die size and the face it yields, as the expected texts show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Cp1250.h"
#include "core/Dice.h"
#include "core/NumberText.h"
#include "support/ScriptedDice.h"
#include "tools/DiceSeries.h"

using namespace tolvek;
using tolvek::test::Die;
using tolvek::test::ScriptedDice;

namespace {

// Expected texts for an empty series: one for the average, and one shared by sum, largest and
// smallest.
const std::string kNoAverage(std::string("Nie ma z czego obliczyć średniej"_cp));
const std::string kNoRolls(std::string("Nie wykonano żadnych rzutów"_cp));

// The average of a non-empty series carries the Stop icon, the other statistics Information, and
// empty-series messages no icon.
DiceMessage Info(std::string text) { return {std::move(text), DiceMessageIcon::Information}; }
DiceMessage Stop(std::string text) { return {std::move(text), DiceMessageIcon::Stop}; }
DiceMessage Plain(std::string text) { return {std::move(text), DiceMessageIcon::None}; }

void ExpectMessage(const DiceMessage& got, const DiceMessage& want, const char* what) {
    EXPECT_EQ(got.text, want.text) << what;
    EXPECT_EQ(got.icon, want.icon) << what;
}

void ExpectStatistics(const DiceSeries& s, const DiceMessage& average, const DiceMessage& sum,
                      const DiceMessage& largest, const DiceMessage& smallest) {
    ExpectMessage(s.Average(), average, "Średnia");
    ExpectMessage(s.Sum(), sum, "Suma");
    ExpectMessage(s.Largest(), largest, "Największa");
    ExpectMessage(s.Smallest(), smallest, "Najmniejsza");
}

// ---- The die box ------------------------------------------------------------

TEST(DieBox, ListEntriesInOrder) {
    // The last entry is blank with 0 sides. Lookup is exact: "k100" finds nothing although "K100"
    // is entry 0.
    const std::string_view texts[] = {"K100", "k10", "K12", "k20", "k5", "k4", ""};
    const unsigned sides[] = {100, 10, 12, 20, 5, 4, 0};
    ASSERT_EQ(kDieList.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(kDieList[i].text, texts[i]);
        EXPECT_EQ(kDieList[i].sides, sides[i]);
        EXPECT_EQ(FindDieListEntry(texts[i]), i);
    }
    EXPECT_EQ(FindDieListEntry("k100"), kNoDieSelected);
    EXPECT_EQ(FindDieListEntry("8"), kNoDieSelected);
}

// Leading whitespace is skipped and a sign counts only when a digit follows it directly, so " - 5"
// gives 0. Reading stops at the first non-digit ("3.9" gives 3), and overflow saturates at
// INT64_MAX.
TEST(DieBox, TypedTextReadsAsItsLeadingWholeNumber) {
    const struct {
        std::string_view text;
        std::int64_t value;
    } cases[] = {
        {"8", 8},        {"  3", 3},      {"\t\n 5", 5},   {"-4", -4},     {"+6", 6},
        {"12abc", 12},   {"12 34", 12},   {"007", 7},      {"abc", 0},     {"", 0},
        {"K8", 0},       {" - 5", 0},     {"3.9", 3},      {"99999999999999999999999", INT64_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(LeadingWholeNumber(c.text), c.value) << '"' << c.text << '"';
}

struct ChoiceCase {
    int position;
    std::string_view typed;
    bool open;
    // A sides value of 0 means the choice is refused and message is the expected refusal text.
    unsigned sides;  // 0: refused
    std::string_view message;
};

TEST(DieBox, ChoosingTheDie) {
    const std::string_view tooSmall =
        "Kość musi mieć co najmniej jedną ściankę. Wybierz kość z listy albo wpisz liczbę ścianek."_cp;
    const std::string_view tooLarge = "Kość może mieć najwyżej 32768 ścianek."_cp;
    const std::string_view severalDice =
        "Wpisz samą kość, np. K6. Ile razy rzucić, podaj w polu „Ilość rzutów:”."_cp;
    const std::string_view oneSidedOpen =
        "Rzut premiowany kością o jednej ściance nigdy by się nie skończył. Wybierz kość o co najmniej dwóch ściankach."_cp;
    // A list entry other than the blank one wins over the text. The blank entry and kNoDieSelected
    // read the text, where an optional K or k prefix and spaces are allowed, a number before K
    // means several dice and is refused, and sizes must lie in 1..32768. With "0" and open-ended,
    // tooSmall is reported, so the size check comes before the one-sided open-ended check.
    const ChoiceCase cases[] = {
        {0, "whatever", false, 100, {}},
        {1, "", false, 10, {}},
        {2, "", true, 12, {}},
        {5, "", true, 4, {}},
        {6, "3", false, 3, {}},               // the empty entry with "3" typed
        {kNoDieSelected, "8", false, 8, {}},  // "8" typed over the list
        {kNoDieSelected, "20 ścian"_cp, true, 20, {}},
        {kNoDieSelected, "1", false, 1, {}},
        {kNoDieSelected, "32768", false, 32768u, {}},  // the generator's 0..32767 reach every face
        {kNoDieSelected, "K6", false, 6, {}},          // the game's notation
        {kNoDieSelected, "k6", true, 6, {}},
        {kNoDieSelected, " K8 ", false, 8, {}},
        {kNoDieSelected, "K 30", false, 30, {}},
        {kNoDieSelected, "k100", false, 100, {}},
        {6, "K3", false, 3, {}},
        {kNoDieSelected, "K32768", false, 32768u, {}},
        {6, "", false, 0, tooSmall},
        {kNoDieSelected, "0", false, 0, tooSmall},
        {kNoDieSelected, "-5", false, 0, tooSmall},
        {kNoDieSelected, "abc", false, 0, tooSmall},
        {kNoDieSelected, "32769", false, 0, tooLarge},
        {kNoDieSelected, "100000", false, 0, tooLarge},
        {kNoDieSelected, "K32769", true, 0, tooLarge},
        {kNoDieSelected, "2147483648", false, 0, tooLarge},
        {kNoDieSelected, "K", false, 0, tooSmall},
        {kNoDieSelected, "K0", false, 0, tooSmall},
        {kNoDieSelected, "Kość"_cp, false, 0, tooSmall},
        {kNoDieSelected, "2K6", false, 0, severalDice},   // not a two-sided die
        {kNoDieSelected, "2k6", true, 0, severalDice},
        {kNoDieSelected, " 3 K 10", false, 0, severalDice},
        {6, "10K100", false, 0, severalDice},
        {0, "2K6", false, 100, {}},  // a list entry chosen: the text plays no part
        {kNoDieSelected, "1", true, 0, oneSidedOpen},
        {kNoDieSelected, "0", true, 0, tooSmall},
    };
    for (const auto& c : cases) {
        const DieChoice choice = ChooseDie(c.position, c.typed, c.open);
        SCOPED_TRACE(std::to_string(c.position) + " \"" + std::string(c.typed) + "\"");
        if (c.sides == 0) {
            EXPECT_FALSE(choice.die.has_value());
            EXPECT_EQ(choice.message, c.message);
        } else {
            ASSERT_TRUE(choice.die.has_value());
            EXPECT_EQ(choice.die->sides, c.sides);
            // An accepted die keeps the open-ended flag exactly as it was passed.
            EXPECT_EQ(choice.die->openEnded, c.open);
            EXPECT_TRUE(choice.message.empty());
        }
    }
}

TEST(DiceForm, OpensWithOneRollOfK100NotOpenEnded) {
    const DiceForm form;
    EXPECT_EQ(form.count, 1u);
    EXPECT_EQ(form.dieText, "K100");
    EXPECT_FALSE(form.openEnded);
}

// ---- Rolling and the results text -------------------------------------------

TEST(DiceSeries, ResultsTextGrowsByEntryAndBar) {
    DiceSeries series;
    ScriptedDice dice{{100, 42}, {100, 7}, {100, 93}, {10, 10}};
    // Roll returns only what this call added, while Text keeps everything so far; each roll ends
    // with " | ".
    EXPECT_EQ(series.Roll({100, false}, 3), "42 | 7 | 93 | ");
    EXPECT_EQ(series.Text(), "42 | 7 | 93 | ");
    EXPECT_EQ(series.Roll({10, false}, 1), "10 | ");  // a later press appends, even of another kind
    EXPECT_EQ(series.Text(), "42 | 7 | 93 | 10 | ");
    EXPECT_EQ(series.Count(), 4u);
    // Zero rolls add no text and leave the count unchanged.
    EXPECT_EQ(series.Roll({10, false}, 0), "");  // no rolls: nothing added
    EXPECT_EQ(series.Count(), 4u);
}

TEST(DiceSeries, OpenEndedRollsAddWhileTheHighestFaceShows) {
    DiceSeries series;
    ScriptedDice dice{{4, 4}, {4, 3}, {4, 4}, {4, 4}, {4, 1}, {4, 3}, {4, 1}};
    // An open-ended roll adds another roll while the top face shows: 4+3=7, 4+4+1=9, then 3 and 1
    // stand alone.
    EXPECT_EQ(series.Roll({4, true}, 4), "7 | 9 | 3 | 1 | ");
}

TEST(DiceSeries, OpenEndedK100GoesBeyondAHundred) {
    DiceSeries series;
    // The faces give 100+5=105, 3 and 100+100+1=201, so the sum is 309 and the average is
    // 309/3=103.
    ScriptedDice dice{{100, 100}, {100, 5}, {100, 3}, {100, 100}, {100, 100}, {100, 1}};
    series.Roll({100, true}, 3);
    EXPECT_EQ(series.Text(), "105 | 3 | 201 | ");
    ExpectStatistics(series, Stop("103"), Info("309"), Info("201"), Info("3"));
}

TEST(DiceSeries, StatisticsOfFiveSixAndEight) {
    DiceSeries series;
    ScriptedDice dice{{8, 5}, {8, 6}, {8, 8}};
    // Typed "8" gives an eight-sided die that is not open-ended. The sum is 5+6+8=19, and 19/3
    // truncates to 6.
    series.Roll(*ChooseDie(kNoDieSelected, "8", false).die, 3);
    ExpectStatistics(series, Stop("6"), Info("19"), Info("8"), Info("5"));
}

TEST(DiceSeries, EmptySeriesAndClearedSeriesReportNoRolls) {
    DiceSeries series;
    ExpectStatistics(series, Plain(kNoAverage), Plain(kNoRolls), Plain(kNoRolls), Plain(kNoRolls));
    {
        ScriptedDice dice{{20, 13}, {20, 2}};
        series.Roll({20, false}, 2);
    }
    ExpectStatistics(series, Stop("7"), Info("15"), Info("13"), Info("2"));
    // Clear empties the text, the count and the statistics, so the next roll starts a new series.
    series.Clear();
    EXPECT_EQ(series.Text(), "");
    EXPECT_EQ(series.Count(), 0u);
    ExpectStatistics(series, Plain(kNoAverage), Plain(kNoRolls), Plain(kNoRolls), Plain(kNoRolls));
    ScriptedDice dice{{5, 4}};
    series.Roll({5, false}, 1);  // a fresh series after "Czyść"
    ExpectStatistics(series, Stop("4"), Info("4"), Info("4"), Info("4"));
}

TEST(DiceStatistics, RollsCountAsUnsignedNumbers) {
    DiceStatistics s;
    s.Add(5);
    // The sum 5+4294967295=4294967300 needs more than 32 bits, and the average is
    // 4294967300/2=2147483650.
    s.Add(-1);  // read as 4294967295
    EXPECT_EQ(s.Largest(), 4294967295u);
    EXPECT_EQ(s.Smallest(), 5u);
    EXPECT_EQ(s.SumMessage().text, "4294967300");
    EXPECT_EQ(s.AverageMessage().text, "2147483650");
}

TEST(DiceStatistics, SumBeyondThirtyTwoBitsStaysExact) {
    DiceSeries series;
    // The sum is 2147483647+2147483647+2147483646=6442450940, and 6442450940/3=2147483646.67
    // truncates to 2147483646.
    ScriptedDice dice{{2147483647u, 2147483647}, {2147483647u, 2147483647}, {2147483647u, 2147483646}};
    series.Roll({2147483647u, false}, 3);
    ExpectStatistics(series, Stop("2147483646"), Info("6442450940"), Info("2147483647"), Info("2147483646"));
}

TEST(DiceStatistics, AverageTruncates) {
    DiceSeries series;
    ScriptedDice dice{{4, 1}, {4, 2}, {4, 2}, {4, 2}};
    // The sum is 1+2+2+2=7, and 7/4 truncates to 1.
    series.Roll({4, false}, 4);  // 7 / 4
    EXPECT_EQ(series.Average().text, "1");
}

// ---- Long series --------------------------------------------------------------

TEST(DicePress, RollsInStepsAndAStopKeepsWhatWasRolled) {
    DiceSeries series;
    ScriptedDice dice{{12, 1}, {12, 2}, {12, 3}, {12, 4}, {12, 5}, {12, 11}, {12, 12}};
    // The press aims at 5 rolls, and Step(n) rolls at most n of those still left, so the third
    // step makes only 1. After Done, a step adds nothing.
    DicePress press(series, {12, false}, 5);
    EXPECT_EQ(press.Step(2), "1 | 2 | ");
    EXPECT_EQ(press.Rolled(), 2u);
    EXPECT_FALSE(press.Done());
    EXPECT_EQ(press.Step(2), "3 | 4 | ");
    EXPECT_EQ(press.Step(2), "5 | ");
    EXPECT_TRUE(press.Done());
    EXPECT_EQ(press.Step(2), "");
    EXPECT_EQ(series.Text(), "1 | 2 | 3 | 4 | 5 | ");

    // Only one step of the thousand requested runs, yet its rolls 11 and 12 stay in the series and
    // count in its statistics.
    DicePress stopped(series, {12, false}, 1000);
    stopped.Step(2);  // the window's cancel: no further steps
    EXPECT_EQ(series.Count(), 7u);
    EXPECT_EQ(series.Text(), "1 | 2 | 3 | 4 | 5 | 11 | 12 | ");
    EXPECT_EQ(series.Largest().text, "12");
}

TEST(DicePress, StreamingKeepsOnlyTheLatestStepButAllStatistics) {
    // In LatestOnly mode Text holds only the last step's output, but the statistics cover every
    // roll: 6+1+2=9, and 9/3=3.
    DiceSeries series(DiceSeries::TextMode::LatestOnly);
    ScriptedDice dice{{6, 6}, {6, 1}, {6, 2}};
    DicePress press(series, {6, false}, 3);
    EXPECT_EQ(press.Step(2), "6 | 1 | ");
    EXPECT_EQ(press.Step(2), "2 | ");
    EXPECT_EQ(series.Text(), "2 | ");
    ExpectStatistics(series, Stop("3"), Info("9"), Info("6"), Info("1"));
}

TEST(DicePress, TheSeriesHoldsAtMostTenMillionRolls) {
    // CheckRollCount returns an empty text when the count still fits in the series, and otherwise
    // a refusal that states how many rolls remain.
    EXPECT_TRUE(DiceSeries().CheckRollCount(kMaxSeriesRolls).empty());
    EXPECT_EQ(DiceSeries().CheckRollCount(kMaxSeriesRolls + 1),
              std::string("Seria może liczyć najwyżej 10000000 rzutów (można jeszcze wykonać 10000000). "
                          "Zmniejsz ilość rzutów albo użyj „Czyść”."_cp));

    // Ten million real rolls, streamed: the press then stops at the bound.
    SeedReproducibly(7);
    DiceSeries series(DiceSeries::TextMode::LatestOnly);
    // Stopping two short of the bound leaves room for exactly two rolls, so a check for 3 already
    // fails.
    DicePress full(series, {100, false}, kMaxSeriesRolls - 2);
    while (!full.Done()) full.Step();
    EXPECT_EQ(series.Count(), kMaxSeriesRolls - 2);
    EXPECT_FALSE(series.CheckRollCount(3).empty());

    ScriptedDice dice{{100, 1}, {100, 100}};
    // Of the 5 rolls asked for, only the 2 that fit are made. The press is then done and the
    // series sits exactly at the bound.
    DicePress over(series, {100, false}, 5);
    EXPECT_EQ(over.Step(), "1 | 100 | ");
    EXPECT_TRUE(over.Done());
    EXPECT_EQ(over.Rolled(), 2u);
    EXPECT_EQ(series.Count(), kMaxSeriesRolls);
    EXPECT_EQ(series.Largest().text, "100");
    EXPECT_EQ(series.Smallest().text, "1");
}

}  // namespace
