/*
 * Checks a die picked from a list or typed by hand, rolls series with it into a growing text, and
 * keeps running statistics for messages shown on request. ChooseDie turns a list position or typed
 * text into DieSides, or into a message giving the reason for refusal. DiceSeries::Roll rolls up
 * to the room left, appends each roll as "n | " and feeds DiceStatistics. DicePress::Step rolls a
 * long run in slices and ends it early once the series is full. The messages are CP1250 text built
 * with the _cp literal.
 */
#include "tools/DiceSeries.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/Cp1250.h"
#include "core/Dice.h"
#include "core/NumberText.h"

namespace tolvek {

namespace {

constexpr std::string_view kNoAverage = "Nie ma z czego obliczyć średniej"_cp;
constexpr std::string_view kNoRolls = "Nie wykonano żadnych rzutów"_cp;
constexpr std::string_view kDieTooSmall = "Kość musi mieć co najmniej jedną ściankę. Wybierz kość z listy albo wpisz liczbę ścianek."_cp;
constexpr std::string_view kDieTooLarge = "Kość może mieć najwyżej 32768 ścianek."_cp;
// The too-large message spells out 32768, so compilation stops if the limit changes.
static_assert(kMaxDieSides == 32768, "the message names the largest die");
constexpr std::string_view kSeveralDice =
    "Wpisz samą kość, np. K6. Ile razy rzucić, podaj w polu „Ilość rzutów:”."_cp;
constexpr std::string_view kOneSidedOpenEnded =
    "Rzut premiowany kością o jednej ściance nigdy by się nie skończył. Wybierz kość o co najmniej dwóch ściankach."_cp;

// Writes into 24 bytes, enough for any 64-bit integer with its sign, so the ignored error code
// cannot report a short buffer for such types.
template <typename T>
std::string Decimal(T value) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    return std::string(buf, end);
}

}  // namespace

// Linear search for an exact text match; returns kNoDieSelected when nothing matches, including
// when only case or blanks differ.
int FindDieListEntry(std::string_view text) {
    for (int i = 0; i < static_cast<int>(kDieList.size()); ++i)
        if (kDieList[i].text == text) return i;
    return kNoDieSelected;
}

namespace {

bool IsDieLetter(char c) { return c == 'K' || c == 'k'; }

// "2K6", "2 k6": a number, then the die letter and a digit.
bool IsSeveralDice(std::string_view text) {
    // Returns true only for a count followed by a die letter and a digit. For example, " +2 k 6"
    // passes, while "K6" and "2K" fail.
    text = SkipLeadingBlanks(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    if (text.empty() || !IsDecimalDigit(text.front())) return false;
    while (!text.empty() && IsDecimalDigit(text.front())) text.remove_prefix(1);
    text = SkipLeadingBlanks(text);
    if (text.empty() || !IsDieLetter(text.front())) return false;
    text = SkipLeadingBlanks(text.substr(1));
    return !text.empty() && IsDecimalDigit(text.front());
}

// The sides of a typed die: "K6" or a leading number.
std::int64_t TypedDieSides(std::string_view text) {
    // A leading K is skipped, so "K20" gives 20; otherwise the number is read from the start of
    // the text.
    const std::string_view rest = SkipLeadingBlanks(text);
    if (!rest.empty() && IsDieLetter(rest.front())) return LeadingWholeNumber(rest.substr(1));
    return LeadingWholeNumber(text);
}

}  // namespace

DieChoice ChooseDie(int position, std::string_view typedText, bool openEnded) {
    std::int64_t sides = 0;
    // Positions below kTypedDiePosition take their sides from kDieList; any other position,
    // negative ones included, reads the typed text.
    if (position >= 0 && position < kTypedDiePosition) {
        sides = kDieList[position].sides;
    } else {
        // "3K6" is refused first, because TypedDieSides would otherwise read its leading 3 as a
        // three-sided die.
        if (IsSeveralDice(typedText)) return {std::nullopt, std::string(kSeveralDice)};
        sides = TypedDieSides(typedText);
    }

    // The checks run in order: too few sides, too many, then a one-sided open-ended die. Only
    // after all of them pass is sides narrowed to unsigned, so the cast cannot wrap.
    if (sides < 1) return {std::nullopt, std::string(kDieTooSmall)};
    if (sides > kMaxDieSides) return {std::nullopt, std::string(kDieTooLarge)};
    if (sides == 1 && openEnded) return {std::nullopt, std::string(kOneSidedOpenEnded)};
    return {DieSides{static_cast<unsigned>(sides), openEnded}, {}};
}

int RollSeriesDie(const DieSides& die) { return die.openEnded ? RollOpenEnded(die.sides) : RollDie(die.sides); }

// Appends the roll and a separator, so rolls of 3 and then 5 read "3 | 5 | "; 16 bytes hold any
// int with its sign.
void AppendRollText(std::string& text, int roll) {
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, roll);
    (void)ec;
    text.append(buf, end);
    text.append(" | ");
}

// ---- DiceStatistics --------------------------------------------------------

void DiceStatistics::Add(int roll) {
    const auto value = static_cast<std::uint32_t>(roll);
    // The first roll sets both extremes, so m_largest and m_smallest mean nothing while m_count is
    // 0.
    if (m_count == 0) {
        m_largest = m_smallest = value;
    } else {
        m_largest = std::max(m_largest, value);
        m_smallest = std::min(m_smallest, value);
    }
    ++m_count;
    m_sum += value;
}

DiceMessage DiceStatistics::AverageMessage() const {
    if (m_count == 0) return {std::string(kNoAverage), DiceMessageIcon::None};
    // Integer division: rolls of 3, 4 and 6 sum to 13 and give an average of 4. The average alone
    // is shown with a Stop icon.
    return {Decimal(m_sum / m_count), DiceMessageIcon::Stop};
}

DiceMessage DiceStatistics::SumMessage() const {
    if (m_count == 0) return {std::string(kNoRolls), DiceMessageIcon::None};
    return {Decimal(m_sum), DiceMessageIcon::Information};
}

DiceMessage DiceStatistics::LargestMessage() const {
    if (m_count == 0) return {std::string(kNoRolls), DiceMessageIcon::None};
    return {Decimal(m_largest), DiceMessageIcon::Information};
}

DiceMessage DiceStatistics::SmallestMessage() const {
    if (m_count == 0) return {std::string(kNoRolls), DiceMessageIcon::None};
    return {Decimal(m_smallest), DiceMessageIcon::Information};
}

// ---- DiceSeries -----------------------------------------------------------

std::string DiceSeries::CheckRollCount(std::uint64_t count) const {
    // Room() is how many rolls are still allowed; a count within it gives an empty string, meaning
    // no objection.
    if (count <= Room()) return {};
    return std::string("Seria może liczyć najwyżej "_cp) + Decimal(kMaxSeriesRolls) +
           std::string(" rzutów (można jeszcze wykonać "_cp) + Decimal(Room()) +
           std::string("). Zmniejsz ilość rzutów albo użyj „Czyść”."_cp);
}

std::string_view DiceSeries::Roll(const DieSides& die, std::uint64_t count) {
    // Silently caps the count at the room left, so a caller that wants a message checks with
    // CheckRollCount first.
    count = std::min(count, Room());
    // In LatestOnly mode the text holds only this call's rolls, while the statistics still cover
    // the whole series.
    if (m_mode == TextMode::LatestOnly) m_text.clear();
    const std::size_t from = m_text.size();
    for (std::uint64_t i = 0; i < count; ++i) {
        const int roll = RollSeriesDie(die);
        m_stats.Add(roll);
        AppendRollText(m_text, roll);
    }
    // The view points into m_text, so it stays valid only until the series changes.
    return std::string_view(m_text).substr(from);
}

void DiceSeries::Clear() {
    m_text.clear();
    m_text.shrink_to_fit();  // a long series may have held tens of megabytes
    m_stats.Clear();
}

// ---- DicePress ------------------------------------------------------------

std::string_view DicePress::Step(std::uint32_t maxRolls) {
    // Asks for at least one roll but no more than remain. With 10 to roll, 7 done and maxRolls 0,
    // want is min(1, 3) = 1.
    const std::uint64_t want = std::min<std::uint64_t>(std::max<std::uint32_t>(maxRolls, 1), m_count - m_rolled);
    const std::uint64_t before = m_series.Count();
    const std::string_view added = m_series.Roll(m_die, want);
    // Measures what Roll really did, since Roll caps the count at the series' room.
    const std::uint64_t rolled = m_series.Count() - before;
    m_rolled += rolled;
    if (rolled < want) m_count = m_rolled;  // the series is full: the press ends here
    return added;
}

}  // namespace tolvek
