// A new user's first run: the folder holds only the starter options file, as
// the desktop launcher leaves it. "Nowa Postać" → "Generuj" → "Zapisz" then
// works with no message at all, and the character file is there.
#include <gtest/gtest.h>

#include <filesystem>

#include <QWidget>

#include "app/CMainApp.h"
#include "character/Player.h"
#include "core/Cp1250.h"
#include "core/Dice.h"
#include "core/StarterOptions.h"
#include "support/TempDir.h"
#include "support/ui/FakeServices.h"
#include "support/ui/GuiTestHelpers.h"

using namespace tolvek;
using namespace tolvek::test;

namespace {

TEST(FirstRun, TheStarterOptionsMakeTheFirstCharacterAtOnce) {
    TempDir dir;
    ScopedCurrentDir cd(dir.Path());
    std::string error;
    ASSERT_TRUE(StarterOptions().Save(&error)) << error;
    FakeServices fakes;

    CMainApp app("");
    app.Start();
    EXPECT_EQ(fakes.messages.count(), 0u);  // the options file is there

    const std::string path = dir.File("bohater.pkc");
    fakes.files.queuePath(path);
    SeedReproducibly(31);
    bool generated = false;
    WhenModalShown([&](QWidget* window) {
        EXPECT_TRUE(ClickButton(window, "generuj"));
        generated = fakes.messages.count() == 0;
        EXPECT_TRUE(ClickButton(window, "zapisz"));
        window->close();
    });
    app.OnNewCharacter();

    EXPECT_TRUE(generated) << fakes.messages.texts().join("\n").toStdString();
    EXPECT_EQ(fakes.messages.count(), 0u) << fakes.messages.texts().join("\n").toStdString();
    ASSERT_TRUE(std::filesystem::exists(path));
    CPlayer saved;
    ASSERT_EQ(LoadPkcFile(path, saved), PkcLoadResult::Loaded);
    EXPECT_NE(saved.m_imie.find("Bohater"), std::string::npos);
    EXPECT_EQ(saved.m_profesja, "Wojownik");
    EXPECT_EQ(saved.m_bronie[0].m_nazwa, "Miecz długi"_cp);
}

}  // namespace
