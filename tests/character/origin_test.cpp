// Birthplace, social class, title, body and trades.

#include <gtest/gtest.h>

#include <vector>

#include "character/Origin.h"
#include "core/Cp1250.h"
#include "support/ScriptedDice.h"

namespace tolvek {
namespace {

using test::Die;
using test::ScriptedDice;

// ---- Birthplace, social class, title ---------------------------------------------

TEST(DrawOrigin, RollModeDrawsBirthplaceThenClass) {
    CharacterForm form;
    // A default form draws both: first a d15 for birthplace, then a d10 for social class.
    ScriptedDice dice{{15, 15}, {10, 1}};
    DrawOrigin(form);
    // The face 15 is stored as 14, so the birthplace is the face minus one; likewise class face 1
    // gives 0, both in the form and in the player.
    EXPECT_EQ(form.m_miejsce_ur, 14);
    EXPECT_EQ(form.m_ksp, 0);
    EXPECT_EQ(form.m_player.m_ksp_int, 0);
}

TEST(DrawOrigin, ChooseModeTakesTheSelectionsAndRollsNothing) {
    CharacterForm form;
    form.m_birthplaceMode = OriginMode::Choose;
    form.m_socialClassMode = OriginMode::Choose;
    form.m_miejsce_ur = -1;
    form.m_ksp = -1;
    // The player's class starts at 4 to show that it is overwritten from the form's selection.
    form.m_player.m_ksp_int = 4;
    ScriptedDice dice{};
    DrawOrigin(form);
    EXPECT_EQ(form.m_miejsce_ur, -1);
    // Even a selection of -1 is copied into the player, and no die is rolled.
    EXPECT_EQ(form.m_player.m_ksp_int, -1);
}

TEST(SetTitle, FollowsClassAndSex) {
    struct Case {
        int socialClass;
        unsigned char sex;
        std::string_view title;
    };
    // The cases hit the edges of each band: 0 and 2 give no title, 3 and 5 El, 6 and 8 Tan, and
    // only class 9 depends on sex.
    const Case cases[] = {
        {0, kMale, "-"}, {2, kFemale, "-"}, {3, kMale, "El"}, {5, kFemale, "El"}, {6, kMale, "Tan"},
        {8, kFemale, "Tan"}, {9, kMale, "Książę"_cp}, {9, kFemale, "Księżna"_cp},
    };
    for (const Case& c : cases) {
        CharacterForm form;
        // A stale title makes sure SetTitle replaces the value rather than leaving it.
        form.m_tytul = "stary";
        form.m_player.m_ksp_int = static_cast<std::int8_t>(c.socialClass);
        form.m_player.m_plec = c.sex;
        SetTitle(form);
        EXPECT_EQ(form.m_tytul, c.title) << "class " << c.socialClass;
    }
}

TEST(SetTitle, NoClassLeavesTheTitleAsItWas) {
    CharacterForm form;
    form.m_tytul = "Tan";
    form.m_player.m_ksp_int = -1;
    // A class of -1 leaves the title unchanged instead of clearing it.
    SetTitle(form);
    EXPECT_EQ(form.m_tytul, "Tan");
}

// ---- Body --------------------------------------------------------------------------

struct BodyCase {
    const char* what;
    int race;
    unsigned char sex;
    int profession2;
    // The rolls in the order RollBody consumes them; their number differs by race and by second
    // profession.
    std::vector<Die> dice;
    // The expected results: height, weight and age.
    int height, weight, age;
};

class RollBodyTest : public ::testing::TestWithParam<BodyCase> {};

TEST_P(RollBodyTest, BandsSexAndAge) {
    const BodyCase& c = GetParam();
    CPlayer p;
    p.m_rasa_int = static_cast<std::int16_t>(c.race);
    p.m_plec = c.sex;
    // The second profession is set because it changes the age, as the Elf case shows.
    p.m_profesja2_int = static_cast<std::int16_t>(c.profession2);
    ScriptedDice dice(c.dice);
    RollBody(p);
    EXPECT_EQ(p.m_wzrost, c.height) << c.what;
    EXPECT_EQ(p.m_waga, c.weight) << c.what;
    EXPECT_EQ(p.m_wiek, c.age) << c.what;
}

// The expected sums separate what the dice add from what sex and race change. The woman Krasnolud
// loses 10 from both height and weight, as does a male PółOlbrzym. A d100 of exactly 20 or 80
// tests the band edges. An Elf with a second profession rolls one more die and is raised to an age
// of at least 128.
INSTANTIATE_TEST_SUITE_P(
    Bodies, RollBodyTest,
    ::testing::Values(
        BodyCase{"a woman Krasnolud of weight band low with e = 1 weighs 59", kKrasnolud, kFemale, kBrak,
                 {{100, 21}, {9, 1}, {100, 1}, {5, 1}}, 121 + 1 - 10, 50 + 19 - 10, 60 + 3},
        BodyCase{"band edges 20 and 80", kCzlowiek, kMale, kBrak, {{100, 20}, {100, 80}, {9, 9}, {5, 5}}, 150,
                 71 + 9, 15 + 7},
        BodyCase{"high bands", kHobbit, kMale, kBrak, {{100, 81}, {100, 100}, {5, 2}}, 141, 100, 34},
        BodyCase{"a male PółOlbrzym loses 10 too", kPolOlbrzym, kMale, kBrak, {{100, 90}, {100, 10}, {5, 1}},
                 230 + 10 - 10, 80 + 10 - 10, 33},
        BodyCase{"an Elf with a second profession is at least 128", kElf, kMale, kMag, {{100, 1}, {100, 50}, {9, 1},
                 {5, 1}, {10, 1}}, 179, 52, 128}));

// ---- Trades --------------------------------------------------------------------

TEST(TradeCount, OneTradePerTwentyBelowMd) {
    struct Case {
        int md, roll, count;
    };
    // The cases fit one trade for each started twenty points by which MD exceeds the roll. For
    // example, with MD 111 and roll 60 the difference is 51, which gives 3; with MD 71 and roll 50
    // the difference is 21, which gives 2. A roll at or above MD gives none.
    const Case cases[] = {{1, 1, 0}, {0, 1, 0}, {-20, 1, 0}, {100, 1, 5}, {111, 60, 3},
                          {50, 50, 0}, {51, 50, 1}, {70, 50, 1}, {71, 50, 2}};
    for (const Case& c : cases) EXPECT_EQ(TradeCount(c.md, c.roll), c.count) << c.md << " " << c.roll;
    // A huge MD with roll 1 would give over a hundred million trades, so the count is capped at
    // 100.
    EXPECT_EQ(TradeCount(2'147'483'647, 1), 100);  // an absurd MD stops at a hundred
}

struct TradeCase {
    const char* what;
    // The table the d100 is read on first.
    TradeTable table;
    int socialClass;
    std::vector<Die> dice;
    std::string_view trade;
    // The attribute that receives the gain.
    int attribute;  // -1: none
    int gain;
    // A second gain is optional; the defaults add nothing to any attribute.
    int attribute2 = -1;
    int gain2 = 0;
};

class DrawTradeTest : public ::testing::TestWithParam<TradeCase> {};

TEST_P(DrawTradeTest, RowModifierClampAndGain) {
    const TradeCase& c = GetParam();
    CPlayer p;
    // Every attribute starts at 40, so any gain shows as the difference from 40.
    for (int a = 0; a < kAttributeCount; ++a) p.Attr(a) = 40;
    p.m_ksp_int = static_cast<std::int8_t>(c.socialClass);
    ScriptedDice dice(c.dice);
    // DrawTrade returns the trade's name and adds its gain to the player's attributes itself.
    EXPECT_EQ(DrawTrade(c.table, p), c.trade) << c.what;
    // Attributes with no gain must stay at 40, so a gain added to the wrong attribute fails here.
    for (int a = 0; a < kAttributeCount; ++a) {
        int expected = 40;
        if (a == c.attribute) expected += c.gain;
        if (a == c.attribute2) expected += c.gain2;
        EXPECT_EQ(p.Attr(a), expected) << c.what << ", attribute " << a;
    }
}

// The class modifier shifts the d100 and the row is clamped to 1 to 100: on the lower table class
// 2 turns face 1 into row 11 (Górnik, SF +7+20) and face 95 into 105, clamped to 100. Rows 98 and
// 99 redirect to another table for a second d100, which then takes no modifier. Names are compared
// byte for byte, so spellings and the trailing blank must match the table exactly.
INSTANTIATE_TEST_SUITE_P(
    Trades, DrawTradeTest,
    ::testing::Values(
        TradeCase{"lower row 1", TradeTable::Lower, 1, {{100, 1}}, "Żebrak"_cp, -1, 0},
        TradeCase{"lower class 0 is clamped to 1", TradeTable::Lower, 0, {{100, 5}}, "Żebrak"_cp, -1, 0},
        TradeCase{"lower class 2 +10", TradeTable::Lower, 2, {{100, 1}, {10, 7}}, "Górnik"_cp, kSF, 7 + 20},
        TradeCase{"K10 of Górnik", TradeTable::Lower, 1, {{100, 12}, {10, 7}}, "Górnik"_cp, kSF, 27},
        TradeCase{"Tragarz", TradeTable::Lower, 1, {{100, 16}}, "Tragarz", kSF, 10},
        TradeCase{"lower Kucharz", TradeTable::Lower, 1, {{100, 75}}, "Kucharz", kPR, 5},
        TradeCase{"middle Kucharz", TradeTable::Middle, 4, {{100, 22}}, "Kucharz", kPR, 10},
        TradeCase{"Wożnica of the lower table", TradeTable::Lower, 1, {{100, 80}}, "Wożnica"_cp, -1, 0},
        TradeCase{"Woźnica of the middle table", TradeTable::Middle, 4, {{100, 42}}, "Woźnica"_cp, -1, 0},
        TradeCase{"Młynarz", TradeTable::Lower, 1, {{100, 96}, {10, 1}}, "Młynarz"_cp, kSF, 11},
        TradeCase{"row 97", TradeTable::Middle, 4, {{100, 97}}, "Zawód lokalny, wybiera MG"_cp, -1, 0},
        TradeCase{"class 2 pushes 95 to 100", TradeTable::Lower, 2, {{100, 95}},
                  "Zawód Niezwykle rzadko spotykany, wybiera MG"_cp, -1, 0},
        TradeCase{"class 3 on the middle table", TradeTable::Middle, 3, {{100, 13}}, "Żebrak"_cp, -1, 0},
        TradeCase{"class 5 on the middle table", TradeTable::Middle, 5, {{100, 86}}, "Jubiler", -1, 0},
        TradeCase{"lower 98 leads to the middle table", TradeTable::Lower, 1, {{100, 98}, {100, 76}}, "Kat", -1, 0},
        TradeCase{"lower 99 leads to the upper table", TradeTable::Lower, 1, {{100, 99}, {100, 30}}, "Bibliotekarz",
                  kMD, 20},
        TradeCase{"middle 98 leads to the lower table", TradeTable::Middle, 4, {{100, 98}, {100, 3}}, "Żebrak"_cp, -1,
                  0},
        TradeCase{"middle 99 leads to the upper table", TradeTable::Middle, 4, {{100, 99}, {100, 96}},
                  "Akademik", kMD, 20, kINT, 10},
        TradeCase{"Elita Władzy never sees rows 1-20 of the upper table", TradeTable::Upper, 9, {{100, 1}},
                  "Płatnerz"_cp, -1, 0},
        TradeCase{"Elita Władzy: 80 is row 100", TradeTable::Upper, 9, {{100, 80}},
                  "Zawód Niezwykle rzadko spotykany, wybiera MG"_cp, -1, 0},
        TradeCase{"upper 98 with class 9 goes to the lower table without a modifier", TradeTable::Upper, 9,
                  {{100, 78}, {100, 40}}, "Flisak", -1, 0},
        TradeCase{"upper 99 to the middle table", TradeTable::Upper, 9, {{100, 79}, {100, 85}}, "Minerolog", -1, 0},
        TradeCase{"a lower-class character led to the upper table", TradeTable::Upper, 0, {{100, 3}, {10, 4}},
                  "Poborca", kCH, 14},
        TradeCase{"class 6 -10 is clamped", TradeTable::Upper, 6, {{100, 2}, {10, 10}}, "Poborca", kCH, 20},
        TradeCase{"class 8 +10", TradeTable::Upper, 8, {{100, 58}}, "Aktor", kZR, 20},
        TradeCase{"Woźnica rydwanów keeps its blank", TradeTable::Upper, 7, {{100, 41}}, "Woźnica rydwanów "_cp, -1,
                  0},
        TradeCase{"Kolekjoner", TradeTable::Upper, 7, {{100, 88}}, "Kolekjoner", -1, 0},
        TradeCase{"Pisarz", TradeTable::Upper, 7, {{100, 74}}, "Pisarz", kMD, 5}));

TEST(AddTrade, ASecondDrawMakesASpecialistInPlace) {
    std::vector<std::string> trades = {"Kowal", "Rybak"};
    AddTrade(trades, "Kowal");
    // A second draw of the same trade renames its entry to the specialist form in place, without
    // adding a new one.
    EXPECT_EQ(trades, (std::vector<std::string>{"Kowal specjalista", "Rybak"}));
    AddTrade(trades, "Kowal");
    // A third draw of the same trade changes nothing more.
    EXPECT_EQ(trades, (std::vector<std::string>{"Kowal specjalista", "Rybak"}));
    AddTrade(trades, "Garbarz");
    EXPECT_EQ(trades, (std::vector<std::string>{"Kowal specjalista", "Rybak", "Garbarz"}));
}

TEST(AddTrade, ComparesBeginningsIgnoringCaseWithPolishLetters) {
    std::vector<std::string> trades = {std::string("Woźnica rydwanów "_cp), std::string("Tkacz gobelinów"_cp),
                                       std::string("ŻEBRAK"_cp)};
    AddTrade(trades, "Wożnica"_cp);  // ż is not ź: a new entry
    AddTrade(trades, "Woźnica"_cp);
    AddTrade(trades, "Tkacz");
    AddTrade(trades, "Żebrak"_cp);
    // An entry matches when it begins with the drawn name, ignoring case, so ŻEBRAK matches
    // Żebrak. The replacement is the drawn spelling plus " specjalista", so Woźnica rydwanów
    // becomes Woźnica specjalista. Wożnica matches no entry and is appended at the end.
    EXPECT_EQ(trades, (std::vector<std::string>{std::string("Woźnica specjalista"_cp), "Tkacz specjalista",
                                                std::string("Żebrak specjalista"_cp), std::string("Wożnica"_cp)}));
}

TEST(DrawTrades, CountsFromMdAndAppliesEveryGainAgain) {
    CharacterForm form;
    form.m_player.m_md = 61;
    form.m_player.m_sf = 50;
    form.m_player.m_ksp_int = 1;  // lower class, no modifier
    // The first d100 is the count roll: MD 61 minus 1 is 60, which gives 3 trades. Kowal is drawn
    // twice, with d10 faces 3 and 5, and then Rybak.
    ScriptedDice dice{{100, 1}, {100, 92}, {10, 3}, {100, 93}, {10, 5}, {100, 22}};
    DrawTrades(form);
    EXPECT_EQ(form.m_zawody, (std::vector<std::string>{"Kowal specjalista", "Rybak"}));
    // Both Kowal draws add their SF gain (23 and 25), even though the second only turns the entry
    // into a specialist.
    EXPECT_EQ(form.m_player.m_sf, 50 + 23 + 25);
    EXPECT_EQ(form.m_player.m_md, 61);  // gains after the count do not change it
}

TEST(DrawTrades, NoSocialClassRollsTheCountButDrawsNoTrade) {
    CharacterForm form;
    form.m_player.m_md = 100;
    form.m_player.m_ksp_int = -1;
    // The count die is still rolled, but with no class no trade table can be read.
    ScriptedDice dice{{100, 1}};
    DrawTrades(form);
    EXPECT_TRUE(form.m_zawody.empty());
}

TEST(DrawTrades, MdOfOneDrawsNothing) {
    CharacterForm form;
    form.m_player.m_md = 1;
    form.m_player.m_ksp_int = 5;
    ScriptedDice dice{{100, 1}};
    DrawTrades(form);
    // MD 1 against roll 1 gives a count of 0.
    EXPECT_TRUE(form.m_zawody.empty());
}

}  // namespace
}  // namespace tolvek
