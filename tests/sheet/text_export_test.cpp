// "Eksportuj do txt...": the text, line by line, and the file.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "sheet/TextExport.h"
#include "support/SampleRecords.h"
#include "support/SystemOnly.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"

namespace tolvek {
namespace {

using test::TempDir;
using test::ScopedWriteFault;

// The sample warrior (Bor, a one-profession Krasnolud Wojownik of class 3 with
// "Sokoli wzrok", ZYW 61 .. ZW 47, bases 9 and 14, 126 cm, 72 kg, 66 years)
// from Ostrogar, without handicaps, with two trades and resistances of its own.
CPlayer Bor() {
    // The sample warrior is adjusted so that every optional part of the export has a known,
    // predictable form.
    CPlayer p = test::SampleWarrior();
    // The birthplace keeps its trailing space. kOrigin expects it before the newline, so the
    // export writes the name unchanged.
    p.m_miejsce_ur = "Ostrogar ";
    // With every handicap "[brak]", no UL line is written.
    p.m_ulomnosci.fill("[brak]");
    // Ten resistances are printed as "1: 20" to "10: 21", three spaces apart.
    p.m_odp = {20, 18, 15, 11, 12, 25, 22, 19, 17, 21};
    // Only two trades are set. The export lists them up to the first empty one.
    p.m_zawody = {"Kowal", std::string("Górnik"_cp)};
    // Equipment (the sample's weapons, armour and shield) and derived values never reach the text.
    p.m_ob = 12;
    p.m_dochod = 77;
    return p;
}

// The expected text is split into pieces, so each case below replaces only the piece it changes
// and reuses the rest.
const std::string kHead = "Imie: Bor\n"
                          "Rasa: Krasnolud\n";
// With one profession, POZ shows only the first level, here 0.
const std::string kProfession = "Profesje: Wojownik   POZ: 0\n";
const std::string kOrigin = std::string("KSP: Niższa Klasa Średnia    M.ur: Ostrogar \n"_cp) +
                            "Wz/Wa/Wiek: 126 / 72 / 66\n";
const std::string kTraits = "ZD: Sokoli wzrok\n";
// Blank lines separate the blocks, lines end in a bare newline, and two tabs separate the two
// bases.
const std::string kMiddle = std::string("Charakter: Praworządny-Dobry\n"_cp) +
                            "\n"
                            "Zyw: 61  SF: 58  ZR: 40  SZ: 35  INT: 30  MD: 42  UM: 45  PR: 33  CH: 41  WI: 39  ZW: 47\n"
                            "\n"
                            "Bazowa psychiczna: 9\t\tBazowa fizyczna: 14\n"
                            "1: 20   2: 18   3: 15   4: 11   5: 12   6: 25   7: 22   8: 19   9: 17   10: 21\n"
                            "\n";
const std::string kTrades = std::string("Zawody: Kowal, Górnik\n"_cp);

TEST(TextExport, TheExampleCharacterByteForByte) {
    // The whole text must match byte for byte, CP1250 letters included.
    EXPECT_EQ(BuildTextExport(Bor()), kHead + kProfession + kOrigin + kTraits + kMiddle + kTrades);
}

TEST(TextExport, OptionalPartsOfTheText) {
    struct Case {
        const char* what;
        std::function<void(CPlayer&)> change;
        std::string profession, traits, middle, trades;
    };
    const Case cases[] = {
        {"two professions show both levels",
         [](CPlayer& p) {
             p.m_profesja = "Wojownik - Mag";
             p.m_profesja2_int = kMag;
             p.m_poziom1 = 2;
             p.m_poziom2 = 3;
         },
         "Profesje: Wojownik - Mag   POZ: 2 / 3\n", kTraits, kMiddle, kTrades},
        {"one profession shows only the first level",
         [](CPlayer& p) {
             p.m_poziom1 = 4;
             p.m_poziom2 = 9;
         },
         "Profesje: Wojownik   POZ: 4\n", kTraits, kMiddle, kTrades},
        {"handicaps up to the first [brak]",
         [](CPlayer& p) {
             // Handicaps are listed only up to the first "[brak]". "Ślepy", which comes after it,
             // is left out.
             p.m_ulomnosci = {"Kulawy", std::string("Jąkała"_cp), "Garbaty", "[brak]", std::string("Ślepy"_cp), "[brak]",
                              "[brak]"};
         },
         kProfession, std::string("UL: Kulawy, Jąkała, Garbaty\n"_cp) + kTraits, kMiddle, kTrades},
        {"seven handicaps and no abilities",
         [](CPlayer& p) {
             p.m_ulomnosci = {"a", "b", "c", "d", "e", "f", "g"};
             // With the first ability "[brak]", the ZD line is dropped even though the second
             // ability "ukryta" is set. Seven handicaps all appear on the UL line.
             p.m_zdolnosci[0] = "[brak]";
             p.m_zdolnosci[1] = "ukryta";
         },
         kProfession, "UL: a, b, c, d, e, f, g\n", kMiddle, kTrades},
        {"seven abilities",
         [](CPlayer& p) { p.m_zdolnosci = {"1", "2", "3", "4", "5", "6", "7"}; },
         kProfession, "ZD: 1, 2, 3, 4, 5, 6, 7\n", kMiddle, kTrades},
        {"no handicaps and no abilities: no lines at all",
         [](CPlayer& p) { p.m_zdolnosci[0] = "[brak]"; },
         kProfession, "", kMiddle, kTrades},
        {"ten trades",
         [](CPlayer& p) { p.m_zawody = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}; },
         kProfession, kTraits, kMiddle, "Zawody: A, B, C, D, E, F, G, H, I, J\n"},
        {"an empty first trade hides the rest",
         [](CPlayer& p) {
             // An empty first trade drops the whole Zawody line, including "Rybak" in the third
             // slot.
             p.m_zawody[0] = "";
             p.m_zawody[2] = "Rybak";
         },
         kProfession, kTraits, kMiddle, ""},
        {"trades up to the first empty one",
         [](CPlayer& p) {
             // Listing stops at the empty third trade, so "Rybak" in the fourth slot never shows.
             p.m_zawody[2] = "";
             p.m_zawody[3] = "Rybak";
         },
         kProfession, kTraits, kMiddle, kTrades},
        {"negative numbers keep their sign",
         [](CPlayer& p) {
             // Negative values are printed with their minus sign, with the separators around them
             // unchanged.
             p.m_zr = -4;
             p.m_baza_psych = -3;
             p.m_odp[9] = -21;
         },
         kProfession, kTraits,
         std::string("Charakter: Praworządny-Dobry\n"_cp) +
             "\n"
             "Zyw: 61  SF: 58  ZR: -4  SZ: 35  INT: 30  MD: 42  UM: 45  PR: 33  CH: 41  WI: 39  ZW: 47\n"
             "\n"
             "Bazowa psychiczna: -3\t\tBazowa fizyczna: 14\n"
             "1: 20   2: 18   3: 15   4: 11   5: 12   6: 25   7: 22   8: 19   9: 17   10: -21\n"
             "\n",
         kTrades},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh Bor, so no change carries over to the next case.
        CPlayer p = Bor();
        c.change(p);
        EXPECT_EQ(BuildTextExport(p), kHead + c.profession + kOrigin + c.traits + c.middle + c.trades) << c.what;
    }
}

TEST(TextExport, FileHoldsExactlyTheTextsBytes) {
    TempDir dir;
    const std::string path = dir.File("bor.txt");
    TempDir::WriteAll(path, std::string(5000, 'x'));  // an existing longer file is replaced whole
    const std::string text = BuildTextExport(Bor());
    std::string error;
    ASSERT_TRUE(WriteTextExport(path, text, &error)) << error;
    const std::string written = TempDir::ReadAll(path);
    // The file holds exactly the text, with nothing of the earlier 5000 bytes left behind.
    EXPECT_EQ(written, text);
    // No carriage return is added, so the file keeps bare newline line ends.
    EXPECT_EQ(written.find('\r'), std::string::npos);
}

TEST(TextExport, FileThatCannotBeCreatedNamesThePathWithoutASeparator) {
    TempDir dir;
    const std::string path = dir.File("brak/bor.txt");
    std::string error;
    EXPECT_FALSE(WriteTextExport(path, "x", &error));
    // The message is the CP1250 prefix followed directly by the path, with no space, then the
    // reason for the missing folder in parentheses.
    EXPECT_EQ(error, std::string("Nie można utworzyć pliku"_cp) + path + " (" +
                         std::string("nie ma takiego pliku lub folderu"_cp) + ")");
    // A failed export leaves no file at the path.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(TextExport, AFailingDiskKeepsTheOldExportAndSaysWhy) {
    // A fault is forced at each step of the write in turn: opening, writing, syncing and renaming.
    const WriteStage stages[] = {WriteStage::Open, WriteStage::Write, WriteStage::Sync, WriteStage::Rename};
    for (const WriteStage stage : stages) {
        TempDir dir;
        const std::string path = dir.File("bor.txt");
        TempDir::WriteAll(path, "stary eksport");
        std::string error;
        bool written = true;
        {
            // The fault makes the chosen step fail with EROFS, and only while this scope lasts.
            ScopedWriteFault fault(stage, EROFS);
            written = WriteTextExport(path, BuildTextExport(Bor()), &error);
        }
        EXPECT_FALSE(written);
        // The reason text is the one for a read-only file system, whichever step failed.
        EXPECT_EQ(error, std::string("Nie można utworzyć pliku"_cp) + path + " (" +
                             std::string("system plików tylko do odczytu"_cp) + ")");
        // The earlier export must survive every failed step unchanged.
        EXPECT_EQ(TempDir::ReadAll(path), "stary eksport");
        // The directory holds only the original file, so no leftover file from the failed write
        // remains.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    }
}

TEST(TextExport, AnExportThroughASymlinkLandsInTheLinkedFile) {
    // The test is skipped where symlinks are not available.
    TOLVEK_POSIX_ONLY("symlinks");
    TempDir dir;
    TempDir::WriteAll(dir.File("prawdziwy.txt"), "stary");
    std::filesystem::create_symlink("prawdziwy.txt", dir.Path() / "link.txt");
    // Writing through the link must replace the linked file's content.
    ASSERT_TRUE(WriteTextExport(dir.File("link.txt"), "nowy"));
    // The link itself stays a symlink and is not replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "link.txt"));
    EXPECT_EQ(TempDir::ReadAll(dir.File("prawdziwy.txt")), "nowy");
}

}  // namespace
}  // namespace tolvek
