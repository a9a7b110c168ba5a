// The recovery copy of the encounter window: written on a thread of its own,
// the latest change always last.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TempDir.h"
#include "tools/Encounter.h"
#include "tools/EncounterFile.h"
#include "tools/EncounterRecovery.h"

using namespace tolvek;
using tolvek::test::TempDir;

namespace {

Encounter Party() {
    Encounter e;
    Fighter bor;
    bor.name = "Bor";
    bor.ez = bor.ezMax = 39;
    bor.initiative = 8;
    Fighter ork;
    ork.name = "Ork";
    ork.kind = FighterKind::Monster;
    ork.ez = ork.ezMax = 12;
    e.Add({bor, ork});
    return e;
}

TEST(EncounterRecovery, TheAutosaverWritesTheLatestAndDiscardsTheCopy) {
    TempDir dir;
    const std::string path = (dir.Path() / "dane" / "walka-odzysk.kcw").string();
    Encounter e = Party();
    {
        EncounterAutosaver saver(path);
        for (int i = 0; i < 20; ++i) {
            e.Next();
            saver.Submit(e, std::string("/x/walka.kcw"));
        }
        ASSERT_TRUE(saver.Flush());
        const EncounterRead read = LoadEncounterFile(path);
        ASSERT_TRUE(read.encounter) << read.message;
        EXPECT_EQ(EncounterFileText(*read.encounter), EncounterFileText(e));
        EXPECT_EQ(read.recoveryOf, "/x/walka.kcw");
        saver.Discard();
        EXPECT_FALSE(std::filesystem::exists(path));
        saver.Submit(e, std::nullopt);
    }  // written before the saver goes
    EXPECT_TRUE(LoadEncounterFile(path).encounter);
}

}  // namespace
