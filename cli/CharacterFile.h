#pragma once
// What the commands on a character file (show, import, export, level) share:
// the file's argument, its loading and their messages.

#include <iosfwd>
#include <string>
#include <string_view>

#include "character/Player.h"
#include "cli/CommandLine.h"

namespace tolvek::cli {

// "PLIK.pkc", the character file the command reads.
inline constexpr PositionalDecl kCharacterFileArguments[] = {
    {"PLIK.pkc", "plik postaci"},
};

// A message (CP1250) on one line, with the paths it names as typed.
void PrintLine(std::ostream& os, std::string_view cp1250);

// Reads a character file as the sheet's "&Otwórz" does, printing the reason when it cannot.
bool LoadCharacter(const std::string& path, CPlayer& player, Streams io);

}  // namespace tolvek::cli
