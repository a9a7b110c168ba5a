#pragma once
// One function per tolvek-cli command and the declaration of what it accepts;
// both live in the command's own Cmd*.cpp file.

#include <string>
#include <string_view>

#include "cli/Cli.h"

namespace tolvek::cli {

int RunOptions(const Args& args, Streams io);    // options init [--base NAME] [--starter]
int RunCharacter(const Args& args, Streams io);  // character -o FILE.pkc ...
int RunShow(const Args& args, Streams io);       // show FILE.pkc
int RunImport(const Args& args, Streams io);     // import FILE.json -o FILE.pkc
int RunExport(const Args& args, Streams io);     // export FILE.pkc [-o FILE.txt]
int RunSheet(const Args& args, Streams io);      // sheet FILE.pkc -o FILE.pdf
int RunLevel(const Args& args, Streams io);      // level FILE.pkc [--first N] [--second M]
int RunRoll(const Args& args, Streams io);       // roll DIE [-n COUNT] [--open] [--stats]
int RunTreasure(const Args& args, Streams io);   // treasure --chances ... --amounts ...
int RunResist(const Args& args, Streams io);     // resist --race R --prof1 P ...
int RunMonsters(const Args& args, Streams io);   // monsters list|show|add|delete ...
int RunParty(const Args& args, Streams io);      // party FOLDER [--json]
int RunEncounter(const Args& args, Streams io);  // encounter new|show ...

extern const CommandDecl kOptionsCommand;
extern const CommandDecl kCharacterCommand;
extern const CommandDecl kShowCommand;
extern const CommandDecl kImportCommand;
extern const CommandDecl kExportCommand;
extern const CommandDecl kSheetCommand;
extern const CommandDecl kLevelCommand;
extern const CommandDecl kRollCommand;
extern const CommandDecl kTreasureCommand;
extern const CommandDecl kResistCommand;
extern const CommandDecl kMonstersCommand;
extern const CommandDecl kPartyCommand;
extern const CommandDecl kEncounterCommand;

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
