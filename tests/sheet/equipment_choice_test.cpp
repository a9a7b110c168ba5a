// The armour types of the armour dialog and taking chosen equipment back.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Cp1250.h"
#include "sheet/ArmourTypes.h"
#include "sheet/EquipmentChoice.h"

namespace tolvek {
namespace {

// ---- Armour types -------------------------------------------------------------

struct TypeCase {
    // One expected entry of the armour list: its position, its CP1250 name, the two limits, and
    // the four numbers that ApplyArmourType must write into the matching CZbroja fields.
    int position;
    std::string_view name;
    float sz, zr;
    int ob, kl, tn, obuch;
};

// The positions are spread over the list, from the first (0) to the last (31). Names are compared
// byte for byte, so each must match the list's text exactly.
const TypeCase kTypeCases[] = {
    {0, "Płytowa odlewana"_cp, 0.33f, 0.33f, 105, 205, 250, 210},
    {1, "Płytowa miarowa"_cp, 0.33f, 0.25f, 95, 230, 190, 210},
    {4, "Płaszczyznowa odlewana"_cp, 0.33f, 0.5f, 88, 155, 210, 210},
    {12, "Napierśnik"_cp, 0.5f, 0.5f, 20, 55, 105, 85},
    {21, "Kolczuga lekka"_cp, 0.5f, 1.0f, 10, 20, 70, 30},
    {22, "Łuskowo-metalowa miarowa"_cp, 0.5f, 0.33f, 41, 125, 170, 110},
    {27, "Futro Grube"_cp, 0.5f, 0.5f, 19, 55, 105, 86},
    {28, "Skóra zwiierzęca gruba"_cp, 0.5f, 1.0f, 11, 40, 80, 65},
    {30, "Skóra Smocza gruba"_cp, 0.33f, 1.0f, 9, 45, 95, 65},
    {31, "Skóra smocza pojedyńcza"_cp, 0.33f, 0.5f, 18, 45, 90, 140},
};

TEST(ArmourTypes, ChoosingATypeSetsItsNameAndSixNumbers) {
    for (const TypeCase& c : kTypeCases) {
        SCOPED_TRACE(c.position);
        // The armour starts with values that no case uses. Each field checked below can match only
        // if ApplyArmourType overwrote it.
        CZbroja armour{"stara"_cp.data(), 0.1f, 0.2f, 1, 2, 3, 4};
        ASSERT_TRUE(ApplyArmourType(armour, c.position));
        EXPECT_EQ(armour.m_nazwa, c.name);
        EXPECT_EQ(armour.m_ogr_sz, c.sz);  // the same 32-bit values, bit for bit
        EXPECT_EQ(armour.m_ogr_zr, c.zr);
        EXPECT_EQ(armour.m_obplus, c.ob);
        EXPECT_EQ(armour.m_wyp_kl, c.kl);
        EXPECT_EQ(armour.m_wyp_tn, c.tn);
        EXPECT_EQ(armour.m_wyp_obuch, c.obuch);
    }
}

TEST(ArmourTypes, ThirtyTwoDistinctNamesWithTheFourLimitValues) {
    std::set<std::string_view> names;
    for (const ArmourType& t : ArmourTypes()) {
        names.insert(t.name);
        // Each limit must be one of the four values the list uses, and each defence bonus must be
        // positive.
        for (float limit : {t.ogrSz, t.ogrZr})
            EXPECT_TRUE(limit == 0.33f || limit == 0.25f || limit == 0.5f || limit == 1.0f) << limit;
        EXPECT_GT(t.obPlus, 0);
    }
    // The set drops repeats, so this checks for 32 different names, not just 32 entries.
    EXPECT_EQ(names.size(), 32u);
}

TEST(ArmourTypes, APositionOutsideTheListLeavesTheArmourAlone) {
    const CZbroja before{"Kolczuga"_cp.data(), 0.5f, 0.5f, 17, 40, 120, 40};
    // -1 and 32 lie just outside 0..31 on either side, and 1000 lies far beyond. Each must give
    // false and leave every field as it was.
    for (int position : {-1, 32, 1000}) {
        CZbroja armour = before;
        EXPECT_FALSE(ApplyArmourType(armour, position));
        EXPECT_EQ(armour, before);
    }
}

// ---- Weapons ----------------------------------------------------------------------

std::array<CBron, kWeaponRows> Rows(const char* prefix, int base) {
    // Row r gets the name prefix + (r+1) and the numbers base+r and base+10+r. Old rows from 100
    // and chosen rows from 500 therefore never coincide.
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
        // A non-empty name after the gap checks that nothing past the first empty name is taken.
        // When row 10 is emptied there is no later row.
        if (c.emptyRow >= 0 && c.emptyRow + 1 < kWeaponRows) chosen[c.emptyRow + 1].m_nazwa = "za pustym";

        // The count returned must equal the rows taken. Rows from that count on keep the record's
        // old values.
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
    // Base 10 + armour 31 + shield 4 gives 45 before the copy.
    ASSERT_EQ(p.m_ob, 45);

    const CZbroja armour{"Kolczuga lekka"_cp.data(), 0.5f, 1.0f, 10, 20, 70, 30};
    const CTarcza shield{"", 0.0f, 0.0f, 0};
    CopyBackArmour(p, armour, shield);
    EXPECT_EQ(p.m_zbroja, armour);
    EXPECT_EQ(p.m_tarcza, shield);
    // Base 10 + new armour 10 + empty shield 0 gives 20, so the copy recomputes the defence.
    EXPECT_EQ(p.m_ob, 20);
}

}  // namespace
}  // namespace tolvek
