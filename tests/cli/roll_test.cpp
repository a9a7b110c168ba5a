/*
 * Tests the roll command. It prints each result followed by " | " on one line and, with --stats,
 * the mean, sum, largest and smallest on lines of their own. Success cases script the dice.
 * Refusals give the reason, then the usage. The seed test checks that one seed repeats a series of
 * unscripted rolls and another changes it.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "CliTestRun.h"
#include "support/ScriptedDice.h"

using namespace tolvek::cli;
using tolvek::cli::test::CliRun;
using tolvek::cli::test::ExpectRefused;
using tolvek::cli::test::RunCommand;
using tolvek::test::ScriptedDice;

namespace {

CliRun Roll(const Args& args) { return RunCommand(RunRoll, args); }

TEST(CliRoll, PrintsTheResultsTextOnOneLine) {
    ScriptedDice dice{{100, 42}, {100, 7}, {100, 93}};
    const CliRun r = Roll({"K100", "-n", "3", "--seed", "1"});
    EXPECT_EQ(r.status, kOk) << r.err;
    EXPECT_EQ(r.out, "42 | 7 | 93 | \n");
    EXPECT_EQ(r.err, "");
}

TEST(CliRoll, OneRollByDefault) {
    ScriptedDice dice{{20, 17}};
    EXPECT_EQ(Roll({"k20"}).out, "17 | \n");
}

// The k4 roll is open-ended. The first roll is 4, the highest face, so it rolls again and adds 3,
// giving 7. The second roll is 1 and stops. The stats then give sum 8, mean 8/2 = 4, largest 7 and
// smallest 1.
TEST(CliRoll, OpenEndedWithStatistics) {
    ScriptedDice dice{{4, 4}, {4, 3}, {4, 1}};
    const CliRun r = Roll({"k4", "-n", "2", "--open", "--stats"});
    EXPECT_EQ(r.status, kOk) << r.err;
    EXPECT_EQ(r.out, "7 | 1 | \nŚrednia: 4\nSuma: 8\nNajwiększa: 7\nNajmniejsza: 1\n");
}

// With -n 0 the results line is empty. The mean has its own message, and sum, largest and smallest
// each print the no-rolls message.
TEST(CliRoll, AnEmptySeriesGivesTheWindowsMessages) {
    ScriptedDice dice;
    const CliRun r = Roll({"8", "-n", "0", "--stats"});
    EXPECT_EQ(r.status, kOk) << r.err;
    EXPECT_EQ(r.out,
              "\nNie ma z czego obliczyć średniej\nNie wykonano żadnych rzutów\n"
              "Nie wykonano żadnych rzutów\nNie wykonano żadnych rzutów\n");
}

// A name with K or k, or a bare number, selects a die of that many sides. Each case scripts one
// die of those sides showing 1.
TEST(CliRoll, DieNamesAndNumbers) {
    const struct {
        const char* die;
        unsigned sides;
    } cases[] = {
        {"K100", 100}, {"k100", 100}, {"k10", 10}, {"K10", 10}, {"K12", 12}, {"k20", 20},
        {"k5", 5},     {"K4", 4},     {"8", 8},    {"K8", 8},   {"k3", 3},   {"1", 1},
    };
    for (const auto& c : cases) {
        ScriptedDice dice{{c.sides, 1}};
        const CliRun r = Roll({c.die});
        EXPECT_EQ(r.status, kOk) << c.die << ": " << r.err;
        EXPECT_EQ(r.out, "1 | \n") << c.die;
    }
}

// What a refused roll writes to standard error: the reason, then the usage.
std::string Refusal(const std::string& why) {
    return why + "\n" +
           "Użycie: tolvek-cli roll KOŚĆ [-n ILE] [--open] [--stats] [--seed S]\n"
           "Spróbuj: tolvek-cli roll --help\n";
}

TEST(CliRoll, MalformedArgumentsGiveTheUsageAndStatusTwo) {
    const std::string oneDie = "Podaj jedną kość: K100, k10, K12, k20, k5, k4 albo liczbę ścianek.";
    const std::string noSides =
        "Kość musi mieć co najmniej jedną ściankę. Wybierz kość z listy albo wpisz liczbę ścianek.";
    const std::string tooManySides = "Kość może mieć najwyżej 32768 ścianek.";
    // Zero or negative sides are refused as having no sides. Any count above 32768 is refused as
    // too many, including one past the 32-bit int range and one written after K. A one-sided die
    // with --open is refused, since each roll would hit its top face again. The -n count must lie
    // in 0..10000000.
    ExpectRefused(RunRoll, {
        {{}, Refusal(oneDie)},
        {{"k10", "k12"}, Refusal(oneDie)},
        {{"abc"}, Refusal("Nieznana kość: abc")},
        {{"k"}, Refusal("Nieznana kość: k")},
        {{"0"}, Refusal(noSides)},
        {{"-5"}, Refusal(noSides)},
        {{"1", "--open"},
         Refusal("Rzut premiowany kością o jednej ściance nigdy by się nie skończył. Wybierz kość o co najmniej "
                 "dwóch ściankach.")},
        {{"2147483648"}, Refusal(tooManySides)},
        {{"32769"}, Refusal(tooManySides)},
        {{"100000"}, Refusal(tooManySides)},
        {{"K100000", "--open"}, Refusal(tooManySides)},
        {{"k10", "-n", "x"}, Refusal("Nieprawidłowa ilość rzutów: x (od 0 do 10000000).")},
        {{"k10", "-n", "-1"}, Refusal("Nieprawidłowa ilość rzutów: -1 (od 0 do 10000000).")},
        {{"k10", "-n", "10000001"}, Refusal("Nieprawidłowa ilość rzutów: 10000001 (od 0 do 10000000).")},
        {{"k10", "-n"}, Refusal("Opcja -n wymaga wartości.")},
        {{"k10", "--bogus"}, Refusal("Nieznana opcja: --bogus")},
        // A bad seed is reported without the usage.
        {{"k10", "--seed", "x"}, "Nieprawidłowe ziarno: x\n"},
    });
}

TEST(CliRoll, TheSameSeedGivesTheSameSeries) {
    const CliRun a = Roll({"K100", "-n", "30", "--stats", "--seed", "12345"});
    const CliRun b = Roll({"K100", "-n", "30", "--stats", "--seed", "12345"});
    const CliRun c = Roll({"K100", "-n", "30", "--stats", "--seed", "54321"});
    ASSERT_EQ(a.status, kOk) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);
    // 30 entries, each a number 1..100 followed by " | ".
    std::istringstream line(a.out.substr(0, a.out.find('\n')));
    int entries = 0;
    int value = 0;
    std::string bar;
    // Reads pairs of a number and its bar until extraction fails at the end of the line.
    while (line >> value >> bar) {
        ++entries;
        EXPECT_GE(value, 1);
        EXPECT_LE(value, 100);
        EXPECT_EQ(bar, "|");
    }
    EXPECT_EQ(entries, 30);
}

}  // namespace
