/*
 * Matches a typed die against the dice roller's list, ignoring case, or else reads it as a number
 * of sides. When it fails, wellFormed stays false.
 */
#include "cli/DieArgument.h"

#include "cli/CommandLine.h"
#include "tools/DiceSeries.h"

namespace tolvek::cli {

DieArgument ReadDieArgument(std::string_view text) {
    DieArgument die;
    for (int i = 0; i < kTypedDiePosition; ++i) {
        if (AsciiLower(kDieList[i].text) == AsciiLower(text)) {
            die.wellFormed = true;
            die.position = i;
            return die;
        }
    }
    // No list entry matched: one leading K or k is removed, and the rest must pass
    // ArgumentWholeNumber.
    std::string_view number = text;
    if (!number.empty() && (number.front() == 'k' || number.front() == 'K')) number.remove_prefix(1);
    if (ArgumentWholeNumber(number)) {
        die.wellFormed = true;
        die.typed = std::string(number);
    }
    return die;
}

}  // namespace tolvek::cli
