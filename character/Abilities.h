#pragma once
// Abilities (zdolności): the 50-entry catalogue, the note counters, the
// automatic chain draw, the chooser's "Losuj" draw and the ability step.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "character/CharacterForm.h"
#include "character/TraitDraws.h"

namespace tolvek {

// What the number at the end of an ability's note is.
enum class AbilityNumber : int {
    None,
    AttributeCounter,   // the attribute's counter grows by open-ended K10 + 20
    ResistanceCounter,  // the resistance's counter grows by open-ended K10 + 20
    IntTenth,           // INT/10 of the INT rolled in the same generation
    FreshRoll,          // a fresh open-ended K10 + 20, no counter
};

struct AbilityInfo {
    std::string_view chooserText;  // the chooser's list entry
    std::string_view name;         // the name the ability step gives the slot
    std::string_view note;         // empty: no note
    AbilityNumber number;
    int counter;                   // attribute index or resistance number 1..10 of the counter
    std::string_view note2;        // a second note, empty for none
};

// Codes 0..49 in the chooser's order; 49 "[brak]".
const std::array<AbilityInfo, kAbilityCodes>& AbilityCatalogue();

// The chooser text of a code, empty outside 0..49.
std::string_view AbilityChooserText(int code);

// The note counters of one generation: one per attribute, one per resistance
// (resistance k at index k-1); unsigned 16-bit, all 0 at the start.
struct AbilityCounters {
    std::array<std::uint16_t, kAttributeCount> attribute{};
    std::array<std::uint16_t, kResistanceCount> resistance{};
};

// ---- Chooser -------------------------------------------------------------------

inline constexpr std::array<int, kAbilitySlots> kAbilityChooserChances = {20, 15, 10, 5, 10, 10, 10};

// "Losuj" of the ability chooser: as the handicap chooser, with K49 - 1 (0..48).
void DrawAbilityChooser(const std::array<ChooserMode, kAbilitySlots>& modes, std::array<int, kAbilitySlots>& codes);

// ---- Ability step ----------------------------------------------------------------

// The automatic draw: all slots "[brak]", then slot 1 with 10 %, and only while
// the checks pass, slots 2..7 with 5 % each; each successful check draws
// K50 - 1 (0..49, so "[brak]" itself can come up).
void DrawAbilityChain(AbilitySlots& slots);

// A note waiting for the INT of the attribute roll ("Poliglota").
struct AbilityNote {
    std::string text;
    bool addIntTenth = false;  // the text is followed by INT/10 and "\r\n"
};

// The ability step: the chain draw when drawAll is set; then, slot by slot up
// to the first "[brak]", names the slot and makes its notes (counters rolled
// here, in slot order). An unknown code adds the message "Coś siem zwaliło
// podczas losowanie zdolności. Nieobsługiwana wartość: <code>" and the step
// goes on. The notes are returned rather than written, because "Poliglota"
// reports the INT rolled after this step: AppendAbilityNotes writes them.
std::vector<AbilityNote> ApplyAbilities(AbilitySlots& slots, bool drawAll, AbilityCounters& counters,
                                        Messages& messages);

// Appends the notes to m_opis, each ending in "\r\n".
void AppendAbilityNotes(const std::vector<AbilityNote>& notes, CPlayer& player);

// True when any slot holds the code (a "[brak]" before it does not matter).
bool HasAbility(const AbilitySlots& slots, int code);
// True when slot 1 holds "[brak]".
bool HasNoAbilities(const AbilitySlots& slots);

}  // namespace tolvek
