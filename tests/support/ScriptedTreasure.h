#pragma once
// The dice of one treasure draw (TreasureDraw), built from the treasure a test
// wants instead of written out roll by roll. This is the one place in the tests
// that knows the order in which a draw rolls; when that order changes, change
// it here (Dice()) and nowhere else.
//
// A draw rolls only D100s until its entries:
//   1. small chance: a D100 for each type, A to F, whose 5 x chance is below
//      100; the type has one unit when the roll is above 5 x chance, none
//      otherwise. (Any other type has one unit for every full 100 of 5 x chance.)
//   2. rest: a D100 for every type, A to F; one more unit when 5 x chance has a
//      rest over the full hundreds that is not 0 and is at most the roll.
//      The units are then multiplied by the amount, unless it is 0 (no roll).
//   3. units: the D100s of type A's units, then B's, ... F's; a roll above 90
//      is rolled again; 1-50 give one entry, 51-70 two, 71-80 three, 81-85
//      four, 86-90 five (D, E and F count every unit as an entry on top).
//      A type of chance 0 rolls its units too; they give nothing.
//   4. entries: type A's entries, then B's, ... F's, each with the dice of its
//      table. Of those the script knows the coin purse of type A (CoinPurse);
//      any other entry is given as its dice (Entry).
//
// What a test leaves unset: a small-chance D100 shows 100 (the unit is there),
// a rest D100 shows 1 (no unit: a rest is a multiple of 5), and a type whose
// unit faces are not given rolls a 1 (one entry) for each of the units steps 1
// and 2 give it. Given unit faces are taken as they are, rolled-again ones included.
//
//   TreasureSettings s;  s.szansa[0] = 20;  s.ilosc[0] = 1;
//   ScriptedDice dice(TreasureScript(s).Units(0, {60}).CoinPurse(10, 40).CoinPurse(10, 25));
//   // type A: one unit of two entries, two gold purses; B-F one unit each for nothing

#include <array>
#include <cstdint>
#include <vector>

#include "support/ScriptedDice.h"
#include "tools/Treasure.h"

namespace tolvek::test {

class TreasureScript {
public:
    explicit TreasureScript(const TreasureSettings& settings);

    // Step 1: the face of type's small-chance D100 (the type's 5 x chance must be below 100).
    TreasureScript& SmallChance(int type, int face);
    // Step 2: the face of type's rest D100.
    TreasureScript& Rest(int type, int face);
    // Step 3: every D100 type's units roll, rolled-again ones included.
    TreasureScript& Units(int type, std::vector<int> faces);
    // Step 3 for all six types, A to F.
    TreasureScript& Units(const std::array<std::vector<int>, kTreasureTypeCount>& faces);
    // Step 4: one more entry of type, rolled with these dice.
    TreasureScript& Entry(int type, std::vector<Die> dice);
    // Step 4: one more coin purse of type A: a D100 of 1-75 (a purse of coins),
    // the D100 of the coin kind (1 mithril, 2-5 platinum, 6-25 gold, 26-99
    // silver, 100 counterfeit) and the D100 of the coins.
    TreasureScript& CoinPurse(int kindRoll, int coins);

    // The whole script, in the order above.
    std::vector<Die> Dice() const;
    operator std::vector<Die>() const { return Dice(); }

    // The units steps 1 and 2 give type (before its units are rolled).
    std::uint64_t UnitsOf(int type) const;

private:
    static constexpr int kTypes = kTreasureTypeCount;
    bool HasSmallChance(int type) const;

    TreasureSettings m_settings;
    std::array<int, kTypes> m_small{};
    std::array<int, kTypes> m_rest{};
    std::array<std::vector<int>, kTypes> m_units{};
    std::array<bool, kTypes> m_unitsGiven{};
    std::array<std::vector<Die>, kTypes> m_entries{};
};

}  // namespace tolvek::test
