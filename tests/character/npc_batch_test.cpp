// Characters made in a batch: names from the lists, the drawn choices, the
// generation of the creation window and files that never replace another.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "character/Generation.h"
#include "character/NpcBatch.h"
#include "character/NpcNames.h"
#include "character/Player.h"
#include "core/Cp1250.h"
#include "core/Vocabulary.h"
#include "support/SampleRecords.h"
#include "support/ScriptedDice.h"
#include "support/TempDir.h"

namespace tolvek {
namespace {

using test::BuiltInOptions;
using test::Die;
using test::ScriptedDice;
using test::TempDir;

// The rolls of one "Generuj" of a male Człowiek Wojownik without a second
// profession, alignment 0, one starting level: social class 4 gives the title "El".
std::vector<Die> WarriorRolls() {
    // Starts from the shared dice of one warrior's creation and appends a single d10, which the
    // batch rolls for the one starting level that Warriors sets with levels1 = 1.
    std::vector<Die> rolls = test::WarriorGenerationDice();
    rolls.push_back({10, 7});  // the level advance
    return rolls;
}

// Every choice is fixed and only the count varies, so DrawNpcChoice consumes no dice for these
// requests (see FixedChoicesRollNothing) and each character's script is just a name die followed
// by WarriorRolls.
NpcBatchRequest Warriors(int count) {
    NpcBatchRequest request;
    request.count = count;
    request.race = kCzlowiek;
    request.sex = kMale;
    request.profession1 = kWojownik;
    request.profession2 = kNoSecondProfession;
    request.alignment = 0;
    request.levels1 = 1;
    return request;
}

// The name die comes first: its face count is the length of the male Człowiek list and nameFace is
// the face it shows (1 gives Bolesław in the batch test). The generation rolls follow, which is
// the order one batch character consumes them.
std::vector<Die> NamedWarrior(int nameFace) {
    std::vector<Die> rolls = {{static_cast<unsigned>(NpcNames(kCzlowiek, kMale).size()), nameFace}};
    const std::vector<Die> generation = WarriorRolls();
    rolls.insert(rolls.end(), generation.begin(), generation.end());
    return rolls;
}

// ---- Names -------------------------------------------------------------------

TEST(NpcNames, EveryRaceAndSexHasAFewDozenDistinctNames) {
    for (int race = 0; race < kRaceCount; ++race) {
        for (unsigned char sex : {kMale, kFemale}) {
            const auto names = NpcNames(race, sex);
            // Each list must hold at least 24 entries.
            EXPECT_GE(names.size(), 24u) << "race " << race << " sex " << int(sex);
            // Copying into a set drops any repeat, so equal sizes mean no name appears twice in a
            // list.
            const std::set<std::string_view> distinct(names.begin(), names.end());
            EXPECT_EQ(distinct.size(), names.size()) << "race " << race << " sex " << int(sex);
            for (std::string_view name : names) {
                EXPECT_FALSE(name.empty());
                // Names end up in file names, so neither kind of slash may appear in one.
                EXPECT_EQ(name.find_first_of("/\\"), std::string_view::npos) << Cp1250ToUtf8(name);
            }
        }
    }
    // Only the first entries are compared, which is enough to show that the lists differ by sex
    // and by race.
    EXPECT_NE(NpcNames(kKrasnolud, kMale)[0], NpcNames(kKrasnolud, kFemale)[0]);
    EXPECT_NE(NpcNames(kElf, kMale)[0], NpcNames(kCzlowiek, kMale)[0]);
}

TEST(NpcNames, ANameIsOneDieTheLengthOfItsList) {
    const auto women = NpcNames(kKrasnolud, kFemale);
    // DrawNpcName rolls exactly one die whose face count is the list's length; the scripted face 5
    // yields Kuźmira.
    ScriptedDice dice{{static_cast<unsigned>(women.size()), 5}};
    EXPECT_EQ(DrawNpcName(kKrasnolud, kFemale), "Kuźmira"_cp);
}

// ---- Drawn choices -------------------------------------------------------------

TEST(NpcChoice, EachRandomChoiceIsDrawnAmongTheCodesThatStillAllowACharacter) {
    const NpcBatchRequest request;  // everything "losowo"
    // The allowed combinations are computed once and passed in, and each die below is sized by how
    // many of them remain after the earlier picks.
    const std::vector<NpcCombination> allowed = AllowedCombinations(request);
    ScriptedDice dice{
        {9, 6},  // race: Krasnolud
        {2, 2},  // sex: woman
        {8, 6},  // profession 1 among the eight a Krasnolud may have: Kupiec
        {9, 9},  // profession 2 among Kupiec's eight and "--Brak---": none
        {6, 3},  // alignment among the six that are not chaotic (0, 1, 3, 4, 6, 7): 3
    };
    const NpcChoice choice = DrawNpcChoice(request, allowed);
    EXPECT_EQ(choice.race, kKrasnolud);
    EXPECT_EQ(choice.sex, kFemale);
    EXPECT_EQ(choice.profession1, kKupiec);
    EXPECT_EQ(choice.profession2, kNoSecondProfession);
    EXPECT_EQ(choice.alignment, 3);
    // An empty result from ValidateChoice means the drawn combination passes the same check as a
    // hand-made character.
    EXPECT_TRUE(ValidateChoice(choice.race, choice.profession1, choice.profession2, choice.alignment).empty());
}

TEST(NpcChoice, FixedChoicesRollNothing) {
    const NpcBatchRequest request = Warriors(1);
    // An empty script: the test expects fixed choices to consume no dice at all.
    ScriptedDice dice{};
    const NpcChoice choice = DrawNpcChoice(request, AllowedCombinations(request));
    EXPECT_EQ(choice.race, kCzlowiek);
    EXPECT_EQ(choice.sex, kMale);
    EXPECT_EQ(choice.profession1, kWojownik);
    EXPECT_EQ(choice.profession2, kNoSecondProfession);
    EXPECT_EQ(choice.alignment, 0);
}

TEST(NpcChoice, EveryDrawnCombinationIsOneTheCreationWindowAccepts) {
    NpcBatchRequest request;
    request.profession1 = kPaladyn;  // only Praworządny-Dobry, no Krasnolud, Gnom or Hobbit
    const std::vector<NpcCombination> allowed = AllowedCombinations(request);
    // Without this the loop below could pass with nothing to check.
    ASSERT_FALSE(allowed.empty());
    for (const NpcCombination& c : allowed) {
        EXPECT_EQ(c.profession1, kPaladyn);
        EXPECT_EQ(c.alignment, 0);
        EXPECT_TRUE(c.race != kKrasnolud && c.race != kGnom && c.race != kHobbit);
    }
}

// ---- The batch -------------------------------------------------------------------

TEST(NpcBatch, SavesEachCharacterAsZapiszWouldUnderAFreeName) {
    TempDir dir;
    // A file already holds the name the first character would get, so it must be skipped and left
    // untouched.
    const std::string taken = dir.File("El Bolesław.pkc");
    TempDir::WriteAll(taken, "not a character");
    const COpcje opcje = BuiltInOptions();

    std::vector<Die> rolls = NamedWarrior(1);       // Bolesław
    const std::vector<Die> second = NamedWarrior(1);  // Bolesław again
    // Both characters draw Bolesław, and the scripts are concatenated in the order the characters
    // are made.
    rolls.insert(rolls.end(), second.begin(), second.end());
    ScriptedDice dice(rolls);
    const NpcBatchResult result = GenerateNpcBatch(Warriors(2), opcje, dir.Path().string());

    EXPECT_TRUE(result.messages.empty());
    EXPECT_FALSE(result.cancelled);
    // The title El is prefixed to the name. Because the plain name is taken, numbering starts at
    // 2, and the second Bolesław collides with the first new file, so it gets 3.
    ASSERT_EQ(result.files, (std::vector<std::string>{dir.File("El Bolesław 2.pkc"), dir.File("El Bolesław 3.pkc")}));
    // The existing file still holds its text, so nothing was overwritten.
    EXPECT_EQ(TempDir::ReadAll(taken), "not a character");
    for (const std::string& path : result.files) {
        CPlayer p;
        ASSERT_EQ(LoadPkcFile(path, p), PkcLoadResult::Loaded) << path;
        EXPECT_EQ(p.m_imie, "El Bolesław"_cp);
        EXPECT_EQ(p.m_rasa, "Człowiek"_cp);
        EXPECT_EQ(p.m_profesja, "Wojownik");
        EXPECT_EQ(p.m_poziom1, 0u);  // as "Zapisz" saves it
        EXPECT_EQ(p.m_zyw, 115 + 4);
        EXPECT_EQ(p.m_sf, 102 + 45 + 5);
        EXPECT_EQ(p.m_baza_psych, 28 + 7);
        EXPECT_EQ(p.m_zawody[0], "Górnik specjalista"_cp);
        EXPECT_EQ(p.m_zawody[1], "Ogrodnik");
        // The trades are only two here, so the third slot is saved empty.
        EXPECT_EQ(p.m_zawody[2], "");
    }
}

TEST(NpcBatch, StopsWhenTheProgressSaysSoAndKeepsWhatWasSaved) {
    TempDir dir;
    // Only one character's dice are scripted, because the callback stops the batch after the first
    // save.
    ScriptedDice dice(NamedWarrior(26));
    int calls = 0;
    const NpcBatchResult result = GenerateNpcBatch(Warriors(5), BuiltInOptions(), dir.Path().string(),
                                                   [&calls](int done, int total) {
                                                       ++calls;
                                                       EXPECT_EQ(done, 1);
                                                       EXPECT_EQ(total, 5);
                                                       return false;
                                                   });
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(result.files.size(), 1u);
    // Cancelling leaves the file that was already written on disk and in the result.
    EXPECT_TRUE(std::filesystem::exists(result.files[0]));
}

// One refused request: a label for failures, the request, and the single message it must produce.
struct RefusedBatch {
    const char* what;
    NpcBatchRequest request;
    std::string_view message;
};

TEST(NpcBatch, RefusesWhatCannotBeMadeWithoutWritingAnything) {
    NpcBatchRequest none = Warriors(0);
    NpcBatchRequest tooMany = Warriors(kMaxNpcBatch + 1);
    NpcBatchRequest dwarfPaladin = Warriors(3);
    dwarfPaladin.race = kKrasnolud;
    // With every choice fixed, a Krasnolud Paladyn is refused by the race check.
    dwarfPaladin.profession1 = kPaladyn;
    NpcBatchRequest randomDwarfPaladin = dwarfPaladin;
    // Once the alignment is random, the batch filters combinations instead, and none remains for a
    // Krasnolud Paladyn, so the message differs from the fixed case.
    randomDwarfPaladin.alignment = kRandomChoice;
    NpcBatchRequest levels = Warriors(2);
    levels.levels1 = kMaxLevelsAtOnce + 1;
    const RefusedBatch cases[] = {
        {"no characters", none, kBadCountMessage},
        {"too many", tooMany, kBadCountMessage},
        {"every choice fixed", dwarfPaladin, kRaceMessage},
        {"no combination left", randomDwarfPaladin, kNoCombinationMessage},
        {"too many levels", levels, kTooManyLevelsMessage},
    };
    for (const RefusedBatch& c : cases) {
        // A fresh folder per case, so the emptiness check sees only that case's writes.
        TempDir dir;
        ScriptedDice dice;
        // Only the levels case scripts a name die: the test expects the name to be drawn before
        // the level count is refused, and still nothing is written.
        if (c.request.levels1 > kMaxLevelsAtOnce) dice.Add(static_cast<unsigned>(NpcNames(kCzlowiek, kMale).size()), 1);
        const NpcBatchResult result = GenerateNpcBatch(c.request, BuiltInOptions(), dir.Path().string());
        EXPECT_TRUE(result.files.empty()) << c.what;
        ASSERT_EQ(result.messages.size(), 1u) << c.what;
        EXPECT_EQ(result.messages[0].text, c.message) << c.what;
        EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << c.what;
    }
}

TEST(NpcBatch, AFileThatCannotBeWrittenStopsTheBatchWithItsMessage) {
    TempDir dir;
    ScriptedDice dice(NamedWarrior(2));
    const std::string missing = dir.File("nie-ma");
    // The folder does not exist, so the first save fails and the remaining two characters are not
    // made.
    const NpcBatchResult result = GenerateNpcBatch(Warriors(3), BuiltInOptions(), missing);
    EXPECT_TRUE(result.files.empty());
    ASSERT_EQ(result.messages.size(), 1u);
    // rfind with position 0 returning 0 means the message begins with this text; whatever follows
    // it is not checked.
    EXPECT_EQ(result.messages[0].text.rfind("Nie można utworzyć pliku"_cp, 0), 0u) << Cp1250ToUtf8(result.messages[0].text);
}

TEST(FreePkcPath, MakesAFileNameOfAnyName) {
    TempDir dir;
    const std::string folder = dir.Path().string();
    // A slash inside the name becomes an underscore.
    EXPECT_EQ(FreePkcPath(folder, "Ród/Dom"_cp), dir.File("Ród_Dom.pkc"));
    // An empty name falls back to Postać.
    EXPECT_EQ(FreePkcPath(folder, ""), dir.File("Postać.pkc"));
    // A name of just two dots becomes an underscore, so it cannot point at the parent folder.
    EXPECT_EQ(FreePkcPath(folder, ".."), dir.File("_.pkc"));
    TempDir::WriteAll(dir.File("Ala.pkc"), "x");
    TempDir::WriteAll(dir.File("Ala 2.pkc"), "x");
    // With Ala and Ala 2 both taken, the next free number is 3.
    EXPECT_EQ(FreePkcPath(folder, "Ala"), dir.File("Ala 3.pkc"));
}

}  // namespace
}  // namespace tolvek
