#pragma once
// The dice roller ("Kości"): a series of rolls of one or more kinds of die, its
// results text ("42 | 7 | 93 | ") and its four statistics.
//
// A window keeps one DiceSeries and a DiceForm, binds the form's fields to its
// boxes through its FormBinder (ui/common/FormBinder.h), the number of rolls
// first, and on "Generuj":
//   m_binder.take();   // a malformed number of rolls shows its message; the press goes on with the old fields
//   auto die = ChooseDie(FindDieListEntry(m_form.dieText), m_form.dieText, m_form.openEnded);
//   if (!die.die) { show(die.message); return; }
//   if (auto refusal = m_series.CheckRollCount(m_form.count); !refusal.empty()) { show(refusal); return; }
//   DicePress press(m_series, *die.die, m_form.count);
//   while (!press.Done()) { resultsView.append(press.Step()); progress(press.Rolled()); if (cancelled) break; }
// "Czyść" is m_series.Clear(); the statistics buttons show m_series.Average() and so on.
//
// The series keeps running totals, not a list of rolls, so ten million rolls cost
// their text and nothing more; the text grows by appending only.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Dice.h"

namespace tolvek {

// ---- The die box -----------------------------------------------------------

struct DieListEntry {
    std::string_view text;
    unsigned sides;  // 0 for the empty entry: the typed number counts
};

// The die box's list, in order.
inline constexpr std::array<DieListEntry, 7> kDieList = {{
    {"K100", 100}, {"k10", 10}, {"K12", 12}, {"k20", 20}, {"k5", 5}, {"k4", 4}, {"", 0},
}};
inline constexpr int kTypedDiePosition = 6;  // the empty entry
inline constexpr int kNoDieSelected = -1;    // typed text that selects no entry

// Position of the list entry whose text is exactly text, or kNoDieSelected.
int FindDieListEntry(std::string_view text);

// Largest die that may be typed: the largest die RollDie rolls fairly.
inline constexpr std::int64_t kMaxDieSides = kMaxRollDieSides;

struct DieSides {
    unsigned sides = 100;
    bool openEnded = false;  // "Rzut Premiowany": roll again on the highest face and add
};

struct DieChoice {
    std::optional<DieSides> die;  // nothing when the die cannot be rolled
    std::string message;         // CP1250; why not, for the window's message box
};

// The die of a press: positions 0..5 give their sides; any other position (the
// empty entry, or kNoDieSelected) reads the typed text: the game's notation "K6"
// or "k6" (blanks around allowed) is a die of that many sides, any other text
// counts by its leading number ("8", "12 ścian"). Refused: a number of dice
// written before the K ("2K6", "2 k6": the number of rolls has its own box),
// fewer than one side, more than kMaxDieSides, and one side with
// "Rzut Premiowany" (such a roll would never end).
DieChoice ChooseDie(int position, std::string_view typedText, bool openEnded);

// One roll of the die: RollDie, or RollOpenEnded when open-ended.
int RollSeriesDie(const DieSides& die);

// Appends a roll's entry to a results text: its decimal text and " | ".
void AppendRollText(std::string& text, int roll);

// ---- The window's fields ---------------------------------------------------

struct DiceForm {
    std::uint32_t count = 1;   // "Ilość rzutów:"
    std::string dieText = std::string(kDieList[0].text);  // the die box's text, CP1250
    bool openEnded = false;    // "Rzut Premiowany"
};

// ---- Statistics ------------------------------------------------------------

enum class DiceMessageIcon { None, Information, Stop };

struct DiceMessage {
    std::string text;  // CP1250
    DiceMessageIcon icon = DiceMessageIcon::None;
};

// Running totals of a series. Rolls are taken as unsigned numbers; the sum is kept
// in 64 bits, so it stays exact for any series the roller allows.
class DiceStatistics {
public:
    void Add(int roll);
    void Clear() { *this = DiceStatistics(); }

    std::uint64_t Count() const { return m_count; }
    std::uint64_t Sum() const { return m_sum; }
    std::uint32_t Largest() const { return m_largest; }
    std::uint32_t Smallest() const { return m_smallest; }

    // The four buttons' message boxes: the number alone ("Średnia" with the stop
    // icon, the rest with the information icon), or for an empty series
    // "Nie ma z czego obliczyć średniej" / "Nie wykonano żadnych rzutów" with no icon.
    DiceMessage AverageMessage() const;   // sum / count, truncated
    DiceMessage SumMessage() const;
    DiceMessage LargestMessage() const;
    DiceMessage SmallestMessage() const;

private:
    std::uint64_t m_count = 0;
    std::uint64_t m_sum = 0;
    std::uint32_t m_largest = 0;
    std::uint32_t m_smallest = 0;
};

// ---- The series ------------------------------------------------------------

// Most rolls one series may hold until "Czyść" (keeps the results text within
// some tens of megabytes).
inline constexpr std::uint64_t kMaxSeriesRolls = 10'000'000;

// Rolls per step of a press: a few milliseconds of work.
inline constexpr std::uint32_t kDicePressStep = 100'000;

class DiceSeries {
public:
    enum class TextMode {
        Keep,         // Text() is the whole results text (the window's)
        LatestOnly,   // Text() holds only the latest step's entries (for streaming them out)
    };

    explicit DiceSeries(TextMode mode = TextMode::Keep) : m_mode(mode) {}

    // Empty when count more rolls fit in the series; else the refusal (CP1250).
    std::string CheckRollCount(std::uint64_t count) const;

    // Rolls count dice (at most as many as still fit), adding each to the
    // statistics and to the text. Returns the entries added, a view into Text()
    // valid until the series changes.
    std::string_view Roll(const DieSides& die, std::uint64_t count);

    // "Czyść".
    void Clear();

    const std::string& Text() const { return m_text; }
    std::uint64_t Count() const { return m_stats.Count(); }
    std::uint64_t Room() const { return kMaxSeriesRolls - m_stats.Count(); }
    const DiceStatistics& Statistics() const { return m_stats; }

    DiceMessage Average() const { return m_stats.AverageMessage(); }
    DiceMessage Sum() const { return m_stats.SumMessage(); }
    DiceMessage Largest() const { return m_stats.LargestMessage(); }
    DiceMessage Smallest() const { return m_stats.SmallestMessage(); }

private:
    TextMode m_mode;
    std::string m_text;
    DiceStatistics m_stats;
};

// One press of "Generuj", rolled in steps so that a window can show progress and
// stop early; what was rolled before a stop stays in the series.
class DicePress {
public:
    DicePress(DiceSeries& series, DieSides die, std::uint64_t count)
        : m_series(series), m_die(die), m_count(count) {}

    // Rolls up to maxRolls more; returns the entries added (see DiceSeries::Roll).
    std::string_view Step(std::uint32_t maxRolls = kDicePressStep);

    bool Done() const { return m_rolled >= m_count; }
    std::uint64_t Rolled() const { return m_rolled; }
    std::uint64_t Count() const { return m_count; }

private:
    DiceSeries& m_series;
    DieSides m_die;
    std::uint64_t m_count;
    std::uint64_t m_rolled = 0;
};

}  // namespace tolvek
