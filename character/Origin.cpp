/*
 * Draws a character's background: birthplace and social class, the title they imply, height,
 * weight and age from race bands, and trades from three class-ordered tables that may also raise
 * attributes. DrawOrigin copies the class into the record's m_ksp_int, which SetTitle,
 * TradeClassModifier and DrawTrades read, so DrawOrigin must run before them. RollBody reads race,
 * sex and second profession from the record, and DrawTrades reads m_md for the number of trades.
 * Every random value comes from RollDie.
 */
#include "character/Origin.h"

#include <algorithm>
#include <cstdint>

#include "core/Dice.h"

namespace tolvek {

namespace {

// ---- Titles ------------------------------------------------------------------

struct Title {
    std::string_view man;
    std::string_view woman;
};

// Ten entries by social class code: 0..2 "-", 3..5 "El", 6..8 "Tan". Only class 9 differs by sex.
// "-" is not empty, so SetTitle writes it.
constexpr std::array<Title, kSocialClassCount> kTitles = {{
    {"-", "-"}, {"-", "-"}, {"-", "-"},
    {"El", "El"}, {"El", "El"}, {"El", "El"},
    {"Tan", "Tan"}, {"Tan", "Tan"}, {"Tan", "Tan"},
    {"Książę"_cp, "Księżna"_cp},
}};

// ---- Body --------------------------------------------------------------------

constexpr std::array<BodyRow, kRaceCount> kBody = {{
    {150, 171, 200, 50, 71, 100, 15},   // Człowiek
    {150, 171, 200, 50, 71, 100, 30},   // PółElf
    {160, 181, 210, 50, 51, 90, 120},   // Elf
    {150, 171, 200, 50, 71, 100, 15},   // PółOrk
    {180, 201, 230, 80, 101, 130, 30},  // PółOlbrzym
    {100, 121, 150, 50, 71, 100, 60},   // Krasnolud
    {100, 121, 150, 50, 71, 100, 60},   // Gnom
    {90, 111, 140, 30, 51, 80, 30},     // Hobbit
    {150, 171, 200, 50, 71, 100, 30},   // Reptilion
}};

// A K100 band roll: <= 20 low, 21..80 mid + K9, > 80 high.
int BandValue(int low, int mid, int high) {
    // A K100 roll picks a band. The low band counts down: d = 1 gives low + 19 and d = 20 gives
    // low. The mid band gives mid + 1..mid + 9. The high band counts up from high + 1 at d = 81 to
    // high + 20 at d = 100. With 150, 171, 200 the result is 150..169, 172..180 or 201..220, never
    // 170, 171 or 181..200.
    const int d = RollDie(100);
    if (d <= 20) return low + 20 - d;
    if (d <= 80) return mid + RollDie(9);
    return high + d - 80;
}

// ---- Trades ------------------------------------------------------------------

constexpr TradeGain Gain(int attribute, int fixed, bool withK10 = false) { return {attribute, fixed, withK10}; }
// Used by the rows that change no attribute.
constexpr TradeGain kNone{};

// 32 rows, each covering three consecutive K100 results: row i is hit by k = 3i+1..3i+3, so k = 11
// gives row 3, Górnik, SF + 20 + K10.
constexpr std::array<TradeRow, kTradeBands> kLowerTrades = {{
    {"Żebrak"_cp, kNone, kNone},
    {"Pastuch"_cp, kNone, kNone},
    {"Stajenny"_cp, kNone, kNone},
    {"Górnik"_cp, Gain(kSF, 20, true), kNone},
    {"Goniec"_cp, kNone, kNone},
    {"Tragarz"_cp, Gain(kSF, 10), kNone},
    {"Służący"_cp, Gain(kPR, 10), kNone},
    {"Rybak"_cp, kNone, kNone},
    {"Drwal"_cp, Gain(kSF, 10, true), kNone},
    {"Pilot"_cp, Gain(kMD, 3), kNone},
    {"Pływak"_cp, Gain(kSF, 10, true), kNone},
    {"Marynarz"_cp, Gain(kMD, 3), kNone},
    {"Nurek"_cp, kNone, kNone},
    {"Flisak"_cp, kNone, kNone},
    {"Murarz"_cp, kNone, kNone},
    {"Tkacz"_cp, kNone, kNone},
    {"Rzeżbiarz"_cp, Gain(kZR, 5), kNone},
    {"Krawiec"_cp, kNone, kNone},
    {"Pszczelarz"_cp, kNone, kNone},
    {"Grabarz"_cp, kNone, kNone},
    {"Cieśla"_cp, kNone, kNone},
    {"Ogrodnik"_cp, kNone, kNone},
    {"Zielarz"_cp, kNone, kNone},
    {"Garncarz"_cp, Gain(kZR, 5), kNone},
    {"Kucharz"_cp, Gain(kPR, 5), kNone},
    {"Hodowca"_cp, kNone, kNone},
    {"Wożnica"_cp, kNone, kNone},
    {"Rolnik"_cp, kNone, kNone},
    {"Piekarz"_cp, kNone, kNone},
    {"Garbarz"_cp, kNone, kNone},
    {"Kowal"_cp, Gain(kSF, 20, true), kNone},
    {"Młynarz"_cp, Gain(kSF, 10, true), kNone},
}};

// Shares many trade names with the lower table but not always the gains: Kowal gains nothing here
// but SF + 20 + K10 there, and Kucharz gains PR + 10 here but + 5 there.
constexpr std::array<TradeRow, kTradeBands> kMiddleTrades = {{
    {"Żebrak"_cp, kNone, kNone},
    {"Goniec"_cp, kNone, kNone},
    {"Stajenny"_cp, kNone, kNone},
    {"Górnik"_cp, Gain(kSF, 20, true), kNone},
    {"Marynarz"_cp, kNone, kNone},
    {"Tragarz"_cp, Gain(kSF, 10), kNone},
    {"Służący"_cp, Gain(kPR, 10), kNone},
    {"Kucharz"_cp, Gain(kPR, 10), kNone},
    {"Dozorca"_cp, kNone, kNone},
    {"Krawiec"_cp, kNone, kNone},
    {"Treser"_cp, kNone, kNone},
    {"Fryzjer"_cp, Gain(kMD, 3), kNone},
    {"Ptasznik"_cp, kNone, kNone},
    {"Woźnica"_cp, kNone, kNone},
    {"Murarz"_cp, kNone, kNone},
    {"Tkacz"_cp, kNone, kNone},
    {"Rzeżbiarz"_cp, Gain(kZR, 5), kNone},
    {"Garbarz"_cp, kNone, kNone},
    {"Bosman"_cp, kNone, kNone},
    {"Grabarz"_cp, kNone, kNone},
    {"Piekarz"_cp, kNone, kNone},
    {"Kowal"_cp, kNone, kNone},
    {"Stolarz"_cp, kNone, kNone},
    {"Garncarz"_cp, Gain(kZR, 5), kNone},
    {"Skryba"_cp, kNone, kNone},
    {"Kat"_cp, kNone, kNone},
    {"Tłumacz"_cp, kNone, kNone},
    {"Architekt"_cp, kNone, kNone},
    {"Minerolog"_cp, kNone, kNone},
    {"Płatnerz"_cp, kNone, kNone},
    {"Złotnik"_cp, kNone, kNone},
    {"Jubiler"_cp, kNone, kNone},
}};

// Akademik, the last row, is the only row in the three tables with a second gain: MD + 20 and INT
// + 10.
constexpr std::array<TradeRow, kTradeBands> kUpperTrades = {{
    {"Poborca"_cp, Gain(kCH, 10, true), kNone},
    {"Marynarz"_cp, kNone, kNone},
    {"Bosman"_cp, kNone, kNone},
    {"Skryba"_cp, kNone, kNone},
    {"Kucharz"_cp, Gain(kPR, 10), kNone},
    {"Zbrojmistrz"_cp, kNone, kNone},
    {"Płatnerz"_cp, kNone, kNone},
    {"Malarz"_cp, kNone, kNone},
    {"Złotnik"_cp, kNone, kNone},
    {"Bibliotekarz"_cp, Gain(kMD, 20), kNone},
    {"Treser"_cp, kNone, kNone},
    {"Jeździec"_cp, kNone, kNone},
    {"Sokolnik"_cp, kNone, kNone},
    {"Woźnica rydwanów "_cp, kNone, kNone},
    {"Jubiler"_cp, kNone, kNone},
    {"Tkacz gobelinów"_cp, kNone, kNone},
    {"Rzeżbiarz"_cp, Gain(kZR, 5), kNone},
    {"Tancerz"_cp, Gain(kZR, 10), kNone},
    {"Tłumacz"_cp, kNone, kNone},
    {"Architekt"_cp, kNone, kNone},
    {"Minerolog"_cp, kNone, kNone},
    {"Śpiewak"_cp, kNone, kNone},
    {"Aktor"_cp, Gain(kZR, 20), kNone},
    {"Poeta"_cp, kNone, kNone},
    {"Pisarz"_cp, Gain(kMD, 5), kNone},
    {"Szkutnik"_cp, kNone, kNone},
    {"Gracz"_cp, kNone, kNone},
    {"Myśliwy"_cp, kNone, kNone},
    {"Religioznawca"_cp, Gain(kMD, 5), kNone},
    {"Kolekjoner"_cp, kNone, kNone},
    {"Historyk"_cp, Gain(kMD, 5), kNone},
    {"Akademik"_cp, Gain(kMD, 20), Gain(kINT, 10)},
}};

// Per table: where rows 98 and 99 lead, and the roll modifier by social class.
struct TradeTableInfo {
    // Points at one of the constant tables above.
    const std::array<TradeRow, kTradeBands>* rows;
    // The table that a roll of 98 leads to; row99 is the same for 99.
    TradeTable row98;
    TradeTable row99;
    // Added to the K100 roll according to the record's social class code.
    std::array<int, kSocialClassCount> classModifier;
};

constexpr std::array<TradeTableInfo, 3> kTradeTables = {{
    {&kLowerTrades, TradeTable::Middle, TradeTable::Upper, {-10, 0, 10, 0, 0, 0, 0, 0, 0, 0}},
    {&kMiddleTrades, TradeTable::Lower, TradeTable::Upper, {0, 0, 0, -10, 0, 10, 0, 0, 0, 0}},
    {&kUpperTrades, TradeTable::Lower, TradeTable::Middle, {0, 0, 0, 0, 0, 0, -10, 0, 10, 20}},
}};

// A list entry of a trade drawn more than once.
constexpr std::string_view kSpecialist = " specjalista";

// More trades than this cannot be told apart in a list of a hundred rows; the
// count stops here for an absurd MD.
constexpr int kMaxTrades = 100;

void ApplyGain(const TradeGain& gain, CPlayer& player) {
    // A negative attribute means no gain. With withK10, Gain(kSF, 20, true) adds 21..30.
    if (gain.attribute < 0) return;
    int add = gain.fixed;
    if (gain.withK10) add += RollDie(10);
    player.Attr(gain.attribute) += add;
}

const TradeTableInfo& InfoOf(TradeTable table) { return kTradeTables[static_cast<int>(table)]; }

}  // namespace

// ---- Birthplace, social class, title -------------------------------------------

void DrawOrigin(CharacterForm& form) {
    // Only fields in Roll mode are drawn, each as 0..count-1; other modes keep the form's value.
    if (form.m_birthplaceMode == OriginMode::Roll) form.m_miejsce_ur = RollDie(kBirthplaceCount) - 1;
    if (form.m_socialClassMode == OriginMode::Roll) form.m_ksp = RollDie(kSocialClassCount) - 1;
    // The class is copied even when it was not rolled, because the title, the trade modifier and
    // the trade table read the record's copy.
    form.m_player.m_ksp_int = static_cast<std::int8_t>(form.m_ksp);
}

std::string_view TitleOf(int socialClass, unsigned char plec) {
    // An out-of-range class gives an empty title, which SetTitle ignores.
    if (socialClass < 0 || socialClass >= kSocialClassCount) return {};
    const Title& t = kTitles[socialClass];
    return plec == kFemale ? t.woman : t.man;
}

void SetTitle(CharacterForm& form) {
    const std::string_view title = TitleOf(form.m_player.m_ksp_int, form.m_player.m_plec);
    // An empty title leaves m_tytul as it was.
    if (!title.empty()) form.m_tytul = std::string(title);
}

// ---- Body --------------------------------------------------------------------

const BodyRow* BodyRowOf(int race) {
    // Returns nullptr for an unknown race, and RollBody then leaves the record unchanged.
    if (race < 0 || race >= kRaceCount) return nullptr;
    return &kBody[race];
}

void RollBody(CPlayer& player) {
    const BodyRow* row = BodyRowOf(player.m_rasa_int);
    if (row == nullptr) return;
    player.m_wzrost = BandValue(row->heightLow, row->heightMid, row->heightHigh);
    player.m_waga = BandValue(row->weightLow, row->weightMid, row->weightHigh);
    // The 10 is taken off once: for a woman, for a half-giant of either sex, and only once for a
    // female half-giant.
    if (player.m_plec == kFemale || player.m_rasa_int == kPolOlbrzym) {
        player.m_wzrost -= 10;
        player.m_waga -= 10;
    }
    // Age is ageBase + 3..7. A second profession adds another 5..14.
    player.m_wiek = row->ageBase + RollDie(5) + 2;
    if (player.m_profesja2_int != kNoSecondProfession) player.m_wiek += RollDie(10) + 4;
}

// ---- Trades ------------------------------------------------------------------

const std::array<TradeRow, kTradeBands>& TradeRows(TradeTable table) { return *InfoOf(table).rows; }

TradeTable TradeRedirect(TradeTable table, int row) {
    // Any row other than 98 gets row99's table; it is called only with 98 or 99.
    return row == 98 ? InfoOf(table).row98 : InfoOf(table).row99;
}

int TradeClassModifier(TradeTable table, int socialClass) {
    if (socialClass < 0 || socialClass >= kSocialClassCount) return 0;
    return InfoOf(table).classModifier[socialClass];
}

std::string DrawTrade(TradeTable table, CPlayer& player) {
    // The modifier shifts the roll and the clamp keeps it within 1..100: class 9 in the upper
    // table adds 20, so a roll of 85 becomes 100 and a roll of 5 becomes 25.
    const int k = std::clamp(RollDie(100) + TradeClassModifier(table, player.m_ksp_int), 1, 100);
    // A 98 or 99 after the modifier starts a new draw in the redirect table, with a fresh roll and
    // that table's modifier for the same class.
    if (k == 98 || k == 99) return DrawTrade(TradeRedirect(table, k), player);
    // These two results return a fixed text and give no attribute gain.
    if (k == kLocalTradeRow) return std::string("Zawód lokalny, wybiera MG"_cp);
    if (k == kRareTradeRow) return std::string("Zawód Niezwykle rzadko spotykany, wybiera MG"_cp);
    // Any other value picks row (k - 1) / 3 and applies both of its gains.
    const TradeRow& row = TradeRows(table)[(k - 1) / 3];
    ApplyGain(row.gain, player);
    ApplyGain(row.gain2, player);
    return std::string(row.name);
}

void AddTrade(std::vector<std::string>& trades, std::string_view trade) {
    // An existing entry matches when it starts with the trade, compared without case in CP1250, so
    // "X specjalista" still matches X.
    auto found = std::find_if(trades.begin(), trades.end(),
                              [trade](const std::string& entry) { return Cp1250StartsWithNoCase(entry, trade); });
    // The first draw of a trade appends it. A second draw replaces the entry with trade + "
    // specjalista", and later draws rewrite the same text, so the list never holds one trade
    // twice.
    if (found == trades.end()) {
        trades.emplace_back(trade);
    } else {
        *found = std::string(trade) + std::string(kSpecialist);
    }
}

int TradeCount(int md, int roll) {
    // Gives ceil((md - roll) / 20) trades when the roll is below MD: md 50 with roll 12 gives (38
    // + 19) / 20 = 2, and with roll 49 gives 1. A roll of md or more gives none.
    if (roll >= md) return 0;
    // 64-bit arithmetic keeps the + 19 from overflowing int for an MD near its maximum; the result
    // is capped at kMaxTrades.
    const std::int64_t n = (static_cast<std::int64_t>(md) - roll + 19) / 20;
    return static_cast<int>(std::min<std::int64_t>(n, kMaxTrades));
}

void DrawTrades(CharacterForm& form) {
    CPlayer& player = form.m_player;
    // One K100 decides how many trades there are; each trade then makes its own draw.
    const int n = TradeCount(player.m_md, RollDie(100));
    const int group = SocialClassGroup(player.m_ksp_int);
    for (int i = 0; i < n; ++i) {
        if (group < 0) continue;  // no social class, no table: an empty trade
        const std::string trade = DrawTrade(static_cast<TradeTable>(group), player);
        // Only non-empty trade texts are added.
        if (!trade.empty()) AddTrade(form.m_zawody, trade);
    }
}

}  // namespace tolvek
