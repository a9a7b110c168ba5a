/*
 * Loads a character file for the character-file commands and prints their messages on one line
 * each, turning CP1250 text into UTF-8 before escaping it.
 */
#include "cli/CharacterFile.h"

#include <ostream>

#include "cli/Output.h"
#include "core/Cp1250.h"

namespace tolvek::cli {

void PrintLine(std::ostream& os, std::string_view cp1250) { os << ShownPathOnOneLine(Cp1250ToUtf8(cp1250)) << "\n"; }

bool LoadCharacter(const std::string& path, CPlayer& player, Streams io) {
    std::string error;
    // Any result other than Loaded is a failure, and its reason goes to standard error.
    if (LoadPkcFile(path, player, &error) == PkcLoadResult::Loaded) return true;
    PrintLine(io.err, error);
    return false;
}

}  // namespace tolvek::cli
