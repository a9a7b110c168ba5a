// The armour types of the armour dialog.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Cp1250.h"
#include "equipment/ArmourTypes.h"

namespace tolvek {
namespace {

// ---- Armour types -------------------------------------------------------------

struct TypeCase {
    // position is the index in ArmourTypes(). sz and zr are the expected m_ogr_sz and m_ogr_zr
    // limits, and the four ints are the expected m_obplus, m_wyp_kl, m_wyp_tn and m_wyp_obuch.
    int position;
    std::string_view name;
    float sz, zr;
    int ob, kl, tn, obuch;
};

// The positions sample the start, the middle and the last entry, 31 of 32. The names are kept with
// their exact spelling and capitals.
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
        // Every field starts different from every expected value, so each one must be overwritten.
        CZbroja armour{"stara"_cp.data(), 0.1f, 0.2f, 1, 2, 3, 4};
        ASSERT_TRUE(ApplyArmourType(armour, c.position));
        EXPECT_EQ(armour.m_nazwa, c.name);
        // Exact float equality holds because both sides come from the same float literals.
        EXPECT_EQ(armour.m_ogr_sz, c.sz);  // the same 32-bit values, bit for bit
        EXPECT_EQ(armour.m_ogr_zr, c.zr);
        EXPECT_EQ(armour.m_obplus, c.ob);
        EXPECT_EQ(armour.m_wyp_kl, c.kl);
        EXPECT_EQ(armour.m_wyp_tn, c.tn);
        EXPECT_EQ(armour.m_wyp_obuch, c.obuch);
    }
}

// Each limit must be one of four fractions and each obPlus must be positive. A duplicated or
// misspelled name would shrink the set below 32.
TEST(ArmourTypes, ThirtyTwoDistinctNamesWithTheFourLimitValues) {
    std::set<std::string_view> names;
    for (const ArmourType& t : ArmourTypes()) {
        names.insert(t.name);
        for (float limit : {t.szLimit, t.zrLimit})
            EXPECT_TRUE(limit == 0.33f || limit == 0.25f || limit == 0.5f || limit == 1.0f) << limit;
        EXPECT_GT(t.obPlus, 0);
    }
    EXPECT_EQ(names.size(), 32u);
}

TEST(ArmourTypes, APositionOutsideTheListLeavesTheArmourAlone) {
    const CZbroja before{"Kolczuga"_cp.data(), 0.5f, 0.5f, 17, 40, 120, 40};
    // -1 lies below the list, 32 is one past its end, and 1000 is far beyond it. Each must return
    // false and leave every field as it was, which CZbroja's operator== compares.
    for (int position : {-1, 32, 1000}) {
        CZbroja armour = before;
        EXPECT_FALSE(ApplyArmourType(armour, position));
        EXPECT_EQ(armour, before);
    }
}

}  // namespace
}  // namespace tolvek
