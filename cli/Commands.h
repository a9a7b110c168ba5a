#pragma once
// The commands of tolvek-cli: one function per command and the declaration of
// what it accepts, both in the command's own file Cmd<Name>.cpp, and the
// table that lists them (Commands.cpp). A new command is a new Cmd<Name>.cpp
// declaring kNameCommand and RunName here, and one row of the table.

#include <vector>

#include "cli/CommandLine.h"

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

// The command table, in the order of the general help: each command's
// declaration and its function side by side.
struct Command {
    const CommandDecl* decl;
    CommandFn run;
};
const std::vector<Command>& Commands();

// The whole command line after the program's name: help, version or one
// command. Returns the exit status.
int RunCommandLine(const Args& args, Streams io);

}  // namespace tolvek::cli
