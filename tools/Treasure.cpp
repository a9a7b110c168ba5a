#include "tools/Treasure.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/NumberText.h"
#include "core/Opcje.h"
#include "tools/TreasureRolls.h"

namespace tolvek {

using namespace treasure;

namespace {

// Types A, B and C count only the entries their units roll; D, E and F get one
// entry per unit on top.
constexpr bool UnitIsAnEntry(int type) { return type >= 3; }

// Entries one unit of a count adds, by a D100 of 1-90 (91-100 is rolled again).
struct UnitRow {
    int upTo;
    int entries;
};

constexpr std::array kUnitEntries = std::to_array<UnitRow>({
    {50, 1},
    {70, 2},
    {80, 3},
    {85, 4},
    {90, 5},
});
inline constexpr int kUnitRerollAbove = 90;
static_assert(CoversDie(kUnitEntries, kUnitRerollAbove));

// The most entries one unit can give.
constexpr std::uint64_t MaxEntriesPerUnit(int type) { return 5 + (UnitIsAnEntry(type) ? 1 : 0); }

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    return b > max - a ? max : a + b;
}

// The coin-purse summary: one line per coin kind, in CoinKind order.
struct SummaryRow {
    std::string_view purses;  // after the purse count
    std::string_view coins;   // after the coin sum
};

constexpr std::array kSummaryRows = std::to_array<SummaryRow>({
    {" mieszków mitrylu, łącznie "_cp, " sztuk kruszcu\r\n"_cp},
    {" mieszków platyny, łącznie "_cp, " sztuk kruszcu\r\n"_cp},
    {" mieszków złota, łącznie "_cp, " sztuk kruszcu\r\n"_cp},
    {" mieszków srebra, łącznie "_cp, " sztuk kruszcu\r\n"_cp},
    {" mieszków monet podrobionych, łącznie "_cp, " monet\r\n"_cp},
});
static_assert(kSummaryRows.size() == kCoinKindCount);

}  // namespace

const std::string_view kTreasureSaveFilter = "Plik tekstowy (*.txt)|*.txt|Wszystkie pliki(*.*)|*.*||"_cp;
const std::string_view kTreasureEmptyPrintQuestion =
    "Skarb jest pusty lub wystąpił błąd w pliku. Czy na pewno chcesz drukować?"_cp;

TreasureSettings TreasureSettingsFrom(const COpcje& opcje) {
    TreasureSettings s;
    for (int t = 0; t < kTreasureTypeCount; ++t) {
        s.szansa[t] = static_cast<std::uint32_t>(std::max(opcje.m_szansa[t], 0));
        s.ilosc[t] = static_cast<std::uint32_t>(std::max(opcje.m_ilosc[t], 0));
    }
    return s;
}

std::optional<std::uint32_t> ParseTreasureNumber(std::string_view text) {
    const auto value = BoxWholeNumber(text, BoxSign::None);
    if (!value || *value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

// ---- Entry counts --------------------------------------------------------------

namespace {

// The most units (n) a type's chance and amount can give.
std::uint64_t MaxUnits(std::uint32_t szansa, std::uint32_t ilosc) {
    const std::uint64_t fiveC = 5ull * szansa;
    std::uint64_t units = fiveC < 100 ? 1 : fiveC / 100;
    if (fiveC % 100 != 0) ++units;
    return units * std::max<std::uint64_t>(ilosc, 1);  // below 2^60: no wrap
}

}  // namespace

std::uint64_t MaxTreasureEntries(const TreasureSettings& settings) {
    std::uint64_t total = 0;
    for (int t = 0; t < kTreasureTypeCount; ++t) {
        if (settings.szansa[t] == 0) continue;
        total = SaturatingAdd(total, MaxUnits(settings.szansa[t], settings.ilosc[t]) * MaxEntriesPerUnit(t));
    }
    return total;
}

std::uint64_t MaxTreasureUnits(const TreasureSettings& settings) {
    std::uint64_t total = 0;
    for (int t = 0; t < kTreasureTypeCount; ++t)
        total = SaturatingAdd(total, MaxUnits(settings.szansa[t], settings.ilosc[t]));
    return total;
}

std::optional<std::string> TreasureDrawRefusal(const TreasureSettings& settings) {
    if (MaxTreasureEntries(settings) > kMaxTreasureEntries) {
        std::string message("Za duży skarb: te szanse i ilości mogą dać ponad "_cp);
        AppendNumber(message, kMaxTreasureEntries);
        message += " pozycji w jednym losowaniu. Zmniejsz szanse lub ilości."_cp;
        return message;
    }
    if (MaxTreasureUnits(settings) > kMaxTreasureEntries) {
        // Only a chance of 0 gets here: its units are rolled though they give nothing.
        std::string message("Za duże ilości: samo liczenie pozycji wymagałoby ponad "_cp);
        AppendNumber(message, kMaxTreasureEntries);
        message += " rzutów, także dla typów o szansie 0. Zmniejsz ilości."_cp;
        return message;
    }
    return std::nullopt;
}

TreasureDraw::TreasureDraw(const TreasureSettings& settings)
    : m_settings(settings), m_refusal(TreasureDrawRefusal(settings)) {
    if (m_refusal) m_phase = Phase::Done;
}

// The units of each type (n), steps 1 to 5, each step over all six types before
// the next. 5c and n are 64-bit, so no chance or amount wraps around.
void TreasureDraw::RollUnits() {
    std::array<std::uint64_t, kTreasureTypeCount> fiveC{};
    std::array<std::uint64_t, kTreasureTypeCount> n{};
    for (int t = 0; t < kTreasureTypeCount; ++t) fiveC[t] = 5ull * m_settings.szansa[t];

    // A chance below 20: one unit when the D100 is above 5c.
    for (int t = 0; t < kTreasureTypeCount; ++t)
        if (fiveC[t] < 100 && static_cast<std::uint64_t>(D100()) > fiveC[t]) n[t] = 1;
    // Otherwise a unit for every full 100 of 5c.
    for (int t = 0; t < kTreasureTypeCount; ++t)
        if (n[t] != 1) n[t] = fiveC[t] / 100;
    // The rest of 5c: one more unit when it is not 0 and at most a D100.
    for (int t = 0; t < kTreasureTypeCount; ++t) {
        const std::uint64_t rest = fiveC[t] % 100;
        const auto roll = static_cast<std::uint64_t>(D100());
        if (rest != 0 && rest <= roll) ++n[t];
    }
    // The amount multiplies the units; an amount of 0 leaves them as they are.
    for (int t = 0; t < kTreasureTypeCount; ++t)
        if (m_settings.ilosc[t] != 0) n[t] *= m_settings.ilosc[t];

    // Every type's units are rolled, a chance of 0 included; that chance only
    // sets its count to 0 once all units are rolled.
    for (int t = 0; t < kTreasureTypeCount; ++t) {
        m_units[t] = n[t];
        m_counts[t] = UnitIsAnEntry(t) ? m_units[t] : 0;
        m_unitsTotal += m_units[t];
    }
    m_phase = Phase::Counting;
    m_type = 0;
    m_typeDone = 0;
    SkipFinishedTypes();
}

// Moves past the types with nothing more to count or draw, and on to the next
// phase once all six are finished.
void TreasureDraw::SkipFinishedTypes() {
    const auto& todo = m_phase == Phase::Counting ? m_units : m_counts;
    while (m_type < kTreasureTypeCount && m_typeDone >= todo[m_type]) {
        ++m_type;
        m_typeDone = 0;
    }
    if (m_type < kTreasureTypeCount) return;
    if (m_phase == Phase::Counting) {
        for (int t = 0; t < kTreasureTypeCount; ++t)
            if (m_settings.szansa[t] == 0) m_counts[t] = 0;  // a chance of 0 gives no entries at all
        for (auto c : m_counts) m_entriesTotal += c;
        m_phase = Phase::Entries;
        m_type = 0;
        m_typeDone = 0;
        SkipFinishedTypes();
    } else {
        m_phase = Phase::Done;
    }
}

// Rolls the entries of up to `budget` units; returns how many it rolled.
std::uint64_t TreasureDraw::CountUnits(std::uint64_t budget) {
    std::uint64_t done = 0;
    while (done < budget && m_phase == Phase::Counting) {
        int roll = D100();
        while (roll > kUnitRerollAbove) roll = D100();
        m_counts[m_type] += static_cast<std::uint64_t>(Band(kUnitEntries, roll).entries);
        ++m_typeDone;
        ++m_unitsDone;
        ++done;
        SkipFinishedTypes();
    }
    return done;
}

// Draws up to `budget` entries; returns how many it drew.
std::uint64_t TreasureDraw::DrawEntries(std::uint64_t budget) {
    std::uint64_t done = 0;
    while (done < budget && m_phase == Phase::Entries) {
        DrawTreasureEntry(m_type, m_text, m_purses);
        ++m_typeDone;
        ++m_entriesDone;
        ++done;
        SkipFinishedTypes();
    }
    return done;
}

bool TreasureDraw::Step(std::uint64_t budget) {
    if (budget == 0) budget = 1;
    if (m_phase == Phase::Start) RollUnits();
    while (budget > 0 && m_phase != Phase::Done) {
        if (m_phase == Phase::Counting)
            budget -= CountUnits(budget);
        else
            budget -= DrawEntries(budget);
    }
    return Done();
}

void TreasureDraw::CountEntries() {
    if (m_phase == Phase::Start) RollUnits();
    while (m_phase == Phase::Counting) CountUnits(std::numeric_limits<std::uint64_t>::max());
}

void TreasureDraw::Run() {
    while (!Step(std::numeric_limits<std::uint64_t>::max())) {
    }
}

double TreasureDraw::Progress() const {
    // Counting a unit is one roll, an entry several rolls and a line: the
    // counting takes the first tenth of the bar.
    constexpr double kCountingShare = 0.1;
    switch (m_phase) {
        case Phase::Start: return 0.0;
        case Phase::Counting:
            return m_unitsTotal == 0 ? kCountingShare
                                     : kCountingShare * static_cast<double>(m_unitsDone) /
                                           static_cast<double>(m_unitsTotal);
        case Phase::Entries:
            return m_entriesTotal == 0 ? 1.0
                                       : kCountingShare + (1.0 - kCountingShare) *
                                                              static_cast<double>(m_entriesDone) /
                                                              static_cast<double>(m_entriesTotal);
        case Phase::Done: return 1.0;
    }
    return 1.0;
}

// ---- The window's state --------------------------------------------------------

TreasureState MakeTreasureState(const TreasureSettings& start) {
    TreasureState state;
    state.fields = start;
    state.lastDraw = start;
    return state;
}

void CommitTreasureDraw(TreasureState& state, const TreasureSettings& fields, std::string_view boxText,
                        const TreasureDraw& draw) {
    if (!draw.Done() || draw.Refused()) return;
    state.fields = fields;
    state.lastDraw = fields;
    std::string text;
    text.reserve(boxText.size() + draw.Text().size());
    text.append(boxText);
    text.append(draw.Text());
    state.text = std::move(text);
    state.purses += draw.Purses();
}

std::optional<std::string> DrawTreasure(TreasureState& state, const TreasureSettings& fields,
                                        std::string_view boxText) {
    TreasureDraw draw(fields);
    if (draw.Refused()) return draw.Refusal();
    draw.Run();
    CommitTreasureDraw(state, fields, boxText, draw);
    return std::nullopt;
}

void ClearTreasure(TreasureState& state) {
    state.text.clear();
    state.purses = CoinPurses{};
    state.fields = state.lastDraw;
}

// ---- "Podlicz mieszki z kruszcen" ----------------------------------------------

TreasureSummary SummarizeCoinPurses(const CoinPurses& purses) {
    TreasureSummary summary;
    summary.anyPurses = purses.Any();
    if (!summary.anyPurses) {
        summary.text = "Nie wylosowano mieszków z monetami"_cp;
        return summary;
    }
    summary.text = "Wylosowano:\r\n"_cp;
    for (std::size_t k = 0; k < kSummaryRows.size(); ++k) {
        if (purses.purseCounts[k] <= 0) continue;
        AppendNumber(summary.text, purses.purseCounts[k]);
        summary.text += kSummaryRows[k].purses;
        AppendNumber(summary.text, purses.coinSums[k]);
        summary.text += kSummaryRows[k].coins;
    }
    return summary;
}

// ---- The text box ----------------------------------------------------------------

std::string TreasureTextToBox(std::string_view text) {
    std::string box;
    box.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            box += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            box += text[i];
        }
    }
    return box;
}

std::string TreasureTextFromBox(std::string_view boxText) {
    std::string text;
    text.reserve(boxText.size() + boxText.size() / 16);
    for (std::size_t i = 0; i < boxText.size(); ++i) {
        const char c = boxText[i];
        if (c == '\r' || c == '\n') {
            text += "\r\n";
            if (c == '\r' && i + 1 < boxText.size() && boxText[i + 1] == '\n') ++i;
        } else {
            text += c;
        }
    }
    return text;
}

// ---- Save and print ----------------------------------------------------------------

std::optional<std::string> SaveTreasureText(const std::string& path, std::string_view text) {
    WriteError failure;
    if (WriteWholeFile(path, text, &failure)) return std::nullopt;
    std::string message("Nie można utworzyć pliku"_cp);
    message += Utf8ToCp1250Lossy(path);
    return WithReason(std::move(message), failure.reason);
}

}  // namespace tolvek
