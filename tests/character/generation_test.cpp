// The choice check, the attribute and resistance rolls and the whole
// generation sequence of "Generuj", with scripted dice.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "character/Abilities.h"
#include "character/Generation.h"
#include "core/Cp1250.h"
#include "core/Dice.h"
#include "support/SampleRecords.h"
#include "support/ScriptedDice.h"

namespace tolvek {
namespace {

using test::BuiltInOptions;
using test::Die;
using test::ScriptedDice;

// ---- Choice check ------------------------------------------------------------

struct ChoiceCase {
    // Label streamed after each failing expectation so the failing case can be told apart.
    const char* what;
    int race, p1, p2, alignment;
    std::string_view message;  // empty: accepted
    // Expected flag of the single refusal message; read only when a message is expected.
    bool systemModal;
};

class ValidateChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

// An accepted choice must give no messages, and a refused one exactly one message with the
// expected text and modality.
TEST_P(ValidateChoiceTest, AcceptsOrRefusesWithTheRightMessage) {
    const ChoiceCase& c = GetParam();
    const Messages got = ValidateChoice(c.race, c.p1, c.p2, c.alignment);
    if (c.message.empty()) {
        // An unexpected refusal prints its first message converted from CP1250 to UTF-8. The
        // ternary keeps an empty list from being indexed.
        EXPECT_TRUE(got.empty()) << c.what << ": " << Cp1250ToUtf8(got.empty() ? "" : got[0].text);
        return;
    }
    // ASSERT rather than EXPECT, so the indexing of got[0] below never runs on an empty or longer
    // list.
    ASSERT_EQ(got.size(), 1u) << c.what;
    EXPECT_EQ(got[0].text, c.message) << c.what;
    EXPECT_EQ(got[0].systemModal, c.systemModal) << c.what;
}

// The cases fix the order of the checks. The same profession twice is refused before the pair
// table, and alignment before race. Race and alignment rules come only from profession 1: Zabójca
// with Gwardzista as Pół-Ork passes, while Gwardzista with Zabójca as Hobbit is refused for race.
// Only pair and same-profession refusals are system-modal.
INSTANTIATE_TEST_SUITE_P(
    Choices, ValidateChoiceTest,
    ::testing::Values(
        ChoiceCase{"Półbóg alone", kCzlowiek, kPolbog, kBrak, 4, {}, false},
        ChoiceCase{"Półbóg with any second profession", kCzlowiek, kPolbog, kKaplan, 4, kProfessionPairMessage, true},
        ChoiceCase{"Półbóg Krasnolud", kKrasnolud, kPolbog, kBrak, 4, kRaceMessage, false},
        ChoiceCase{"the same profession twice", kCzlowiek, kMag, kMag, 0, kSameProfessionMessage, true},
        ChoiceCase{"same twice comes before the pair table", kCzlowiek, kPolbog, kPolbog, 0, kSameProfessionMessage,
                   true},
        ChoiceCase{"Paladyn lawful-neutral", kCzlowiek, kPaladyn, kBrak, 3, kAlignmentMessage, false},
        ChoiceCase{"Kapłan may not take Paladyn", kCzlowiek, kKaplan, kPaladyn, 3, kProfessionPairMessage, true},
        ChoiceCase{"Paladyn may take Kapłan", kCzlowiek, kPaladyn, kKaplan, 0, {}, false},
        ChoiceCase{"Kapłan may take Rycerz", kCzlowiek, kKaplan, kRycerz, 8, {}, false},
        ChoiceCase{"Rycerz may take Kapłan", kCzlowiek, kRycerz, kKaplan, 0, {}, false},
        ChoiceCase{"Gwardzista Zabójca Hobbit lawful", kHobbit, kGwardzista, kZabojca, 0, kRaceMessage, false},
        ChoiceCase{"alignment is checked before race", kHobbit, kGwardzista, kZabojca, 4, kAlignmentMessage, false},
        ChoiceCase{"Zabójca Gwardzista Hobbit", kHobbit, kZabojca, kGwardzista, 4, kRaceMessage, false},
        ChoiceCase{"profession 2's own rules play no part", kPolOrk, kZabojca, kGwardzista, 4, {}, false},
        ChoiceCase{"Zabójca may not be good", kPolOrk, kZabojca, kBrak, 2, kAlignmentMessage, false},
        ChoiceCase{"Barbarzyńca chaotic Człowiek", kCzlowiek, kBarbarzynca, kBrak, 8, {}, false},
        ChoiceCase{"Barbarzyńca lawful", kCzlowiek, kBarbarzynca, kBrak, 6, kAlignmentMessage, false},
        ChoiceCase{"Barbarzyńca Elf", kElf, kBarbarzynca, kBrak, 8, kRaceMessage, false},
        ChoiceCase{"Czarny Rycerz lawful-evil Reptilion", kReptilion, kCzarnyRycerz, kBrak, 6, kRaceMessage, false},
        ChoiceCase{"Czarny Rycerz lawful-evil PółOlbrzym", kPolOlbrzym, kCzarnyRycerz, kBrak, 6, {}, false},
        ChoiceCase{"Kupiec chaotic", kGnom, kKupiec, kBrak, 5, kAlignmentMessage, false},
        ChoiceCase{"Druid neutral Elf", kElf, kDruid, kBrak, 4, {}, false},
        ChoiceCase{"Druid good", kElf, kDruid, kBrak, 1, kAlignmentMessage, false},
        ChoiceCase{"Astrolog PółElf", kPolElf, kAstrolog, kBrak, 0, kRaceMessage, false},
        ChoiceCase{"Mag Reptilion", kReptilion, kMag, kBrak, 0, {}, false},
        ChoiceCase{"Mag Hobbit", kHobbit, kMag, kBrak, 0, kRaceMessage, false},
        ChoiceCase{"Czarnoksiężnik neutral-evil", kCzlowiek, kCzarnoksieznik, kBrak, 7, {}, false},
        ChoiceCase{"Czarnoksiężnik chaotic-neutral", kCzlowiek, kCzarnoksieznik, kBrak, 5, kAlignmentMessage, false},
        ChoiceCase{"Iluzjonista Krasnolud", kKrasnolud, kIluzjonista, kBrak, 0, kRaceMessage, false},
        ChoiceCase{"Alchemik PółOlbrzym", kPolOlbrzym, kAlchemik, kBrak, 0, kRaceMessage, false},
        ChoiceCase{"Złodziej Reptilion", kReptilion, kZlodziej, kBrak, 4, kRaceMessage, false},
        ChoiceCase{"Wojownik takes Złodziej", kCzlowiek, kWojownik, kZlodziej, 4, {}, false},
        ChoiceCase{"Wojownik may not take Łowca", kCzlowiek, kWojownik, kLowca, 4, kProfessionPairMessage, true},
        ChoiceCase{"unknown race", 9, kWojownik, kBrak, 0, kUnknownRaceMessage, false},
        ChoiceCase{"unknown profession 1 alone", kCzlowiek, 18, kBrak, 0, kBadProfession1AloneMessage, false},
        ChoiceCase{"unknown profession 1 of two", kCzlowiek, -1, kMag, 0, kBadProfession1PairMessage, false},
        ChoiceCase{"unknown profession 2", kCzlowiek, kKaplan, 19, 0, kBadProfession2Message, false}));

// ---- Attribute roll -------------------------------------------------------------

struct AttributeCase {
    const char* what;
    int race;
    unsigned char sex;
    int p1, p2, socialClass;
    // Ability codes by slot. In these cases 49 marks an empty slot, as the "[brak] in slot 1" case
    // shows.
    std::array<int, 7> abilityCodes;  // slots 1..7
    // Index of the attribute rolled and then read back through Attr.
    int attribute;
    // Each Die pairs a die size with the value it yields, in the order the roll asks for them.
    std::vector<Die> dice;
    // Attribute value expected after the roll, written as a sum of its parts in each case.
    int expected;
};

// All seven slots empty, so the roll goes the no-abilities way: K100 or K50 plus the profession
// bonus.
constexpr std::array<int, 7> kNoAbilities = {49, 49, 49, 49, 49, 49, 49};

class RollAttributeTest : public ::testing::TestWithParam<AttributeCase> {};

// Builds a record with only race, sex, professions and class set, then rolls one attribute.
TEST_P(RollAttributeTest, AddsBaseAbilityPartProfessionBonusAndClass) {
    const AttributeCase& c = GetParam();
    // The expected sums depend on the racial and profession numbers in the built-in options.
    const COpcje opcje = BuiltInOptions();
    CPlayer p;
    p.m_rasa_int = static_cast<std::int16_t>(c.race);
    p.m_plec = c.sex;
    p.m_profesja1_int = static_cast<std::int16_t>(c.p1);
    p.m_profesja2_int = static_cast<std::int16_t>(c.p2);
    p.m_ksp_int = static_cast<std::int8_t>(c.socialClass);
    AbilitySlots abilities = EmptyAbilitySlots();
    // Only the codes are set. The names stay as EmptyAbilitySlots made them, and the roll reads
    // only m_kod.
    for (int i = 0; i < 7; ++i) abilities[i].m_kod = static_cast<std::int16_t>(c.abilityCodes[i]);

    // RollAttribute takes no dice argument, so its rolls come from this script for as long as the
    // object lives.
    ScriptedDice dice(c.dice);
    RollAttribute(p, opcje, abilities, c.attribute);
    EXPECT_EQ(p.Attr(c.attribute), c.expected) << c.what;
}

// Worked example, "SF without abilities": a man's SF base is 50 (40 for a woman), plus K100 5,
// plus Wojownik's bonus 20, plus an open-ended K10 of 4, giving 79. Open-ended dice roll again on
// their top face, so K10 10 then 3 gives 13. Class adjusts CH: class 0 gives -15, class 9 gives
// +20, and -1 gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Attributes, RollAttributeTest,
    ::testing::Values(
        AttributeCase{"-2 is a K100, then K50, no bonus", kCzlowiek, kMale, kWojownik, kBrak, 4, kNoAbilities, kUM,
                      {{100, 37}, {50, 20}}, 57},
        AttributeCase{"-1 is an open-ended K10, ZW gets an open-ended K5", kCzlowiek, kMale, kWojownik, kBrak, 4,
                      kNoAbilities, kZW, {{10, 10}, {10, 3}, {5, 5}, {5, 2}}, 13 + 7},
        AttributeCase{"ZW of a second-profession Kapłan gets an open-ended K10", kCzlowiek, kMale, kWojownik, kKaplan, 4,
                      kNoAbilities, kZW, {{10, 4}, {10, 10}, {10, 1}}, 4 + 11},
        AttributeCase{"ZW of a Półbóg gets an open-ended K10", kElf, kFemale, kPolbog, kBrak, 4, kNoAbilities, kZW,
                      {{10, 2}, {10, 9}}, 11},
        AttributeCase{"SF without abilities: K100 and the bonus with an open-ended K10", kCzlowiek, kMale, kWojownik,
                      kBrak, 4, kNoAbilities, kSF, {{100, 5}, {10, 4}}, 50 + 5 + 20 + 4},
        AttributeCase{"a woman's base", kCzlowiek, kFemale, kWojownik, kBrak, 4, kNoAbilities, kSF,
                      {{100, 5}, {10, 4}}, 40 + 5 + 20 + 4},
        AttributeCase{"ŻYW rolls nothing of its own", kCzlowiek, kMale, kWojownik, kBrak, 4, kNoAbilities, kZYW,
                      {{10, 6}}, 100 + 10 + 6},
        AttributeCase{"a single profession's -1 is never applied", kCzlowiek, kMale, kWojownik, kBrak, 5, kNoAbilities,
                      kCH, {{50, 10}}, 40 + 10},
        AttributeCase{"two -1 bonuses count, with their roll", kCzlowiek, kMale, kWojownik, kZabojca, 5, kNoAbilities,
                      kCH, {{50, 10}, {10, 3}}, 40 + 10 - 1 + 3},
        AttributeCase{"the larger second bonus", kCzlowiek, kMale, kWojownik, kMag, 5, kNoAbilities, kINT,
                      {{50, 1}, {10, 2}}, 60 + 1 + 20 + 2},
        AttributeCase{"the larger first bonus over a -1", kCzlowiek, kMale, kWojownik, kZlodziej, 5, kNoAbilities, kSF,
                      {{100, 1}, {10, 2}}, 50 + 1 + 20 + 2},
        AttributeCase{"a -1 first bonus under a second one", kCzlowiek, kMale, kZlodziej, kWojownik, 5, kNoAbilities,
                      kSF, {{100, 1}, {10, 2}}, 50 + 1 + 20 + 2},
        AttributeCase{"both bonuses 0: nothing rolled", kCzlowiek, kMale, kWojownik, kZlodziej, 5, kNoAbilities, kZW,
                      {{10, 1}, {5, 1}}, 2},
        AttributeCase{"CH of class 0", kCzlowiek, kMale, kMag, kBrak, 0, kNoAbilities, kCH, {{50, 10}, {10, 1}},
                      40 + 10 + 10 + 1 - 15},
        AttributeCase{"CH of class 9", kCzlowiek, kMale, kMag, kBrak, 9, kNoAbilities, kCH, {{50, 10}, {10, 1}},
                      40 + 10 + 10 + 1 + 20},
        AttributeCase{"CH of no class", kCzlowiek, kMale, kMag, kBrak, -1, kNoAbilities, kCH, {{50, 10}, {10, 1}},
                      40 + 10 + 10 + 1},
        AttributeCase{"Siłacz gives SF +100 and no K100", kCzlowiek, kMale, kWojownik, kBrak, 4,
                      {1, 49, 49, 49, 49, 49, 49}, kSF, {{10, 4}}, 50 + 100 + 20 + 4},
        AttributeCase{"with abilities, no K50 for an attribute without its ability", kCzlowiek, kMale, kWojownik, kBrak,
                      4, {1, 49, 49, 49, 49, 49, 49}, kZR, {{10, 4}}, 35 + 10 + 4},
        AttributeCase{"an ability behind a [brak] still counts", kCzlowiek, kMale, kWojownik, kBrak, 4,
                      {1, 49, 2, 49, 49, 49, 49}, kZR, {{10, 4}}, 35 + 50 + 10 + 4},
        AttributeCase{"[brak] in slot 1: no abilities, Siłacz adds nothing", kCzlowiek, kMale, kWojownik, kBrak, 4,
                      {49, 1, 49, 49, 49, 49, 49}, kSF, {{100, 7}, {10, 4}}, 50 + 7 + 20 + 4},
        AttributeCase{"Twardziel doubles the base before the bonus", kCzlowiek, kMale, kWojownik, kBrak, 4,
                      {0, 49, 49, 49, 49, 49, 49}, kZYW, {{10, 1}}, 200 + 10 + 1},
        AttributeCase{"Fanatyk raises WI", kCzlowiek, kMale, kWojownik, kBrak, 4, {13, 7, 49, 49, 49, 49, 49}, kWI, {},
                      10 + 50},
        AttributeCase{"Elokwentny raises CH, Piękniś PR", kCzlowiek, kMale, kMag, kBrak, 4,
                      {9, 10, 49, 49, 49, 49, 49}, kPR, {}, 20 + 50},
        AttributeCase{"ZW has no ability", kCzlowiek, kMale, kWojownik, kBrak, 4, {8, 49, 49, 49, 49, 49, 49}, kZW,
                      {{10, 2}, {5, 3}}, 5}));

// Race code 9 matches no race, so the record keeps its SF. The empty script shows that no roll is
// expected.
TEST(RollAttribute, UnknownRaceLeavesTheRecordAndRollsNothing) {
    const COpcje opcje = BuiltInOptions();
    CPlayer p;
    p.m_rasa_int = 9;
    p.m_sf = 123;
    ScriptedDice dice{};
    RollAttribute(p, opcje, EmptyAbilitySlots(), kSF);
    EXPECT_EQ(p.m_sf, 123);
}

// Twardziel doubles a base of two billion, which is more than an int holds. The result is expected
// to stop at INT_MAX instead of wrapping to a negative value.
TEST(RollAttribute, AbsurdOptionNumbersDoNotWrapRound) {
    COpcje opcje = BuiltInOptions();
    // Racial option numbers are indexed by race, then by attribute.
    opcje.m_rasowe_m[kCzlowiek][kZYW] = 2'000'000'000;
    AbilitySlots abilities = EmptyAbilitySlots();
    abilities[0].m_kod = 0;  // Twardziel
    CPlayer p;
    p.m_profesja1_int = kWojownik;
    ScriptedDice dice{{10, 1}};
    RollAttribute(p, opcje, abilities, kZYW);
    EXPECT_EQ(p.m_zyw, 2'147'483'647);
}

// ---- Resistance roll -----------------------------------------------------------

CPlayer RolledHuman(int p1, int p2) {
    CPlayer p;
    p.m_rasa_int = kCzlowiek;
    p.m_profesja1_int = static_cast<std::int16_t>(p1);
    p.m_profesja2_int = static_cast<std::int16_t>(p2);
    p.m_zyw = 100;
    p.m_sf = 50;
    p.m_int = 60;
    p.m_md = 70;
    p.m_wi = 19;
    return p;
}

// Ten dice in all: the psychic base K10 (4), the physical base's open-ended K10 (10 then 1, so
// 11), then one K10 for each nonzero Wojownik bonus. Resistance 9 rolls open-ended, 10 then 2,
// giving 12.
TEST(RollResistances, OneProfessionRollsOnlyForItsNonzeroBonuses) {
    const COpcje opcje = BuiltInOptions();
    CPlayer p = RolledHuman(kWojownik, kBrak);
    // Bases, then Wojownik's bonuses 10 for resistances 2, 4, 6, 7, 8, 9.
    ScriptedDice dice{{10, 4}, {10, 10}, {10, 1}, {10, 3}, {10, 2}, {10, 1}, {10, 9}, {10, 5}, {10, 10}, {10, 2}};
    // An empty message list means that the race and profession codes passed the checks.
    EXPECT_TRUE(RollResistances(p, opcje).empty());
    const int psych = 5 + 6 + 7 + 4;  // ŻYW/20 + INT/10 + MD/10 + K10
    const int fiz = 10 + 5 + 11;      // ŻYW/10 + SF/10 + open-ended K10
    EXPECT_EQ(p.m_baza_psych, psych);
    EXPECT_EQ(p.m_baza_fiz, fiz);
    // Człowiek's racial bonuses: 10, 0, 20, 10, 10, 0, 0, 0, 10, 0.
    const std::array<int, 10> expected = {
        psych + 10 + 6,       psych + 0 + 7 + 10 + 3, psych + 20 + 1,     psych + 10 + 10 + 2, psych + 10,
        fiz + 0 + 10 + 1,     fiz + 0 + 10 + 9,       fiz + 0 + 10 + 5,   fiz + 10 + 10 + 12,  fiz + 0};
    // The message streams the resistance number counting from one, matching the Odp names.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(p.m_odp[k], expected[k]) << "Odp " << k + 1;
}

// For each resistance the larger of the two profession bonuses is taken. Resistances 5 and 10 have
// 0, so they roll nothing: two base dice plus eight bonus dice make the ten scripted.
TEST(RollResistances, TwoProfessionsTakeTheLargerBonusOfEach) {
    const COpcje opcje = BuiltInOptions();
    CPlayer p = RolledHuman(kWojownik, kKupiec);
    // Larger of Wojownik and Kupiec: 20, 20, 10, 10, 0, 10, 10, 10, 10, 0.
    ScriptedDice dice{{10, 1}, {10, 1}, {10, 1}, {10, 2}, {10, 3}, {10, 4}, {10, 5}, {10, 6}, {10, 7}, {10, 8}};
    RollResistances(p, opcje);
    const int psych = 5 + 6 + 7 + 1;
    // The physical base's open-ended K10 shows 1, so it does not roll again.
    const int fiz = 10 + 5 + 1;
    const std::array<int, 10> expected = {psych + 10 + 6 + 20 + 1, psych + 7 + 20 + 2,  psych + 20 + 1 + 10 + 3,
                                          psych + 10 + 10 + 4,     psych + 10,          fiz + 10 + 5,
                                          fiz + 10 + 6,            fiz + 10 + 7,        fiz + 10 + 10 + 8,
                                          fiz};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(p.m_odp[k], expected[k]) << "Odp " << k + 1;
}

TEST(RollResistances, BonusesComeThroughTheLookupNotTheOwnOdp1) {
    COpcje opcje = BuiltInOptions();
    opcje.StoredOdp(RaceRunTable(kCzlowiek), 1) = 7;  // never counts for Człowiek
    opcje.StoredOdp(RaceRunTable(kElf), 1) = 5;       // Człowiek's bonus for resistance 10
    CPlayer p = RolledHuman(kPolbog, kBrak);  // Półbóg: 20 for resistances 5 and 9, Mag's ODP1 (0) for 10
    // Two base dice, then one K10 for each of Półbóg's two bonuses of 20.
    ScriptedDice dice{{10, 1}, {10, 1}, {10, 1}, {10, 1}};
    RollResistances(p, opcje);
    // Odp1 = psych 19 + race 10 + 6. The 7 stored in Człowiek's own table does not appear.
    EXPECT_EQ(p.m_odp[0], 19 + 10 + 6);
    EXPECT_EQ(p.m_odp[4], 19 + 10 + 20 + 1);
    EXPECT_EQ(p.m_odp[8], 16 + 10 + 20 + 1);
    // Odp10 = fiz 16 + the 5 stored in Elf's table; no die, because Mag's ODP1 bonus is 0.
    EXPECT_EQ(p.m_odp[9], 16 + 5);
}

struct GuardCase {
    int race, p1, p2;
    // Messages expected in the order they are reported.
    std::vector<std::string_view> messages;
};

// Each bad code is reported with its own message, and none of the record's numbers is touched.
TEST(RollResistances, UnusableCodesReportTheirGuardAndChangeNothing) {
    const COpcje opcje = BuiltInOptions();
    const std::vector<GuardCase> cases = {
        {9, kWojownik, kBrak, {kUnknownRaceMessage}},
        {kCzlowiek, 18, kBrak, {kBadProfession1AloneMessage}},
        {kCzlowiek, 30, kMag, {kBadProfession1PairMessage}},
        {kCzlowiek, kMag, 25, {kBadProfession2Message}},
        {kCzlowiek, -3, 25, {kBadProfession1PairMessage, kBadProfession2Message}},
    };
    for (const GuardCase& c : cases) {
        CPlayer p = RolledHuman(c.p1, c.p2);
        p.m_rasa_int = static_cast<std::int16_t>(c.race);
        // Sentinel values: if any base or resistance were written, these would change.
        p.m_baza_psych = 3;
        p.m_odp[4] = 8;
        // The empty script shows that the guards stop the step before any roll.
        ScriptedDice dice{};
        const Messages got = RollResistances(p, opcje);
        ASSERT_EQ(got.size(), c.messages.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].text, c.messages[i]);
        EXPECT_EQ(p.m_baza_psych, 3);
        EXPECT_EQ(p.m_odp[4], 8);
    }
}

// ---- The whole sequence ----------------------------------------------------------

TEST(GenerateCharacter, WithoutAbilitiesOrHandicapsRollsInTheFixedOrder) {
    const COpcje opcje = BuiltInOptions();
    CharacterForm form = OpenCharacterForm(opcje);  // Człowiek, Wojownik, Wojownik, alignment 0
    form.m_profesja2 = kBrak;
    // One starting level for profession 1, which adds one level-advance die at the end of the
    // script.
    form.m_levels1 = 1;

    ScriptedDice dice{
        {15, 3}, {10, 5},                       // birthplace 2, social class 4
        {10, 5},                                // ŻYW: Wojownik +10 and an open-ended K10
        {100, 30}, {10, 2},                     // SF
        {50, 10}, {10, 1},                      // ZR
        {50, 5}, {10, 3},                       // SZ
        {50, 20},                               // INT (bonus 0)
        {50, 25}, {10, 6},                      // MD
        {100, 40}, {50, 10},                    // UM: K100 base
        {50, 15},                               // CH (bonus -1 ignored)
        {50, 30},                               // PR (bonus -1 ignored)
        {50, 8},                                // WI
        {10, 7}, {5, 5}, {5, 1},                // ZW: open-ended K10 base, open-ended K5
        {100, 50}, {9, 4}, {100, 90}, {5, 3},   // height mid, weight high, age
        {10, 4}, {10, 6},                       // bases
        {10, 3}, {10, 2}, {10, 1}, {10, 9}, {10, 5}, {10, 10}, {10, 2},  // resistances 2, 4, 6, 7, 8, 9
        {100, 60},                              // trade count: MD 111 gives 3
        {100, 12}, {10, 4},                     // Górnik, SF + K10 + 20
        {100, 98}, {100, 64},                   // row 98: the lower-class table, Ogrodnik
        {100, 11}, {10, 1},                     // Górnik again
        {10, 7},                                // level advance: psychic base
    };
    // PressGenerate works on the form in place, and the expected values are read from form and
    // form.m_player.
    const GenerateOutcome out = PressGenerate(form, opcje);
    ASSERT_TRUE(out.generated);
    EXPECT_TRUE(out.messages.empty());

    const CPlayer& p = form.m_player;
    EXPECT_EQ(form.m_miejsce_ur, 2);
    EXPECT_EQ(form.m_ksp, 4);
    EXPECT_EQ(p.m_ksp_int, 4);
    EXPECT_EQ(form.m_tytul, "El");
    // Each value is the result after the trade rolls plus the level-advance row. SF's 45 is the
    // two Górnik rolls, 4 + 20 and 1 + 20, and MD's 111 is what sets the trade count to 3.
    const std::array<int, 11> attributes = {115 + 4, 102 + 45 + 5, 56 + 3, 43 + 3, 80 + 1, 111 + 2,
                                            50 + 1,  55 + 1,       50 + 1, 18,     13};
    for (int a = 0; a < 11; ++a) EXPECT_EQ(p.Attr(a), attributes[a]) << "attribute " << a;
    EXPECT_EQ(p.m_wzrost, 175);
    EXPECT_EQ(p.m_waga, 110);
    EXPECT_EQ(p.m_wiek, 20);
    // Psychic base from the rolls, plus the level-advance die 7.
    EXPECT_EQ(p.m_baza_psych, 28 + 7);
    EXPECT_EQ(p.m_baza_fiz, 27);
    const std::array<int, 10> odp = {46, 52, 49, 50, 38, 38, 46, 42, 59, 27};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(p.m_odp[k], odp[k]) << "Odp " << k + 1;
    // The two Górnik draws are merged into "Górnik specjalista", and the duplicate does not appear
    // as a second entry.
    EXPECT_EQ(form.m_zawody, (std::vector<std::string>{std::string("Górnik specjalista"_cp), "Ogrodnik"}));
    // m_poziom1 takes the one level asked for in m_levels1.
    EXPECT_EQ(p.m_poziom1, 1u);
    EXPECT_EQ(p.m_poziom2, 0u);
    EXPECT_EQ(p.m_opis, "");
    EXPECT_TRUE(HandicapListNames(form).empty());
    EXPECT_TRUE(AbilityListNames(form).empty());
}

TEST(GenerateCharacter, WithDrawnAbilitiesAndHandicapsRollsInTheFixedOrder) {
    const COpcje opcje = BuiltInOptions();
    CharacterForm form = OpenCharacterForm(opcje);
    form.m_rasa = kElf;
    form.m_plec = kFemale;
    form.m_profesja1 = kMag;
    form.m_profesja2 = kZlodziej;
    form.m_charakter = 4;
    form.m_birthplaceMode = OriginMode::Choose;
    form.m_miejsce_ur = 10;
    form.m_socialClassMode = OriginMode::Choose;
    form.m_ksp = 9;
    // The flag draws abilities and handicaps as part of the press, so their dice come first and in
    // the middle of the script.
    form.m_losuj_ZDiUl = true;
    form.m_levels2 = 1;

    // With abilities present, an attribute without its ability takes no K100 or K50, so only bonus
    // dice and the ZW and WI bases appear for attributes.
    ScriptedDice dice{
        {100, 10}, {50, 2},                     // ability slot 1: Siłacz
        {100, 5}, {50, 12},                     // slot 2: Poliglota
        {100, 6},                               // slot 3: no
        {10, 10}, {10, 3},                      // Siłacz's SF counter: 13 + 20
        {10, 4}, {10, 2}, {10, 5}, {10, 3},     // ZR, SZ, INT, MD bonuses
        {10, 6}, {10, 1}, {10, 9},              // UM, CH, PR bonuses
        {10, 2}, {10, 8},                       // WI: open-ended K10 base, bonus
        {10, 5}, {5, 4},                        // ZW: open-ended K10 base, open-ended K5
        {100, 5}, {100, 81}, {5, 1}, {10, 10},  // height low, weight high, age with a second profession
        {100, 20}, {50, 7},                     // handicap slot 1: Grubas
        {100, 15}, {50, 1},                     // slot 2: Karzeł
        {100, 11},                              // slot 3: no
        {10, 6},                                // Karzeł
        {10, 1}, {10, 2},                       // bases
        {10, 2}, {10, 3}, {10, 4}, {10, 5}, {10, 6}, {10, 7},  // resistances 1, 2, 3, 4, 6, 7
        {100, 40},                              // trade count: MD 52 gives 1
        {100, 50},                              // + 20 for the Elita Władzy: row 70, Poeta
        {10, 3},                                // level advance of profession 2: psychic base
    };
    const GenerateOutcome out = PressGenerate(form, opcje);
    ASSERT_TRUE(out.generated);
    EXPECT_TRUE(out.messages.empty());

    const CPlayer& p = form.m_player;
    EXPECT_EQ(p.m_plec, kFemale);
    EXPECT_EQ(form.m_miejsce_ur, 10);
    EXPECT_EQ(p.m_ksp_int, 9);
    // Title for social class 9 with a female character.
    EXPECT_EQ(form.m_tytul, "Księżna"_cp);
    EXPECT_EQ(AbilityListNames(form), (std::vector<std::string>{std::string("Siłacz"_cp), "Poliglota"}));
    // Names come from the drawn slots in slot order.
    EXPECT_EQ(HandicapListNames(form), (std::vector<std::string>{"Grubas", std::string("Karzeł"_cp)}));
    // Grubas: weight 162, q 40; Karzeł: height - 26, SZ - 13; then Złodziej's level row.
    const std::array<int, 11> attributes = {105 + 2, 165 + 2, 34 + 5, 14 + 4, 105 + 3, 52 + 3,
                                            66 + 1,  71 + 0,  79 + 1, 20 + 1, 9 + 0};
    for (int a = 0; a < 11; ++a) EXPECT_EQ(p.Attr(a), attributes[a]) << "attribute " << a;
    // Karzeł's K10 of 6 gives 20 + 6 = 26 off the height, and half of that, 13, off SZ.
    EXPECT_EQ(p.m_wzrost, 175 - 10 - 26);
    EXPECT_EQ(p.m_waga, 162);
    EXPECT_EQ(p.m_wiek, 137);
    // Psychic base from the rolls, plus profession 2's level-advance die 3.
    EXPECT_EQ(p.m_baza_psych, 21 + 3);
    EXPECT_EQ(p.m_baza_fiz, 28);
    const std::array<int, 10> odp = {73, 59, 37, 36, 21, 64, 55, 28, 28, 28};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(p.m_odp[k], odp[k]) << "Odp " << k + 1;
    EXPECT_EQ(form.m_zawody, (std::vector<std::string>{"Poeta"}));
    EXPECT_EQ(p.m_poziom1, 0u);
    EXPECT_EQ(p.m_poziom2, 1u);
    // Poliglota reports INT/10 of the INT rolled in the same generation.
    EXPECT_EQ(p.m_opis, std::string("Siła fizyczna zwiększona jest o33\r\n"
                                    "Pojemność językowa tej postaci zwiększona jest o 1/10 INT czyli o 10\r\n"_cp));
}

// The refusal leaves every code, number and trade of the record as they were, and no die is
// rolled.
TEST(GenerateCharacter, ARefusedChoiceKeepsTheCodesOfTheLastCharacterAndRollsNothing) {
    const COpcje opcje = BuiltInOptions();
    CharacterForm form = OpenCharacterForm(opcje);
    form.m_player.m_rasa_int = kElf;  // the codes the record's numbers were rolled for
    form.m_player.m_profesja1_int = kMag;
    form.m_player.m_profesja2_int = kBrak;
    form.m_player.m_charakter_int = 6;
    form.m_rasa = kHobbit;
    form.m_plec = kFemale;
    form.m_profesja1 = kRycerz;
    form.m_profesja2 = kKaplan;
    form.m_charakter = 3;
    form.m_player.m_sf = 77;
    form.m_zawody = {"Kowal"};
    // An empty script: the check refuses before anything rolls.
    ScriptedDice dice{};
    const GenerateOutcome out = PressGenerate(form, opcje);
    EXPECT_FALSE(out.generated);
    ASSERT_EQ(out.messages.size(), 1u);
    // Hobbit is refused for race, although the Rycerz–Kapłan pair and alignment 3 would pass.
    EXPECT_EQ(out.messages[0].text, kRaceMessage);
    EXPECT_EQ(form.m_player.m_rasa_int, kElf);
    EXPECT_EQ(form.m_player.m_profesja1_int, kMag);
    EXPECT_EQ(form.m_player.m_profesja2_int, kBrak);
    EXPECT_EQ(form.m_player.m_charakter_int, 6);
    EXPECT_EQ(form.m_player.m_plec, kMale);  // the sex is set only for an accepted choice
    EXPECT_EQ(form.m_player.m_sf, 77);
    // The trade list is also left from the earlier character.
    EXPECT_EQ(form.m_zawody, std::vector<std::string>{"Kowal"});
}

// Level counters are added to, not set: two presses with two levels each give 4.
TEST(GenerateCharacter, LevelCountersAddUpOverPresses) {
    const COpcje opcje = BuiltInOptions();
    CharacterForm form = OpenCharacterForm(opcje);
    form.m_profesja2 = kBrak;
    form.m_levels1 = 2;
    form.m_levels2 = 3;  // no second profession: no second-profession advances
    // The press makes too many rolls to script, so real dice are seeded to make the run
    // repeatable.
    SeedReproducibly(42);
    ASSERT_TRUE(PressGenerate(form, opcje).generated);
    ASSERT_TRUE(PressGenerate(form, opcje).generated);
    EXPECT_EQ(form.m_player.m_poziom1, 4u);
    EXPECT_EQ(form.m_player.m_poziom2, 0u);
}

// Each profession may have at most 1000 starting levels. A larger count is refused with one
// message before any roll.
TEST(GenerateCharacter, TooManyStartingLevelsAreRefusedBeforeAnyRoll) {
    const COpcje opcje = BuiltInOptions();
    struct Case {
        int p2;
        std::uint32_t levels1, levels2;
        bool refused;
    };
    const Case cases[] = {{kBrak, 1001, 0, true},
                          {kMag, 0, 1001, true},
                          {kBrak, 0, 4'000'000'000u, false},  // "Poz 2" means nothing without a second profession
                          {kMag, 1000, 1000, false}};
    for (const Case& c : cases) {
        CharacterForm form = OpenCharacterForm(opcje);
        form.m_profesja2 = c.p2;
        form.m_levels1 = c.levels1;
        form.m_levels2 = c.levels2;
        SeedReproducibly(3);
        if (c.refused) {
            // An empty script shows that the refused presses roll nothing.
            ScriptedDice dice{};
            const GenerateOutcome out = PressGenerate(form, opcje);
            EXPECT_FALSE(out.generated);
            ASSERT_EQ(out.messages.size(), 1u);
            EXPECT_EQ(out.messages[0].text, kTooManyLevelsMessage);
        } else {
            EXPECT_TRUE(PressGenerate(form, opcje).generated);
            // An accepted press stores the requested first-profession levels exactly.
            EXPECT_EQ(form.m_player.m_poziom1, c.levels1);
        }
    }
}

// Slots chosen before the press are applied again on each press, and the unknown codes are
// reported each time.
TEST(GenerateCharacter, ChosenSlotsApplyAgainOnEveryPressAndUnknownCodesAreReported) {
    const COpcje opcje = BuiltInOptions();
    CharacterForm form = OpenCharacterForm(opcje);
    form.m_profesja2 = kBrak;
    TakeChosenHandicaps(form, {31, 70, 51, 51, 51, 51, 51});  // Skąpiec, then a code no list has
    TakeChosenAbilities(form, {13, 55, 49, 49, 49, 49, 49});  // Fechmistrz, then a code no list has
    // Before a press the slot shows the chooser text. The press replaces it with the handicap's
    // own name.
    EXPECT_EQ(HandicapListNames(form)[0], "Skąpiec"_cp);
    SeedReproducibly(7);
    for (int press = 0; press < 2; ++press) {
        const GenerateOutcome out = PressGenerate(form, opcje);
        ASSERT_TRUE(out.generated);
        ASSERT_EQ(out.messages.size(), 2u);
        // The ability message comes before the handicap message, matching the order the slots are
        // applied in.
        EXPECT_EQ(out.messages[0].text,
                  std::string("Coś siem zwaliło podczas losowanie zdolności. Nieobsługiwana wartość: 55"_cp));
        EXPECT_EQ(out.messages[1].text,
                  std::string("Coś siem zwaliło podczas losowanie ułomności. Nieobsługiwana wartość: 70"_cp));
        EXPECT_EQ(HandicapListNames(form)[0], "Sknerus");
        EXPECT_EQ(AbilityListNames(form)[0], "Fechmistrz");
        // One note: Sknerus's; Fechmistrz has none.
        EXPECT_EQ(form.m_player.m_opis.find("Fechmistrz"), std::string::npos);
        // rfind with position 0 checks that the notes begin with Sknerus's note.
        EXPECT_EQ(form.m_player.m_opis.rfind("Postac odczuwa", 0), 0u);
    }
}

}  // namespace
}  // namespace tolvek
