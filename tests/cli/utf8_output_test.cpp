// --utf8 for the text files of export and treasure: the same lines in UTF-8 with
// bare line feeds; without it the files stay CP1250 byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CliTestRun.h"
#include "character/Player.h"
#include "cli/Commands.h"
#include "core/Cp1250.h"
#include "sheet/TextExport.h"
#include "support/SampleRecords.h"
#include "support/TempDir.h"

namespace tolvek::cli {
namespace {

using tolvek::cli::test::CliRun;
using tolvek::cli::test::RunCommand;
using tolvek::test::TempDir;

std::string WithoutCarriageReturns(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

bool HasNonAscii(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The sample character ("Jąkała" its only handicap), named Świętosława Żmija,
// with the one trade "Górnik" and a negative WI.
CPlayer Hero() {
    CPlayer p = tolvek::test::SampleCharacter();
    p.m_imie = "Świętosława Żmija"_cp;
    p.m_zawody = {std::string("Górnik"_cp)};
    p.m_wi = -4;
    return p;
}

TEST(Utf8Output, ExportWritesTheSheetsTextInUtf8OnlyWhenAsked) {
    TempDir dir;
    const std::string pkc = dir.File("hero.pkc");
    TempDir::WriteAll(pkc, Hero().Serialize());
    const std::string cp1250 = BuildTextExport(Hero());

    ASSERT_EQ(RunCommand(RunExport, {pkc, "-o", dir.File("cp.txt")}).status, kOk);
    const CliRun run = RunCommand(RunExport, {pkc, "-o", dir.File("utf.txt"), "--utf8"});
    ASSERT_EQ(run.status, kOk) << run.err;
    EXPECT_EQ(run.out, "");

    EXPECT_EQ(TempDir::ReadAll(dir.File("cp.txt")), cp1250);
    const std::string utf8 = TempDir::ReadAll(dir.File("utf.txt"));
    EXPECT_EQ(utf8, Cp1250ToUtf8(cp1250));
    EXPECT_EQ(utf8.find('\r'), std::string::npos);
    EXPECT_EQ(utf8.substr(0, 3), "Imi");  // no byte order mark
    EXPECT_NE(utf8.find("Imie: Świętosława Żmija\n"), std::string::npos);
    EXPECT_NE(utf8.find("UL: Jąkała\n"), std::string::npos);
    EXPECT_NE(utf8.find("Zawody: Górnik\n"), std::string::npos);
}

TEST(Utf8Output, ExportFailuresAreReportedAsWithoutTheSwitch) {
    TempDir dir;
    const std::string pkc = dir.File("hero.pkc");
    TempDir::WriteAll(pkc, Hero().Serialize());
    const std::string target = dir.File("brak/hero.txt");
    const CliRun run = RunCommand(RunExport, {pkc, "-o", target, "--utf8"});
    EXPECT_EQ(run.status, kFailure);
    EXPECT_EQ(run.err, "Nie można utworzyć pliku" + target + " (nie ma takiego pliku lub folderu)\n");
}

TEST(Utf8Output, TreasureWritesTheSameEntriesInUtf8WithLineFeeds) {
    TempDir dir;
    // Every type, many entries: books, potions and arms bring Polish letters.
    const Args draw = {"--chances", "40,40,40,40,40,40", "--amounts", "3,3,3,3,3,3", "--seed", "11"};
    Args plain = draw, utf = draw;
    plain.insert(plain.end(), {"-o", dir.File("cp.txt")});
    utf.insert(utf.end(), {"-o", dir.File("utf.txt"), "--utf8"});
    const CliRun first = RunCommand(RunTreasure, plain);
    const CliRun second = RunCommand(RunTreasure, utf);
    ASSERT_EQ(first.status, kOk) << first.err;
    ASSERT_EQ(second.status, kOk) << second.err;
    EXPECT_EQ(first.out, second.out);  // the terminal shows the same treasure

    const std::string cp1250 = TempDir::ReadAll(dir.File("cp.txt"));
    const std::string utf8 = TempDir::ReadAll(dir.File("utf.txt"));
    ASSERT_NE(cp1250.find("\r\n"), std::string::npos);
    ASSERT_TRUE(HasNonAscii(cp1250));
    EXPECT_EQ(utf8.find('\r'), std::string::npos);
    EXPECT_EQ(utf8, Cp1250ToUtf8(WithoutCarriageReturns(cp1250)));
    EXPECT_TRUE(Utf8ToCp1250(utf8).has_value());  // well-formed UTF-8 throughout
}

}  // namespace
}  // namespace tolvek::cli
