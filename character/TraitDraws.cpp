/*
 * Rolls trait codes for chooser rows and for a generation's chain of slots. Every code is a
 * K<sides> roll minus one, so it falls in 0..sides-1.
 */
#include "character/TraitDraws.h"

#include <cstdint>
#include <string>

#include "core/Dice.h"

namespace tolvek {

void DrawChooserRows(std::span<const ChooserMode> modes, std::span<int> codes, std::span<const int> chances,
                     int sides) {
    for (std::size_t row = 0; row < modes.size(); ++row)
        if (modes[row] == ChooserMode::DrawWhich) codes[row] = RollDie(sides) - 1;
    // This pass runs only after every DrawWhich row has rolled, which keeps the order of dice
    // rolls fixed. A row whose K100 exceeds its chance keeps its code and uses no further roll.
    for (std::size_t row = 0; row < modes.size(); ++row)
        if (modes[row] == ChooserMode::DrawWhether && RollDie(100) <= chances[row]) codes[row] = RollDie(sides) - 1;
}

void DrawChainSlots(std::span<TraitSlot> slots, std::span<const int> chances, int sides,
                    std::string_view (*chooserText)(int code)) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // With a chance of 40, a roll of 40 continues the chain and 41 ends it.
        if (RollDie(100) > chances[i]) break;
        const int code = RollDie(sides) - 1;
        slots[i] = {static_cast<std::int16_t>(code), std::string(chooserText(code))};
    }
}

}  // namespace tolvek
