// Treasure types A (coins and gems), B (jewellery and clothing) and C (art).

#include <string_view>

#include "core/Cp1250.h"
#include "tools/TreasureEntries.h"
#include "tools/TreasureRolls.h"

namespace tolvek {

using namespace treasure;

namespace {

// ---- Type A: coin purses and gem purses --------------------------------------

inline constexpr int kCoinPurseUpTo = 75;  // D100 1-75 coins, 76-100 gems

// One band of the coin-kind roll. Band picks the first row whose upTo is at least the D100, so a
// roll of 17 skips mithril (1) and platinum (2-5) and lands on gold (6-25).
struct CoinRow {
    int upTo;
    std::string_view ending;
    CoinKind kind;
};

constexpr std::array kCoins = std::to_array<CoinRow>({
    {1, " sztukami mitrylu\r\n"_cp, CoinKind::Mithril},
    {5, " sztukami platyny\r\n"_cp, CoinKind::Platinum},
    {25, " sztukami złota\r\n"_cp, CoinKind::Gold},
    {99, " sztukami srebra\r\n"_cp, CoinKind::Silver},
    {100, " monetami podrobionymi\r\n"_cp, CoinKind::Counterfeit},
});
// Compilation fails unless the bands rise strictly and end at 100, so every D100 finds its own row
// and Band never falls back to rows.back() by accident.
static_assert(CoversDie(kCoins, 100));

// The line is built as stem + "ami", so each stem must take that plural ending. The value is the
// price of one gem, counted in `coin`.
struct GemRow {
    int upTo;
    std::string_view stem;  // "rubin" + "ami"
    RolledValue value;      // of one gem
    std::string_view coin;
};

// Row 1 is the crown jewel or a purse of brilliants (kCrownJewelUpTo, kBrilliants).
constexpr std::array kGems = std::to_array<GemRow>({
    {1, {}, {}, {}},
    {2, "diament"_cp, D(10, 80), "złota"_cp},
    {3, "szmaragd"_cp, D(10, 40), "złota"_cp},
    {5, "szafir"_cp, TwoD(10, 10), "złota"_cp},
    {7, "rubin"_cp, D(10, 10), "złota"_cp},
    {10, "opal"_cp, D(5, 10), "złota"_cp},
    {15, "topaz"_cp, TwoD(10), "złota"_cp},
    {25, "agat"_cp, D(10), "złota"_cp},
    {40, "ametyst"_cp, D(5), "złota"_cp},
    {55, "turkus"_cp, D(2), "złota"_cp},
    {70, "perł"_cp, Fixed(1), "złota"_cp},
    {85, "bursztyn"_cp, Fixed(10), "srebra"_cp},
    {95, "koral"_cp, Fixed(5), "srebra"_cp},
    {97, "nefryt"_cp, Fixed(1), "srebra"_cp},
    {99, "kamieni"_cp, Fixed(0), "niczego"_cp},
    {100, "innymi kamieni"_cp, Fixed(0), "niczego"_cp},
});
// The empty row 1 keeps the bands starting at 1, so this check still covers the whole die even
// though DrawGemPurse never prints that row.
static_assert(CoversDie(kGems, 100));

// A gem roll of 1 takes a second D100: 1-10 gives the crown jewel and 11-100 gives brilliants, so
// a gem purse is the crown jewel once in 1000 on average.
inline constexpr int kCrownJewelUpTo = 10;  // gem row 1, further D100 1-10
// This row is passed to AppendGemPurse directly and never through Band, so its upTo is not read.
constexpr GemRow kBrilliants{100, "brylant"_cp, D(10, 100), "złota"_cp};
// One d50 times 1000, so the jewel is worth 1000 to 50000 gold.
constexpr RolledValue kCrownJewelValue = D(50, 1000);

// Two D100 rolls: the first picks the coin kind, the second the number of coins (1..100). The same
// number is written and added to the counters, so the summary always matches the text. For
// example, rolls of 3 and 42 give "Mieszek z 42 sztukami platyny", and the platinum purse count
// rises by 1 and its coin sum by 42.
void DrawCoinPurse(std::string& out, CoinPurses& purses) {
    const CoinRow& kind = Band(kCoins, D100());
    const int coins = D100();
    out += "Mieszek z "_cp;
    AppendNumber(out, coins);
    out += kind.ending;
    purses.Add(kind.kind, coins);
}

// Swapping the two rolls would change which die result becomes the value and which the count.
// Example: sapphire, TwoD(10, 10) gives 20..200; with a value of 70 and a count of 4 the line
// reads "Mieszek z 4 szafirami(1 jest wart 70 sztuk złota )". Rows 99-100 always write a value of
// 0 "niczego".
void AppendGemPurse(std::string& out, const GemRow& gem) {
    const int value = Roll(gem.value);  // the value of one gem comes before the count
    const int count = RollDie(10);
    out += "Mieszek z "_cp;
    AppendNumber(out, count);
    out += ' ';
    out += gem.stem;
    out += "ami(1 jest wart "_cp;
    AppendNumber(out, value);
    out += " sztuk "_cp;
    out += gem.coin;
    out += " )\r\n"_cp;
}

// Only a roll of 1 reaches the crown-jewel branch; any roll from 2 to 100 is an ordinary gem row.
void DrawGemPurse(std::string& out) {
    const int roll = D100();
    if (roll > kGems.front().upTo) {
        AppendGemPurse(out, Band(kGems, roll));
        return;
    }
    if (D100() <= kCrownJewelUpTo) {
        out += "Kamień szlachetny : Koron (wart "_cp;
        AppendNumber(out, Roll(kCrownJewelValue));
        out += " sztuk złota)\r\n"_cp;
    } else {
        AppendGemPurse(out, kBrilliants);
    }
}

// ---- Type B: jewellery and clothing ------------------------------------------

inline constexpr int kJewelleryUpTo = 75;  // D100 1-75 jewellery, 76-100 clothing

// Shared by jewellery and clothing. When pr is 0, the bonus part is left out of the line.
struct PieceRow {
    int upTo;
    std::string_view name;
    RolledValue value;
    int pr;  // PR bonus of wearing it; 0 for none
};

constexpr std::array kJewellery = std::to_array<PieceRow>({
    {2, "Korona"_cp, D(10, 20), 25},
    {5, "Łańcuch"_cp, D(10, 10), 15},
    {7, "Diadem"_cp, D(10, 8), 15},
    {10, "Naszyjnik"_cp, D(5, 10), 5},
    {12, "Skrzynia bogato zdobiona"_cp, D(5, 10), 0},
    {15, "Skrzyneczka bogato zdobiona"_cp, TwoD(10), 0},
    {20, "Łańcuszek"_cp, D(10), 2},
    {25, "Branzoleta"_cp, D(5), 5},
    {30, "Obręcz na rękę"_cp, D(5), 5},
    {32, "Lusterko"_cp, D(5), 0},
    {35, "Zwierciadełko"_cp, D(5), 0},
    {70, "Pierścień"_cp, D(5), 5},
    {75, "Broszka"_cp, D(5), 2},
    {80, "Para kolczyków"_cp, D(5), 5},
    {85, "Wisiorek"_cp, Fixed(1), 5},
    {95, "Obrączka"_cp, Fixed(1), 0},
    {100, "Inna ozdoba"_cp, D(10), 0},
});
static_assert(CoversDie(kJewellery, 100));

// The name is written twice in a jewellery line: once as the material and once as the coin of its
// value. The metal changes the unit of the value, not the rolled number.
struct MetalRow {
    int upTo;
    std::string_view name;  // also the coin the piece's value is counted in
    std::string_view joint; // " z " before mithril and platinum, " ze " otherwise
};

constexpr std::array kMetals = std::to_array<MetalRow>({
    {1, "mitrylu"_cp, " z "_cp},
    {5, "platyny"_cp, " z "_cp},
    {25, "złota"_cp, " ze "_cp},
    {100, "srebra"_cp, " ze "_cp},
});
static_assert(CoversDie(kMetals, 100));

constexpr std::array kClothing = std::to_array<PieceRow>({
    {5, "Ubranie bogato zdobione"_cp, TwoD(10, 10), 20},
    {10, "Ubranie arystokratyczne"_cp, TwoD(10), 10},
    {20, "Ubranie eleganckie"_cp, D(2), 5},
    {25, "Płaszcz bogato zdobiony"_cp, D(10, 10), 20},
    {30, "Płaszcz arystokratyczny"_cp, D(10), 10},
    {40, "Płaszcz elegancki"_cp, Fixed(1), 5},
    {45, "Kapelusz elegancki"_cp, D(20), 5},
    {55, "Suknia bogato zdobiona"_cp, D(10, 10), 25},
    {65, "Buty eleganckie"_cp, D(20), 10},
    {75, "Pas bogato zdobiony"_cp, D(5, 10), 10},
    {85, "Szarfy bogato zdobione"_cp, D(20), 5},
    {95, "Wstęgi kosztowne"_cp, D(10), 2},
    {98, "Rękawiczki eleganckie"_cp, D(5), 1},
    {100, "Inna część garderoby"_cp, Fixed(0), 0},
});
static_assert(CoversDie(kClothing, 100));

// The dice are rolled in this order: the piece's D100, its value dice, then the metal's D100.
// Example: piece roll 4 gives "Łańcuch" with D(10, 10), so a value of 10..100; metal roll 20 gives
// gold. The result is "Łańcuch ze złota ( + 15PR ,warte 70 sztuk złota )".
void DrawJewellery(std::string& out) {
    const PieceRow& piece = Band(kJewellery, D100());
    const int value = Roll(piece.value);
    const MetalRow& metal = Band(kMetals, D100());
    out += piece.name;
    out += metal.joint;
    out += metal.name;
    if (piece.pr != 0) {
        out += " ( + "_cp;
        AppendNumber(out, piece.pr);
        out += "PR ,warte "_cp;
    } else {
        out += " ( warte "_cp;
    }
    AppendNumber(out, value);
    out += " sztuk "_cp;
    out += metal.name;
    out += " )\r\n"_cp;
}

// Clothing has no metal roll, so its value is always in gold. Row 100 has Fixed(0), so that line
// is always worth 0.
void DrawClothing(std::string& out) {
    const PieceRow& piece = Band(kClothing, D100());
    const int value = Roll(piece.value);
    out += piece.name;
    if (piece.pr != 0) {
        out += " ( + "_cp;
        AppendNumber(out, piece.pr);
        out += " PR ,warte "_cp;
    } else {
        out += " ( warte "_cp;
    }
    AppendNumber(out, value);
    out += " sztuk złota)\r\n"_cp;
}

// ---- Type C: objects of art --------------------------------------------------

struct ArtRow {
    int upTo;
    std::string_view name;  // empty: dragon skin
    RolledValue value;
};

// D100 of 15 hits the nameless row, which DrawTreasureEntryC turns into a dragon skin.
constexpr std::array kArt = std::to_array<ArtRow>({
    {3, "Obraz"_cp, D(200)},
    {5, "Ikona"_cp, D(100)},
    {10, "Gobelin"_cp, D(100)},
    {12, "Arras"_cp, D(50, 10)},
    {14, "Puszysty dywan"_cp, D(200)},
    {15, {}, {}},
    {17, "Narzuta"_cp, D(10)},
    {19, "Makata"_cp, D(10)},
    {25, "Świecznik"_cp, D(20)},
    {28, "Lampa"_cp, D(5)},
    {30, "Rzeźba"_cp, D(50, 10)},
    {32, "Płaskorzeźba"_cp, D(5)},
    {34, "Statua"_cp, D(50, 10)},
    {40, "Statuetka"_cp, D(10)},
    {42, "Lustro"_cp, D(10)},
    {44, "Zwierciadło"_cp, D(20)},
    {55, "Ornamentowany kielich"_cp, D(100)},
    {60, "Ozdobny puchar"_cp, D(200)},
    {63, "Ornamentowana czara"_cp, D(10, 5)},
    {67, "Ozdobiona rysunkami amfora"_cp, D(10, 5)},
    {80, "Ornamentowany dzban"_cp, D(10)},
    {84, "Ozdobna waza"_cp, TwoD(10)},
    {95, "Ozdobna misa"_cp, D(5)},
    {98, "Kryształ"_cp, D(10, 100)},
    {100, "Inne dzielo sztuki"_cp, Fixed(0)},
});
static_assert(CoversDie(kArt, 100));

// Dragon skin: its weight in kg, then a price per 10 kg.
constexpr RolledValue kDragonSkinWeight = D(20, 10);
// The weight is d20 times 10, so 10..200 kg. The price is d100 gold for each 10 kg; no total is
// computed.
constexpr RolledValue kDragonSkinPrice = D(100);

// The weight is rolled and written before the price, as two independent rolls.
void AppendDragonSkin(std::string& out) {
    out += "Skora Smocza - "_cp;
    AppendNumber(out, Roll(kDragonSkinWeight));
    out += " kg (wart. "_cp;
    AppendNumber(out, Roll(kDragonSkinPrice));
    out += " sztuk złota za 10 kg)\r\n"_cp;
}

}  // namespace

// Only purse counts are checked. Add and += raise a count whenever they add coins, so an added
// purse always makes this true.
bool CoinPurses::Any() const {
    for (auto n : purseCounts)
        if (n != 0) return true;
    return false;
}

// Coins come from DrawCoinPurse (1..100) and are widened into the 64-bit sums.
void CoinPurses::Add(CoinKind kind, int coins) {
    const auto k = static_cast<std::size_t>(kind);
    purseCounts[k] += 1;
    coinSums[k] += coins;
}

// Adds all five kinds element by element; the operand is left unchanged.
CoinPurses& CoinPurses::operator+=(const CoinPurses& other) {
    for (std::size_t k = 0; k < purseCounts.size(); ++k) {
        purseCounts[k] += other.purseCounts[k];
        coinSums[k] += other.coinSums[k];
    }
    return *this;
}

// D100 1-75 gives a coin purse and 76-100 a gem purse; only coin purses change `purses`.
void DrawTreasureEntryA(std::string& out, CoinPurses& purses) {
    if (D100() <= kCoinPurseUpTo)
        DrawCoinPurse(out, purses);
    else
        DrawGemPurse(out);
}

void DrawTreasureEntryB(std::string& out) {
    if (D100() <= kJewelleryUpTo)
        DrawJewellery(out);
    else
        DrawClothing(out);
}

// Returning early for the dragon skin skips Roll(art.value). That row's value is the default
// RolledValue, which would roll as 1. Example: D100 of 12 gives "Arras", worth d50 times 10, so
// 10..500 gold.
void DrawTreasureEntryC(std::string& out) {
    const ArtRow& art = Band(kArt, D100());
    if (art.name.empty()) {
        AppendDragonSkin(out);
        return;
    }
    const int value = Roll(art.value);
    out += art.name;
    out += " (wart. "_cp;
    AppendNumber(out, value);
    out += " sztuk złota)\r\n"_cp;
}

// A type outside 0..5 rolls nothing and appends nothing. Only type A receives the purse counters.
void DrawTreasureEntry(int type, std::string& out, CoinPurses& purses) {
    switch (type) {
        case 0: DrawTreasureEntryA(out, purses); break;
        case 1: DrawTreasureEntryB(out); break;
        case 2: DrawTreasureEntryC(out); break;
        case 3: DrawTreasureEntryD(out); break;
        case 4: DrawTreasureEntryE(out); break;
        case 5: DrawTreasureEntryF(out); break;
        default: break;
    }
}

}  // namespace tolvek
