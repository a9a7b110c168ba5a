// tolvek-cli sheet: the character sheet on paper as a PDF, made without a display.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CliTestRun.h"
#include "character/Player.h"
#include "cli/Commands.h"
#include "core/Cp1250.h"
#include "core/Vocabulary.h"
#include "support/PdfText.h"
#include "support/SampleRecords.h"
#include "support/ScriptedDice.h"
#include "support/TempDir.h"

namespace tolvek::cli {
namespace {

using tolvek::test::PdfPageCount;
using tolvek::test::PdfText;
using tolvek::test::SampleCharacter;
using tolvek::test::ScriptedDice;
using tolvek::test::TempDir;
using tolvek::cli::test::CliRun;
using tolvek::cli::test::RunCommand;

std::string Save(const TempDir& dir, const CPlayer& p, const std::string& name = "hero.pkc") {
    const std::string path = dir.File(name);
    TempDir::WriteAll(path, p.Serialize());
    return path;
}

bool Holds(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

TEST(SheetCommand, WritesAOnePagePdfHoldingTheCharactersValues) {
    TempDir dir;
    const std::string pkc = Save(dir, SampleCharacter());
    const std::string pdf = dir.File("karta.pdf");
    CliRun run{};
    {
        ScriptedDice dice{{100, 40}};  // class 5: income 2 x open-ended K100
        run = RunCommand(RunSheet, {pkc, "-o", pdf});
    }
    ASSERT_EQ(run.status, kOk) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(PdfPageCount(pdf), 1);

    const std::string text = PdfText(pdf);
    for (const char* expected :
         {"Karta postaci", "El Łucja Żmija", "PółElf", "Złodziej", "Mag", "Chaotyczny", "Wyższa Klasa Średnia",
          "Jąkała", "Sokoli wzrok", "Kieszonkowiec", "Żongler", "Sztylet", "Łuk refleksyjny", "Skórznia", "Puklerz",
          "Notatki"})
        EXPECT_TRUE(Holds(text, expected)) << expected << "\n" << text;
    EXPECT_TRUE(Holds(text, "Gasta")) << text;  // the birthplace (its list text ends in a blank)
    // Every attribute, resistance, body value and armour number, and both levels.
    for (int n : {41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 61, 62, 63, 64, 65, 66, 67, 68, 69, -70, 12, 9, 171, 58,
                  24, 31, 32, 33, 34, 35, 36, 37, 38, 11, 13, 7, 3})
        EXPECT_TRUE(Holds(text, std::to_string(n))) << n;
    for (const char* fraction : {"0.1", "0.25", "0.5", "0.75"}) EXPECT_TRUE(Holds(text, fraction)) << fraction;
    // The derived values as the sheet window works them out: OB from ZR 43 and
    // the OB+ of armour and shield, EŻ and GN, and the income just rolled.
    EXPECT_TRUE(Holds(text, std::to_string(43 - 30 + 3 + 1)));
    EXPECT_TRUE(Holds(text, "80"));  // 2 x 40
}

TEST(SheetCommand, TheAttributesComeInTheSheetsOrderUnderTheirLabels) {
    TempDir dir;
    const std::string pkc = Save(dir, SampleCharacter());
    const std::string pdf = dir.File("karta.pdf");
    const CliRun run = RunCommand(RunSheet, {pkc, "-o", pdf, "--seed", "5"});
    ASSERT_EQ(run.status, kOk) << run.err;
    // With the page's columns kept, the labels make one line and the values the
    // next, in the sheet window's order ŻYW SF ZR SZ INT MD UM PR CH WI ZW.
    const std::string text = PdfText(pdf, true);
    const std::size_t labels = text.find("ŻYW");
    ASSERT_NE(labels, std::string::npos) << text;
    const std::size_t lineEnd = text.find('\n', labels);
    EXPECT_NE(text.substr(labels, lineEnd - labels).find("SF"), std::string::npos);
    // The values: the next line that is not empty.
    std::size_t valuesStart = lineEnd + 1;
    while (valuesStart < text.size() && text[valuesStart] == '\n') ++valuesStart;
    const std::size_t valuesEnd = text.find('\n', valuesStart);
    const std::string values = text.substr(valuesStart, valuesEnd - valuesStart);
    std::size_t at = 0;
    for (int a : {kZYW, kSF, kZR, kSZ, kINT, kMD, kUM, kPR, kCH, kWI, kZW}) {
        at = values.find(std::to_string(41 + a), at);
        ASSERT_NE(at, std::string::npos) << "attribute " << a << " in: " << values;
    }
}

TEST(SheetCommand, SameSeedSamePage) {
    TempDir dir;
    const std::string pkc = Save(dir, SampleCharacter());
    for (const char* name : {"a.pdf", "b.pdf"})
        ASSERT_EQ(RunCommand(RunSheet, {pkc, "-o", dir.File(name), "--seed", "7"}).status, kOk);
    EXPECT_EQ(PdfText(dir.File("a.pdf")), PdfText(dir.File("b.pdf")));
}

TEST(SheetCommand, BadArgumentsAndUnreadableFilesWriteNothing) {
    TempDir dir;
    const std::string pkc = Save(dir, SampleCharacter());
    TempDir::WriteAll(dir.File("krotki.pkc"), SampleCharacter().Serialize().substr(0, 40));
    struct Case {
        Args args;
        int status;
        const char* message;  // in standard error
    } cases[] = {
        {{pkc}, kUsage, "Użycie: tolvek-cli sheet"},
        {{"-o", dir.File("x.pdf")}, kUsage, "Użycie: tolvek-cli sheet"},
        {{pkc, "-o", dir.File("x.pdf"), "--kolor"}, kUsage, "Nieznana opcja: --kolor"},
        {{dir.File("brak.pkc"), "-o", dir.File("x.pdf")}, kFailure, "Nie można otworzyć pliku: "},
        {{dir.File("krotki.pkc"), "-o", dir.File("x.pdf")}, kFailure, ""},
        {{pkc, "-o", dir.File("brak/x.pdf")}, kFailure, "Nie można utworzyć pliku PDF: "},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCommand(RunSheet, c.args);
        EXPECT_EQ(run.status, c.status) << c.args.back();
        EXPECT_TRUE(Holds(run.err, c.message)) << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir.File("x.pdf")));
    }
}

TEST(SheetCommand, ThePdfIsNeverWrittenOverTheCharacter) {
    TempDir dir;
    const std::string pkc = Save(dir, SampleCharacter());
    const std::string before = TempDir::ReadAll(pkc);
    std::filesystem::create_symlink("hero.pkc", dir.File("karta.pdf"));
    for (const std::string& target : {pkc, dir.File("karta.pdf")}) {
        const CliRun r = RunCommand(RunSheet, {pkc, "-o", target});
        EXPECT_EQ(r.status, kFailure) << target;
        EXPECT_EQ(r.err, "Plik wyjściowy " + target + " to ten sam plik co wejściowy " + pkc + ": nic nie zapisano.\n");
    }
    EXPECT_EQ(TempDir::ReadAll(pkc), before);
}

TEST(SheetCommand, AFailedWriteLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string pkc = Save(dir, SampleCharacter());
    // A folder where the PDF should go cannot be replaced.
    std::filesystem::create_directory(dir.File("karta.pdf"));
    TempDir::WriteAll(dir.File("karta.pdf/inside.txt"), "stays");
    const CliRun run = RunCommand(RunSheet, {pkc, "-o", dir.File("karta.pdf")});
    EXPECT_EQ(run.status, kFailure);
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("karta.pdf")));
    EXPECT_EQ(TempDir::ReadAll(dir.File("karta.pdf/inside.txt")), "stays");
    // Nothing else was left beside it.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++entries;
    EXPECT_EQ(entries, 2);  // hero.pkc and the folder
}

}  // namespace
}  // namespace tolvek::cli
