// What the commands print for a person from a file never drives the terminal:
// names, conditions and file names with ESC, BEL, CR or NUL are shown
// escaped, as "monsters list" shows them, and the tables keep their columns.
// Files written with -o keep the bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "character/Player.h"
#include "cli/Commands.h"
#include "core/Cp1250.h"
#include "support/SampleRecords.h"
#include "support/SystemOnly.h"
#include "support/TempDir.h"
#include "CliTestRun.h"

namespace tolvek::cli {
namespace {

using namespace std::string_literals;
using test::RunCommand;
using tolvek::test::ScopedCurrentDir;
using tolvek::test::TempDir;

// Retitles the terminal, clears the screen, goes back to the line's start and ends a C string.
const std::string kHostile = "A\x1b]0;t\x07\x1b[2J\r\0B"s;
const std::string kShown = "A\\x1B]0;t\\x07\\x1B[2J\\r\\x00B";
// The same in a character's name, which the character file cannot end early (no NUL there).
const std::string kHostileName = "A\x1b]0;t\x07\x1b[2J\rB"s;
const std::string kShownName = "A\\x1B]0;t\\x07\\x1B[2J\\rB";

// The bytes that drive a terminal, other than the line feed and the tab of a layout.
bool HasControl(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return (b < 0x20 && b != '\n' && b != '\t') || b == 0x7F;
    });
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// The terminal column at which `word` starts in `line`.
std::size_t ColumnOf(const std::string& line, const std::string& word) {
    const std::size_t at = line.find(word);
    EXPECT_NE(at, std::string::npos) << word << " in " << line;
    return Utf8Width(std::string_view(line).substr(0, at));
}

class TerminalText : public ::testing::Test {
protected:
    void SetUp() override {
        CPlayer hostile = tolvek::test::SampleWarrior();
        hostile.m_imie = kHostileName;
        ASSERT_TRUE(SavePkcFile(m_dir.File("zly.pkc"), hostile));
        CPlayer check;
        ASSERT_EQ(LoadPkcFile(m_dir.File("zly.pkc"), check), PkcLoadResult::Loaded);
        ASSERT_EQ(check.m_imie, kHostileName);  // the file keeps every byte of the name
    }
    TempDir m_dir;
};

TEST_F(TerminalText, EncounterShowEscapesNamesAndConditionsAndKeepsTheColumns) {
    const std::string file = m_dir.File("walka.kcw");
    TempDir::WriteAll(file, R"({"wersja": 1, "runda": 1, "tura": 0, "uczestnicy": [
        {"nazwa": "A\u001b]0;t\u0007\u001b[2J\r\u0000B", "rodzaj": "inny", "inicjatywa": 5, "modyfikator": 0,
         "ez": 3, "ez_max": 3, "ob": 1, "stany": [{"nazwa": "\u001b[2J\u0007", "rundy": null}], "plik": null},
        {"nazwa": "Ork", "rodzaj": "potwór", "inicjatywa": 1, "modyfikator": 0,
         "ez": 3, "ez_max": 3, "ob": 1, "stany": [], "plik": null}],
        "dziennik": ["\u001b[2J"]})");
    const test::CliRun run = RunCommand(RunEncounter, {"show", file});
    ASSERT_EQ(run.status, kOk) << run.err;
    EXPECT_FALSE(HasControl(run.out)) << run.out;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 4u) << run.out;
    EXPECT_EQ(lines[0], "Runda: 1   Tura: " + kShown);
    EXPECT_NE(lines[2].find(kShown), std::string::npos);
    EXPECT_NE(lines[2].find("\\x1B[2J\\x07"), std::string::npos);
    // The columns after the escaped name start where their heads do.
    EXPECT_EQ(ColumnOf(lines[2], "inny"), ColumnOf(lines[1], "Rodzaj"));
    EXPECT_EQ(ColumnOf(lines[3], "potwór"), ColumnOf(lines[1], "Rodzaj"));
    EXPECT_EQ(ColumnOf(lines[2], "\\x1B[2J\\x07"), ColumnOf(lines[1], "Stany"));
}

TEST_F(TerminalText, EncounterNewEscapesTheCharactersNames) {
    const std::string file = m_dir.File("walka.kcw");
    const test::CliRun run = RunCommand(RunEncounter, {"new", "-o", file, "--pkc", m_dir.File("zly.pkc")});
    ASSERT_EQ(run.status, kOk) << run.err;
    EXPECT_FALSE(HasControl(run.out)) << run.out;
    EXPECT_NE(run.out.find(kShownName), std::string::npos) << run.out;
    // The file keeps the name as it is (JSON escapes it its own way).
    EXPECT_NE(TempDir::ReadAll(file).find(R"("A\u001b]0;t\u0007\u001b[2J\rB")"), std::string::npos);
}

TEST_F(TerminalText, PartyEscapesNamesAndKeepsTheColumns) {
    ASSERT_TRUE(SavePkcFile(m_dir.File("b.pkc"), tolvek::test::ElfMage("Borin")));
    const test::CliRun run = RunCommand(RunParty, {m_dir.Path().string()});
    ASSERT_EQ(run.status, kOk) << run.err;
    EXPECT_FALSE(HasControl(run.out)) << run.out;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_NE(lines[2].find(kShownName), std::string::npos);
    const std::string race = Cp1250ToUtf8(tolvek::test::SampleWarrior().m_rasa);
    EXPECT_EQ(ColumnOf(lines[2], kShownName + "  " + race) + Utf8Width(kShownName) + 2, ColumnOf(lines[0], "Rasa"));
}

TEST_F(TerminalText, PartyEscapesFileNames) {
    TOLVEK_POSIX_ONLY("a file name with control characters");
    std::filesystem::copy_file(m_dir.Path() / "zly.pkc", m_dir.Path() / "\x1b[2J\r.pkc");
    const test::CliRun run = RunCommand(RunParty, {m_dir.Path().string()});
    ASSERT_EQ(run.status, kOk) << run.err;
    EXPECT_FALSE(HasControl(run.out)) << run.out;
    EXPECT_EQ(Lines(run.out)[1].rfind("\\x1B[2J\\r.pkc", 0), 0u) << run.out;
}

TEST_F(TerminalText, ExportEscapesOnTheTerminalAndKeepsTheBytesInTheFile) {
    const test::CliRun run = RunCommand(RunExport, {m_dir.File("zly.pkc")});
    ASSERT_EQ(run.status, kOk) << run.err;
    EXPECT_FALSE(HasControl(run.out)) << run.out;
    EXPECT_NE(run.out.find(kShownName), std::string::npos) << run.out;

    const std::string text = m_dir.File("zly.txt");
    ASSERT_EQ(RunCommand(RunExport, {m_dir.File("zly.pkc"), "-o", text, "--utf8"}).status, kOk);
    EXPECT_NE(TempDir::ReadAll(text).find(kHostileName), std::string::npos);
    // The same lines, only escaped.
    EXPECT_EQ(Lines(run.out).size(), Lines(TempDir::ReadAll(text)).size());
}

TEST_F(TerminalText, CharacterEscapesTheTextItPrints) {
    const ScopedCurrentDir here(m_dir.Path());
    const test::CliRun run =
        RunCommand(RunCharacter, {"-o", m_dir.File("nowy.pkc"), "--prof1", "wojownik", "--prof2", "brak", "--name", "X\x1b[2J\x07Y", "--seed", "5"});
    ASSERT_EQ(run.status, kOk) << run.err;
    EXPECT_FALSE(HasControl(run.out)) << run.out;
    EXPECT_NE(run.out.find("X\\x1B[2J\\x07Y"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace tolvek::cli
