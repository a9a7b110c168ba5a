#pragma once
// A die typed on the command line (tolvek-cli roll, encounter new --roll).

#include <string>
#include <string_view>

namespace tolvek::cli {

// A die on the command line: a list text of the dice roller ("K100", "k10", ...
// in any case), a number of sides, or K/k followed by a number of sides; for
// ChooseDie (tools/DiceSeries.h).
struct DieArgument {
    bool wellFormed = false;
    int position = -1;  // kNoDieSelected
    std::string typed;  // the number of sides when no list entry matched
};
DieArgument ReadDieArgument(std::string_view text);

}  // namespace tolvek::cli
