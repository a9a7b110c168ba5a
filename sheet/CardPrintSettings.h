#pragma once
// What the printed character card holds besides the character, and the print
// settings of the options record that choose it. The page itself is drawn by
// print/CharacterSheetPage.h; the sheet window and tolvek-cli sheet decide
// what goes on it.

namespace tolvek {

// What the page holds besides the character itself.
struct CardSections {
    bool weapons = true;    // the table of the ten weapon rows
    bool equipment = true;  // the armour and the shield
};

// A print setting of the options record (`m_drukuj_bron_pytaj`,
// `m_drukuj_ekw_pytaj`): 0 "Pytaj", 1 "Tak", 2 "Nie".
enum class PrintSetting { Ask, Yes, No };
// 1 is "Tak", 2 "Nie", every other value "Pytaj".
PrintSetting PrintSettingFrom(int stored);

}  // namespace tolvek
