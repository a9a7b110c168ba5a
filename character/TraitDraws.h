#pragma once
// The two draws that handicaps and abilities share, over either catalogue:
// the chooser's "Losuj" and the automatic chain of a generation. Each trait
// brings its own chances and die sizes (Handicaps.cpp, Abilities.cpp).

#include <array>
#include <span>
#include <string_view>

#include "character/CharacterForm.h"
#include "core/Cp1250.h"

namespace tolvek {

// Row modes of both choosers, in the order of their mode lists.
enum class ChooserMode : int { Choose = 0, DrawWhich = 1, DrawWhether = 2, No = 3 };
inline constexpr std::array<std::string_view, 4> kChooserModeTexts = {
    "Wybierz"_cp, "Wylosuj jaką"_cp, "Wylosuj czy ma"_cp, "Nie"_cp};

// The chooser's "Losuj": first every row in mode "Wylosuj jaką" gets K<sides> - 1;
// then every row in mode "Wylosuj czy ma" whose check passes (K100 <= its
// chance) gets K<sides> - 1. Rows in other modes keep their codes.
void DrawChooserRows(std::span<const ChooserMode> modes, std::span<int> codes, std::span<const int> chances,
                     int sides);

// The automatic chain: slot by slot while the checks pass (K100 <= the slot's
// chance), each slot gets the code K<sides> - 1 and that code's chooser text.
// The first failed check ends the chain; later slots are left as they are.
void DrawChainSlots(std::span<TraitSlot> slots, std::span<const int> chances, int sides,
                    std::string_view (*chooserText)(int code));

}  // namespace tolvek
