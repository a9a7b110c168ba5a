#pragma once
// The drawing end of tolvek-cli sheet, after its arguments and the character
// file have been checked. tolvek-cli loads no Qt, so there the command goes on
// in the helper program tolvek-cli-sheet (SheetProgram.cpp): the same command
// line with the drawing linked in (SheetPdf.cpp, installed by the helper's
// main() in SheetMain.cpp), which checks the arguments again and draws.

#include <string>

#include "character/Player.h"
#include "cli/CommandLine.h"
#include "core/Version.h"
#include "sheet/CardPrintSettings.h"

namespace tolvek::cli {

// The name of the helper program (its file name: platform::ProgramFileName).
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

// The drawing, installed by the program that links it (the helper, the tests
// of the command); without it WriteSheetPdf runs the helper.
using SheetDrawing = int (*)(const CPlayer& player, CardSections sections, const std::string& target, Streams io);
void InstallSheetDrawing(SheetDrawing drawing);

// The drawing itself (SheetPdf.cpp, Qt): the character's card as a PDF,
// made on Qt's offscreen platform.
int DrawSheetPdf(const CPlayer& player, CardSections sections, const std::string& target, Streams io);

}  // namespace tolvek::cli
