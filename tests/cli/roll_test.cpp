#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "CliTestRun.h"
#include "support/ScriptedDice.h"

using namespace tolvek::cli;
using tolvek::cli::test::CliRun;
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

TEST(CliRoll, OpenEndedWithStatistics) {
    ScriptedDice dice{{4, 4}, {4, 3}, {4, 1}};
    const CliRun r = Roll({"k4", "-n", "2", "--open", "--stats"});
    EXPECT_EQ(r.status, kOk) << r.err;
    EXPECT_EQ(r.out, "7 | 1 | \nŚrednia: 4\nSuma: 8\nNajwiększa: 7\nNajmniejsza: 1\n");
}

TEST(CliRoll, AnEmptySeriesGivesTheWindowsMessages) {
    ScriptedDice dice;
    const CliRun r = Roll({"8", "-n", "0", "--stats"});
    EXPECT_EQ(r.status, kOk) << r.err;
    EXPECT_EQ(r.out,
              "\nNie ma z czego obliczyć średniej\nNie wykonano żadnych rzutów\n"
              "Nie wykonano żadnych rzutów\nNie wykonano żadnych rzutów\n");
}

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

TEST(CliRoll, MalformedArgumentsGiveTheUsageAndStatusTwo) {
    const std::vector<Args> cases = {
        {},
        {"k10", "k12"},
        {"abc"},
        {"k"},
        {"0"},
        {"-5"},
        {"1", "--open"},
        {"2147483648"},
        {"32769"},
        {"K100000", "--open"},
        {"k10", "-n", "x"},
        {"k10", "-n", "-1"},
        {"k10", "-n", "10000001"},
        {"k10", "-n"},
        {"k10", "--bogus"},
        {"k10", "--seed", "x"},
    };
    for (const auto& args : cases) {
        ScriptedDice dice;  // nothing is rolled
        const CliRun r = Roll(args);
        std::string shown;
        for (const auto& a : args) shown += a + " ";
        EXPECT_EQ(r.status, kUsage) << shown;
        EXPECT_EQ(r.out, "") << shown;
        EXPECT_FALSE(r.err.empty()) << shown;
    }
    const CliRun tooLarge = Roll({"100000"});
    EXPECT_NE(tooLarge.err.find("Kość może mieć najwyżej 32768 ścianek."), std::string::npos) << tooLarge.err;
    const CliRun r = Roll({"0"});
    EXPECT_NE(r.err.find("Kość musi mieć co najmniej jedną ściankę"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Użycie: tolvek-cli roll KOŚĆ"), std::string::npos) << r.err;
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
    while (line >> value >> bar) {
        ++entries;
        EXPECT_GE(value, 1);
        EXPECT_LE(value, 100);
        EXPECT_EQ(bar, "|");
    }
    EXPECT_EQ(entries, 30);
}

}  // namespace
