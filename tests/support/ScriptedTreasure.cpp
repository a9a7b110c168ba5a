/*
 * Builds the D100s of one treasure draw from the settings and the per-type faces a test gives.
 * Every setter works on one of the six types, fails the test for an index outside them and returns
 * the script for chaining. UnitsOf repeats steps 1 and 2 of a draw from the stored faces, so that
 * Dice can fill in one default unit roll for each unit a type gets when the test gave none. Dice
 * joins the four steps in draw order.
 */
#include "support/ScriptedTreasure.h"

#include <gtest/gtest.h>

#include <utility>

namespace tolvek::test {

namespace {

constexpr int kUnsetSmallChance = 100;  // above any 5 x chance below 100: one unit
constexpr int kUnsetRest = 1;           // below every rest that is not 0: no unit
constexpr int kUnsetUnit = 1;           // one entry
constexpr int kCoinPurseRoll = 10;      // 1-75: a purse of coins

// The caller skips its write on false, so a bad index fails the test instead of touching memory
// outside the arrays.
bool ValidType(int type) {
    if (type >= 0 && type < kTreasureTypeCount) return true;
    ADD_FAILURE() << "treasure script: no type " << type;
    return false;
}

}  // namespace

TreasureScript::TreasureScript(const TreasureSettings& settings) : m_settings(settings) {
    m_small.fill(kUnsetSmallChance);
    m_rest.fill(kUnsetRest);
}

// The 5ull product avoids int overflow. For example, chance 19 gives 95, which is a small chance,
// while 20 gives 100, which is not.
bool TreasureScript::HasSmallChance(int type) const { return 5ull * m_settings.szansa[type] < 100; }

TreasureScript& TreasureScript::SmallChance(int type, int face) {
    if (!ValidType(type)) return *this;
    if (!HasSmallChance(type))
        ADD_FAILURE() << "treasure script: type " << type << " (chance " << m_settings.szansa[type]
                      << ") rolls no small-chance D100";
    // The face is stored even after the failure, but Dice never rolls it for a type without a
    // small chance.
    m_small[type] = face;
    return *this;
}

TreasureScript& TreasureScript::Rest(int type, int face) {
    if (ValidType(type)) m_rest[type] = face;
    return *this;
}

TreasureScript& TreasureScript::Units(int type, std::vector<int> faces) {
    if (!ValidType(type)) return *this;
    m_units[type] = std::move(faces);
    // The flag means a given empty list yields no unit rolls at all, rather than the default ones.
    m_unitsGiven[type] = true;
    return *this;
}

TreasureScript& TreasureScript::Units(const std::array<std::vector<int>, kTreasureTypeCount>& faces) {
    for (int t = 0; t < kTypes; ++t) Units(t, faces[t]);
    return *this;
}

TreasureScript& TreasureScript::Entry(int type, std::vector<Die> dice) {
    if (ValidType(type)) m_entries[type].insert(m_entries[type].end(), dice.begin(), dice.end());
    return *this;
}

TreasureScript& TreasureScript::CoinPurse(int kindRoll, int coins) {
    // Always type A (index 0), in three D100s: the purse roll, the coin kind and the coins.
    return Entry(0, {{100, kCoinPurseRoll}, {100, kindRoll}, {100, coins}});
}

std::uint64_t TreasureScript::UnitsOf(int type) const {
    if (!ValidType(type)) return 0;
    // Example: chance 23 and amount 2 give fiveC 115, which is not small, so 1 unit with rest 15.
    // The default rest face 1 adds nothing, giving 2 units after the amount. A rest face of 15
    // instead gives 2 units, then 4.
    const std::uint64_t fiveC = 5ull * m_settings.szansa[type];
    std::uint64_t units = 0;
    if (HasSmallChance(type))
        units = static_cast<std::uint64_t>(m_small[type]) > fiveC ? 1 : 0;
    else
        units = fiveC / 100;
    const std::uint64_t rest = fiveC % 100;
    if (rest != 0 && rest <= static_cast<std::uint64_t>(m_rest[type])) ++units;
    // An amount of 0 leaves the count unmultiplied rather than zeroing it.
    if (m_settings.ilosc[type] != 0) units *= m_settings.ilosc[type];
    return units;
}

std::vector<Die> TreasureScript::Dice() const {
    std::vector<Die> dice;
    for (int t = 0; t < kTypes; ++t)  // 1. small chance
        if (HasSmallChance(t)) dice.push_back({100, m_small[t]});
    for (int t = 0; t < kTypes; ++t) dice.push_back({100, m_rest[t]});  // 2. rest
    for (int t = 0; t < kTypes; ++t) {                                   // 3. units
        if (m_unitsGiven[t]) {
            for (int face : m_units[t]) dice.push_back({100, face});
        } else {
            // Inserts UnitsOf(t) copies of face 1, so each unit gives one entry.
            dice.insert(dice.end(), UnitsOf(t), Die{100, kUnsetUnit});
        }
    }
    for (int t = 0; t < kTypes; ++t) dice.insert(dice.end(), m_entries[t].begin(), m_entries[t].end());  // 4. entries
    return dice;
}

}  // namespace tolvek::test
