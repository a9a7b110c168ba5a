// A new user's first character from the starter options: the creation window's
// defaults are a choice the rules accept, "Generuj" runs and "Zapisz" passes its
// checks without the user touching anything.
#include <gtest/gtest.h>

#include "character/CharacterForm.h"
#include "character/Generation.h"
#include "character/Player.h"
#include "core/Dice.h"
#include "core/StarterOptions.h"
#include "equipment/ArmourTypes.h"

using namespace tolvek;

namespace {

TEST(StarterCharacter, TheDefaultChoiceIsAccepted) {
    const COpcje s = StarterOptions();
    EXPECT_TRUE(ValidateChoice(s.m_rasa, s.m_domyslna_profesja1, s.m_domyslna_profesja2, s.m_charakter).empty());
}

TEST(StarterCharacter, GeneratesAndPassesTheSaveChecksUntouched) {
    const COpcje s = StarterOptions();
    for (const unsigned char sex : {kMale, kFemale}) {
        CharacterForm form = OpenCharacterForm(s);
        form.m_plec = sex;
        SeedReproducibly(1999);
        const GenerateOutcome out = PressGenerate(form, s);
        ASSERT_TRUE(out.generated) << (out.messages.empty() ? std::string() : out.messages.front().text);
        const SaveCheck check = PrepareSave(form);
        EXPECT_FALSE(check.refused) << (check.messages.empty() ? std::string() : check.messages.front().text);
        EXPECT_EQ(form.m_player.m_bronie, s.m_bronie);
        EXPECT_EQ(form.m_player.m_zbroja, s.m_zbroja);
        EXPECT_EQ(form.m_player.m_tarcza, s.m_tarcza);
    }
}

TEST(StarterCharacter, TheArmourIsTheListsKolczugaTypowa) {
    CZbroja fromList;
    ASSERT_TRUE(ApplyArmourType(fromList, 20));
    EXPECT_EQ(StarterOptions().m_zbroja, fromList);
}

// What "Zapisz" writes for a new user's characters, of every race the rules
// let the starter professions take, is a character to the file reader.
TEST(StarterCharacter, WhatASaveWritesReadsBackAsACharacter) {
    const COpcje s = StarterOptions();
    int saved = 0;
    for (int race = 0; race < kRaceCount; ++race) {
        if (!ValidateChoice(race, s.m_domyslna_profesja1, s.m_domyslna_profesja2, s.m_charakter).empty()) continue;
        for (const unsigned char sex : {kMale, kFemale}) {
            CharacterForm form = OpenCharacterForm(s);
            form.m_rasa = race;
            form.m_plec = sex;
            form.m_player.m_imie = "Bohater";
            SeedReproducibly(race * 7 + sex);
            ASSERT_TRUE(PressGenerate(form, s).generated);
            const SaveCheck check = PrepareSave(form);
            if (check.refused) continue;
            const std::string bytes = check.record.Serialize();
            CPlayer back;
            std::string error;
            EXPECT_TRUE(back.Deserialize(bytes, &error)) << race << ": " << error;
            EXPECT_EQ(back.Serialize(), bytes);
            ++saved;
        }
    }
    EXPECT_GT(saved, 4);
}

}  // namespace
