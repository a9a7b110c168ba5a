// The recovery copies of the encounter window: each autosaver writes a
// private file of its own, the latest change always last; a copy is offered
// only when the program that kept it no longer runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/Utf8Path.h"
#include "support/Processes.h"
#include "support/SystemOnly.h"
#include "support/TempDir.h"
#include "tools/Encounter.h"
#include "tools/EncounterFile.h"
#include "tools/EncounterRecovery.h"

using namespace tolvek;
using tolvek::test::ProgramBeside;
using tolvek::test::TempDir;

namespace fs = std::filesystem;

namespace {

// Builds an encounter with one monster whose current and maximum EŻ are both ez. Passing a
// different ez therefore gives different file text, which the tests use to tell one submitted
// state from another.
Encounter Fight(const char* name, int ez = 12) {
    Encounter e;
    Fighter f;
    f.name = name;
    f.kind = FighterKind::Monster;
    f.ez = f.ezMax = ez;
    e.Add({f});
    return e;
}

// The names of the recovery copies in the folder, sorted.
std::vector<std::string> Copies(const fs::path& folder) {
    // The error_code overload makes a missing or unreadable folder give an empty list instead of
    // throwing. Only the names IsRecoveryFileName accepts are kept, and sorting makes the result
    // independent of directory order.
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (IsRecoveryFileName(entry.path().filename().string())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Read and write for the owner only, with no group or other bits. Each comparison first masks the
// status with perms::all, so special bits play no part.
constexpr fs::perms kPrivate = fs::perms::owner_read | fs::perms::owner_write;

// A number n gives "walka-odzysk-n.kcw". The unnumbered name is still recognised, but an empty
// number, letters, an extra suffix, another extension, a leading character or a ten-digit number
// are not.
TEST(EncounterRecovery, TheNamesOfTheCopies) {
    EXPECT_EQ(RecoveryFileName(1), "walka-odzysk-1.kcw");
    EXPECT_EQ(RecoveryFileName(12), "walka-odzysk-12.kcw");
    for (const char* name : {"walka-odzysk.kcw", "walka-odzysk-1.kcw", "walka-odzysk-305.kcw"})
        EXPECT_TRUE(IsRecoveryFileName(name)) << name;
    for (const char* name : {"walka.kcw", "walka-odzysk-.kcw", "walka-odzysk-1.kcw.tmp", "walka-odzysk-x.kcw",
                             "walka-odzysk-1.pkc", "xwalka-odzysk-1.kcw", "walka-odzysk-1234567890.kcw"})
        EXPECT_FALSE(IsRecoveryFileName(name)) << name;
}

TEST(EncounterRecovery, TheAutosaverWritesTheLatestAndDiscardsTheCopy) {
    TempDir dir;
    // The "dane" folder is never created by the test, so the saver's first write has to make it.
    const std::string folder = (dir.Path() / "dane").string();
    Encounter e = Fight("Ork");
    std::string path;
    {
        EncounterAutosaver saver(folder);
        EXPECT_EQ(saver.Path(), "");
        // Twenty submissions, each with one more point of damage on row 0. The file read back
        // after Flush must equal the last state, not any earlier one.
        for (int i = 0; i < 20; ++i) {
            const std::size_t rows[] = {0};
            e.Damage(rows, 1);
            saver.Submit(e, std::string("/x/walka.kcw"));
        }
        // Flush returns true once the pending state is on disk. Path is read only after it, since
        // Path is empty until the first copy is written.
        ASSERT_TRUE(saver.Flush());
        path = saver.Path();
        EXPECT_EQ(path, (dir.Path() / "dane" / "walka-odzysk-1.kcw").string());
        const EncounterRead read = LoadEncounterFile(path);
        ASSERT_TRUE(read.encounter) << read.message;
        EXPECT_EQ(EncounterFileText(*read.encounter), EncounterFileText(e));
        // The original path given with Submit is stored in the copy and read back as recoveryOf.
        EXPECT_EQ(read.recoveryOf, "/x/walka.kcw");
        saver.Discard();
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(saver.Path(), "");
        saver.Submit(e, std::nullopt);
    }  // written before the saver goes, and kept
    EXPECT_TRUE(LoadEncounterFile(path).encounter);
}

TEST(EncounterRecovery, TheCopyIsTheUsersAloneAndStaysSo) {
    // Skipped where POSIX permission bits do not apply.
    TOLVEK_POSIX_ONLY("permission bits");
    TempDir dir;
    EncounterAutosaver saver(dir.Path().string());
    saver.Submit(Fight("Ork"), std::nullopt);
    ASSERT_TRUE(saver.Flush());
    // The mode is checked after the first write and again after a rewrite with a different ez, so
    // the rewrite must also leave the file owner-only.
    EXPECT_EQ(fs::status(saver.Path()).permissions() & fs::perms::all, kPrivate);
    saver.Submit(Fight("Ork", 7), std::nullopt);
    ASSERT_TRUE(saver.Flush());
    EXPECT_EQ(fs::status(saver.Path()).permissions() & fs::perms::all, kPrivate);
}

// Two savers on one folder must pick different names. Discarding the first leaves the second's
// copy intact, still holding "Wilk".
TEST(EncounterRecovery, EachAutosaverKeepsACopyOfItsOwn) {
    TempDir dir;
    EncounterAutosaver first(dir.Path().string());
    EncounterAutosaver second(dir.Path().string());
    first.Submit(Fight("Ork"), std::nullopt);
    second.Submit(Fight("Wilk"), std::nullopt);
    ASSERT_TRUE(first.Flush());
    ASSERT_TRUE(second.Flush());
    ASSERT_NE(first.Path(), second.Path());
    first.Discard();
    const EncounterRead read = LoadEncounterFile(second.Path());
    ASSERT_TRUE(read.encounter) << read.message;
    EXPECT_EQ(read.encounter->Fighters()[0].name, "Wilk");
    // Copies this process keeps are not left behind.
    EXPECT_TRUE(FindLeftRecoveries(dir.Path().string()).empty());
}

// What is put at a recovery name before the first copy, or over the copy
// afterwards: never followed, never written into, never removed.
TEST(EncounterRecovery, NothingAtACopysNameIsFollowedOrRemoved) {
    TOLVEK_POSIX_ONLY("symlinks");
    // Each case pairs a label with a function that plants an object at a name. The object is
    // either a symlink pointing to the user's file or a directory.
    struct Case {
        const char* what;
        void (*put)(const fs::path& at, const fs::path& target);
    };
    const Case cases[] = {
        {"a symlink to the user's file", [](const fs::path& at, const fs::path& target) { fs::create_symlink(target, at); }},
        {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path folder = dir.Path() / "dane";
        fs::create_directories(folder);
        const std::string target = dir.File("cenny.kcw");
        TempDir::WriteAll(target, "nie ruszać");
        // Planting at both the unnumbered name and number 1 forces the first copy onto
        // walka-odzysk-2.kcw. symlink_status then checks that the copy itself is a regular file,
        // not a link.
        c.put(folder / "walka-odzysk.kcw", target);  // the name of earlier versions
        c.put(folder / "walka-odzysk-1.kcw", target);

        EncounterAutosaver saver(folder.string());
        saver.Submit(Fight("Ork"), std::nullopt);
        ASSERT_TRUE(saver.Flush());
        const std::string first = saver.Path();
        EXPECT_EQ(first, (folder / "walka-odzysk-2.kcw").string());
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(first)));

        // The copy itself replaced: the next change makes a copy of its own again.
        fs::remove(first);
        c.put(first, target);
        saver.Submit(Fight("Ork", 5), std::nullopt);
        ASSERT_TRUE(saver.Flush());
        const std::string second = saver.Path();
        EXPECT_NE(second, first);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(second)));
        EXPECT_EQ(fs::status(second).permissions() & fs::perms::all, kPrivate);

        // Nothing but regular files is offered.
        EXPECT_TRUE(FindLeftRecoveries(folder.string()).empty());
        // Discard removes only the saver's current copy. All three planted entries remain, and the
        // target file keeps its content.
        saver.Discard();
        EXPECT_FALSE(fs::exists(fs::symlink_status(second)));
        for (const fs::path& other : {folder / "walka-odzysk.kcw", folder / "walka-odzysk-1.kcw", fs::path(first)})
            EXPECT_TRUE(fs::exists(fs::symlink_status(other))) << other;
        EXPECT_EQ(TempDir::ReadAll(target), "nie ruszać");
    }
}

TEST(EncounterRecovery, AFailedWriteIsReportedAndTheNextChangeTriesAgain) {
    TempDir dir;
    // Where the folder should be there is a file: no copy can be made.
    const std::string folder = dir.File("dane");
    // A regular file stands where the folder should be, so writing the copy fails.
    TempDir::WriteAll(folder, "");
    std::vector<std::pair<bool, std::string>> reports;
    std::mutex reportsMutex;
    // The vector is filled under reportsMutex, and every check below takes the same lock before
    // reading it. Messages arrive in CP1250 and are converted so they can be compared with UTF-8
    // literals.
    EncounterAutosaver saver(folder, [&](bool ok, const std::string& message) {
        std::lock_guard guard(reportsMutex);
        reports.emplace_back(ok, Cp1250ToUtf8(message));
    });
    saver.Submit(Fight("Ork"), std::nullopt);
    // A failed Flush returns false, leaves Path empty and reports once with ok false. The message
    // names the intended file and then gives the hint that the next change will try again.
    EXPECT_FALSE(saver.Flush());
    EXPECT_EQ(saver.Path(), "");
    {
        std::lock_guard guard(reportsMutex);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_FALSE(reports[0].first);
        const std::string expected = "Nie można zapisać kopii zapasowej walki: " +
                                     Utf8FromPath(PathFromUtf8(folder) / "walka-odzysk-1.kcw") + " (";
        EXPECT_EQ(reports[0].second.substr(0, expected.size()), expected) << reports[0].second;
        EXPECT_NE(reports[0].second.find(
                      "). Program spróbuje ponownie przy następnej zmianie; zapisz walkę (Ctrl+S), żeby jej nie stracić."),
                  std::string::npos)
            << reports[0].second;
    }
    // With the blocking file gone, the next change writes successfully. Success is reported too,
    // which makes two reports.
    fs::remove(folder);
    saver.Submit(Fight("Ork", 3), std::nullopt);
    EXPECT_TRUE(saver.Flush());
    std::lock_guard guard(reportsMutex);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[1].first);
    EXPECT_TRUE(LoadEncounterFile(saver.Path()).encounter);
}

TEST(EncounterRecovery, ARunningProgramsCopyIsNeitherOfferedNorOverwrittenNorDeleted) {
    // Skipped where the second program cannot be made by fork.
    TOLVEK_POSIX_ONLY("a second program made by fork");
    TempDir dir;
    const std::string folder = dir.Path().string();
    // A copy of the old name, left by an earlier version an hour ago.
    const std::string old = dir.File("walka-odzysk.kcw");
    ASSERT_TRUE(SaveEncounterFile(old, Fight("Goblin")));
    // The old copy is backdated one hour, so it sorts after the other program's newer copy in the
    // final list.
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(1));

    // The lambda runs in the second program. It returns 1 if the write fails, and otherwise passes
    // its copy's path back through say for Said to read.
    ProgramBeside other([folder](std::string& say) {
        auto* saver = new EncounterAutosaver(folder);  // kept until the program ends
        saver->Submit(Fight("Wilk"), std::string("/gry/wilki.kcw"));
        if (!saver->Flush()) return 1;
        say = saver->Path();
        return 0;
    });
    ASSERT_TRUE(other.Running());
    const std::string theirs = other.Said();
    ASSERT_FALSE(theirs.empty());
    const std::string theirBytes = TempDir::ReadAll(theirs);

    {
        // Only the old copy is left behind; the other program's is its own.
        std::vector<LeftRecovery> left = FindLeftRecoveries(folder);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].Path(), old);
        // ... and while one window holds it, no other is offered it.
        EXPECT_TRUE(FindLeftRecoveries(folder).empty());
    }
    {
        EncounterAutosaver mine(folder);
        // Five submissions, with ez from 10 down to 6. The copy they produce must avoid both the
        // other program's name and the old name, and Discard then removes it so it is absent from
        // later lists.
        for (int ez = 10; ez > 5; --ez) mine.Submit(Fight("Ork", ez), std::nullopt);
        ASSERT_TRUE(mine.Flush());
        EXPECT_NE(mine.Path(), theirs);
        EXPECT_NE(mine.Path(), old);
        mine.Discard();
    }
    // The other program's copy must be byte-for-byte unchanged after this process wrote and
    // discarded its own.
    EXPECT_EQ(TempDir::ReadAll(theirs), theirBytes);

    // The other program ends without a word: now its copy is left behind too,
    // the newest first.
    EXPECT_EQ(other.Finish(), 0);
    // Once the other program has finished with code 0, its copy is offered too. The newer one
    // comes first, so theirs precedes the backdated old copy.
    std::vector<LeftRecovery> left = FindLeftRecoveries(folder);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].Path(), theirs);
    ASSERT_TRUE(left[0].Read().encounter) << left[0].Read().message;
    EXPECT_EQ(left[0].Read().encounter->Fighters()[0].name, "Wilk");
    EXPECT_EQ(left[0].Read().recoveryOf, "/gry/wilki.kcw");
    EXPECT_EQ(left[1].Path(), old);
    // Remove returns true for both copies, and Copies then finds no recovery names left in the
    // folder.
    EXPECT_TRUE(left[0].Remove());
    EXPECT_TRUE(left[1].Remove());
    EXPECT_TRUE(Copies(dir.Path()).empty());
}

}  // namespace
