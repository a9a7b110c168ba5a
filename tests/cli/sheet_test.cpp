// tolvek-cli sheet: the character sheet on paper as a PDF, made without a display.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CliTestRun.h"
#include "character/Player.h"
#include "cli/Commands.h"
#include "cli/SheetPdf.h"
#include "core/Cp1250.h"
#include "core/Opcje.h"
#include "core/Vocabulary.h"
#include "support/OtherPrograms.h"
#include "support/PdfText.h"
#include "support/SampleRecords.h"
#include "support/ScriptedDice.h"
#include "support/TempDir.h"
#include "support/TextSearch.h"

namespace tolvek::cli {
namespace {

using tolvek::test::Holds;
using tolvek::test::PdfPageCount;
using tolvek::test::PdfText;
using tolvek::test::SampleCharacter;
using tolvek::test::ScriptedDice;
using tolvek::test::TempDir;
using tolvek::cli::test::CliRun;
using tolvek::cli::test::RunCommand;

// The drawing is linked into this program and installed as the helper's
// main() installs it, so the command draws here instead of running the helper.
class SheetCommand : public ::testing::Test {
protected:
    void SetUp() override { InstallSheetDrawing(&DrawSheetPdf); }
};

std::string Save(const TempDir& dir, const CPlayer& p, const std::string& name = "hero.pkc") {
    const std::string path = dir.File(name);
    TempDir::WriteAll(path, p.Serialize());
    return path;
}

TEST_F(SheetCommand, WritesAOnePagePdfHoldingTheCharactersValues) {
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

TEST_F(SheetCommand, TheAttributesComeInTheSheetsOrderUnderTheirLabels) {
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

TEST_F(SheetCommand, SameSeedSamePage) {
    TempDir dir;
    const std::string pkc = Save(dir, SampleCharacter());
    for (const char* name : {"a.pdf", "b.pdf"})
        ASSERT_EQ(RunCommand(RunSheet, {pkc, "-o", dir.File(name), "--seed", "7"}).status, kOk);
    EXPECT_EQ(PdfText(dir.File("a.pdf")), PdfText(dir.File("b.pdf")));
}

TEST_F(SheetCommand, TheSexIsPrintedWhereTheTitleBeforeTheNameTellsIt) {
    // The file keeps no sex; the highest class's titles differ for a woman and
    // a man, the others' do not, and a title of another class tells nothing.
    const struct {
        int socialClass;
        const char* name;
        const char* sex;  // "" for a blank box
    } cases[] = {
        {9, "Księżna Łucja", "Kobieta"}, {9, "Książę Bor", "Mężczyzna"}, {9, "Księżniczka Ala", ""},
        {9, "Ala", ""},                  {5, "Księżna Łucja", ""},        {5, "El Łucja", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        CPlayer p = SampleCharacter();
        p.m_imie = Utf8ToCp1250Lossy(c.name);
        p.m_ksp_int = static_cast<std::int8_t>(c.socialClass);
        const std::string pkc = Save(dir, p);
        const std::string pdf = dir.File("karta.pdf");
        ASSERT_EQ(RunCommand(RunSheet, {pkc, "-o", pdf, "--seed", "1"}).status, kOk);
        const std::string text = PdfText(pdf, true);
        const std::size_t at = text.find("Płeć");
        ASSERT_NE(at, std::string::npos);
        const std::string line = text.substr(at, text.find('\n', at) - at);
        if (*c.sex) {
            EXPECT_NE(line.find(c.sex), std::string::npos) << line;
        } else {
            EXPECT_EQ(line.find("Kobieta"), std::string::npos) << line;
            EXPECT_EQ(line.find("Mężczyzna"), std::string::npos) << line;
        }
    }
}

TEST_F(SheetCommand, WeaponsAndEquipmentFollowTheOptionsAndTheCommandLine) {
    TempDir dir;
    const tolvek::test::ScopedCurrentDir cd(dir.Path());
    const std::string pkc = Save(dir, SampleCharacter());
    const std::string pdf = dir.File("karta.pdf");
    const auto card = [&](Args args) {
        args.insert(args.begin(), {pkc, "-o", pdf, "--seed", "1"});
        const CliRun run = RunCommand(RunSheet, args);
        EXPECT_EQ(run.status, kOk) << run.err;
        return PdfText(pdf);
    };
    const auto weapons = [](const std::string& text) { return Holds(text, "Łuk refleksyjny") && Holds(text, "Broń"); };
    const auto equipment = [](const std::string& text) { return Holds(text, "Skórznia") && Holds(text, "Puklerz"); };

    // No options file: both are printed, as "Pytaj" prints them.
    std::string text = card({});
    EXPECT_TRUE(weapons(text) && equipment(text)) << text;
    text = card({"--weapons", "no"});
    EXPECT_FALSE(weapons(text)) << text;
    EXPECT_TRUE(equipment(text)) << text;
    EXPECT_TRUE(Holds(text, "Notatki"));
    text = card({"--equipment", "no"});
    EXPECT_TRUE(weapons(text)) << text;
    EXPECT_FALSE(equipment(text)) << text;

    // "Nie" in the options file leaves them out unless the command line says yes.
    COpcje opcje;
    opcje.m_drukuj_bron_pytaj = 2;
    opcje.m_drukuj_ekw_pytaj = 2;
    ASSERT_TRUE(opcje.Save());
    text = card({});
    EXPECT_FALSE(weapons(text) || equipment(text)) << text;
    text = card({"--weapons", "yes", "--equipment", "yes"});
    EXPECT_TRUE(weapons(text) && equipment(text)) << text;
    opcje.m_drukuj_bron_pytaj = 1;  // "Tak"
    opcje.m_drukuj_ekw_pytaj = 0;   // "Pytaj": yes without a question
    ASSERT_TRUE(opcje.Save());
    text = card({});
    EXPECT_TRUE(weapons(text) && equipment(text)) << text;

    const CliRun bad = RunCommand(RunSheet, {pkc, "-o", dir.File("x.pdf"), "--weapons", "tak"});
    EXPECT_EQ(bad.status, kUsage);
    EXPECT_TRUE(Holds(bad.err, "--weapons")) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.pdf")));
}

TEST_F(SheetCommand, BadArgumentsAndUnreadableFilesWriteNothing) {
    TempDir dir;
    const std::string pkc = Save(dir, SampleCharacter());
    TempDir::WriteAll(dir.File("krotki.pkc"), SampleCharacter().Serialize().substr(0, 40));
    TempDir::WriteAll(dir.File("potwory.pkc"), std::string("KCMONFILE\0", 10) + SampleCharacter().Serialize());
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
        {{dir.File("potwory.pkc"), "-o", dir.File("x.pdf")}, kFailure,
         "Błąd odczytu pliku: to nie jest plik postaci (to plik potworów).\n"},
        {{pkc, "-o", dir.File("brak/x.pdf")}, kFailure, "Nie można utworzyć pliku PDF: "},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCommand(RunSheet, c.args);
        EXPECT_EQ(run.status, c.status) << c.args.back();
        EXPECT_TRUE(Holds(run.err, c.message)) << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir.File("x.pdf")));
    }
}

TEST_F(SheetCommand, ThePdfIsNeverWrittenOverTheCharacter) {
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

TEST_F(SheetCommand, AFailedWriteLeavesTheOldFileWhole) {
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

// The page is drawn in memory: a temporary folder that is missing or full
// plays no part, and a target the disk cannot hold keeps the old PDF whole.
TEST_F(SheetCommand, NoTemporaryFolderIsUsedAndAFullDiskKeepsTheOldPdf) {
    TempDir dir;
    const std::string pkc = Save(dir, SampleCharacter());
    const std::string pdf = dir.File("karta.pdf");
    const char* previousTmp = std::getenv("TMPDIR");
    const std::string savedTmp = previousTmp ? previousTmp : "";
    ::setenv("TMPDIR", dir.File("nie-ma-takiego-folderu").c_str(), 1);
    CliRun run = RunCommand(RunSheet, {pkc, "-o", pdf});
    EXPECT_EQ(run.status, kOk) << run.err;
    const std::string good = TempDir::ReadAll(pdf);
    EXPECT_EQ(good.rfind("%PDF", 0), 0u);
    EXPECT_NE(good.find("%%EOF"), std::string::npos);

    // Any file beyond 4 KB is refused by the system, as by a full disk.
    CPlayer other = SampleCharacter();
    other.m_imie = "Inny";
    const std::string otherPkc = Save(dir, other, "inny.pkc");
    {
        const tolvek::test::FileSizeLimit full(4096);
        run = RunCommand(RunSheet, {otherPkc, "-o", pdf});
    }
    if (previousTmp) ::setenv("TMPDIR", savedTmp.c_str(), 1);
    else ::unsetenv("TMPDIR");

    EXPECT_EQ(run.status, kFailure);
    EXPECT_EQ(run.err, "Nie można utworzyć pliku PDF: " + pdf + " (plik jest za duży)\n");
    EXPECT_EQ(TempDir::ReadAll(pdf), good);
}

TEST_F(SheetCommand, FileNamesPassByteForByte) {
    TempDir dir;
    const std::string pkc = Save(dir, SampleCharacter(), "bohater\xFF.pkc");  // not UTF-8
    const std::string pdf = dir.File("x\xff.pdf");
    const CliRun run = RunCommand(RunSheet, {pkc, "-o", pdf});
    ASSERT_EQ(run.status, kOk) << run.err;
    EXPECT_EQ(TempDir::ReadAll(pdf).rfind("%PDF", 0), 0u);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"bohater\xFF.pkc", "x\xff.pdf"}));
}

TEST_F(SheetCommand, AVeryLongNameIsCutWithAnEllipsis) {
    TempDir dir;
    CPlayer p = SampleCharacter();
    p.m_imie = "Bor" + std::string(500000, 'a');
    p.m_zawody[0] = std::string(300000, 'z');
    const std::string pdf = dir.File("karta.pdf");
    const CliRun run = RunCommand(RunSheet, {Save(dir, p), "-o", pdf, "--seed", "1"});
    ASSERT_EQ(run.status, kOk) << run.err;
    EXPECT_EQ(PdfPageCount(pdf), 1);
    const std::string text = PdfText(pdf);
    EXPECT_TRUE(Holds(text, "Bor" + std::string(20, 'a'))) << text.substr(0, 400);
    EXPECT_TRUE(Holds(text, "…")) << text.substr(0, 400);
    EXPECT_FALSE(Holds(text, std::string(1000, 'a')));
}

}  // namespace
}  // namespace tolvek::cli
