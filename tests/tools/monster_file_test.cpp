// The monster catalogue on POSIX systems: pipes, permissions of an ordinary
// user, symlinks and writers in forked processes (the cases every system
// shares are in monster_file_portable_test.cpp).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/FileIO.h"
#include "support/MonsterSamples.h"
#include "support/OrdinaryUser.h"
#include "support/Processes.h"
#include "support/SampleRecords.h"
#include "support/TempDir.h"
#include "tools/MonsterFile.h"

using namespace tolvek;
using tolvek::test::AsOrdinaryUser;
using tolvek::test::Before;
using tolvek::test::Named;
using tolvek::test::TempDir;
using tolvek::test::Three;

// mkfifo makes a named pipe. Loading must report NotOpened and leave the list. Both writers must
// fail, and the final check shows the path is still a fifo and was not replaced by a regular file.
TEST(MonsterFile, APipeIsNeitherReadNorReplaced) {
    TempDir dir;
    const std::string pipe = dir.File("rura");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::vector<CMonster> list = Before();
    EXPECT_EQ(LoadMonsterFile(pipe, list).result, MonsterLoadResult::NotOpened);  // and does not block
    EXPECT_EQ(list, Before());
    EXPECT_FALSE(AppendMonster(pipe, Named("Wilk")).ok);
    EXPECT_FALSE(RewriteMonsterFile(pipe, Three()).ok);
    EXPECT_EQ(std::filesystem::status(pipe).type(), std::filesystem::file_type::fifo);
}

// The catalogue is made 0444 and the folder 0555, then both are checked as an ordinary user, since
// root is not held back by mode bits. The existing file and a new file in that folder must both be
// refused with EACCES.
TEST(MonsterWriteRefusal, AFileOrFolderTheUserMayNotWriteIsRefused) {
    TempDir dir;
    const std::string catalogue = dir.File("cudzy.kcm");
    TempDir::WriteAll(catalogue, BuildMonsterFile(Three()));
    ::chmod(catalogue.c_str(), 0444);
    ::chmod(dir.Path().c_str(), 0555);
    std::optional<std::string> file, inFolder;
    {
        const test::AsOrdinaryUser ordinary;
        file = MonsterWriteRefusal(catalogue);
        inFolder = MonsterWriteRefusal(dir.File("nowy.kcm"));
    }
    ::chmod(dir.Path().c_str(), 0755);
    const std::string prefix(kMonsterCannotWritePrefix);
    EXPECT_EQ(file, WithReason(prefix + catalogue, SystemReason(EACCES)));
    EXPECT_EQ(inFolder, WithReason(prefix + dir.File("nowy.kcm"), SystemReason(EACCES)));
}

// Writes through the link must change the target and leave the link a symlink. If the link path
// were replaced by a regular file, the is_symlink check would fail and the target would keep its
// old content.
TEST(MonsterFile, ASymlinkedCatalogueIsUpdatedThroughItsLink) {
    TempDir dir;
    const std::string real = dir.File("prawdziwy.pot");
    const std::string link = dir.File("skrot.pot");
    ASSERT_TRUE(RewriteMonsterFile(real, Three()).ok);
    std::filesystem::create_symlink(real, link);
    ASSERT_TRUE(AppendMonster(link, Named("Wilk")).ok);
    ASSERT_TRUE(RewriteMonsterFile(link, std::vector<CMonster>{Named("Sam")}).ok);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempDir::ReadAll(real), BuildMonsterFile(std::vector<CMonster>{Named("Sam")}));
}

// The folder is 0777, so an ordinary user may create and rename files beside the catalogue. Only
// the file's own 0444 mode stands in the way. Both writers must still refuse with the permission
// reason and leave the bytes as they were.
TEST(MonsterFile, AReadOnlyCatalogueIsNeitherAppendedToNorRewritten) {
    TempDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    const std::string path = dir.File("tylko-odczyt.pot");
    const std::string bytes = BuildMonsterFile(Three());
    TempDir::WriteAll(path, bytes);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    MonsterSaveOutcome appended, rewritten;
    {
        AsOrdinaryUser user;
        appended = AppendMonster(path, Named("Wilk"));
        rewritten = RewriteMonsterFile(path, std::vector<CMonster>{});
    }
    const std::string expected = std::string("Nie można zapisać pliku potworów: "_cp) + path + " (" +
                                 std::string("brak uprawnień"_cp) + ")";
    EXPECT_FALSE(appended.ok);
    EXPECT_EQ(appended.message, expected);
    EXPECT_FALSE(rewritten.ok);
    EXPECT_EQ(rewritten.message, expected);
    EXPECT_EQ(TempDir::ReadAll(path), bytes);
}

// Twenty forked processes append to a two-monster catalogue at once. Each child leaves through
// _exit with 0 on success, skipping the exit handlers it inherited from the parent. All twenty
// must succeed and the result must hold 2 + 20 = 22 monsters, with no ".lock" file left beside the
// catalogue.
TEST(MonsterFile, TwentyWritersAtOnceLoseNoMonster) {
    TempDir dir;
    const std::string path = dir.File("wspolny.pot");
    ASSERT_TRUE(RewriteMonsterFile(path, std::vector<CMonster>{Named("Pierwszy"), Named("Drugi")}).ok);
    constexpr int kWriters = 20;
    std::vector<pid_t> children;
    for (int i = 0; i < kWriters; ++i) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) ::_exit(AppendMonster(path, Named("Nowy " + std::to_string(i))).ok ? 0 : 1);
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = -1;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<CMonster> list;
    ASSERT_EQ(LoadMonsterFile(path, list).result, MonsterLoadResult::Loaded);
    EXPECT_EQ(list.size(), 2u + kWriters);
    EXPECT_FALSE(std::filesystem::exists(path + ".lock"));
}

// Something already lies at the catalogue's path plus ".lock": a folder, a symlink to nothing, or
// an empty 0644 file made before the writers run as an ordinary user. The folder is setgid and
// writable by all (02777), and the writers use umask 002. The catalogue starts missing, so every
// record comes from the writers. Each leftover must still give twenty successes and exactly twenty
// monsters.
TEST(MonsterFile, WritersAtOnceLoseNoMonsterWhateverLiesWhereOlderVersionsKeptTheirLock) {
    enum class Leftover { Folder, DanglingLink, AnotherUsersFile };
    for (const Leftover leftover : {Leftover::Folder, Leftover::DanglingLink, Leftover::AnotherUsersFile}) {
        TempDir dir;
        ::chmod(dir.Path().c_str(), 02777);  // a folder the group shares
        const std::string path = dir.File("wspolny.pot");  // missing: the first writer makes it
        const std::string lock = path + ".lock";
        switch (leftover) {
            case Leftover::Folder:
                std::filesystem::create_directory(lock);
                break;
            case Leftover::DanglingLink:
                std::filesystem::create_symlink("nie-ma/zamek", lock);
                break;
            case Leftover::AnotherUsersFile:  // made with umask 022
                TempDir::WriteAll(lock, "");
                ::chmod(lock.c_str(), 0644);
                break;
        }
        constexpr int kWriters = 20;
        // The test expects one exit status per worker, in a vector compared against twenty zeros.
        const std::vector<int> statuses = tolvek::test::RunInParallel(kWriters, [&](int i) {
            AsOrdinaryUser user;
            ::umask(002);
            return AppendMonster(path, Named("Nowy " + std::to_string(i))).ok ? 0 : 1;
        });
        EXPECT_EQ(statuses, std::vector<int>(kWriters, 0)) << static_cast<int>(leftover);
        std::vector<CMonster> list;
        ASSERT_EQ(LoadMonsterFile(path, list).result, MonsterLoadResult::Loaded);
        EXPECT_EQ(list.size(), static_cast<std::size_t>(kWriters)) << static_cast<int>(leftover);
    }
}
