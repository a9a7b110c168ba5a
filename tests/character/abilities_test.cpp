// Abilities: names, notes with their shared counters, the chain draw and the chooser's draw.

#include <gtest/gtest.h>

#include <vector>

#include "character/Abilities.h"
#include "core/Cp1250.h"
#include "support/ScriptedDice.h"

namespace tolvek {
namespace {

using test::ScriptedDice;

AbilitySlots Slots(std::initializer_list<int> codes) {
    AbilitySlots slots = EmptyAbilitySlots();
    int i = 0;
    for (int c : codes) slots[i++] = {static_cast<std::int16_t>(c), std::string(AbilityChooserText(c))};
    return slots;
}

std::string NotesOf(const std::vector<AbilityNote>& notes, int intValue = 0) {
    CPlayer p;
    p.m_int = intValue;
    AppendAbilityNotes(notes, p);
    return p.m_opis;
}

TEST(ApplyAbilities, TwoSilaczReportTheRunningCounter) {
    AbilitySlots slots = Slots({1, 1});
    AbilityCounters counters;
    Messages messages;
    ScriptedDice dice{{10, 10}, {10, 5}, {10, 2}};
    const auto notes = ApplyAbilities(slots, false, counters, messages);
    EXPECT_EQ(NotesOf(notes), std::string("Siła fizyczna zwiększona jest o35\r\n"
                                          "Siła fizyczna zwiększona jest o57\r\n"_cp));
    EXPECT_EQ(counters.attribute[kSF], 57);
}

TEST(ApplyAbilities, PoisonsAndIllnessesShareTheCounterOfResistanceSix) {
    AbilitySlots slots = Slots({19, 29});
    AbilityCounters counters;
    Messages messages;
    ScriptedDice dice{{10, 1}, {10, 4}};
    const auto notes = ApplyAbilities(slots, false, counters, messages);
    EXPECT_EQ(NotesOf(notes),
              std::string("Odpornośc nr 6 zwiększona jest o 21\r\n"
                          "Postać jest odporna na wszelkie choroby, w tym zakaźne, ponadto na zwiększoną odp. nr 6 o 45\r\n"_cp));
    EXPECT_EQ(slots[0].m_nazwa, "Odporny na trucizny");
    EXPECT_EQ(slots[1].m_nazwa, "Odporny na choroby");
}

TEST(ApplyAbilities, FatigueSharesTheZywCounterAndCountersAreSeparatePerKind) {
    AbilitySlots slots = Slots({28, 0, 14, 28});
    AbilityCounters counters;
    Messages messages;
    ScriptedDice dice{{10, 3}, {10, 5}, {10, 7}};
    const auto notes = ApplyAbilities(slots, false, counters, messages);
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_TRUE(notes[0].text.ends_with("Żywotność zwiększona jest o23"_cp));
    EXPECT_EQ(notes[1].text, "Przyrosty żywotności tej postaci są dwukrotnie większe"_cp);
    EXPECT_EQ(notes[2].text, "Odpornośc nr 1 zwiększona jest o 25"_cp);
    EXPECT_TRUE(notes[3].text.ends_with("o50"));
}

TEST(ApplyAbilities, LongevityRollsAfreshEveryTime) {
    AbilitySlots slots = Slots({12, 12});
    AbilityCounters counters;
    Messages messages;
    ScriptedDice dice{{10, 3}, {10, 5}};
    const auto notes = ApplyAbilities(slots, false, counters, messages);
    EXPECT_EQ(NotesOf(notes), std::string("Postać ma maksymalny wiek dla danej rasy zwiększony dodatkowo o 23\r\n"
                                          "Postać ma maksymalny wiek dla danej rasy zwiększony dodatkowo o 25\r\n"_cp));
}

TEST(ApplyAbilities, SecondNotesOfFanatykAndUlubieniec) {
    AbilitySlots slots = Slots({7, 8});
    AbilityCounters counters;
    Messages messages;
    ScriptedDice dice{{10, 1}, {10, 2}};
    const auto notes = ApplyAbilities(slots, false, counters, messages);
    EXPECT_EQ(NotesOf(notes), std::string("Wiara zwiększona jest o21\r\n"
                                          "Kary i upomnienia boskie w stosunku do tej postaci są o 10% łagodniejsze\r\n"
                                          "Zauważenie zwiększone jest o22\r\n"
                                          "Kary i upomnienia boskie w stosunku do tej postaci są o 20% łagodniejsze\r\n"_cp));
    EXPECT_EQ(slots[1].m_nazwa, "Ulubieniec bogów"_cp);
}

TEST(ApplyAbilities, PoliglotaReportsATenthOfInt) {
    AbilitySlots slots = Slots({11});
    AbilityCounters counters;
    Messages messages;
    const auto notes = ApplyAbilities(slots, false, counters, messages);
    EXPECT_EQ(NotesOf(notes, 87),
              std::string("Pojemność językowa tej postaci zwiększona jest o 1/10 INT czyli o 8\r\n"_cp));
    EXPECT_EQ(slots[0].m_nazwa, "Poliglota");
}

TEST(ApplyAbilities, FechmistrzIsNamedWithoutANote) {
    AbilitySlots slots = Slots({13});
    AbilityCounters counters;
    Messages messages;
    EXPECT_TRUE(ApplyAbilities(slots, false, counters, messages).empty());
    EXPECT_EQ(slots[0].m_nazwa, "Fechmistrz");
}

TEST(ApplyAbilities, StopsAtTheFirstBrakAndReportsUnknownCodes) {
    AbilitySlots slots = Slots({90, 31, 49, 1});
    AbilityCounters counters;
    Messages messages;
    ScriptedDice dice{};
    const auto notes = ApplyAbilities(slots, false, counters, messages);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              std::string("Coś siem zwaliło podczas losowanie zdolności. Nieobsługiwana wartość: 90"_cp));
    EXPECT_EQ(NotesOf(notes), std::string("Postać widzi równie dobrze w dzień jak i w nocy\r\n"_cp));
    EXPECT_EQ(slots[1].m_nazwa, "Koci wzrok");
}

TEST(AbilityCatalogue, NamesOfTheStepDifferFromTheChooserFromSeventeenOn) {
    const auto& cat = AbilityCatalogue();
    ASSERT_EQ(cat.size(), 50u);
    EXPECT_EQ(cat[14].chooserText, "Odporny na iluzje ");
    EXPECT_EQ(cat[18].chooserText, "Odporny na iluzje");
    EXPECT_EQ(cat[18].name, "Odporny na energię"_cp);
    EXPECT_EQ(cat[38].name, "Obdarzony zdolnościa regenereracji"_cp);
    EXPECT_EQ(cat[49].chooserText, "[brak]");
    for (int code = 24; code <= 48; ++code) EXPECT_GT(cat[code].note.size(), 40u) << code;
}

TEST(DrawAbilityChain, ADrawnBrakInSlotOneLeavesNoAbilities) {
    AbilitySlots slots = Slots({1});
    ScriptedDice dice{{100, 10}, {50, 50}, {100, 6}};
    DrawAbilityChain(slots);
    EXPECT_EQ(slots[0].m_kod, 49);
    EXPECT_TRUE(HasNoAbilities(slots));
    EXPECT_FALSE(HasAbility(slots, 1));
}

TEST(DrawAbilityChain, TheChainGoesOnWhileChecksPass) {
    AbilitySlots slots = EmptyAbilitySlots();
    ScriptedDice dice{{100, 10}, {50, 1}, {100, 5}, {50, 5}, {100, 5}, {50, 10}, {100, 6}};
    DrawAbilityChain(slots);
    EXPECT_EQ(slots[0].m_kod, 0);
    EXPECT_EQ(slots[1].m_kod, 4);
    EXPECT_EQ(slots[2].m_kod, 9);
    EXPECT_EQ(slots[3].m_kod, 49);
}

TEST(DrawAbilityChain, SlotOneNeedsTenPercent) {
    AbilitySlots slots = EmptyAbilitySlots();
    ScriptedDice dice{{100, 11}};
    DrawAbilityChain(slots);
    EXPECT_TRUE(HasNoAbilities(slots));
}

TEST(DrawAbilityChooser, DrawsAmongAllButBrakWithTheRowChances) {
    using M = ChooserMode;
    std::array<M, 7> modes;
    modes.fill(M::DrawWhether);
    modes[6] = M::DrawWhich;
    std::array<int, 7> codes;
    codes.fill(49);
    ScriptedDice dice{{49, 49},                       // row 7: which (0..48)
                      {100, 20}, {49, 1}, {100, 16}, {100, 10}, {49, 2}, {100, 6},
                      {100, 10}, {49, 3}, {100, 11}};
    DrawAbilityChooser(modes, codes);
    EXPECT_EQ(codes, (std::array<int, 7>{0, 49, 1, 49, 2, 49, 48}));
}

TEST(HasAbility, AnySlotCountsButOnlySlotOneDecidesNoAbilities) {
    const AbilitySlots slots = Slots({49, 3});
    EXPECT_TRUE(HasAbility(slots, 3));
    EXPECT_TRUE(HasNoAbilities(slots));
    EXPECT_FALSE(HasNoAbilities(Slots({3})));
}

TEST(TakeChosenAbilities, SlotsGetTheChooserTexts) {
    CharacterForm form;
    TakeChosenAbilities(form, {10, 42, 49, 49, 49, 49, 49});
    EXPECT_EQ(AbilityListNames(form), (std::vector<std::string>{std::string("Piękniś"_cp), "Wieszcz "}));
}

}  // namespace
}  // namespace tolvek
