#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CliTestRun.h"
#include "cli/Commands.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "support/OrdinaryUser.h"
#include "support/OtherPrograms.h"
#include "support/Processes.h"
#include "support/SystemOnly.h"
#include "support/TempDir.h"

using namespace tolvek;
using namespace tolvek::cli;
using tolvek::test::ScopedCurrentDir;
using tolvek::test::TempDir;

namespace {

using Outcome = tolvek::cli::test::CliRun;

Outcome Options(const Args& args) { return tolvek::cli::test::RunCommand(RunOptions, args); }

int CountEntries(const std::string& text) {
    int n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find('=') != std::string::npos) ++n;
    return n;
}

class OptionsCommand : public ::testing::Test {
protected:
    TempDir m_dir;
    ScopedCurrentDir m_cd{m_dir.Path()};
    bool Exists(const std::string& name) { return std::filesystem::exists(m_dir.File(name)); }
};

TEST_F(OptionsCommand, WithoutAFileTakesTheBuiltInTablesAndCreatesIt) {
    const Outcome r = Options({"init"});
    EXPECT_EQ(r.status, kOk);
    EXPECT_EQ(r.err, "Nie znaleziono pliku opcji. Domyśnle wartości użyte.\n");  // UTF-8 on the terminal
    EXPECT_NE(r.out.find("tolvek.ini"), std::string::npos);
    const std::string text = TempDir::ReadAll(m_dir.File("tolvek.ini"));
    EXPECT_EQ(CountEntries(text), 787);
    EXPECT_EQ(text.rfind("[defaults]\r\nimie=\r\n", 0), 0u);
    EXPECT_NE(text.find("[czlowiek]\r\nZYW=100\r\nSF=50\r\n"), std::string::npos);
    EXPECT_NE(text.find("polbog_ODP2=20\r\n"), std::string::npos);

    // Outcome again: the file is there now, so no message and the same bytes.
    const Outcome again = Options({"init"});
    EXPECT_EQ(again.status, kOk);
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(TempDir::ReadAll(m_dir.File("tolvek.ini")), text);
}

TEST_F(OptionsCommand, BaseNameChoosesTheFileForLoadAndSave) {
    TempDir::WriteAll(m_dir.File("abc.ini"),
                      "[defaults]\nimie=" + std::string("Łucja"_cp) + "\n[potwory]\nLiczbaPl=1\nPotwor1=Smok\n");
    const Outcome r = Options({"init", "--base", "abc"});
    EXPECT_EQ(r.status, kOk);
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(Exists("tolvek.ini"));
    const std::string text = TempDir::ReadAll(m_dir.File("abc.ini"));
    EXPECT_EQ(text.rfind("[defaults]\r\nimie=" + std::string("Łucja"_cp) + "\r\n", 0), 0u);
    EXPECT_NE(text.find("[potwory]\r\nLiczbaPl=1\r\nPotwor1=Smok\r\n\r\n"), std::string::npos);
    // A file that exists gives its missing keys 0, never the built-in values.
    EXPECT_NE(text.find("[czlowiek]\r\nZYW=0\r\n"), std::string::npos);
    EXPECT_EQ(CountEntries(text), 787 + 2);
}

TEST_F(OptionsCommand, StarterWritesTheStarterOptionsWhenThereIsNoFile) {
    const Outcome r = Options({"init", "--starter"});
    EXPECT_EQ(r.status, kOk);
    EXPECT_EQ(r.err, "");  // no missing-file message: nothing was loaded
    EXPECT_NE(r.out.find("tolvek.ini"), std::string::npos);
    const std::string text = TempDir::ReadAll(m_dir.File("tolvek.ini"));
    EXPECT_EQ(CountEntries(text), 787);  // every key, as a plain init writes
    EXPECT_NE(text.find("domyslna_profesja1=0\r\ndomyslna_profesja2=18\r\n"), std::string::npos);
    EXPECT_NE(text.find("[Bron 1]\r\nnazwa=" + std::string("Miecz długi"_cp) + "\r\n"), std::string::npos);
    EXPECT_NE(text.find("[czlowiek]\r\nZYW=100\r\nSF=50\r\n"), std::string::npos);
    EXPECT_NE(text.find("drukuj_ekw_pytaj=0\r\ndrukuj_bron_pytaj=0\r\n"), std::string::npos);

    // The same with a base name: only that file is written.
    const Outcome named = Options({"--starter", "init", "--base", "kampania"});
    EXPECT_EQ(named.status, kOk);
    EXPECT_EQ(TempDir::ReadAll(m_dir.File("kampania.ini")), text);
}

TEST_F(OptionsCommand, StarterLeavesAFileThatIsThereAsItIs) {
    const std::string own = "[defaults]\nimie=Ala\n";
    TempDir::WriteAll(m_dir.File("tolvek.ini"), own);
    const Outcome r = Options({"init", "--starter"});
    EXPECT_EQ(r.status, kOk);
    EXPECT_NE(r.out.find("już istnieje"), std::string::npos);
    EXPECT_EQ(TempDir::ReadAll(m_dir.File("tolvek.ini")), own);
}

// What a run of `options init --starter` said: 1 "Zapisano", 2 the file
// already there, 3 anything else.
int StarterRun() {
    const Outcome r = Options({"init", "--starter"});
    if (r.status == kOk && r.err.empty() && r.out == "Zapisano plik opcji: tolvek.ini\n") return 1;
    if (r.status == kOk && r.err.empty() && r.out == "Plik opcji już istnieje, bez zmian: tolvek.ini\n") return 2;
    return 3;
}

TEST_F(OptionsCommand, OfStarterRunsAtOnceExactlyOneWritesAndTheOthersLeaveItsFile) {
    TOLVEK_POSIX_ONLY("runs the command in forked processes");
    constexpr int kRuns = 6;
    for (int round = 0; round < 8; ++round) {
        std::filesystem::remove(m_dir.File("tolvek.ini"));
        std::vector<int> said = tolvek::test::RunInParallel(kRuns, [](int) { return StarterRun(); });
        std::sort(said.begin(), said.end());
        std::vector<int> expected(kRuns, 2);
        expected[0] = 1;
        EXPECT_EQ(said, expected) << "round " << round;
        EXPECT_EQ(CountEntries(TempDir::ReadAll(m_dir.File("tolvek.ini"))), 787) << "round " << round;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.Path()), {}), 1) << "round " << round;
    }
}

TEST_F(OptionsCommand, StarterNeverReplacesAFileMovedIntoPlaceDuringTheRun) {
    TOLVEK_POSIX_ONLY("runs the command in forked processes");
    const std::string own = "[defaults]\nimie=Ala\n";
    for (int round = 0; round < 40; ++round) {
        std::filesystem::remove(m_dir.File("tolvek.ini"));
        TempDir::WriteAll(m_dir.File("gotowy.ini"), own);
        // Another program moves its file into place at some moment of the run:
        // whether before the run makes its file or after, its file is the one left.
        const auto delay = std::chrono::microseconds(250 * round);
        const std::vector<int> said = tolvek::test::RunInParallel(2, [&](int i) {
            if (i == 0) return StarterRun();
            std::this_thread::sleep_for(delay);
            std::error_code ec;
            std::filesystem::rename(m_dir.File("gotowy.ini"), m_dir.File("tolvek.ini"), ec);
            return ec ? 3 : 0;
        });
        EXPECT_TRUE(said[0] == 1 || said[0] == 2) << "round " << round << ": " << said[0];
        EXPECT_EQ(said[1], 0) << "round " << round;
        EXPECT_TRUE(TempDir::ReadAll(m_dir.File("tolvek.ini")) == own) << "round " << round;  // never replaced
    }
}

TEST_F(OptionsCommand, StarterIntoAFolderThatIsNotThereFails) {
    const Outcome r = Options({"init", "--starter", "--base", "brak/opcje"});
    EXPECT_EQ(r.status, kFailure);
    EXPECT_NE(r.err.find("Nie można zapisać pliku opcji: brak/opcje.ini"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(m_dir.Path()));
}

TEST_F(OptionsCommand, MalformedArgumentsShowTheUsage) {
    const Args cases[] = {
        {}, {"create"}, {"init", "extra"}, {"init", "--base"}, {"init", "--bogus"}, {"--base", "x"},
        {"--starter"}, {"init", "--starter=1"},
    };
    for (const Args& args : cases) {
        const Outcome r = Options(args);
        EXPECT_EQ(r.status, kUsage);
        EXPECT_NE(r.err.find("Użycie: tolvek-cli options init [--base NAZWA]"), std::string::npos);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_TRUE(std::filesystem::is_empty(m_dir.Path()));
}

TEST_F(OptionsCommand, InitHoldsTheFilesLockFromReadingToSaving) {
    // Another program is about to make tolvek.ini: it holds the lock that
    // stands for the missing file. The command waits, gives up, and has read
    // nothing it could write over the other program's file.
    auto other = std::make_unique<tolvek::test::HeldLock>(m_dir.Path().string());
    ASSERT_TRUE(other->Held());
    const auto wait = FileLock::Wait();
    FileLock::SetWait(std::chrono::milliseconds(100));
    const Outcome r = Options({"init"});
    FileLock::SetWait(wait);
    other.reset();
    EXPECT_EQ(r.status, kFailure);
    EXPECT_EQ(r.err, "Nie można zapisać pliku opcji: tolvek.ini (plik zapisuje właśnie inny program; spróbuj ponownie)\n");
    EXPECT_FALSE(Exists("tolvek.ini"));
    EXPECT_EQ(Options({"init"}).status, kOk);
}

TEST_F(OptionsCommand, AFileThatCannotBeWrittenFails) {
    const Outcome r = Options({"init", "--base", "brak/opcje"});
    EXPECT_EQ(r.status, kFailure);
    EXPECT_NE(r.err.find("Nie można zapisać pliku opcji: brak/opcje.ini"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(m_dir.Path()));
}

// A file that is there but cannot be read is no missing file, and is kept.
TEST_F(OptionsCommand, AnUnreadableFileIsReportedAsSuchAndKept) {
    TOLVEK_POSIX_ONLY("a file its owner may write but not read (0200) has no Windows attribute");
    const std::string original = "[defaults]\r\nimie=Ala\r\n\r\n";
    TempDir::WriteAll(m_dir.File("tolvek.ini"), original);
    ASSERT_EQ(::chmod(m_dir.File("tolvek.ini").c_str(), 0200), 0);
    std::filesystem::permissions(m_dir.Path(), std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
    Outcome r;
    {
        tolvek::test::AsOrdinaryUser user;
        r = Options({"init"});
    }
    EXPECT_EQ(r.status, kFailure);
    EXPECT_EQ(r.err.rfind("Nie można odczytać pliku opcji: tolvek.ini (brak uprawnień). Domyśnle wartości użyte.\n", 0),
              0u)
        << r.err;
    EXPECT_EQ(r.err.find("Nie znaleziono pliku opcji"), std::string::npos);
    EXPECT_EQ(TempDir::ReadAll(m_dir.File("tolvek.ini")), original);
}

TEST_F(OptionsCommand, AFileAnotherProgramHoldsOpenIsReportedAsUnreadableAndKept) {
    TOLVEK_WINDOWS_ONLY("a file held open without sharing by another program");
    const std::string original = "[defaults]\r\nimie=Ala\r\n\r\n";
    TempDir::WriteAll(m_dir.File("tolvek.ini"), original);
    Outcome r;
    {
        const tolvek::test::HeldOpenElsewhere editor(m_dir.File("tolvek.ini"));
        ASSERT_TRUE(editor.Held());
        r = Options({"init"});
    }
    EXPECT_EQ(r.status, kFailure);
    EXPECT_EQ(r.err.rfind("Nie można odczytać pliku opcji: tolvek.ini (plik jest otwarty w innym programie; zamknij go "
                          "tam i spróbuj ponownie). Domyśnle wartości użyte.\n",
                          0),
              0u)
        << r.err;
    EXPECT_EQ(TempDir::ReadAll(m_dir.File("tolvek.ini")), original);
}

}  // namespace

namespace {

// A file edited by hand: "options init" keeps every line it does not own, and
// a file saved as "UTF-8" with its mark keeps its values and its encoding.
TEST_F(OptionsCommand, InitKeepsHandWrittenLinesAndAUtf8FilesValues) {
    const std::string edited = "; kampania A\r\n[defaults]\r\n; kampania B\r\nimie=Bor\r\n# uwaga\r\n";
    TempDir::WriteAll(m_dir.File("c.ini"), edited);
    Outcome r = Options({"init", "--base", "c"});
    ASSERT_EQ(r.status, kOk) << r.err;
    std::string text = TempDir::ReadAll(m_dir.File("c.ini"));
    // The new keys follow the last entry; the comment after it stays after them.
    EXPECT_EQ(text.rfind("; kampania A\r\n[defaults]\r\n; kampania B\r\nimie=Bor\r\ndomyslna_profesja1=0\r\n", 0), 0u)
        << text.substr(0, 200);
    EXPECT_NE(text.find("drukuj_bron_pytaj=0\r\n# uwaga\r\n[skarby]\r\n"), std::string::npos) << text.substr(0, 300);

    // The starter file, saved again by an editor as "UTF-8" with the mark: its
    // values stay in use, and a save keeps the mark and the encoding.
    ASSERT_EQ(Options({"init", "--base", "s", "--starter"}).status, kOk);
    const std::string utf8 = "\xEF\xBB\xBF; moje opcje\r\n" + Cp1250ToUtf8(TempDir::ReadAll(m_dir.File("s.ini")));
    TempDir::WriteAll(m_dir.File("u.ini"), utf8);
    r = Options({"init", "--base", "u"});
    ASSERT_EQ(r.status, kOk) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(TempDir::ReadAll(m_dir.File("u.ini")), utf8);
    const Outcome made = tolvek::cli::test::RunCommand(RunCharacter, {"-o", m_dir.File("p.pkc"), "--options", "u", "--seed", "3"});
    EXPECT_EQ(made.status, kOk) << made.err;
}

}  // namespace
