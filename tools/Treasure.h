#pragma once
// The treasure generator: the twelve numbers (chance and amount of types A-F),
// the entry counts, the draw that appends the entries to the treasure text, the
// coin-purse summary, "Czyść", the save file and the question before printing.
//
// A window keeps one TreasureState. "Losuj" in small pieces, so that a large
// treasure can show progress and be cancelled:
//
//   TreasureDraw draw(fields);
//   if (draw.Refused()) { show(*draw.Refusal()); return; }
//   while (!draw.Step(10000)) { progress(draw.Progress()); if (cancelled) return; }
//   CommitTreasureDraw(state, fields, TreasureTextFromBox(boxText), draw);
//
// or in one call: DrawTreasure(state, fields, TreasureTextFromBox(boxText)).
// Every text here is CP1250; the treasure text ends its lines with "\r\n".

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tools/TreasureEntries.h"

namespace tolvek {

class COpcje;

// The twelve numbers of the window: chance and amount of each type A..F.
struct TreasureSettings {
    std::array<std::uint32_t, kTreasureTypeCount> szansa{};
    std::array<std::uint32_t, kTreasureTypeCount> ilosc{};
    bool operator==(const TreasureSettings&) const = default;
};

// The twelve numbers of the options record (szansa_a .. ilosc_f). A negative
// number there (the record keeps whatever the file says) counts as 0.
TreasureSettings TreasureSettingsFrom(const COpcje& opcje);

// One number of the command line's treasure lists: an unsigned 32-bit whole
// number, digits only, blanks around it allowed; nothing when the text is
// anything else.
std::optional<std::uint32_t> ParseTreasureNumber(std::string_view text);

// ---- Entry counts --------------------------------------------------------------

// Most entries one draw may produce. Larger settings are refused before anything
// is rolled, so a huge chance or amount can neither wrap around nor hang the program.
inline constexpr std::uint64_t kMaxTreasureEntries = 1'000'000;

// The most entries the settings can give in one draw, whatever the dice show
// (saturating at the largest 64-bit number).
std::uint64_t MaxTreasureEntries(const TreasureSettings& settings);

// The most units the count steps roll for, all six types together (a type of
// chance 0 rolls its units too); saturating like MaxTreasureEntries.
std::uint64_t MaxTreasureUnits(const TreasureSettings& settings);

// The Polish refusal when MaxTreasureEntries or MaxTreasureUnits exceeds
// kMaxTreasureEntries.
std::optional<std::string> TreasureDrawRefusal(const TreasureSettings& settings);

// One "Losuj": rolls the entry counts, then the entries of A, then B, ... F.
// Nothing is rolled before the first Step(). The lines and purses it draws stay
// in the object until CommitTreasureDraw puts them into a TreasureState, so a
// cancelled draw (the object dropped) changes nothing.
class TreasureDraw {
public:
    explicit TreasureDraw(const TreasureSettings& settings);

    bool Refused() const { return m_refusal.has_value(); }
    const std::optional<std::string>& Refusal() const { return m_refusal; }

    // Goes on for at most `budget` pieces of work (one unit of an entry count or
    // one entry; 0 counts as 1). The first call also rolls the twelve dice of the
    // counts. Returns Done().
    bool Step(std::uint64_t budget);
    void Run();  // to the end

    // Rolls the entry counts to the end without drawing any entry yet.
    void CountEntries();

    bool Done() const { return m_phase == Phase::Done; }
    double Progress() const;  // 0 .. 1, rising; 1 once Done

    // True once the entry count of every type is known.
    bool CountsKnown() const { return m_phase == Phase::Entries || (m_phase == Phase::Done && !Refused()); }
    const std::array<std::uint64_t, kTreasureTypeCount>& EntryCounts() const { return m_counts; }

    const TreasureSettings& Settings() const { return m_settings; }
    const std::string& Text() const { return m_text; }    // the lines drawn so far
    const CoinPurses& Purses() const { return m_purses; }  // the coin purses among them

private:
    enum class Phase { Start, Counting, Entries, Done };
    void RollUnits();
    std::uint64_t CountUnits(std::uint64_t budget);
    std::uint64_t DrawEntries(std::uint64_t budget);
    void SkipFinishedTypes();

    TreasureSettings m_settings;
    std::optional<std::string> m_refusal;
    Phase m_phase = Phase::Start;
    std::array<std::uint64_t, kTreasureTypeCount> m_units{};   // n of each type
    std::array<std::uint64_t, kTreasureTypeCount> m_counts{};  // entries of each type
    int m_type = 0;              // the type being counted or drawn
    std::uint64_t m_typeDone = 0;  // its units counted or entries drawn
    std::uint64_t m_unitsTotal = 0, m_unitsDone = 0;
    std::uint64_t m_entriesTotal = 0, m_entriesDone = 0;
    std::string m_text;
    CoinPurses m_purses;
};

// ---- The window's state --------------------------------------------------------

struct TreasureState {
    TreasureSettings fields;    // what the twelve boxes show
    TreasureSettings lastDraw;  // read by the last draw (the starting numbers before one)
    std::string text;           // the treasure text after the last draw or clear
    CoinPurses purses;          // coin purses since opening or the last clear
};

TreasureState MakeTreasureState(const TreasureSettings& start);

// The end of a finished "Losuj": the numbers it read become the fields and the
// last-draw numbers, the text becomes boxText followed by the drawn lines, and the
// drawn purses are counted. boxText is the text box as "Losuj" read it (edits
// typed into the box become part of the treasure).
void CommitTreasureDraw(TreasureState& state, const TreasureSettings& fields, std::string_view boxText,
                        const TreasureDraw& draw);

// "Losuj" in one call. Returns the refusal (and changes nothing) when the numbers
// are too large.
std::optional<std::string> DrawTreasure(TreasureState& state, const TreasureSettings& fields,
                                        std::string_view boxText);

// "Czyść": empty text, zero counters, the boxes back to the last draw's numbers.
void ClearTreasure(TreasureState& state);

// ---- "Podlicz mieszki z kruszcen" ----------------------------------------------

struct TreasureSummary {
    bool anyPurses = false;  // false: show text system-modal with an OK button
    std::string text;        // "Wylosowano:\r\n..." or "Nie wylosowano mieszków z monetami"
};

TreasureSummary SummarizeCoinPurses(const CoinPurses& purses);

// ---- The text box ----------------------------------------------------------------

// The treasure text as a text box shows it: line ends "\n" (still CP1250).
std::string TreasureTextToBox(std::string_view text);

// A text box's content back as treasure text: every line end becomes "\r\n".
std::string TreasureTextFromBox(std::string_view boxText);

// ---- Save and print ----------------------------------------------------------------

// Save dialog: filter and default extension.
extern const std::string_view kTreasureSaveFilter;  // "Plik tekstowy (*.txt)|*.txt|Wszystkie pliki(*.*)|*.*||"
inline constexpr std::string_view kTreasureSaveExtension = "txt";

// Writes the treasure text byte for byte (an existing file is replaced whole).
// On failure: "Nie można utworzyć pliku" followed by the path and the system's
// reason, and any old file stays as it was.
std::optional<std::string> SaveTreasureText(const std::string& path, std::string_view text);

// Printing: the question for an empty text (Yes/No, warning icon).
extern const std::string_view kTreasureEmptyPrintQuestion;

}  // namespace tolvek
