#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/Commands.h"
#include "CliTestRun.h"
#include "support/ScriptedDice.h"

using namespace tolvek::cli;
using tolvek::cli::test::CliRun;
using tolvek::cli::test::RunCommand;
using tolvek::test::Die;
using tolvek::test::ScriptedDice;

namespace {

CliRun Resist(const Args& args) { return RunCommand(RunResist, args); }

struct ResistCase {
    Args args;
    std::vector<Die> dice;
    std::string json;
};

TEST(CliResist, PrintsBasesAndResistancesAsJson) {
    const ResistCase cases[] = {
        {{"--race", "0", "--prof1", "0"},
         {{10, 4}, {10, 6}, {10, 1}, {10, 2}, {10, 3}, {10, 5}, {10, 7}, {10, 9}},
         R"({"baza_psych": 4, "baza_fiz": 6, "odp": [14, 15, 24, 26, 14, 19, 21, 23, 35, 6]})"},
        // the same being by file identifiers, "--Brak---" spelled out
        {{"--race", "czlowiek", "--prof1", "WOJOWNIK", "--prof2", "brak"},
         {{10, 4}, {10, 6}, {10, 1}, {10, 2}, {10, 3}, {10, 5}, {10, 7}, {10, 9}},
         R"({"baza_psych": 4, "baza_fiz": 6, "odp": [14, 15, 24, 26, 14, 19, 21, 23, 35, 6]})"},
        {{"--race", "elf", "--prof1", "polbog", "--prof2", "kupiec", "--zyw", "39", "--sf", "25", "--int", "19",
          "--md", "9", "--wi", "47", "--ch", "500", "--zw", "500"},
         {{10, 10}, {10, 3}, {10, 2}, {10, 1}, {10, 2}, {10, 3}, {10, 4}, {10, 5}, {10, 6}, {10, 10}, {10, 1}},
         R"({"baza_psych": 15, "baza_fiz": 7, "odp": [57, 57, 32, 29, 40, 17, 7, 7, 33, 48]})"},
        {{"--race", "5", "--prof1", "13", "--prof2", "13", "--zyw", "-39", "--sf", "-15", "--int", "-15", "--md",
          "-19", "--wi", "-5"},
         {{10, 5}, {10, 1}, {10, 7}, {10, 4}, {10, 9}},
         R"({"baza_psych": 2, "baza_fiz": -3, "odp": [1, 1, 2, 2, 29, 7, 7, 7, 31, 26]})"},
        {{"--race", "reptilion", "--prof1", "rycerz", "--prof2", "kaplan", "--seed", "3"},
         {{10, 1}, {10, 1}, {10, 2}, {10, 3}, {10, 4}, {10, 5}, {10, 6}, {10, 7}, {10, 8}, {10, 9}},
         R"({"baza_psych": 1, "baza_fiz": 1, "odp": [33, 14, 25, 36, 1, 37, 38, 19, 20, 1]})"},
    };
    for (const auto& c : cases) {
        ScriptedDice dice{std::vector<Die>(c.dice)};
        const CliRun r = Resist(c.args);
        EXPECT_EQ(r.status, kOk) << r.err;
        EXPECT_EQ(r.out, c.json + "\n");
        EXPECT_EQ(r.err, "");
    }
}

TEST(CliResist, MalformedArgumentsGiveTheUsageAndStatusTwo) {
    const std::vector<Args> cases = {
        {},
        {"--prof1", "0"},
        {"--race", "0"},
        {"--race", "9", "--prof1", "0"},
        {"--race", "-1", "--prof1", "0"},
        {"--race", "ludzie", "--prof1", "0"},
        {"--race", "0", "--prof1", "18"},
        {"--race", "0", "--prof1", "brak"},
        {"--race", "0", "--prof1", "0", "--prof2", "19"},
        {"--race", "0", "--prof1", "0", "--prof2", "nikt"},
        {"--race", "0", "--prof1", "0", "--zyw", "abc"},
        {"--race", "0", "--prof1", "0", "--zyw", "2147483648"},
        {"--race", "0", "--prof1", "0", "--int"},
        {"--race", "0", "--prof1", "0", "--odp1", "5"},
        {"--race", "0", "--prof1", "0", "extra"},
        {"--race", "0", "--prof1", "0", "--seed", "zero"},
    };
    for (const auto& args : cases) {
        ScriptedDice dice;  // nothing is rolled
        const CliRun r = Resist(args);
        std::string shown;
        for (const auto& a : args) shown += a + " ";
        EXPECT_EQ(r.status, kUsage) << shown;
        EXPECT_EQ(r.out, "") << shown;
        EXPECT_FALSE(r.err.empty()) << shown;
    }
    EXPECT_NE(Resist({"--race", "9", "--prof1", "0"}).err.find("Użycie: tolvek-cli resist"), std::string::npos);
}

TEST(CliResist, TheSecondProfessionMayBeNoneByNumber) {
    ScriptedDice dice{{10, 4}, {10, 6}, {10, 1}, {10, 2}, {10, 3}, {10, 5}, {10, 7}, {10, 9}};
    const CliRun r = Resist({"--race", "0", "--prof1", "0", "--prof2", "18"});
    EXPECT_EQ(r.out, R"({"baza_psych": 4, "baza_fiz": 6, "odp": [14, 15, 24, 26, 14, 19, 21, 23, 35, 6]})"
                     "\n");
}

TEST(CliResist, TheSameSeedGivesTheSameRoll) {
    const Args args = {"--race", "hobbit", "--prof1", "mag", "--prof2", "zlodziej", "--zyw", "60", "--seed", "99"};
    const CliRun a = Resist(args);
    const CliRun b = Resist(args);
    ASSERT_EQ(a.status, kOk) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(a.out.rfind("{\"baza_psych\": ", 0), 0u) << a.out;
}

}  // namespace
