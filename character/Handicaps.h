#pragma once
// Handicaps (ułomności): the 52-entry catalogue, the automatic chain draw,
// the chooser's "Losuj" draw and the handicap step of a generation.

#include <array>
#include <string>
#include <string_view>

#include "character/CharacterForm.h"
#include "character/TraitDraws.h"

namespace tolvek {

// Effect of a handicap on the record; it may append a note of its own
// (Platfus, Inna) to notes.
using HandicapEffect = void (*)(CPlayer& player, std::string& notes);

struct HandicapInfo {
    std::string_view chooserText;  // the chooser's list entry
    std::string_view name;         // the name the handicap step gives the slot
    HandicapEffect effect;         // nullptr: no number changes
    std::string_view note;         // appended with "\r\n" when not empty
    std::string_view note2;        // a second note, likewise
};

// Codes 0..51 in the chooser's order; 51 "[brak]", 50 "Arcyułomność" (no effect), 49 "Inna".
const std::array<HandicapInfo, kHandicapCodes>& HandicapCatalogue();

// The chooser text of a code, empty outside 0..51.
std::string_view HandicapChooserText(int code);

// ---- Chooser -------------------------------------------------------------------

// Chances of the handicap chooser's rows in mode "Wylosuj czy ma".
inline constexpr std::array<int, kHandicapSlots> kHandicapChooserChances = {20, 15, 10, 5, 20, 15, 10};

// "Losuj" of the handicap chooser: first every row in mode "Wylosuj jaką"
// gets K51 - 1 (0..50); then every row in mode "Wylosuj czy ma" that passes its
// percentage check (K100 <= chance) gets K51 - 1. Other rows keep their codes.
// The chooser shows HandicapChooserText(code) for each row.
void DrawHandicapChooser(const std::array<ChooserMode, kHandicapSlots>& modes,
                         std::array<int, kHandicapSlots>& codes);

// ---- Handicap step ---------------------------------------------------------------

// The automatic draw: all slots "[brak]", then slot 1 with 20 %, and only while
// the checks pass, slot 2 with 15 %, slot 3 with 10 %, slots 4..7 with 5 %;
// each successful check draws K50 - 1 (0..49).
void DrawHandicapChain(HandicapSlots& slots);

// The handicap step: the chain draw when drawAll is set; then, slot by slot up
// to the first "[brak]", names the slot, applies the effect and appends the
// notes to m_opis. Code 50 does nothing; an unknown code adds the message
// "Coś siem zwaliło podczas losowanie ułomności. Nieobsługiwana wartość: <code>"
// and the step goes on.
void ApplyHandicaps(HandicapSlots& slots, bool drawAll, CPlayer& player, Messages& messages);

}  // namespace tolvek
