// Taking the weapon and armour dialogs' values back into a character.

#include <gtest/gtest.h>

#include <string>

#include "core/Cp1250.h"
#include "equipment/EquipmentChoice.h"

namespace tolvek {
namespace {

// ---- Weapons ----------------------------------------------------------------------

std::array<CBron, kWeaponRows> Rows(const char* prefix, int base) {
    // Each row gets a name made of the prefix and its 1-based number, plus two numbers from base.
    // For example, row 3 of Rows("nowy ", 500) is "nowy 3", 502, 512. Old and chosen rows
    // therefore differ in name and in both numbers.
    std::array<CBron, kWeaponRows> rows;
    for (int r = 0; r < kWeaponRows; ++r)
        rows[r] = CBron{prefix + std::to_string(r + 1), base + r, base + 10 + r, 1, 2, 3, 4, 5, 6};
    return rows;
}

TEST(CopyBackWeapons, StopsAtTheFirstEmptyNameAndKeepsTheRest) {
    struct Case {
        const char* what;
        int emptyRow;  // 0-based row whose chosen name is empty; -1 for none
        int copied;
    };
    const Case cases[] = {
        {"no empty name: all ten rows", -1, 10},
        {"row 4 emptied: rows 1 to 3", 3, 3},
        {"row 1 emptied: nothing", 0, 0},
        {"row 10 emptied: rows 1 to 9", 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto old = Rows("stary ", 100);
        auto record = old;
        auto chosen = Rows("nowy ", 500);
        if (c.emptyRow >= 0) chosen[c.emptyRow].m_nazwa.clear();
        // The named row right after the empty one shows that copying stops at the gap instead of
        // skipping it. Row 10 has no row after it.
        if (c.emptyRow >= 0 && c.emptyRow + 1 < kWeaponRows) chosen[c.emptyRow + 1].m_nazwa = "za pustym";

        // The return value is the count of copied rows. Every row at or past that count must still
        // hold its old value.
        EXPECT_EQ(CopyBackWeapons(record, chosen), c.copied);
        for (int r = 0; r < kWeaponRows; ++r)
            EXPECT_EQ(record[r], r < c.copied ? chosen[r] : old[r]) << "row " << r + 1;
    }
}

// ---- Armour and shield ----------------------------------------------------------------

TEST(CopyBackArmour, CopiesBothWholeAndRecomputesTheDefence) {
    CPlayer p;
    p.m_zr = 60;                                  // base defence 10
    p.m_zbroja = CZbroja{"Kirys", 0.33f, 0.5f, 31, 70, 115, 85};
    p.m_tarcza = CTarcza{"Puklerz", 0.5f, 0.5f, 4};
    p.UpdateDefence();
    // 45 is the base 10 plus the armour's 31 plus the shield's 4.
    ASSERT_EQ(p.m_ob, 45);

    const CZbroja armour{"Kolczuga lekka"_cp.data(), 0.5f, 1.0f, 10, 20, 70, 30};
    const CTarcza shield{"", 0.0f, 0.0f, 0};
    CopyBackArmour(p, armour, shield);
    EXPECT_EQ(p.m_zbroja, armour);
    EXPECT_EQ(p.m_tarcza, shield);
    // 20 is the base 10 plus the new armour's 10 plus the empty shield's 0. This shows the defence
    // is recomputed from the copied pieces and not kept at 45.
    EXPECT_EQ(p.m_ob, 20);
}

}  // namespace
}  // namespace tolvek
