#pragma once
// What makes a CTraitChooserDlg the handicap chooser or the ability chooser:
// caption, row labels, catalogue and the draw of "Losuj". Only the chooser
// sources include this; the windows that open a chooser need its class alone.

#include <array>
#include <string_view>

#include "character/Handicaps.h"  // ChooserMode
#include "ui/character/CTraitChooserDlg.h"

namespace tolvek {

struct TraitChooserDescriptor {
    const char* caption;     // UTF-8
    const char* rowLabel;    // UTF-8, "%1" is the row number 1..7
    int codeCount;           // catalogue entries, "[brak]" included
    int noneCode;            // "[brak]": the opening entry of every row
    std::string_view (*chooserText)(int code);  // CP1250 text of a catalogue entry
    void (*draw)(const std::array<ChooserMode, kChooserRows>& modes, std::array<int, kChooserRows>& codes);
};

}  // namespace tolvek
