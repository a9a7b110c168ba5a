/*
 * Carries out the encounter's operations on one ordered vector of fighters, together with the
 * round, the turn row and the log. Each changing operation checks its input and returns a change
 * that is empty when nothing would happen. Otherwise it takes a Snapshot with Begin(), edits the
 * state through Write, SortByInitiative, SetTurnId and StartTurn, and hands the snapshot to
 * Finish, which compares it with the new state to build the EncounterChange. Undo and Redo replay
 * a change through Apply and by trimming or extending the log's tail, so changes must be taken
 * back in reverse order. The turn is tracked by fighter id across sorts, inserts and removals, and
 * the last part builds fighters from character files and monster records.
 */
#include "tools/Encounter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <limits>

#include "character/PartyRoster.h"
#include "core/Dice.h"
#include "core/Utf8Path.h"
#include "tools/Monster.h"

namespace tolvek {

namespace {

// Indexed by the enum's value, so the order must stay Character, Monster, Other; FighterKindText
// and FighterKindFromText both depend on it.
constexpr std::array<std::string_view, 3> kKindTexts = {"postać"_cp, "potwór"_cp, "inny"_cp};
// Indexed by FighterState's value: Healthy, Wounded, BadlyWounded, Unconscious.
constexpr std::array<std::string_view, 4> kStateTexts = {"zdrowy"_cp, "ranny"_cp, "ciężko ranny"_cp,
                                                         "nieprzytomny"_cp};

// Works in long long and clamps before narrowing, so sums that could leave int land back in range:
// ez −1,000,000 minus an amount of 2,147,483,647 gives −1,000,000.
int Bounded(long long value) {
    return static_cast<int>(std::clamp<long long>(value, -kMaxEncounterNumber, kMaxEncounterNumber));
}

// Zero and positive values get "+" and negatives get the dash; the magnitude is negated in long
// long so that INT_MIN cannot overflow. For example, 0 gives "+0".
std::string Signed(int value) {
    return std::string(value < 0 ? "–"_cp : std::string_view("+")) +
           std::to_string(value < 0 ? -static_cast<long long>(value) : value);
}

// Unique rows that exist, in ascending order.
std::vector<std::size_t> ValidRows(std::span<const std::size_t> rows, std::size_t size) {
    // Rows past the end are dropped; sorting and deduplicating mean a row selected twice is
    // handled once, and Remove can binary_search the result and erase from the back.
    std::vector<std::size_t> valid;
    for (std::size_t r : rows)
        if (r < size) valid.push_back(r);
    std::sort(valid.begin(), valid.end());
    valid.erase(std::unique(valid.begin(), valid.end()), valid.end());
    return valid;
}

std::string Quoted(std::string_view text) { return std::string("„"_cp) + std::string(text) + std::string("”"_cp); }

// "10 000": thousands parted by a space, as Polish writes them.
std::string Grouped(std::size_t n) {
    // Inserts from the right, three digits at a time. For 1234567: at i = 7 a space goes in at 4
    // ("1234 567"), then at i = 4 one goes in at 1 ("1 234 567"), and the loop stops at i = 1.
    std::string digits = std::to_string(n);
    for (std::size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, " ");
    return digits;
}

}  // namespace

std::optional<std::string> FighterLimitRefusal(std::size_t present, std::size_t adding) {
    // Checks adding ≤ kMaxFighters first, then compares present with kMaxFighters − adding, so the
    // sum is never formed and a huge adding cannot wrap. With present 9,999 and adding 2, 9,999 >
    // 9,998 refuses.
    if (adding <= kMaxFighters && present <= kMaxFighters - adding) return std::nullopt;
    return std::string("Walka może mieć najwyżej "_cp) + Grouped(kMaxFighters) +
           std::string(" uczestników: jest ich "_cp) + Grouped(present) + ", dodawanych " + Grouped(adding) +
           ". Nikogo nie dodano.";
}

std::string_view FighterKindText(FighterKind kind) { return kKindTexts[static_cast<std::size_t>(kind)]; }

std::optional<FighterKind> FighterKindFromText(std::string_view cp1250) {
    for (std::size_t i = 0; i < kKindTexts.size(); ++i)
        if (kKindTexts[i] == cp1250) return static_cast<FighterKind>(i);
    return std::nullopt;
}

// EŻ ≤ 0 is tested first, so it wins over a missing maximum. The halving test is doubled in long
// long: with ezMax 10, EŻ 6–9 is Wounded and 1–5 is BadlyWounded, so exactly half counts as badly
// wounded.
FighterState StateOf(const Fighter& fighter) {
    if (fighter.ez <= 0) return FighterState::Unconscious;
    if (fighter.ezMax <= 0 || fighter.ez >= fighter.ezMax) return FighterState::Healthy;
    if (2LL * fighter.ez > fighter.ezMax) return FighterState::Wounded;
    return FighterState::BadlyWounded;
}

std::string_view FighterStateText(FighterState state) { return kStateTexts[static_cast<std::size_t>(state)]; }

std::string RoundsText(int rounds) {
    // Polish plural: 1 gives "runda"; a last digit of 2–4 gives "rundy" unless the last two digits
    // are 12–14; everything else gives "rund". So 22 → "rundy", 12 → "rund", 21 → "rund".
    const int tens = rounds % 100;
    const int last = rounds % 10;
    std::string_view word = "rund";
    if (rounds == 1)
        word = "runda";
    else if (last >= 2 && last <= 4 && (tens < 12 || tens > 14))
        word = "rundy";
    return std::to_string(rounds) + " " + std::string(word);
}

std::string ConditionText(const FighterCondition& condition) {
    // No rounds means an untimed condition; zero or fewer means it has run out and is shown as
    // ended.
    if (!condition.rounds) return condition.name;
    if (*condition.rounds <= 0) return condition.name + " (koniec)";
    return condition.name + " (" + std::to_string(*condition.rounds) + ")";
}

std::string ConditionsText(const Fighter& fighter) {
    std::string text;
    for (const FighterCondition& c : fighter.conditions) {
        if (!text.empty()) text += ", ";
        text += ConditionText(c);
    }
    return text;
}

// ---- The encounter ------------------------------------------------------------

Encounter Encounter::FromParts(std::vector<Fighter> fighters, int round, int turn, std::vector<std::string> log) {
    Encounter e;
    e.m_fighters = std::move(fighters);
    // Ids are handed out afresh from 1 in list order, which leaves m_nextId one past the last
    // fighter's id. The round is raised to at least 1, and a turn that is not a row becomes −1.
    for (Fighter& f : e.m_fighters) f.id = e.m_nextId++;
    e.m_round = std::max(round, 1);
    e.m_turn = turn >= 0 && static_cast<std::size_t>(turn) < e.m_fighters.size() ? turn : -1;
    e.m_log = std::move(log);
    return e;
}

// Copies the whole fighter list so Finish can compare it row by row; the log is kept only as its
// length, marking where this operation's lines begin.
Encounter::Snapshot Encounter::Begin() const { return {m_fighters, m_round, m_turn, m_log.size()}; }

EncounterChange Encounter::Finish(Snapshot before, std::string_view title) {
    EncounterChange change;
    change.title = std::string(title);
    change.roundBefore = before.round;
    change.roundAfter = m_round;
    change.turnBefore = before.turn;
    change.turnAfter = m_turn;
    change.logLines.assign(m_log.begin() + static_cast<std::ptrdiff_t>(before.logSize), m_log.end());
    // Rows that came or went: the whole list. Otherwise only the rows whose
    // fighter changed or moved (a move or a sort is a few rows or many, never more).
    if (before.fighters.size() != m_fighters.size()) {
        change.wholeList = true;
        change.listBefore = std::move(before.fighters);
        change.listAfter = m_fighters;
        return change;
    }
    // Fighter equality includes the id, so a swap or a sort records both rows it touched;
    // EncounterChange::Moved later spots those rows by their differing ids.
    for (std::size_t i = 0; i < m_fighters.size(); ++i) {
        if (before.fighters[i] == m_fighters[i]) continue;
        change.rowsBefore.emplace_back(i, std::move(before.fighters[i]));
        change.rowsAfter.emplace_back(i, m_fighters[i]);
    }
    return change;
}

void Encounter::Write(std::string_view who, std::string_view what) {
    if (m_log.size() >= kMaxLogLines) m_log.erase(m_log.begin());  // the oldest goes; never in practice
    // Each line is prefixed with "Runda N — "; the fighter's name and ": " follow only when who is
    // non-empty, as for turn lines.
    std::string line = "Runda " + std::to_string(m_round) + std::string(" — "_cp);
    if (!who.empty()) line += std::string(who) + ": ";
    line += what;
    m_log.push_back(std::move(line));
}

std::optional<std::uint64_t> Encounter::TurnId() const {
    // Nothing before the first turn of the round (−1) or when the turn is not a row.
    if (m_turn < 0 || static_cast<std::size_t>(m_turn) >= m_fighters.size()) return std::nullopt;
    return m_fighters[static_cast<std::size_t>(m_turn)].id;
}

void Encounter::SetTurnId(std::optional<std::uint64_t> id) {
    // When the id is absent or no longer present, the turn falls back to −1, the state before the
    // round's first turn.
    m_turn = -1;
    if (!id) return;
    for (std::size_t i = 0; i < m_fighters.size(); ++i)
        if (m_fighters[i].id == *id) m_turn = static_cast<int>(i);
}

void Encounter::SortByInitiative() {
    // The turn's id is saved before sorting and restored afterwards, so the marker follows its
    // fighter. stable_sort keeps the current relative order of equal initiatives.
    const auto turn = TurnId();
    std::stable_sort(m_fighters.begin(), m_fighters.end(),
                     [](const Fighter& a, const Fighter& b) { return a.initiative > b.initiative; });
    SetTurnId(turn);
}

EncounterChange Encounter::Add(std::vector<Fighter> fighters) {
    if (std::optional<std::string> refusal = FighterLimitRefusal(m_fighters.size(), fighters.size())) {
        // Nothing is changed; round and turn are equal and there are no rows, so Empty() holds,
        // and only the refusal text tells the caller why.
        EncounterChange refused;
        refused.roundBefore = refused.roundAfter = m_round;
        refused.turnBefore = refused.turnAfter = m_turn;
        refused.refusal = std::move(*refusal);
        return refused;
    }
    Snapshot before = Begin();
    const auto turn = TurnId();
    for (Fighter& f : fighters) {
        f.id = m_nextId++;
        Write(f.name, "dołącza do walki"_cp);
        // After every fighter of the same or a higher initiative.
        auto place = std::find_if(m_fighters.begin(), m_fighters.end(),
                                  [&f](const Fighter& other) { return other.initiative < f.initiative; });
        // Each newcomer goes before the first lower initiative. With initiatives 10, 5, 5, 2, a
        // new 5 lands at row 3, after both fives. Inserting shifts rows, hence SetTurnId
        // afterwards.
        m_fighters.insert(place, std::move(f));
    }
    SetTurnId(turn);
    return Finish(std::move(before), "Dodanie"_cp);
}

EncounterChange Encounter::Remove(std::span<const std::size_t> rows) {
    const std::vector<std::size_t> valid = ValidRows(rows, m_fighters.size());
    if (valid.empty()) return {};
    Snapshot before = Begin();
    std::optional<std::uint64_t> turn = TurnId();
    // When the fighter whose turn it is goes, the turn stays at its place: "Następny" goes on with the one after it.
    if (m_turn >= 0 && std::binary_search(valid.begin(), valid.end(), static_cast<std::size_t>(m_turn))) {
        turn.reset();
        // Searches upward for the nearest fighter that is staying and gives the turn to it, so
        // Next continues just below it. If none is left above, the turn becomes −1 and Next starts
        // at the top.
        for (int i = m_turn - 1; i >= 0 && !turn; --i)
            if (!std::binary_search(valid.begin(), valid.end(), static_cast<std::size_t>(i)))
                turn = m_fighters[static_cast<std::size_t>(i)].id;
    }
    // Written before erasing, while the names are still in their rows.
    for (std::size_t r : valid) Write(m_fighters[r].name, "opuszcza walkę"_cp);
    // Erases from the highest row down, so each erase leaves the rows still to go where they were.
    for (auto it = valid.rbegin(); it != valid.rend(); ++it)
        m_fighters.erase(m_fighters.begin() + static_cast<std::ptrdiff_t>(*it));
    SetTurnId(turn);
    return Finish(std::move(before), "Usunięcie"_cp);
}

EncounterChange Encounter::Damage(std::span<const std::size_t> rows, int amount) {
    const std::vector<std::size_t> valid = ValidRows(rows, m_fighters.size());
    if (valid.empty() || amount <= 0) return {};
    Snapshot before = Begin();
    for (std::size_t r : valid) {
        Fighter& f = m_fighters[r];
        // "nieprzytomny" is added only when a hit takes EŻ from above 0 to 0 or below, not for
        // hits on a fighter already down.
        const bool wasUp = f.ez > 0;
        f.ez = Bounded(static_cast<long long>(f.ez) - amount);
        std::string what =
            std::string("–"_cp) + std::to_string(amount) + std::string(" EŻ (zostało "_cp) + std::to_string(f.ez) + ")";
        if (wasUp && f.ez <= 0) what += ", nieprzytomny";
        Write(f.name, what);
    }
    return Finish(std::move(before), "Obrażenia"_cp);
}

EncounterChange Encounter::Heal(std::span<const std::size_t> rows, int amount) {
    const std::vector<std::size_t> valid = ValidRows(rows, m_fighters.size());
    if (valid.empty() || amount <= 0) return {};
    Snapshot before = Begin();
    for (std::size_t r : valid) {
        Fighter& f = m_fighters[r];
        // Fighters at or above their maximum are skipped with no log line. Otherwise healing stops
        // at ezMax: EŻ 3, max 10 and amount 20 give 10, logged as "+7".
        if (f.ez >= f.ezMax) continue;
        const bool wasDown = f.ez <= 0;
        const int healed = static_cast<int>(std::min<long long>(f.ezMax, static_cast<long long>(f.ez) + amount));
        std::string what =
            "+" + std::to_string(healed - f.ez) + std::string(" EŻ (zostało "_cp) + std::to_string(healed) + ")";
        f.ez = healed;
        if (wasDown && f.ez > 0) what += ", przytomny";
        Write(f.name, what);
    }
    return Finish(std::move(before), "Leczenie"_cp);
}

EncounterChange Encounter::SetEz(std::size_t row, int ez) {
    // Compared after clamping, so a typed number that clamps to the current EŻ changes nothing and
    // logs nothing.
    if (row >= m_fighters.size() || m_fighters[row].ez == Bounded(ez)) return {};
    Snapshot before = Begin();
    Fighter& f = m_fighters[row];
    const int old = f.ez;
    f.ez = Bounded(ez);
    Write(f.name, std::string("EŻ "_cp) + std::to_string(f.ez) + std::string(" (było "_cp) + std::to_string(old) + ")");
    return Finish(std::move(before), "Zmiana EŻ"_cp);
}

EncounterChange Encounter::SetInitiative(std::size_t row, int initiative) {
    if (row >= m_fighters.size() || m_fighters[row].initiative == Bounded(initiative)) return {};
    Snapshot before = Begin();
    Fighter& f = m_fighters[row];
    f.initiative = Bounded(initiative);
    Write(f.name, "inicjatywa " + std::to_string(f.initiative));
    // The new initiative can move the row; Finish then records every row the sort shifted.
    SortByInitiative();
    return Finish(std::move(before), "Inicjatywa"_cp);
}

EncounterChange Encounter::SetModifier(std::size_t row, int modifier) {
    if (row >= m_fighters.size() || m_fighters[row].modifier == Bounded(modifier)) return {};
    Snapshot before = Begin();
    Fighter& f = m_fighters[row];
    f.modifier = Bounded(modifier);
    Write(f.name, "modyfikator inicjatywy " + Signed(f.modifier));
    return Finish(std::move(before), "Modyfikator"_cp);
}

EncounterChange Encounter::RollInitiative(std::span<const std::size_t> rows, unsigned sides,
                                          std::string_view dieName) {
    const std::vector<std::size_t> valid = ValidRows(rows, m_fighters.size());
    if (valid.empty() || sides == 0) return {};
    Snapshot before = Begin();
    for (std::size_t r : valid) {
        Fighter& f = m_fighters[r];
        const int roll = RollDie(sides);
        // The roll plus the row's modifier, clamped; the plain roll goes into the log.
        f.initiative = Bounded(static_cast<long long>(roll) + f.modifier);
        std::string what = "inicjatywa " + std::to_string(f.initiative) + " (" + std::string(dieName) + ": " +
                           std::to_string(roll);
        // Puts a space after the sign's byte, so a +2 modifier reads "(k10: 7 + 2)".
        if (f.modifier != 0) what += " " + Signed(f.modifier).insert(1, " ");
        Write(f.name, what + ")");
    }
    SortByInitiative();
    return Finish(std::move(before), "Rzut na inicjatywę"_cp);
}

void Encounter::StartTurn(std::size_t row) {
    m_turn = static_cast<int>(row);
    Fighter& f = m_fighters[row];
    Write({}, "tura: " + f.name);
    // Conditions that ran out at this fighter's previous turn are dropped before the countdown, so
    // a condition reaching 0 now is logged and stays marked for this turn. With rounds 1 it shows
    // "(koniec)" this turn and is gone at the next.
    std::erase_if(f.conditions, [](const FighterCondition& c) { return c.rounds && *c.rounds <= 0; });
    for (FighterCondition& c : f.conditions) {
        if (!c.rounds) continue;
        if (--*c.rounds == 0) Write(f.name, "koniec stanu " + Quoted(c.name));
    }
}

EncounterChange Encounter::Next() {
    // Only fighters with EŻ above 0 take turns; skipped fighters get no StartTurn, so their
    // conditions do not count down.
    const auto able = [this](std::size_t i) { return m_fighters[i].ez > 0; };
    bool anyone = false;
    for (std::size_t i = 0; i < m_fighters.size() && !anyone; ++i) anyone = able(i);
    // With nobody able to act, nothing changes; this also guarantees the search from the top below
    // finds a row.
    if (!anyone) return {};
    Snapshot before = Begin();
    // From turn −1 this starts at row 0 within the same round.
    std::size_t next = static_cast<std::size_t>(m_turn + 1);
    while (next < m_fighters.size() && !able(next)) ++next;
    if (next >= m_fighters.size()) {
        ++m_round;
        m_turn = -1;
        Write({}, "początek rundy"_cp);
        next = 0;
        while (!able(next)) ++next;
    }
    StartTurn(next);
    return Finish(std::move(before), "Następny"_cp);
}

EncounterChange Encounter::Previous() {
    const auto able = [this](int i) { return m_fighters[static_cast<std::size_t>(i)].ez > 0; };
    // Searches back for an able fighter. If there is none, it goes to the last able row of the
    // previous round; in round 1, or with nobody able, nothing happens. Conditions are not
    // restored.
    int prev = m_turn - 1;
    while (prev >= 0 && !able(prev)) --prev;
    int round = m_round;
    if (prev < 0) {
        if (m_round <= 1) return {};
        --round;
        prev = static_cast<int>(m_fighters.size()) - 1;
        while (prev >= 0 && !able(prev)) --prev;
        if (prev < 0) return {};
    }
    Snapshot before = Begin();
    m_round = round;
    m_turn = prev;
    Write({}, std::string("z powrotem do tury: "_cp) + m_fighters[static_cast<std::size_t>(prev)].name);
    return Finish(std::move(before), "Poprzedni"_cp);
}

EncounterChange Encounter::AddCondition(std::span<const std::size_t> rows, std::string_view name,
                                        std::optional<int> rounds) {
    const std::vector<std::size_t> valid = ValidRows(rows, m_fighters.size());
    // A timed condition needs at least 1 round. The name is cut to kMaxFighterName bytes and the
    // rounds are clamped.
    if (valid.empty() || name.empty() || (rounds && *rounds < 1)) return {};
    const FighterCondition condition{std::string(name.substr(0, kMaxFighterName)),
                                     rounds ? std::optional<int>(Bounded(*rounds)) : std::nullopt};
    Snapshot before = Begin();
    for (std::size_t r : valid) {
        Fighter& f = m_fighters[r];
        auto same = std::find_if(f.conditions.begin(), f.conditions.end(),
                                 [&](const FighterCondition& c) { return c.name == condition.name; });
        // A condition with the same name is replaced, which resets its count. Otherwise it is
        // appended while the list has fewer than kMaxConditions; a full list skips that fighter
        // with no log line.
        if (same != f.conditions.end())
            *same = condition;
        else if (f.conditions.size() < kMaxConditions)
            f.conditions.push_back(condition);
        else
            continue;
        Write(f.name, "stan " + Quoted(condition.name) + (rounds ? " na " + RoundsText(*condition.rounds) : ""));
    }
    return Finish(std::move(before), "Stan"_cp);
}

EncounterChange Encounter::ClearConditions(std::span<const std::size_t> rows) {
    const std::vector<std::size_t> valid = ValidRows(rows, m_fighters.size());
    // No early return: with nothing to clear, Finish returns a change with no rows or lines, which
    // Empty() reports as empty.
    Snapshot before = Begin();
    for (std::size_t r : valid) {
        Fighter& f = m_fighters[r];
        if (f.conditions.empty()) continue;
        f.conditions.clear();
        Write(f.name, "bez stanów"_cp);
    }
    return Finish(std::move(before), "Zdjęcie stanów"_cp);
}

EncounterChange Encounter::Move(std::size_t row, int delta) {
    if (row >= m_fighters.size() || (delta != -1 && delta != 1)) return {};
    // One step only, never past either end of the list.
    if ((delta < 0 && row == 0) || (delta > 0 && row + 1 >= m_fighters.size())) return {};
    Snapshot before = Begin();
    const auto turn = TurnId();
    const std::size_t other = delta < 0 ? row - 1 : row + 1;
    std::swap(m_fighters[row], m_fighters[other]);
    SetTurnId(turn);
    // After the swap, the fighter that was moved sits at other.
    Write(m_fighters[other].name, delta < 0 ? "w górę"_cp : "w dół"_cp);
    return Finish(std::move(before), "Przesunięcie"_cp);
}

void Encounter::Apply(const std::vector<Fighter>* list, const std::vector<std::pair<std::size_t, Fighter>>& rows,
                      int round, int turn) {
    // A whole list replaces the vector first, then single rows are overwritten. m_nextId is raised
    // past every id present, so ids brought back by an undone Remove are never handed out again.
    if (list) m_fighters = *list;
    for (const auto& [row, fighter] : rows)
        if (row < m_fighters.size()) m_fighters[row] = fighter;
    for (const Fighter& f : m_fighters) m_nextId = std::max(m_nextId, f.id + 1);
    m_round = round;
    m_turn = turn;
}

void Encounter::Undo(const EncounterChange& change) {
    if (change.Empty()) return;
    Apply(change.wholeList ? &change.listBefore : nullptr, change.rowsBefore, change.roundBefore, change.turnBefore);
    // Removes the change's lines from the end of the log, which are its own lines only if every
    // later change was undone first.
    m_log.resize(m_log.size() - std::min(m_log.size(), change.logLines.size()));
}

void Encounter::Redo(const EncounterChange& change) {
    if (change.Empty()) return;
    Apply(change.wholeList ? &change.listAfter : nullptr, change.rowsAfter, change.roundAfter, change.turnAfter);
    m_log.insert(m_log.end(), change.logLines.begin(), change.logLines.end());
}

std::vector<std::size_t> Encounter::MonsterRows() const {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < m_fighters.size(); ++i)
        if (m_fighters[i].kind == FighterKind::Monster) rows.push_back(i);
    return rows;
}

std::vector<std::string> Encounter::CopyNames(std::string_view base, int count) const {
    const std::string prefix = std::string(base) + " (";
    // Counted in 64 bits, and only up to kMaxCopyNumber: the next numbers never overflow.
    std::int64_t highest = 0;
    for (const Fighter& f : m_fighters) {
        const std::string_view name = f.name;
        // The name must be the prefix, at least one character, then ")".
        if (name.size() <= prefix.size() + 1 || !name.starts_with(prefix) || !name.ends_with(')')) continue;
        const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - 1);
        std::int64_t n = 0;
        // All the characters between the parentheses must parse, so "Ork (2a)" is not counted.
        // With "Ork (1)" and "Ork (4)" present and count 2, the result is "Ork (5)" and "Ork (6)".
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (ec == std::errc() && end == digits.data() + digits.size() && n <= kMaxCopyNumber)
            highest = std::max(highest, n);
    }
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(highest + i) + ")");
    return names;
}

// ---- Fighters from files --------------------------------------------------------

std::optional<Fighter> FighterFromPkc(const std::string& path, std::string* error) {
    std::error_code ec;
    // If the path cannot be made absolute, it is used as given; either way it is normalized and
    // split into folder and file name for ReadPartyEntry.
    std::filesystem::path p = std::filesystem::absolute(PathFromUtf8(path), ec);
    if (ec) p = PathFromUtf8(path);
    p = p.lexically_normal();
    const PartyEntry entry = ReadPartyEntry(Utf8FromPath(p.parent_path()), Utf8FromPath(p.filename()));
    if (!entry.readable) {
        // A reading fault does not say which file; the encounter reads many.
        constexpr std::string_view kReadFault = "Błąd odczytu pliku: "_cp;
        if (error)
            *error = entry.error.starts_with(kReadFault)
                         ? std::string("Błąd odczytu pliku "_cp) + Utf8ToCp1250Lossy(path) + ": " +
                               entry.error.substr(kReadFault.size())
                         : entry.error;
        return std::nullopt;
    }
    Fighter f;
    f.name = entry.player.m_imie.substr(0, kMaxFighterName);
    f.kind = FighterKind::Character;
    // Current and maximum EŻ both start at the file's value, clamped; initiative and modifier stay
    // 0 until set or rolled.
    f.ez = f.ezMax = Bounded(entry.player.m_ez);
    f.ob = Bounded(entry.player.m_ob);
    // The normalized absolute path is kept, not the path as passed in.
    f.file = Utf8FromPath(p);
    return f;
}

Fighter FighterFromMonster(const CMonster& monster, std::string name) {
    Fighter f;
    f.name = std::move(name);
    f.kind = FighterKind::Monster;
    // No file is set for monsters; EŻ starts full, and EŻ and OB are clamped like a character's.
    f.ez = f.ezMax = Bounded(monster.m_ez);
    f.ob = Bounded(monster.m_ob);
    return f;
}

}  // namespace tolvek
