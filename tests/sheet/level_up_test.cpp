// "Podnieś poziom": counts per profession and the bound on one go.

#include <gtest/gtest.h>

#include <vector>

#include "core/Cp1250.h"
#include "sheet/LevelUp.h"
#include "support/SampleRecords.h"
#include "support/ScriptedDice.h"

namespace tolvek {
namespace {

using test::Die;
using test::OfProfessions;
using test::ScriptedDice;

TEST(RaiseLevels, OneProfessionEnteringThreeGrowsPsychicPhysicalPsychic) {
    CPlayer p = OfProfessions(kWojownik, kNoSecondProfession);
    {
        // One scripted roll per level, in the order psychic, physical, psychic. The psychic base
        // gets 1 + 4 = 5 and the physical base gets 2. ŻYW grows by 4 per Wojownik level: 3 × 4 =
        // 12.
        ScriptedDice dice{{10, 1}, {10, 2}, {10, 4}};
        ASSERT_TRUE(RaiseLevels(p, 3, 0));
    }
    EXPECT_EQ(p.m_poziom1, 3u);
    EXPECT_EQ(p.m_poziom2, 0u);
    EXPECT_EQ(p.m_baza_psych, 5);
    EXPECT_EQ(p.m_baza_fiz, 2);
    EXPECT_EQ(p.m_zyw, 12);
}

TEST(RaiseLevels, OneProfessionIgnoresTheSecondCount) {
    CPlayer p = OfProfessions(kMag, kNoSecondProfession);
    {
        ScriptedDice dice{{10, 3}};
        // A second count of 4000000000 is refused when a second profession exists (see below).
        // With none it is ignored, the call succeeds, and only one roll is used.
        ASSERT_TRUE(RaiseLevels(p, 1, 4000000000u));
    }
    EXPECT_EQ(p.m_poziom1, 1u);
    EXPECT_EQ(p.m_poziom2, 0u);
}

TEST(RaiseLevels, TwoProfessionsFirstCountThenSecond) {
    struct Case {
        const char* what;
        std::uint32_t level1, level2, first, second;
        std::vector<Die> dice;
        std::uint32_t end1, end2;
        int psych, fiz, zyw;
    };
    // As these cases expect, a level rolls only when it passes the highest level reached so far.
    // Odd levels go to the psychic base and even levels to the physical base. ŻYW grows by the
    // passing profession's amount. For "3/0, entering 0 and 1", level 1 does not pass 3, so
    // nothing grows.
    const Case cases[] = {
        // Wojownik (ŻYW +4) and Mag (ŻYW +2).
        {"0/0, entering 2 and 0", 0, 0, 2, 0, {{10, 3}, {10, 4}}, 2, 0, 3, 4, 8},
        // First to 1 over 0 (row, psychic); second to 1 ties, to 2 passes (row, physical).
        {"0/0, entering 1 and 2", 0, 0, 1, 2, {{10, 6}, {10, 7}}, 1, 2, 6, 7, 6},
        {"3/0, entering 0 and 1", 3, 0, 0, 1, {}, 3, 1, 0, 0, 0},
        {"1/1, entering 0 and 2", 1, 1, 0, 2, {{10, 5}, {10, 9}}, 1, 3, 9, 5, 4},
        {"0 and 0 changes nothing", 4, 2, 0, 0, {}, 4, 2, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The first profession is Wojownik and the second Mag, started at the case's levels.
        CPlayer p = OfProfessions(kWojownik, kMag, c.level1, c.level2);
        {
            ScriptedDice dice(c.dice);
            ASSERT_TRUE(RaiseLevels(p, c.first, c.second)) << c.what;
        }
        EXPECT_EQ(p.m_poziom1, c.end1) << c.what;
        EXPECT_EQ(p.m_poziom2, c.end2) << c.what;
        EXPECT_EQ(p.m_baza_psych, c.psych) << c.what;
        EXPECT_EQ(p.m_baza_fiz, c.fiz) << c.what;
        EXPECT_EQ(p.m_zyw, c.zyw) << c.what;
    }
}

TEST(RaiseLevels, TheBoundIsTakenButNotPassed) {
    CPlayer p = OfProfessions(kWojownik, kNoSecondProfession);
    {
        // Exactly the bound is allowed: one roll of 1 per level, and an empty refusal text.
        std::vector<Die> rolls(kMaxLevelsAtOnce, Die{10, 1});
        ScriptedDice dice(rolls);
        std::string refusal;
        ASSERT_TRUE(RaiseLevels(p, kMaxLevelsAtOnce, 0, &refusal));
        EXPECT_EQ(refusal, "");
    }
    EXPECT_EQ(p.m_poziom1, kMaxLevelsAtOnce);
    // Each Wojownik level adds 4 ŻYW, so the total is four times the bound.
    EXPECT_EQ(p.m_zyw, 4 * static_cast<int>(kMaxLevelsAtOnce));
}

TEST(RaiseLevels, CountsAboveTheBoundAdvanceNothing) {
    struct Case {
        std::uint32_t first, second;
    };
    // A count above the bound in either profession refuses the whole call, even when the other
    // count is within it ({5, bound+1}). 4294967295 is the largest 32-bit count.
    const Case cases[] = {{kMaxLevelsAtOnce + 1, 0}, {4000000000u, 0}, {5, kMaxLevelsAtOnce + 1}, {0, 4294967295u}};
    for (const auto& c : cases) {
        CPlayer p = OfProfessions(kWojownik, kMag, 1, 1);
        const CPlayer before = p;
        // No scripted rolls, since the refusal is expected before any die is thrown.
        ScriptedDice none;
        std::string refusal;
        EXPECT_FALSE(RaiseLevels(p, c.first, c.second, &refusal));
        EXPECT_EQ(refusal, "Można podnieść postać najwyżej o 1000 poziomów naraz w jednej profesji."_cp);
        // A refused call must leave every stored field of the record unchanged.
        EXPECT_TRUE(p.SameStoredFields(before));
    }
    // LevelCountRefusal takes a 64-bit count. The bound gives an empty text, and 2^40, far above
    // it, gives a non-empty one.
    EXPECT_EQ(LevelCountRefusal(kMaxLevelsAtOnce), "");
    EXPECT_NE(LevelCountRefusal(std::uint64_t{1} << 40), "");
}

}  // namespace
}  // namespace tolvek
