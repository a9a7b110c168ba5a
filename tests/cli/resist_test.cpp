/*
 * Tests the resist command, which prints two bases and ten resistances as one JSON line. Each
 * success case scripts the dice results and compares the exact output. Refusals go through
 * ExpectRefused: first the reason, then the usage text. Races and professions may be given by
 * number or by identifier. The last test checks that a seed alone, with no scripted dice, repeats
 * its output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/Commands.h"
#include "CliTestRun.h"
#include "support/ScriptedDice.h"

using namespace tolvek::cli;
using tolvek::cli::test::CliRun;
using tolvek::cli::test::ExpectRefused;
using tolvek::cli::test::RunCommand;
using tolvek::test::Die;
using tolvek::test::ScriptedDice;

namespace {

CliRun Resist(const Args& args) { return RunCommand(RunResist, args); }

// One success case: the arguments, the scripted results in the order they are handed out, and the
// expected JSON without its trailing newline, which the loop appends before comparing.
struct ResistCase {
    Args args;
    std::vector<Die> dice;
    std::string json;
};

TEST(CliResist, PrintsBasesAndResistancesAsJson) {
    // The first two cases describe the same being, once by numbers and once by identifiers in
    // mixed case with brak as the second profession, so they share dice and JSON. The fifth passes
    // --seed 3 yet expects the scripted output, so the test counts on scripted dice deciding the
    // draws even when a seed is given.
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
        // Each case gets a fresh copy of its results, kept in scope while the command runs.
        ScriptedDice dice{std::vector<Die>(c.dice)};
        const CliRun r = Resist(c.args);
        EXPECT_EQ(r.status, kOk) << r.err;
        EXPECT_EQ(r.out, c.json + "\n");
        EXPECT_EQ(r.err, "");
    }
}

// What a refused resist writes to standard error: the reason, then the usage.
std::string Refusal(const std::string& why) {
    return why + "\n" +
           "Użycie: tolvek-cli resist --race R --prof1 P [--prof2 P] [--zyw N] [--sf N] [--zr N] [--sz N] [--int N] "
           "[--md N] [--um N] [--ch N] [--pr N] [--wi N] [--zw N] [--seed S]\n"
           "Spróbuj: tolvek-cli resist --help\n";
}

TEST(CliResist, MalformedArgumentsGiveTheUsageAndStatusTwo) {
    // These hints follow the race, first-profession and second-profession refusals. Only the
    // second profession reaches 18, because 18 or brak there means none, and the first profession
    // refuses both.
    const std::string race = " (numer 0–8 albo identyfikator, np. czlowiek).";
    const std::string prof1 = " (numer 0–17 albo identyfikator, np. wojownik).";
    const std::string prof2 = " (numer 0–18 albo identyfikator; 18 lub brak: bez drugiej).";
    // Race 9 and -1 fall outside 0–8. 2147483648 is one past the largest 32-bit int, so --zyw
    // refuses it just as it refuses text.
    ExpectRefused(RunResist, {
        {{}, Refusal("Podaj rasę: --race R" + race)},
        {{"--prof1", "0"}, Refusal("Podaj rasę: --race R" + race)},
        {{"--race", "0"}, Refusal("Podaj profesję: --prof1 P" + prof1)},
        {{"--race", "9", "--prof1", "0"}, Refusal("Nieznana rasa: 9" + race)},
        {{"--race", "-1", "--prof1", "0"}, Refusal("Nieznana rasa: -1" + race)},
        {{"--race", "ludzie", "--prof1", "0"}, Refusal("Nieznana rasa: ludzie" + race)},
        {{"--race", "0", "--prof1", "18"}, Refusal("Nieznana profesja: 18" + prof1)},
        {{"--race", "0", "--prof1", "brak"}, Refusal("Nieznana profesja: brak" + prof1)},
        {{"--race", "0", "--prof1", "0", "--prof2", "19"}, Refusal("Nieznana druga profesja: 19" + prof2)},
        {{"--race", "0", "--prof1", "0", "--prof2", "nikt"}, Refusal("Nieznana druga profesja: nikt" + prof2)},
        {{"--race", "0", "--prof1", "0", "--zyw", "abc"}, Refusal("Nieprawidłowa wartość --zyw: abc")},
        {{"--race", "0", "--prof1", "0", "--zyw", "2147483648"}, Refusal("Nieprawidłowa wartość --zyw: 2147483648")},
        {{"--race", "0", "--prof1", "0", "--int"}, Refusal("Opcja --int wymaga wartości.")},
        {{"--race", "0", "--prof1", "0", "--odp1", "5"}, Refusal("Nieznana opcja: --odp1")},
        {{"--race", "0", "--prof1", "0", "extra"}, Refusal("Nieoczekiwany argument: extra")},
        // A bad seed is reported without the usage.
        {{"--race", "0", "--prof1", "0", "--seed", "zero"}, "Nieprawidłowe ziarno: zero\n"},
    });
}

// Number 18 for --prof2 equals brak, so the dice and JSON match the first success case, which
// names no second profession.
TEST(CliResist, TheSecondProfessionMayBeNoneByNumber) {
    ScriptedDice dice{{10, 4}, {10, 6}, {10, 1}, {10, 2}, {10, 3}, {10, 5}, {10, 7}, {10, 9}};
    const CliRun r = Resist({"--race", "0", "--prof1", "0", "--prof2", "18"});
    EXPECT_EQ(r.out, R"({"baza_psych": 4, "baza_fiz": 6, "odp": [14, 15, 24, 26, 14, 19, 21, 23, 35, 6]})"
                     "\n");
}

// No dice are scripted here, so two runs with seed 99 must agree on their own. The prefix check at
// position 0 confirms the output starts as the JSON object.
TEST(CliResist, TheSameSeedGivesTheSameRoll) {
    const Args args = {"--race", "hobbit", "--prof1", "mag", "--prof2", "zlodziej", "--zyw", "60", "--seed", "99"};
    const CliRun a = Resist(args);
    const CliRun b = Resist(args);
    ASSERT_EQ(a.status, kOk) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(a.out.rfind("{\"baza_psych\": ", 0), 0u) << a.out;
}

}  // namespace
