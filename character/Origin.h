#pragma once
// Origin, body and status: birthplace, social class, title, height, weight,
// age, and the trades drawn from the three K100 trade tables.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "character/CharacterForm.h"

namespace tolvek {

// ---- Birthplace, social class, title -------------------------------------------

// Birthplace: choose mode keeps the list selection (-1 if none); roll mode
// sets it to K15 - 1. Social class: choose mode puts the list selection into
// the record's m_ksp_int; roll mode K10 - 1 into both. Birthplace first.
void DrawOrigin(CharacterForm& form);

// Title by the record's social class: 0-2 "-", 3-5 "El", 6-8 "Tan",
// 9 "Książę" / "Księżna" (woman). A class outside 0..9 leaves the title alone.
void SetTitle(CharacterForm& form);

// The title of a class and sex; empty for a class outside 0..9.
std::string_view TitleOf(int socialClass, unsigned char plec);

// ---- Body --------------------------------------------------------------------

// One race's row: the three height bases, the three weight bases, the age base.
struct BodyRow {
    int heightLow, heightMid, heightHigh;
    int weightLow, weightMid, weightHigh;
    int ageBase;
};
// The row of a race, nullptr outside 0..8.
const BodyRow* BodyRowOf(int race);

// Height and weight: K100 in bands (<= 20: low + 20 - d; 21..80: mid + K9;
// > 80: high + d - 80); 10 less each for a woman or a male PółOlbrzym. Age:
// base + K5 + 2, plus K10 + 4 with a second profession. A race outside the
// table leaves the record untouched.
void RollBody(CPlayer& player);

// ---- Trades ------------------------------------------------------------------

// The three trade tables, by social-class group.
enum class TradeTable : int { Lower = 0, Middle = 1, Upper = 2 };

// One attribute gain of a trade row: attribute += fixed (+ K10 when withK10).
struct TradeGain {
    int attribute = -1;  // kZYW..kZW, -1 for no gain
    int fixed = 0;
    bool withK10 = false;
};

// One band of three K100 rows (rows 1-3, 4-6, ... 94-96).
struct TradeRow {
    std::string_view name;
    TradeGain gain;
    TradeGain gain2;
};

inline constexpr int kTradeBands = 32;
inline constexpr int kLocalTradeRow = 97;  // "Zawód lokalny, wybiera MG"
inline constexpr int kRareTradeRow = 100;  // "Zawód Niezwykle rzadko spotykany, wybiera MG"

// The 32 bands of a table.
const std::array<TradeRow, kTradeBands>& TradeRows(TradeTable table);

// The table rows 98 and 99 of a table lead to.
TradeTable TradeRedirect(TradeTable table, int row);

// The roll modifier a table gives a social class (classes of other groups: 0).
int TradeClassModifier(TradeTable table, int socialClass);

// One trade: K100 + the class modifier, clamped to 1..100; rows 98 and 99 draw
// again on the table they name; any other row gives its text and applies its
// gain to the record now.
std::string DrawTrade(TradeTable table, CPlayer& player);

// Count: K100, then one trade per 20 while the roll is below MD. Each trade
// comes from the table of the record's social-class group (none, and no roll,
// for a class outside 0..9); a trade whose text begins an entry already in
// the list (ignoring case) replaces that entry by text + " specjalista",
// others are appended.
void DrawTrades(CharacterForm& form);

// Adds one drawn trade to a trade list by the " specjalista" rule.
void AddTrade(std::vector<std::string>& trades, std::string_view trade);

// The number of trades for an MD and the count roll r: while r < MD, one more and r += 20.
int TradeCount(int md, int roll);

}  // namespace tolvek
