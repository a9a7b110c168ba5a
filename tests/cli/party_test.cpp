// tolvek-cli party and character --count: a folder of characters.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "character/NpcNames.h"
#include "character/Player.h"
#include "cli/Commands.h"
#include "core/Json.h"
#include "core/Cp1250.h"
#include "core/Vocabulary.h"
#include "support/Processes.h"
#include "support/SystemOnly.h"
#include "support/SampleRecords.h"
#include "support/TempDir.h"
#include "CliTestRun.h"

namespace tolvek::cli {
namespace {

using test::RunCommand;
using tolvek::test::ScopedCurrentDir;
using tolvek::test::TempDir;

// Starts from the ElfMage sample record and overrides four fields, so both fixtures differ only in
// name and m_zr; the party tests use those two m_zr values, 62 and 20, to check the right-aligned
// ZR column.
CPlayer Character(std::string_view name, int zr) {
    CPlayer p = tolvek::test::ElfMage(name);
    p.m_ksp_int = 4;
    p.m_zr = zr;
    p.m_int = 71;
    p.m_zyw = 55;
    return p;
}

// The files of a folder and their bytes.
std::map<std::string, std::string> Contents(const std::filesystem::path& folder) {
    // A std::map keyed by file name, so two folders compare equal whatever order
    // directory_iterator lists them in, and rows come out sorted by name.
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        out[e.path().filename().string()] = TempDir::ReadAll(e.path().string());
    return out;
}

// The terminal column of a byte offset of a UTF-8 line.
std::size_t Column(const std::string& line, std::size_t offset) {
    // Counts the bytes before offset that are not UTF-8 continuation bytes (10xxxxxx), which gives
    // the number of code points. For "Łucja", offset 2 covers the two bytes of Ł and gives column
    // 1. offset must not exceed line.size().
    return static_cast<std::size_t>(std::count_if(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(offset),
                                                  [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

class PartyCommand : public ::testing::Test {
protected:
    // Writes two loadable characters and one file too short to load. By name they sort a.pkc,
    // b.pkc, zly.pkc, the row order the tests index.
    void SetUp() override {
        ASSERT_TRUE(SavePkcFile(m_dir.File("a.pkc"), Character("Łucja"_cp, 62)));
        ASSERT_TRUE(SavePkcFile(m_dir.File("b.pkc"), Character("Borin", 20)));
        TempDir::WriteAll(m_dir.File("zly.pkc"), "krótki");
    }
    TempDir m_dir;
};

TEST_F(PartyCommand, PrintsOneLinePerFileWithTheUnreadableOnesError) {
    const auto r = RunCommand(RunParty, {m_dir.Path().string()});
    ASSERT_EQ(r.status, kOk) << r.err;
    std::vector<std::string> lines;
    // Splits on '\n' and keeps only text followed by a newline. The output should be a header plus
    // one row per file, three files giving four lines.
    for (std::size_t start = 0, end; (end = r.out.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(r.out.substr(start, end - start));
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_EQ(lines[0].rfind("Plik", 0), 0u);
    EXPECT_NE(lines[0].find("ŻYW"), std::string::npos);
    // Columns line up under their heads; numbers to the right.
    EXPECT_EQ(lines[0].find("Imię"), lines[1].find("Łucja")) << r.out;
    EXPECT_EQ(lines[1].rfind("a.pkc    Łucja  Elf   Mag (0)", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("b.pkc    Borin  Elf   Mag (0)", 0), 0u) << lines[2];
    // Byte offsets can't be compared here because Ł, ę and Ż take two bytes each. Comparing the
    // code-point column where "ZR" ends in the header with where the number ends in a row checks
    // right alignment.
    EXPECT_EQ(Column(lines[0], lines[0].find("  ZR") + 4), Column(lines[1], lines[1].find("62") + 2)) << r.out;
    EXPECT_EQ(Column(lines[0], lines[0].find("  ZR") + 4), Column(lines[2], lines[2].find("20") + 2)) << r.out;
    // An unreadable file: its name, then its error over the rest of the line.
    EXPECT_EQ(lines[3], "zly.pkc  Błąd odczytu pliku: plik jest za krótki lub uszkodzony.");
}

TEST_F(PartyCommand, JsonHoldsWhatShowPrintsForEachFilePlusItsName) {
    const auto r = RunCommand(RunParty, {m_dir.Path().string(), "--json", "--seed", "5"});
    ASSERT_EQ(r.status, kOk) << r.err;
    const JsonParseResult parsed = ParseJson(r.out);
    ASSERT_TRUE(parsed.value) << parsed.error;
    const auto& items = parsed.value->Items();
    ASSERT_EQ(items.size(), 3u);
    // Only items 0 and 1 are loadable. Each is compared with `show` on the same file with the same
    // seed 5. The row must have exactly one extra member, "plik", and it must come first.
    for (std::size_t i = 0; i < 2; ++i) {
        const JsonValue& row = items[i];
        const std::string file = row.Find("plik")->AsString();
        const auto shown = RunCommand(RunShow, {m_dir.File(file), "--seed", "5"});
        ASSERT_EQ(shown.status, kOk);
        const JsonValue show = *ParseJson(shown.out).value;
        ASSERT_EQ(row.Members().size(), show.Members().size() + 1) << file;
        EXPECT_EQ(row.Members().front().first, "plik");
        for (const JsonValue::Member& m : show.Members()) {
            const JsonValue* mine = row.Find(m.first);
            ASSERT_NE(mine, nullptr) << m.first;
            // For "pochodne" only ob, ez and gn are compared, and the row must also have a dochod
            // entry.
            if (m.first != "pochodne") {
                EXPECT_EQ(*mine, m.second) << file << " " << m.first;
                continue;
            }
            for (const char* key : {"ob", "ez", "gn"}) EXPECT_EQ(*mine->Find(key), *m.second.Find(key)) << key;
            EXPECT_NE(mine->Find("dochod"), nullptr);
        }
    }
    // The short file still gets a row, in its sorted place, carrying "blad" in place of the
    // character's fields.
    EXPECT_EQ(items[2].Find("plik")->AsString(), "zly.pkc");
    ASSERT_NE(items[2].Find("blad"), nullptr);
    EXPECT_EQ(items[2].Find("blad")->AsString().rfind("Błąd odczytu", 0), 0u);
}

TEST_F(PartyCommand, JsonIsUtf8WhateverTheFileNamesAndLaidOutAsOneDocument) {
    TOLVEK_POSIX_ONLY("a file name that is not UTF-8 (names are UTF-16 on Windows)");
    // The name bytes c, 0xFF, 0xC5 are not valid UTF-8. The row gives each bad byte as U+FFFD in
    // "plik" and the raw name as lowercase hex in "plik_bajty": seven bytes make fourteen digits.
    ASSERT_TRUE(SavePkcFile(m_dir.File("c\xff\xc5.pkc"), Character("Cyryl", 40)));  // not UTF-8
    // A header of "KCMONFILE" plus its NUL, padded with zero bytes, loads as a file of another
    // kind. The expected error names it as a monsters file.
    TempDir::WriteAll(m_dir.File("potwory.pkc"), std::string("KCMONFILE\0", 10) + std::string(20, '\0'));
    const auto r = RunCommand(RunParty, {m_dir.Path().string(), "--json", "--seed", "5"});
    ASSERT_EQ(r.status, kOk) << r.err;
    // DecodeUtf8 advances i past each code point, so the loop checks every byte of the output and
    // stops at the first invalid one.
    for (std::size_t i = 0; i < r.out.size();) {
        char32_t cp = 0;
        ASSERT_TRUE(DecodeUtf8(r.out, i, cp)) << "not UTF-8 at byte " << i;
    }
    const JsonParseResult parsed = ParseJson(r.out);
    ASSERT_TRUE(parsed.value) << parsed.error;
    // Rewriting the parsed value must give back the exact bytes, so the rows the command writes
    // one by one form the same layout as a single WriteJson call.
    EXPECT_EQ(WriteJson(*parsed.value), r.out);  // the rows, written one by one, make the usual document
    const auto& items = parsed.value->Items();
    // Five files sorted by name: a, b, the c… name, potwory, zly. That puts the odd name at index
    // 2 and the monsters file at index 3.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[2].Find("plik")->AsString(), "c\uFFFD\uFFFD.pkc");
    EXPECT_EQ(items[2].Find("plik_bajty")->AsString(), "63ffc52e706b63");
    EXPECT_EQ(items[2].Find("imie")->AsString(), "Cyryl");
    EXPECT_EQ(items[0].Find("plik_bajty"), nullptr);  // a UTF-8 name is just its text
    EXPECT_EQ(items[3].Find("plik")->AsString(), "potwory.pkc");
    EXPECT_EQ(items[3].Find("blad")->AsString(), "Błąd odczytu pliku: to nie jest plik postaci (to plik potworów).");
}

TEST_F(PartyCommand, JsonGivesANameBeyondAsciiAsItsTextInOneDocument) {
    // A valid UTF-8 name stays plain text in "plik", with no "plik_bajty" member.
    ASSERT_TRUE(SavePkcFile(m_dir.File("cć.pkc"), Character("Cyryl", 40)));
    TempDir::WriteAll(m_dir.File("potwory.pkc"), std::string("KCMONFILE\0", 10) + std::string(20, '\0'));
    const auto r = RunCommand(RunParty, {m_dir.Path().string(), "--json", "--seed", "5"});
    ASSERT_EQ(r.status, kOk) << r.err;
    const JsonParseResult parsed = ParseJson(r.out);
    ASSERT_TRUE(parsed.value) << parsed.error;
    EXPECT_EQ(WriteJson(*parsed.value), r.out);
    const auto& items = parsed.value->Items();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[2].Find("plik")->AsString(), "cć.pkc");
    EXPECT_EQ(items[2].Find("plik_bajty"), nullptr);
    EXPECT_EQ(items[2].Find("imie")->AsString(), "Cyryl");
    EXPECT_EQ(items[3].Find("blad")->AsString(), "Błąd odczytu pliku: to nie jest plik postaci (to plik potworów).");

    // No file at all: an empty list.
    TempDir empty;
    // An empty folder is no failure. It gives an empty JSON array and a newline.
    const auto none = RunCommand(RunParty, {empty.Path().string(), "--json"});
    EXPECT_EQ(none.status, kOk);
    EXPECT_EQ(none.out, "[]\n");
}

TEST_F(PartyCommand, AFolderThatCannotBeListedFails) {
    // A folder that is missing fails. No arguments, or an unknown flag such as --xml, is a usage
    // error.
    const auto r = RunCommand(RunParty, {m_dir.File("nie-ma")});
    EXPECT_EQ(r.status, kFailure);
    EXPECT_NE(r.err.find("Nie można odczytać folderu"), std::string::npos);
    EXPECT_EQ(RunCommand(RunParty, {}).status, kUsage);
    EXPECT_EQ(RunCommand(RunParty, {m_dir.Path().string(), "--xml"}).status, kUsage);
}

class CharacterCount : public ::testing::Test {
protected:
    TempDir m_dir;
    ScopedCurrentDir m_cwd{m_dir.Path()};  // no options file: the built-in tables
};

TEST_F(CharacterCount, WritesNCharactersWithNamesFromTheListsReproducibly) {
    // Both runs share every argument, the seed included, and differ only in the output folder.
    const Args args = {"--count", "4", "--random-name", "--race", "krasnolud", "--sex", "k", "--prof1", "wojownik",
                       "--prof2", "brak", "--class", "0", "--seed", "9"};
    Args first = args, second = args;
    first.insert(first.end(), {"-o", "one/"});
    second.insert(second.end(), {"-o", "two/"});
    const auto r1 = RunCommand(RunCharacter, first);
    ASSERT_EQ(r1.status, kOk) << r1.err;
    ASSERT_EQ(RunCommand(RunCharacter, second).status, kOk);

    const auto one = Contents(m_dir.Path() / "one");
    ASSERT_EQ(one.size(), 4u);
    // The same seed must give the same file names and byte-identical files.
    EXPECT_EQ(one, Contents(m_dir.Path() / "two"));
    const auto names = NpcNames(kKrasnolud, kFemale);
    for (const auto& [file, bytes] : one) {
        CPlayer p;
        ASSERT_EQ(LoadPkcFile((m_dir.Path() / "one" / file).string(), p), PkcLoadResult::Loaded) << file;
        // Class 0 gives no title: the name is the list's name alone.
        EXPECT_NE(std::find(names.begin(), names.end(), p.m_imie), names.end()) << file;
        EXPECT_EQ(p.m_rasa_int, kKrasnolud);
        // m_imie is converted from CP1250 for the comparison, since the file name begins with the
        // character's name in UTF-8.
        EXPECT_EQ(file.rfind(Cp1250ToUtf8(p.m_imie), 0), 0u) << file;
        EXPECT_NE(r1.out.find(file), std::string::npos);
    }
}

TEST_F(CharacterCount, NeverReplacesAFileAlreadyInTheFolder) {
    const Args args = {"--count", "3", "--name", "Ragnar", "--prof2", "brak", "--class", "0", "-o", "druzyna",
                       "--seed", "4"};
    ASSERT_EQ(RunCommand(RunCharacter, args).status, kOk);
    const auto before = Contents(m_dir.Path() / "druzyna");
    EXPECT_EQ(before.size(), 3u);
    // Three characters with one name are told apart as "Ragnar", "Ragnar 2" and "Ragnar 3".
    EXPECT_EQ(before.count("Ragnar.pkc") + before.count("Ragnar 2.pkc") + before.count("Ragnar 3.pkc"), 3u);
    Args again = args;
    // The last argument is the seed's value. The second run uses seed 5 and must add three more
    // files without touching the first three.
    again.back() = "5";
    ASSERT_EQ(RunCommand(RunCharacter, again).status, kOk);
    const auto after = Contents(m_dir.Path() / "druzyna");
    EXPECT_EQ(after.size(), 6u);
    for (const auto& [file, bytes] : before) EXPECT_EQ(after.at(file), bytes) << file;
}

TEST_F(CharacterCount, TwoBatchesIntoOneFolderAtOnceKeepEveryCharacter) {
    TOLVEK_POSIX_ONLY("processes made with fork");
    constexpr int kBatches = 2, kCount = 20;
    // Two forked processes write 20 characters each into the same folder with different seeds. All
    // 40 files must survive and load.
    const std::vector<int> statuses = tolvek::test::RunInParallel(kBatches, [](int batch) {
        const Args args = {"--count", std::to_string(kCount), "--name", "Ragnar", "--prof2", "brak", "--class", "0",
                           "-o", "druzyna/", "--seed", std::to_string(batch + 1)};
        const auto r = RunCommand(RunCharacter, args);
        // Each batch names every file it wrote, and each one only once.
        std::set<std::string> printed;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) printed.insert(line);
        // The set drops repeated lines, so a file printed twice or not at all leaves fewer than
        // kCount entries and the batch reports 1.
        return r.status == kOk && printed.size() == kCount ? 0 : 1;
    });
    EXPECT_EQ(statuses, std::vector<int>(kBatches, 0));
    const auto files = Contents(m_dir.Path() / "druzyna");
    EXPECT_EQ(files.size(), static_cast<std::size_t>(kBatches * kCount));
    for (const auto& [file, bytes] : files) {
        CPlayer p;
        EXPECT_EQ(LoadPkcFile((m_dir.Path() / "druzyna" / file).string(), p), PkcLoadResult::Loaded) << file;
        EXPECT_EQ(p.m_imie, "Ragnar") << file;
    }
}

TEST_F(CharacterCount, RefusesACountOutsideItsRange) {
    // Zero, 1001, a negative number and a word are each refused as a usage error. Folder x must
    // not exist afterwards, so nothing is created before the count is checked.
    for (const char* count : {"0", "1001", "-3", "dużo"}) {
        const auto r = RunCommand(RunCharacter, {"--count", count, "-o", "x/"});
        EXPECT_EQ(r.status, kUsage) << count;
        EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "x")) << count;
    }
}

}  // namespace
}  // namespace tolvek::cli
