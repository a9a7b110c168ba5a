#pragma once
// One entry of each treasure type, rolled on the type's tables and appended to
// the treasure text as CP1250 line(s) ending in "\r\n".
//
//   A  coin purses (75 %) or gem purses (25 %)        TreasureTablesABC.cpp
//   B  jewellery (75 %) or clothing (25 %)            TreasureTablesABC.cpp
//   C  objects of art                                 TreasureTablesABC.cpp
//   D  weapons, armour, shields, helmets, horse gear  TreasureTablesDEF.cpp
//   E  books and parchments                           TreasureTablesDEF.cpp
//   F  potions, poisons and magic items               TreasureTablesDEF.cpp

#include <array>
#include <cstdint>
#include <string>

namespace tolvek {

inline constexpr int kTreasureTypeCount = 6;  // A..F are 0..5

// The five kinds of coins a purse may hold, in the order of the summary.
enum class CoinKind : int { Mithril, Platinum, Gold, Silver, Counterfeit };
inline constexpr int kCoinKindCount = 5;

// The coin-purse counters: purses drawn and coins in them, per coin kind.
// Gem purses do not count. 64-bit, so no number of draws wraps them around.
struct CoinPurses {
    std::array<std::int64_t, kCoinKindCount> purseCounts{};  // purses drawn
    std::array<std::int64_t, kCoinKindCount> coinSums{};     // coins in them

    bool Any() const;
    void Add(CoinKind kind, int coins);
    CoinPurses& operator+=(const CoinPurses& other);
    bool operator==(const CoinPurses&) const = default;
};

void DrawTreasureEntryA(std::string& out, CoinPurses& purses);
void DrawTreasureEntryB(std::string& out);
void DrawTreasureEntryC(std::string& out);
void DrawTreasureEntryD(std::string& out);
void DrawTreasureEntryE(std::string& out);
void DrawTreasureEntryF(std::string& out);

// One entry of type 0..5 (A..F).
void DrawTreasureEntry(int type, std::string& out, CoinPurses& purses);

}  // namespace tolvek
