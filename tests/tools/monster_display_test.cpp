/*
 * Tests the one-line texts built from a monster's equipment for display. WeaponLine, ArmourLine
 * and ShieldLine each give one piece of gear as text, LimitText formats the SZ and ZR limits, and
 * BuildMonsterLines puts the armour, shield and weapon lines together. The expected strings are
 * CP1250, written with the _cp suffix where they contain Polish letters.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/MonsterDisplay.h"

using namespace tolvek;

TEST(MonsterDisplay, AWeaponRowListsItsEightNumbersInTheManagersOrder) {
    CBron miecz;
    miecz.m_nazwa = "Miecz";
    miecz.m_bgl = 10;
    miecz.m_tr = 4;
    // Fields left unset print as 0, in a fixed order of eight labels.
    EXPECT_EQ(WeaponLine(miecz), "Miecz Bgł:10 Tr:4 Sk.Kl:0 Sk.Tn:0 Sk.ob:0 OB+:0 Op:0 AT:0"_cp);

    // The constructor takes op third, but it is printed after OB+. The values 1 to 8 show each
    // field's printed position.
    const CBron all{"Topór"_cp.data(), 1, 2, 3, 4, 5, 6, 7, 8};  // bgl tr op kl tn ob obplus at
    EXPECT_EQ(WeaponLine(all), "Topór Bgł:1 Tr:2 Sk.Kl:4 Sk.Tn:5 Sk.ob:6 OB+:7 Op:3 AT:8"_cp);

    // An empty name still leaves the separating space, and negative values print with their sign.
    const CBron empty{"", 0, -5, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(WeaponLine(empty), " Bgł:0 Tr:-5 Sk.Kl:0 Sk.Tn:0 Sk.ob:0 OB+:0 Op:0 AT:0"_cp);
}

struct LimitCase {
    float sz, zr;
    const char* armour;
    const char* shield;
};

TEST(MonsterDisplay, LimitsShowOnlyWhenNeitherZeroNorOne) {
    // Both 0 and 1 hide a limit. Each limit is shown or hidden on its own, and 2.0 prints as "2"
    // with no decimal point.
    const LimitCase cases[] = {
        {1.0f, 1.0f, "Kolczuga OB+:3 Kl:2 Tn:5 Ob:1", "Puklerz"},
        {0.0f, 0.0f, "Kolczuga OB+:3 Kl:2 Tn:5 Ob:1", "Puklerz"},
        {0.75f, 0.5f, "Kolczuga SZ:0.75 ZR:0.5 OB+:3 Kl:2 Tn:5 Ob:1", "Puklerz SZ:0.75 ZR:0.5"},
        {0.25f, 1.0f, "Kolczuga SZ:0.25 OB+:3 Kl:2 Tn:5 Ob:1", "Puklerz SZ:0.25"},
        {0.0f, 0.9f, "Kolczuga ZR:0.9 OB+:3 Kl:2 Tn:5 Ob:1", "Puklerz ZR:0.9"},
        {2.0f, -0.5f, "Kolczuga SZ:2 ZR:-0.5 OB+:3 Kl:2 Tn:5 Ob:1", "Puklerz SZ:2 ZR:-0.5"},
    };
    for (const LimitCase& c : cases) {
        const CZbroja zbroja{"Kolczuga", c.sz, c.zr, 3, 2, 5, 1};
        // The shield's OB+ of 4 never appears in its line.
        const CTarcza tarcza{"Puklerz", c.sz, c.zr, 4};  // the shield's OB+ is not shown
        EXPECT_EQ(ArmourLine(zbroja), c.armour) << c.sz << " " << c.zr;
        EXPECT_EQ(ShieldLine(tarcza), c.shield) << c.sz << " " << c.zr;
    }
}

TEST(MonsterDisplay, LimitsAreTheShortestDecimalThatReadsBack) {
    // Each limit must read back through stof as the same float, using the shortest decimal that
    // does so.
    EXPECT_EQ(LimitText(0.1f), "0.1");
    EXPECT_EQ(LimitText(0.3333333f), "0.3333333");
    EXPECT_EQ(LimitText(12.5f), "12.5");
    for (float f : {0.1f, 0.3333333f, 0.7f, 1e-3f, 123.456f}) EXPECT_EQ(std::stof(LimitText(f)), f) << f;
}

TEST(MonsterDisplay, TheFiveLinesOfAMonster) {
    CMonster m;
    m.m_zbroja = {"Skóra"_cp.data(), 1.0f, 1.0f, 1, 0, 0, 2};
    m.m_tarcza.m_nazwa = "Tarcza";
    m.m_bronie[1].m_nazwa = "Pazury";
    m.m_bronie[1].m_at = 2;
    // Weapon slots without a name give a line starting with a space. Armour limits of 1.0 are
    // hidden. A default CMonster gives zeroed armour and an empty shield line.
    const MonsterLines lines = BuildMonsterLines(m);
    EXPECT_EQ(lines.armour, "Skóra OB+:1 Kl:0 Tn:0 Ob:2"_cp);
    EXPECT_EQ(lines.shield, "Tarcza");
    EXPECT_EQ(lines.weapons[0], " Bgł:0 Tr:0 Sk.Kl:0 Sk.Tn:0 Sk.ob:0 OB+:0 Op:0 AT:0"_cp);
    EXPECT_EQ(lines.weapons[1], "Pazury Bgł:0 Tr:0 Sk.Kl:0 Sk.Tn:0 Sk.ob:0 OB+:0 Op:0 AT:2"_cp);
    EXPECT_EQ(lines.weapons[2], lines.weapons[0]);

    EXPECT_EQ(BuildMonsterLines(CMonster{}).armour, " OB+:0 Kl:0 Tn:0 Ob:0");
    EXPECT_EQ(BuildMonsterLines(CMonster{}).shield, "");
}
