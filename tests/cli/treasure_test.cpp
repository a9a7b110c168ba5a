/*
 * Tests the treasure command of tolvek-cli. Each test either scripts the dice or gives a seed,
 * runs the command through RunCommand, and checks the status, the terminal text, the error text
 * and the bytes of any -o file. A script is built by TreasureScript from the same chances and
 * amounts that the command line passes, so the two must agree or the rolls fall out of step. The
 * terminal gets UTF-8 with bare line feeds, while the file gets CP1250 with CR LF. The failure
 * cases check that no new file appears and that an old file keeps its content.
 */
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "CliTestRun.h"
#include "core/Cp1250.h"
#include "core/Dice.h"
#include "core/FileIO.h"
#include "support/ScriptedDice.h"
#include "support/ScriptedTreasure.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"

using namespace tolvek::cli;
using tolvek::cli::test::CliRun;
using tolvek::cli::test::RunCommand;
using tolvek::test::Die;
using tolvek::test::ScriptedDice;
using tolvek::test::TempDir;
using tolvek::test::TreasureScript;

namespace {

CliRun Treasure(const Args& args) { return RunCommand(RunTreasure, args); }

// The six entries of each array are the types A to F in order, the same order as the six numbers
// of --chances and --amounts.
tolvek::TreasureSettings Settings(std::array<std::uint32_t, 6> chances, std::array<std::uint32_t, 6> amounts) {
    tolvek::TreasureSettings s;
    s.szansa = chances;
    s.ilosc = amounts;
    return s;
}

// Type A alone at chance 20, amount 1: one unit of one entry, a unit each of
// B-F (chance 0: rolled, giving nothing), and a gold coin purse of 40.
std::vector<Die> OneGoldPurseOf40() {
    return TreasureScript(Settings({20, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0})).Units(0, {10}).CoinPurse(6, 40);
}

// Turns terminal text into file bytes: each line feed becomes CR LF first, then the text is coded
// as CP1250. value() throws if any character has no CP1250 byte, which fails the test.
std::string WindowsBytes(const std::string& terminalText) {
    std::string crlf;
    for (char c : terminalText) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return tolvek::Utf8ToCp1250(crlf).value();
}

}  // namespace

TEST(CliTreasure, PrintsTheTreasureAndItsSummary) {
    ScriptedDice dice(OneGoldPurseOf40());
    const CliRun r = Treasure({"--chances", "20,0,0,0,0,0", "--amounts", "1,0,0,0,0,0", "--summary"});
    EXPECT_EQ(r.status, kOk) << r.err;
    // The purse line comes first; with --summary the heading and the totals follow, here one gold
    // purse and 40 coins.
    EXPECT_EQ(r.out, "Mieszek z 40 sztukami złota\nWylosowano:\n1 mieszków złota, łącznie 40 sztuk kruszcu\n");
    EXPECT_EQ(r.err, "");
}

TEST(CliTreasure, NoPursesNoLines) {
    // With every chance at 0 no unit yields anything, so there is no purse line and the summary
    // says that none were drawn.
    ScriptedDice dice(TreasureScript(Settings({0, 0, 0, 0, 0, 0}, {9, 9, 9, 9, 9, 9})).Dice());  // nine units of each type
    const CliRun r = Treasure({"--chances", "0,0,0,0,0,0", "--amounts", "9,9,9,9,9,9", "--summary"});
    EXPECT_EQ(r.status, kOk) << r.err;
    EXPECT_EQ(r.out, "Nie wylosowano mieszków z monetami\n");
}

TEST(CliTreasure, WritesTheBytesTheWindowSaves) {
    TempDir dir;
    const std::string path = dir.File("skarb.txt");
    ScriptedDice dice(OneGoldPurseOf40());
    const CliRun r = Treasure({"--chances", "20,0,0,0,0,0", "--amounts", "1,0,0,0,0,0", "-o", path});
    EXPECT_EQ(r.status, kOk) << r.err;
    // Without --summary the file holds only the purse line: "ł" becomes 0xB3 and the line ends in
    // CR LF.
    EXPECT_EQ(TempDir::ReadAll(path), "Mieszek z 40 sztukami z\xB3ota\r\n");
}

TEST(CliTreasure, TheSameSeedGivesTheSameTreasure) {
    TempDir dir;
    const Args args = {"--chances", "40,40,40,40,40,40", "--amounts", "2,2,2,2,2,2", "--seed", "77", "-o",
                       dir.File("a.txt")};
    // No ScriptedDice is installed, so the rolls come from seed 77 and two runs must match; the
    // file is compared with the terminal text after WindowsBytes.
    const CliRun first = Treasure(args);
    Args again = args;
    again.back() = dir.File("b.txt");
    const CliRun second = Treasure(again);
    tolvek::SetTickSource(nullptr);
    ASSERT_EQ(first.status, kOk) << first.err;
    EXPECT_FALSE(first.out.empty());
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(TempDir::ReadAll(dir.File("a.txt")), WindowsBytes(first.out));
    EXPECT_EQ(TempDir::ReadAll(dir.File("b.txt")), TempDir::ReadAll(dir.File("a.txt")));
}

TEST(CliTreasure, MalformedArgumentsShowTheUsage) {
    // Each case breaks one rule: exactly six comma-separated numbers with no empty field and no
    // letters, no negative amount, nothing above 4294967295, both lists present, no extra word or
    // unknown option, and a numeric seed.
    const std::vector<Args> cases = {
        {"--chances", "1,2,3", "--amounts", "1,1,1,1,1,1"},
        {"--chances", "1,2,3,4,5,6,7", "--amounts", "1,1,1,1,1,1"},
        {"--chances", "1,2,3,4,5,6,", "--amounts", "1,1,1,1,1,1"},
        {"--chances", "1,,3,4,5,6", "--amounts", "1,1,1,1,1,1"},
        {"--chances", "a,b,c,d,e,f", "--amounts", "1,1,1,1,1,1"},
        {"--chances", "1,2,3,4,5,6", "--amounts", "1,1,1,1,1,-1"},
        {"--chances", "1,2,3,4,5,6", "--amounts", "1,1,1,1,1,4294967296"},
        {"--chances", "1,2,3,4,5,6"},
        {"--amounts", "1,1,1,1,1,1"},
        {"--chances", "1,2,3,4,5,6", "--amounts", "1,1,1,1,1,1", "dodatkowy"},
        {"--chances", "1,2,3,4,5,6", "--amounts", "1,1,1,1,1,1", "--bogactwo"},
        {"--chances", "1,2,3,4,5,6", "--amounts", "1,1,1,1,1,1", "--seed", "x"},
    };
    for (const Args& args : cases) {
        ScriptedDice dice;  // nothing may be rolled
        const CliRun r = Treasure(args);
        EXPECT_EQ(r.status, kUsage) << testing::PrintToString(args);
        EXPECT_EQ(r.out, "");
        // Only the bad-seed case ends in "x", so it alone expects the seed message; every other
        // case expects the usage text.
        const std::string expected = args.back() == "x" ? "Nieprawidłowe ziarno: x" : "Użycie: tolvek-cli treasure --chances";
        EXPECT_NE(r.err.find(expected), std::string::npos) << r.err;
    }
}

TEST(CliTreasure, RefusesHugeTreasuresAndReportsFailedSaves) {
    TempDir dir;
    {
        ScriptedDice dice;
        // Both values at 4294967295 could give more than 1000000 entries in one draw, so the
        // command refuses before any roll and creates no file.
        const CliRun r = Treasure({"--chances", "4294967295,0,0,0,0,0", "--amounts", "4294967295,0,0,0,0,0", "-o",
                                   dir.File("skarb.txt")});
        EXPECT_EQ(r.status, kFailure);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err,
                  "Za duży skarb: te szanse i ilości mogą dać ponad 1000000 pozycji w jednym losowaniu. "
                  "Zmniejsz szanse lub ilości.\n");
        EXPECT_FALSE(std::filesystem::exists(dir.File("skarb.txt")));
    }
    {
        ScriptedDice dice(OneGoldPurseOf40());
        const std::string path = dir.File("brak/skarb.txt");
        const CliRun r = Treasure({"--chances", "20,0,0,0,0,0", "--amounts", "1,0,0,0,0,0", "-o", path});
        EXPECT_EQ(r.status, kFailure);
        EXPECT_EQ(r.err, "Nie można utworzyć pliku" + path + " (nie ma takiego pliku lub folderu)\n");
    }
    {
        // A disk that fails while the new file is written keeps the old one.
        ScriptedDice dice(OneGoldPurseOf40());
        const std::string path = dir.File("stary.txt");
        TempDir::WriteAll(path, "stary skarb");
        // The fault is set at the write stage with ENOSPC, which the message reports as no space
        // on the disk; the old text stays in the file.
        tolvek::test::ScopedWriteFault fault(tolvek::WriteStage::Write, ENOSPC);
        const CliRun r = Treasure({"--chances", "20,0,0,0,0,0", "--amounts", "1,0,0,0,0,0", "-o", path});
        EXPECT_EQ(r.status, kFailure);
        EXPECT_EQ(r.err, "Nie można utworzyć pliku" + path + " (brak miejsca na dysku)\n");
        EXPECT_EQ(TempDir::ReadAll(path), "stary skarb");
    }
}
