#pragma once
// The drawing end of tolvek-cli sheet, after its arguments and the character
// file have been checked. tolvek-cli loads no Qt, so there the command goes on
// in the helper program tolvek-cli-sheet (SheetProgram.cpp): the same command
// line with the drawing linked in (SheetPdf.cpp, which installs itself when
// the program starts), which checks the arguments again and draws.

#include <string>

#include "character/Player.h"
#include "cli/Cli.h"
#include "core/Version.h"
#include "sheet/CardPrintSettings.h"

namespace tolvek::cli {

// The file name of the helper program (".exe" added on Windows).
inline constexpr const char* kSheetProgramName = "tolvek-cli-sheet";

// The question tolvek-cli asks a helper before it runs it (the only argument),
// and the one answer it takes, on standard output with status 0: the helper's
// name and version, so that a helper of another version is not used.
inline constexpr const char* kSheetProgramQuery = "--sheet-helper-version";
inline constexpr const char* kSheetProgramAnswerText = "tolvek-cli-sheet " TOLVEK_VERSION;
inline constexpr const char* kSheetProgramAnswer = "tolvek-cli-sheet " TOLVEK_VERSION "\n";

// Writes the character's card to `target` (a file-system name, byte for byte)
// with the installed drawing, or runs the helper program with the command's
// own `arguments` (as given) when none is installed; the command's exit status.
int WriteSheetPdf(const Args& arguments, const CPlayer& player, CardSections sections, const std::string& target,
                  Streams io);

// The drawing, for the program that links it (SheetPdf.cpp).
using SheetDrawing = int (*)(const CPlayer& player, CardSections sections, const std::string& target, Streams io);
bool InstallSheetDrawing(SheetDrawing drawing);

}  // namespace tolvek::cli
