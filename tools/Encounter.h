#pragma once
// An encounter at the table ("Walka"): the fighters in one turn order, the
// round and whose turn it is, EŻ, conditions and the log.
//
//   Encounter fight;
//   EncounterChange c = fight.Add({FighterFromMonster(ork, "Ork (1)"_cp)});
//   undo.push(c);                       // every change is reversible:
//   fight.Undo(c); fight.Redo(c);       // in stack order, as an undo stack keeps them
//
// Rows are positions in Fighters(), which is always the table's order. The
// order is descending initiative; fighters with the same initiative keep the
// order in which they joined. Typing or rolling an initiative puts the table
// back in that order; "W górę"/"W dół" (Move) change it by hand until then.
//
// Every operation returns the change it made: the fighters it changed or moved (or
// the whole list when rows came or went), the round and turn before
// and after, and the log lines it wrote. An operation that changes nothing
// returns an empty change and writes nothing. Texts are CP1250.
//
// Turns: Next() gives the turn to the next fighter below the current one
// whose EŻ is above 0, and after the last one starts the next round from the
// top. At the start of a fighter's turn its timed conditions count down by
// one; a condition at 0 has run out: it stays on the row, marked, for that
// turn and goes at the start of the fighter's next turn. Previous() moves the
// marker back without counting anything.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Cp1250.h"

namespace tolvek {

class CMonster;

enum class FighterKind : int { Character, Monster, Other };

// "postać", "potwór", "inny" (CP1250): the table's and the file's words.
std::string_view FighterKindText(FighterKind kind);
std::optional<FighterKind> FighterKindFromText(std::string_view cp1250);

struct FighterCondition {
    std::string name;           // CP1250
    std::optional<int> rounds;  // turns of its owner still to come; 0: ran out; nothing: until removed
    bool operator==(const FighterCondition&) const = default;
};

struct Fighter {
    std::string name;  // CP1250
    FighterKind kind = FighterKind::Other;
    int initiative = 0;
    int modifier = 0;
    int ez = 0;
    int ezMax = 0;
    int ob = 0;
    std::vector<FighterCondition> conditions;
    std::optional<std::string> file;  // the character file (file-system path), for characters
    std::uint64_t id = 0;             // given by the encounter: who joined first

    bool Unconscious() const { return ez <= 0; }
    bool operator==(const Fighter&) const = default;
};

// Bounds of what an encounter holds (files beyond them are refused).
inline constexpr std::size_t kMaxFighters = 10'000;
// The highest copy number CopyNames counts with; a "(N)" beyond it is not taken for a copy's.
inline constexpr std::int64_t kMaxCopyNumber = 999'999'999'999;
inline constexpr std::size_t kMaxConditions = 100;
inline constexpr std::size_t kMaxFighterName = 200;  // bytes
inline constexpr std::size_t kMaxLogLines = 1'000'000;
inline constexpr std::size_t kMaxLogLine = 1'000;  // bytes
inline constexpr int kMaxEncounterNumber = 1'000'000;  // EŻ, OB, initiative, modifier, rounds: within ±this

// ---- The players' view --------------------------------------------------------

enum class FighterState : int { Healthy, Wounded, BadlyWounded, Unconscious };

// The state word for those who may not see the numbers: "zdrowy" at full EŻ
// (or above it, or with no maximum known while EŻ is above 0), "ranny" above
// half of the maximum, "ciężko ranny" from half down to 1, "nieprzytomny" at 0
// or below.
FighterState StateOf(const Fighter& fighter);
std::string_view FighterStateText(FighterState state);  // CP1250

// ---- Changes ------------------------------------------------------------------

struct EncounterChange {
    std::string title;  // CP1250, for the undo menu ("Obrażenia")
    bool wholeList = false;  // fighters came or went
    std::vector<Fighter> listBefore, listAfter;                     // wholeList
    std::vector<std::pair<std::size_t, Fighter>> rowsBefore, rowsAfter;  // !wholeList: (row, fighter)
    int roundBefore = 1, roundAfter = 1;
    int turnBefore = -1, turnAfter = -1;
    std::vector<std::string> logLines;  // added by the change, in order
    std::string refusal;  // CP1250: why nothing was done, when the operation was refused (to be shown)

    // Whether fighters changed places (the rows of a table then show others).
    bool Moved() const {
        if (wholeList) return true;
        for (std::size_t i = 0; i < rowsAfter.size(); ++i)
            if (rowsAfter[i].second.id != rowsBefore[i].second.id) return true;
        return false;
    }
    bool Empty() const {
        return !wholeList && rowsAfter.empty() && roundBefore == roundAfter && turnBefore == turnAfter &&
               logLines.empty();
    }
};

class Encounter {
public:
    Encounter() = default;

    // An encounter as a file holds it; ids are given in list order. The turn
    // must be -1 or a row; the round at least 1 (the file reader checks).
    static Encounter FromParts(std::vector<Fighter> fighters, int round, int turn, std::vector<std::string> log);

    const std::vector<Fighter>& Fighters() const { return m_fighters; }
    int Round() const { return m_round; }
    // The row whose turn it is, or -1 before the first turn of the round.
    int Turn() const { return m_turn; }
    const std::vector<std::string>& Log() const { return m_log; }

    // ---- Operations (rows: positions in Fighters(); out of range ones are ignored)
    // All of them, or none (the change's refusal says why) when there would be
    // more than kMaxFighters.
    EncounterChange Add(std::vector<Fighter> fighters);
    EncounterChange Remove(std::span<const std::size_t> rows);
    EncounterChange Damage(std::span<const std::size_t> rows, int amount);
    EncounterChange Heal(std::span<const std::size_t> rows, int amount);
    EncounterChange SetEz(std::size_t row, int ez);
    EncounterChange SetInitiative(std::size_t row, int initiative);
    EncounterChange SetModifier(std::size_t row, int modifier);
    // KN (RollDie) plus each row's modifier as its initiative.
    EncounterChange RollInitiative(std::span<const std::size_t> rows, unsigned sides, std::string_view dieName);
    EncounterChange Next();
    EncounterChange Previous();
    // rounds: nothing for a condition without an end; otherwise at least 1.
    EncounterChange AddCondition(std::span<const std::size_t> rows, std::string_view name, std::optional<int> rounds);
    EncounterChange ClearConditions(std::span<const std::size_t> rows);
    // One place up (delta -1) or down (+1).
    EncounterChange Move(std::size_t row, int delta);

    // Takes a change back, or makes it again; changes go back in the reverse
    // order of making them.
    void Undo(const EncounterChange& change);
    void Redo(const EncounterChange& change);

    // The rows of the monsters.
    std::vector<std::size_t> MonsterRows() const;
    // "Ork (1)", "Ork (2)"…: count names numbered after the copies of base already here
    // (numbers above kMaxCopyNumber are not counted, so the next ones never overflow).
    std::vector<std::string> CopyNames(std::string_view base, int count) const;

private:
    struct Snapshot {
        std::vector<Fighter> fighters;
        int round;
        int turn;
        std::size_t logSize;
    };
    Snapshot Begin() const;
    EncounterChange Finish(Snapshot before, std::string_view title);
    void Write(std::string_view who, std::string_view what);
    void SortByInitiative();
    void StartTurn(std::size_t row);
    std::optional<std::uint64_t> TurnId() const;
    void SetTurnId(std::optional<std::uint64_t> id);
    void Apply(const std::vector<Fighter>* list, const std::vector<std::pair<std::size_t, Fighter>>& rows, int round,
               int turn);

    std::vector<Fighter> m_fighters;
    int m_round = 1;
    int m_turn = -1;
    std::vector<std::string> m_log;
    std::uint64_t m_nextId = 1;
};

// Why `adding` more fighters cannot join the `present` ones (CP1250), or
// nothing when they can: an encounter holds at most kMaxFighters.
std::optional<std::string> FighterLimitRefusal(std::size_t present, std::size_t adding);

// ---- Fighters from files --------------------------------------------------------

// A character as the sheet works it out when it opens the file: the name (its
// title in front, as the file holds it), EŻ (current and max) and OB; its
// file is the path made absolute (the encounter file stores it by
// StoredCharacterPath, tools/EncounterFile.h). Nothing with *error (CP1250,
// naming the file) when the file cannot be read.
std::optional<Fighter> FighterFromPkc(const std::string& path, std::string* error = nullptr);

// A monster of the catalogue under the given name; EŻ and OB from its record.
Fighter FighterFromMonster(const CMonster& monster, std::string name);

// "3 rundy", "1 runda", "5 rund" (CP1250).
std::string RoundsText(int rounds);

// The condition as the table shows it: "Ogłuszony (2)", "Ogłuszony (koniec)", "Ogłuszony".
std::string ConditionText(const FighterCondition& condition);
// All of a fighter's conditions, parted by ", ".
std::string ConditionsText(const Fighter& fighter);

}  // namespace tolvek
