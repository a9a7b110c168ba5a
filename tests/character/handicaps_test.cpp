// Handicaps: effects with numbers, notes, names, the chain draw and the chooser's draw.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "character/Handicaps.h"
#include "core/Cp1250.h"
#include "support/ScriptedDice.h"

namespace tolvek {
namespace {

using test::Die;
using test::ScriptedDice;

// Field numbers of the expected changes: attributes 0..10, then height and weight.
constexpr int kHeight = 11;
constexpr int kWeight = 12;

// Lets cases address height and weight by the same numbers as attributes 0..10, so one loop can
// set or compare all thirteen fields.
int& Field(CPlayer& p, int field) {
    if (field == kHeight) return p.m_wzrost;
    if (field == kWeight) return p.m_waga;
    return p.Attr(field);
}

// Fixed starting record from which every expected value is derived, for example PR 44, SZ 40,
// height 180 and weight 80.
CPlayer Baseline() {
    CPlayer p;
    const int attributes[] = {100, 60, 48, 40, 70, 66, 36, 50, 44, 20, 10};
    for (int a = 0; a < kAttributeCount; ++a) p.Attr(a) = attributes[a];
    p.m_wzrost = 180;
    p.m_waga = 80;
    return p;
}

struct EffectCase {
    int code;
    std::vector<Die> dice;
    std::vector<std::pair<int, int>> changes;  // field, new value
    std::string_view name;
    std::string_view notes;  // the whole notes text the handicap writes
};

class HandicapEffectTest : public ::testing::TestWithParam<EffectCase> {};

TEST_P(HandicapEffectTest, ChangesTheRecordAndWritesItsNote) {
    const EffectCase& c = GetParam();
    CPlayer p = Baseline();
    CPlayer expected = Baseline();
    // Expected record = baseline plus the listed changes. Every field not listed must stay at its
    // baseline value.
    for (auto [field, value] : c.changes) Field(expected, field) = value;

    HandicapSlots slots = EmptyHandicapSlots();
    // The slot holds the code with its chooser text. The step writes the handicap's own name into
    // m_nazwa.
    slots[0] = {static_cast<std::int16_t>(c.code), std::string(HandicapChooserText(c.code))};
    Messages messages;
    ScriptedDice dice(c.dice);
    // false: apply the slots as given, with no draw first.
    ApplyHandicaps(slots, false, p, messages);

    EXPECT_TRUE(messages.empty());
    // All thirteen fields are compared, so an unlisted change also fails.
    for (int f = 0; f <= kWeight; ++f) EXPECT_EQ(Field(p, f), Field(expected, f)) << "code " << c.code << " field " << f;
    EXPECT_EQ(slots[0].m_nazwa, c.name) << "code " << c.code;
    EXPECT_EQ(p.m_opis, c.notes) << "code " << c.code;
}

// Karzeł: K10 7 takes 20 + 7 = 27 off the height and 27/2 = 13 off SZ. An open-ended 10 then 1
// gives 31 and 15. For code 49, a K100 of 49 or less writes "Inna Ułomność", and 50 writes
// "Arcyułomność".
INSTANTIATE_TEST_SUITE_P(
    Effects, HandicapEffectTest,
    ::testing::Values(
        EffectCase{0, {{10, 7}}, {{kHeight, 180 - 27}, {kSZ, 40 - 13}}, "Karzeł"_cp, ""},
        EffectCase{0, {{10, 10}, {10, 1}}, {{kHeight, 180 - 31}, {kSZ, 40 - 15}}, "Karzeł"_cp, ""},
        EffectCase{1, {{10, 3}, {10, 4}}, {{kPR, 44 - 7}}, "Kulawy", ""},
        EffectCase{2, {{10, 6}}, {}, "Platfus", "Szybkośc poruszania postaci jest zmniejszona o 16\r\n"_cp},
        EffectCase{3, {{10, 10}, {10, 2}}, {{kPR, 44 - 22}}, "Zezowaty",
                   "Opóźnienie kaźdej wykonywanej czynności jest większe o 1sg\r\n"_cp},
        EffectCase{4, {{10, 5}}, {{kPR, 44 - 15}, {kZR, 48 - 15}}, "Garbaty", ""},
        EffectCase{5, {}, {}, "Niepłodny"_cp, "Postać nie może posiadać naturalnego potomstwa\r\n"_cp},
        // Weight 160, q = 40: SZ would fall to 0 and stops at 40/20 = 2; ZR 48 - 40 = 8 stays above 2.
        EffectCase{6, {}, {{kWeight, 160}, {kSZ, 2}, {kZR, 8}, {kSF, 100}, {kZYW, 140}}, "Grubas", ""},
        EffectCase{7, {}, {{kSF, 45}, {kZR, 36}, {kUM, 27}}, "Jednoręki"_cp,
                   "Postać nie może walczyć brońmi dwuręcznymi i półtoraręcznymi\r\n"_cp},
        EffectCase{8, {}, {{kSZ, 20}}, "Flegmatyk", ""},
        EffectCase{11, {{10, 4}}, {{kCH, 50 - 34}}, "Jąkała"_cp, ""},
        EffectCase{13, {}, {{kPR, 22}}, "Szpetny", "Postać ma społowione przyrosty PR\r\n"_cp},
        EffectCase{15, {{10, 9}}, {{kPR, 44 - 29}}, "Pryszczaty", ""},
        EffectCase{17, {}, {{kMD, 33}}, "Amnezja", "Postać ma społowione przyrosty MD\r\n"_cp},
        EffectCase{18, {}, {{kSZ, 30}}, "Jednooki", "Postać ma o 2 sg zwiększone opóźnienie każdej czynności\r\n"_cp},
        EffectCase{21, {}, {{kINT, 7}}, "Debil", "Postać nie może mieć naturalnej INT powyżej 30\r\n"_cp},
        EffectCase{45, {{10, 1}}, {{kPR, 44 - 21}}, "Brudas", ""},
        EffectCase{48, {}, {}, "Głupiec"_cp, "Postać nie może mieć naturalnej MD większej od 30\r\n"_cp},
        EffectCase{49, {{100, 49}}, {}, "Inna", "Inna Ułomność\r\n"_cp},
        EffectCase{49, {{100, 50}}, {}, "Inna", "Arcyułomność\r\n"_cp},
        EffectCase{50, {}, {}, "Arcyułomność"_cp, ""},
        EffectCase{31, {}, {}, "Sknerus",
                   "Postac odczuwa nienaturalną przyjemnosc ze skrzętnego gromadzenia pieniędzy i innych dóbr\r\n"_cp}));

// Codes 0..51 index the catalogue, and 51 is the empty slot. The chooser text can differ from the
// name written to the record.
TEST(HandicapCatalogue, HasFiftyTwoEntriesWithTheirOwnNames) {
    const auto& cat = HandicapCatalogue();
    ASSERT_EQ(cat.size(), 52u);
    EXPECT_EQ(cat[51].chooserText, "[brak]");
    EXPECT_EQ(cat[19].chooserText, "KlaustroFobia");
    EXPECT_EQ(cat[19].name, "Klaustrofobia");
    EXPECT_EQ(cat[35].chooserText, "Zachłanny "_cp);
    EXPECT_EQ(cat[35].name, "Zachlanny");
    EXPECT_EQ(cat[39].name, "Ryzykant");
    EXPECT_EQ(cat[44].note2, "[Powyższe bonusy dla ułomności lizusa nie zostały wliczone w statystyki wylosowane]"_cp);
    // Every handicap from 0 to 49 but those with only a number has a note to write.
    for (int code : {16, 19, 20, 34, 35, 37, 38, 39, 40, 41, 42, 43, 44, 46, 47})
        EXPECT_FALSE(cat[code].note.empty()) << code;
    // Codes outside 0..51 give an empty chooser text.
    EXPECT_EQ(HandicapChooserText(52), "");
    EXPECT_EQ(HandicapChooserText(-1), "");
}

// Several slots in one step: every number of the record and its notes
// afterwards, and the messages.
struct StepCase {
    const char* what;
    std::vector<TraitSlot> slots;                  // from slot 1 on
    // Default initialisers let a case leave out the fields it does not need.
    std::vector<std::pair<int, int>> before = {};  // field, value set before the step
    std::vector<std::pair<int, int>> after = {};   // field, value after it; the others stay
    // Whole notes text expected after the step, line breaks included.
    std::string notes = {};
    std::vector<std::string_view> messages = {};
};

// Cases run in a loop, so each starts from a fresh baseline and fresh slots.
TEST(ApplyHandicaps, StepsOfSeveralSlots) {
    const auto& cat = HandicapCatalogue();
    const std::vector<StepCase> cases = {
        {"notes follow one another and end in line breaks",
         {{44, "Lizus"}, {5, "x"}},
         {},
         {},
         std::string(cat[44].note) + "\r\n" + std::string(cat[44].note2) + "\r\n" + std::string(cat[5].note) +
             "\r\n"},
        {"the same handicap twice applies twice",
         {{21, "Debil"}, {21, "Debil"}},
         {{kINT, 1234}},
         {{kINT, 12}},
         std::string("Postać nie może mieć naturalnej INT powyżej 30\r\n"
                     "Postać nie może mieć naturalnej INT powyżej 30\r\n"_cp)},
        {"Grubas never takes SZ or ZR below a twentieth",  // weight 400: a quarter is 100
         {{6, "Grubas"}},
         {{kSZ, 7}, {kZR, 100}, {kWeight, 200}},
         {{kWeight, 400}, {kSZ, 0}, {kZR, 5}, {kSF, 60 + 100}, {kZYW, 100 + 100}}},
        {"an unknown code is reported and the step goes on",
         {{77, "?"}, {8, "Flegmatyk"}},
         {},
         {{kSZ, 20}},
         "",
         {"Coś siem zwaliło podczas losowanie ułomności. Nieobsługiwana wartość: 77"_cp}},
    };
    for (const StepCase& c : cases) {
        // Names the failing case in every message below it.
        SCOPED_TRACE(c.what);
        CPlayer p = Baseline();
        for (auto [field, value] : c.before) Field(p, field) = value;
        // Copied after the before values, so the expectation starts from the same record as the
        // step.
        CPlayer expected = p;
        for (auto [field, value] : c.after) Field(expected, field) = value;
        HandicapSlots slots = EmptyHandicapSlots();
        for (std::size_t i = 0; i < c.slots.size(); ++i) slots[i] = c.slots[i];
        Messages messages;
        ScriptedDice dice{};  // none of them rolls
        ApplyHandicaps(slots, false, p, messages);
        for (int f = 0; f <= kWeight; ++f) EXPECT_EQ(Field(p, f), Field(expected, f)) << "field " << f;
        EXPECT_EQ(p.m_opis, c.notes);
        std::vector<std::string_view> texts;
        for (const auto& m : messages) texts.push_back(m.text);
        EXPECT_EQ(texts, c.messages);
    }
}

// Slot 1 is empty, so Karzeł in slot 2 is never applied or named.
TEST(ApplyHandicaps, TheFirstBrakEndsTheList) {
    CPlayer p = Baseline();
    HandicapSlots slots = EmptyHandicapSlots();
    slots[1] = {0, std::string("Karzeł"_cp)};
    Messages messages;
    ScriptedDice dice{};
    ApplyHandicaps(slots, false, p, messages);
    EXPECT_EQ(p.m_wzrost, 180);
    EXPECT_EQ(p.m_opis, "");
    CharacterForm form;
    form.m_ulomnosci = slots;
    EXPECT_TRUE(HandicapListNames(form).empty());
}

// Each slot passes a K100 check and then takes K50 - 1 as its code: 20 passes and 50 gives 49. The
// second check fails on 16, and that slot and every later one stay [brak].
TEST(DrawHandicapChain, StopsAtTheFirstFailedCheck) {
    HandicapSlots slots = EmptyHandicapSlots();
    slots[3] = {1, "Kulawy"};  // overwritten: the draw starts from empty slots
    ScriptedDice dice{{100, 20}, {50, 50}, {100, 16}};
    DrawHandicapChain(slots);
    EXPECT_EQ(slots[0].m_kod, 49);
    for (int i = 1; i < 7; ++i) EXPECT_EQ(slots[i], (TraitSlot{51, "[brak]"}));
}

// Every check passes, and each K50 minus one gives the codes 0, 49, 2, 3, 4, 5, 6.
TEST(DrawHandicapChain, FullChainDrawsSevenCodesFromZeroToFortyNine) {
    HandicapSlots slots = EmptyHandicapSlots();
    ScriptedDice dice{{100, 20}, {50, 1}, {100, 15}, {50, 50}, {100, 10}, {50, 3}, {100, 5}, {50, 4},
                      {100, 5},  {50, 5}, {100, 5},  {50, 6},  {100, 5},  {50, 7}};
    DrawHandicapChain(slots);
    const int codes[] = {0, 49, 2, 3, 4, 5, 6};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(slots[i].m_kod, codes[i]);
    EXPECT_EQ(slots[1].m_nazwa, "Inna");
}

// K100 1 passes, K50 32 gives code 31, and K100 16 ends the chain. Flegmatyk, which would set SZ
// to 20, is replaced, so SZ stays 40.
TEST(ApplyHandicaps, WithTheFlagDrawsFirstAndNamesTheDrawnSlots) {
    CPlayer p = Baseline();
    HandicapSlots slots = EmptyHandicapSlots();
    slots[0] = {8, "Flegmatyk"};  // replaced by the draw
    ScriptedDice dice{{100, 1}, {50, 32}, {100, 16}};
    Messages messages;
    ApplyHandicaps(slots, true, p, messages);
    EXPECT_EQ(slots[0], (TraitSlot{31, "Sknerus"}));
    EXPECT_EQ(p.m_sz, 40);
}

// DrawWhich rows roll a K51 first, with code = value - 1, so 51 gives 50. DrawWhether rows then
// roll top to bottom, a K100 against the row's chance and a K51 on a pass. A failed row keeps its
// code, and Choose and No rows are left untouched.
TEST(DrawHandicapChooser, DrawsWhichFirstThenWhetherRowByRow) {
    using M = ChooserMode;
    const std::array<M, 7> modes = {M::DrawWhether, M::DrawWhich, M::Choose, M::No,
                                    M::DrawWhether, M::DrawWhich, M::DrawWhether};
    std::array<int, 7> codes = {51, 51, 7, 8, 9, 51, 12};
    ScriptedDice dice{
        {51, 51}, {51, 1},            // rows 2 and 6: which (0..50: 51 gives Arcyułomność)
        {100, 20}, {51, 14},          // row 1 passes its 20 %
        {100, 21},                    // row 5 fails its 20 %
        {100, 10}, {51, 30},          // row 7 passes its 10 %
    };
    DrawHandicapChooser(modes, codes);
    EXPECT_EQ(codes, (std::array<int, 7>{13, 50, 7, 8, 9, 0, 29}));
    EXPECT_EQ(HandicapChooserText(codes[1]), "Arcyułomność"_cp);
}

// Rows pass when the K100 is at most their chance. A failed row rolls no K51 and keeps 51.
TEST(DrawHandicapChooser, ChancesOfTheRows) {
    EXPECT_EQ(kHandicapChooserChances, (std::array<int, 7>{20, 15, 10, 5, 20, 15, 10}));
    using M = ChooserMode;
    std::array<M, 7> modes;
    modes.fill(M::DrawWhether);
    std::array<int, 7> codes;
    codes.fill(51);
    // Each row exactly at its chance passes; one above fails.
    ScriptedDice dice{{100, 20}, {51, 1}, {100, 16}, {100, 10}, {51, 2}, {100, 6},
                      {100, 20}, {51, 3}, {100, 16}, {100, 10}, {51, 4}};
    DrawHandicapChooser(modes, codes);
    EXPECT_EQ(codes, (std::array<int, 7>{0, 51, 1, 51, 2, 51, 3}));
}

// Each slot takes its code with the chooser text, trailing space kept. The listed names stop at
// the first 51, so the 0 in slot 4 is not listed.
TEST(TakeChosenHandicaps, SlotsGetTheChooserTexts) {
    CharacterForm form;
    TakeChosenHandicaps(form, {31, 35, 51, 0, 51, 51, 51});
    EXPECT_EQ(form.m_ulomnosci[0], (TraitSlot{31, std::string("Skąpiec"_cp)}));
    EXPECT_EQ(form.m_ulomnosci[1], (TraitSlot{35, std::string("Zachłanny "_cp)}));
    EXPECT_EQ(HandicapListNames(form), (std::vector<std::string>{std::string("Skąpiec"_cp),
                                                                 std::string("Zachłanny "_cp)}));
}

}  // namespace
}  // namespace tolvek
