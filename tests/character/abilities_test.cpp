// Abilities: names, notes with their shared counters, the chain draw and the chooser's draw.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "character/Abilities.h"
#include "core/Cp1250.h"
#include "support/ScriptedDice.h"

namespace tolvek {
namespace {

using test::ScriptedDice;

// Fills the slots from index 0, giving each code its chooser text as the name; slots past the list
// keep what EmptyAbilitySlots gave them.
AbilitySlots Slots(const std::vector<int>& codes) {
    AbilitySlots slots = EmptyAbilitySlots();
    int i = 0;
    for (int c : codes) slots[i++] = {static_cast<std::int16_t>(c), std::string(AbilityChooserText(c))};
    return slots;
}

// The notes go into a fresh CPlayer so that the returned m_opis holds only them. INT is set first
// because a note such as Poliglota's reads it.
std::string NotesOf(const std::vector<AbilityNote>& notes, int intValue = 0) {
    CPlayer p;
    p.m_int = intValue;
    AppendAbilityNotes(notes, p);
    return p.m_opis;
}

// One step over the slots: the notes as the record gets them, the slots' names
// and counters afterwards, and the messages.
struct ApplyCase {
    const char* what;
    std::vector<int> codes;                                    // the slots from 1 on
    std::vector<test::Die> dice;                               // every roll the step makes
    int intValue = 0;                                          // INT when the notes are written
    std::string_view notes;                                    // all of them, as m_opis gets them
    std::vector<std::pair<int, std::string_view>> names = {};  // slot index, its name after the step
    std::vector<std::pair<int, int>> attributeCounters = {};   // attribute, its counter after the step
    std::vector<std::string_view> messages = {};
};

TEST(ApplyAbilities, NotesNamesCountersAndMessages) {
    // In the first case the same ability appears twice and reports 35 and then 57, and the
    // attribute counter ends at 57, so the second note shows the running total. In the Poliglota
    // case INT 87 is expected to give 8, a tenth with the fraction dropped.
    const std::vector<ApplyCase> cases = {
        {"two Silacz report the running counter", {1, 1}, {{10, 10}, {10, 5}, {10, 2}}, 0,
         "Siła fizyczna zwiększona jest o35\r\n"
         "Siła fizyczna zwiększona jest o57\r\n"_cp,
         {}, {{kSF, 57}}},
        {"poisons and illnesses share the counter of resistance 6", {19, 29}, {{10, 1}, {10, 4}}, 0,
         "Odpornośc nr 6 zwiększona jest o 21\r\n"
         "Postać jest odporna na wszelkie choroby, w tym zakaźne, ponadto na zwiększoną odp. nr 6 o 45\r\n"_cp,
         {{0, "Odporny na trucizny"}, {1, "Odporny na choroby"}}},
        {"longevity rolls afresh every time", {12, 12}, {{10, 3}, {10, 5}}, 0,
         "Postać ma maksymalny wiek dla danej rasy zwiększony dodatkowo o 23\r\n"
         "Postać ma maksymalny wiek dla danej rasy zwiększony dodatkowo o 25\r\n"_cp},
        {"second notes of Fanatyk and Ulubieniec", {7, 8}, {{10, 1}, {10, 2}}, 0,
         "Wiara zwiększona jest o21\r\n"
         "Kary i upomnienia boskie w stosunku do tej postaci są o 10% łagodniejsze\r\n"
         "Zauważenie zwiększone jest o22\r\n"
         "Kary i upomnienia boskie w stosunku do tej postaci są o 20% łagodniejsze\r\n"_cp,
         {{1, "Ulubieniec bogów"_cp}}},
        {"Poliglota reports a tenth of INT", {11}, {}, 87,
         "Pojemność językowa tej postaci zwiększona jest o 1/10 INT czyli o 8\r\n"_cp, {{0, "Poliglota"}}},
        {"Fechmistrz is named without a note", {13}, {}, 0, "", {{0, "Fechmistrz"}}},
        {"stops at the first brak and reports unknown codes", {90, 31, 49, 1}, {}, 0,
         "Postać widzi równie dobrze w dzień jak i w nocy\r\n"_cp, {{1, "Koci wzrok"}}, {},
         {"Coś siem zwaliło podczas losowanie zdolności. Nieobsługiwana wartość: 90"_cp}},
    };
    for (const ApplyCase& c : cases) {
        // SCOPED_TRACE tags every failure in this iteration with the case's description.
        SCOPED_TRACE(c.what);
        AbilitySlots slots = Slots(c.codes);
        AbilityCounters counters;
        Messages messages;
        // ApplyAbilities is not handed any dice, so the scripted rolls must be in place before the
        // call.
        ScriptedDice dice(c.dice);
        // In the last case code 90 produces only the message and code 31 is applied from slot 1.
        // The code 49 in slot 2 stops the step, so the code 1 after it adds no note.
        const auto notes = ApplyAbilities(slots, false, counters, messages);
        EXPECT_EQ(NotesOf(notes, c.intValue), c.notes);
        // Only the listed slots and attributes are checked.
        for (const auto& [slot, name] : c.names) EXPECT_EQ(slots[slot].m_nazwa, name) << "slot " << slot;
        for (const auto& [attribute, value] : c.attributeCounters)
            EXPECT_EQ(counters.attribute[attribute], value) << "attribute " << attribute;
        std::vector<std::string_view> texts;
        for (const auto& m : messages) texts.push_back(m.text);
        EXPECT_EQ(texts, c.messages);
    }
}

TEST(ApplyAbilities, FatigueSharesTheZywCounterAndCountersAreSeparatePerKind) {
    // Four slots give four notes in slot order. Code 28 appears first and last: its later note
    // reports 50 on the counter it shares with the first, while code 14's resistance note reports
    // 25 on a counter of its own.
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

TEST(AbilityCatalogue, NamesOfTheStepDifferFromTheChooserFromSeventeenOn) {
    const auto& cat = AbilityCatalogue();
    // Fifty entries, codes 0 to 49, with 49 holding the [brak] chooser text.
    ASSERT_EQ(cat.size(), 50u);
    // Chooser text and step name are separate fields. Code 14's chooser text ends in a space, and
    // code 18 has the same words without one but a different name in the step.
    EXPECT_EQ(cat[14].chooserText, "Odporny na iluzje ");
    EXPECT_EQ(cat[18].chooserText, "Odporny na iluzje");
    EXPECT_EQ(cat[18].name, "Odporny na energię"_cp);
    EXPECT_EQ(cat[38].name, "Obdarzony zdolnościa regenereracji"_cp);
    EXPECT_EQ(cat[49].chooserText, "[brak]");
    // Every code from 24 to 48 carries a note longer than 40 bytes.
    for (int code = 24; code <= 48; ++code) EXPECT_GT(cat[code].note.size(), 40u) << code;
}

TEST(DrawAbilityChain, ADrawnBrakInSlotOneLeavesNoAbilities) {
    AbilitySlots slots = Slots({1});
    // Each link rolls a d100 check and then a d50 draw, and the code is the roll minus one. A draw
    // of 50 therefore lands on 49, and with 49 in slot one the character counts as having no
    // abilities.
    ScriptedDice dice{{100, 10}, {50, 50}, {100, 6}};
    DrawAbilityChain(slots);
    EXPECT_EQ(slots[0].m_kod, 49);
    EXPECT_TRUE(HasNoAbilities(slots));
    EXPECT_FALSE(HasAbility(slots, 1));
}

TEST(DrawAbilityChain, TheChainGoesOnWhileChecksPass) {
    AbilitySlots slots = EmptyAbilitySlots();
    // The checks of 10, 5 and 5 pass and draw codes 0, 4 and 9 from rolls of 1, 5 and 10. The
    // check of 6 fails, so the fourth slot ends at 49.
    ScriptedDice dice{{100, 10}, {50, 1}, {100, 5}, {50, 5}, {100, 5}, {50, 10}, {100, 6}};
    DrawAbilityChain(slots);
    EXPECT_EQ(slots[0].m_kod, 0);
    EXPECT_EQ(slots[1].m_kod, 4);
    EXPECT_EQ(slots[2].m_kod, 9);
    EXPECT_EQ(slots[3].m_kod, 49);
}

TEST(DrawAbilityChain, SlotOneNeedsTenPercent) {
    AbilitySlots slots = EmptyAbilitySlots();
    // A check of 11 fails the first link, so nothing is drawn.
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
    // The DrawWhich row is served first, with a d49 roll of 49 that gives code 48, so 49 itself
    // can never be drawn. Each DrawWhether row then rolls a d100 against its own chance and draws
    // a d49 only when that check passes. Rows 1, 3 and 5 pass with 20, 10 and 10 and take codes 0,
    // 1 and 2; rows 2, 4 and 6 fail with 16, 6 and 11 and keep 49.
    ScriptedDice dice{{49, 49},                       // row 7: which (0..48)
                      {100, 20}, {49, 1}, {100, 16}, {100, 10}, {49, 2}, {100, 6},
                      {100, 10}, {49, 3}, {100, 11}};
    DrawAbilityChooser(modes, codes);
    EXPECT_EQ(codes, (std::array<int, 7>{0, 49, 1, 49, 2, 49, 48}));
}

TEST(HasAbility, AnySlotCountsButOnlySlotOneDecidesNoAbilities) {
    // Slot one holds 49 and slot two holds 3, so HasAbility finds code 3 while HasNoAbilities
    // still answers yes.
    const AbilitySlots slots = Slots({49, 3});
    EXPECT_TRUE(HasAbility(slots, 3));
    EXPECT_TRUE(HasNoAbilities(slots));
    EXPECT_FALSE(HasNoAbilities(Slots({3})));
}

TEST(TakeChosenAbilities, SlotsGetTheChooserTexts) {
    CharacterForm form;
    // Only the two real choices are listed. The 49 entries add no names, and code 42's chooser
    // text keeps its trailing space.
    TakeChosenAbilities(form, {10, 42, 49, 49, 49, 49, 49});
    EXPECT_EQ(AbilityListNames(form), (std::vector<std::string>{std::string("Piękniś"_cp), "Wieszcz "}));
}

}  // namespace
}  // namespace tolvek
