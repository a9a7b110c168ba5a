/*
 * Dispatches the tolvek-cli command line through one table. The table pairs each command's
 * declaration with its run function; it is built once on first use and listed in help order. The
 * sheet command is in it only when TOLVEK_CLI_SHEET is defined. RunCommandLine handles help and
 * version first, then looks the first argument up by name in the table. PrintHelp builds the
 * general help from the same table and from the list of exit statuses.
 */
#include "cli/Commands.h"

#include <ostream>
#include <vector>

#include "core/Version.h"

namespace tolvek::cli {

const std::vector<Command>& Commands() {
    static const std::vector<Command> table = {
        {&kOptionsCommand, RunOptions},
        {&kCharacterCommand, RunCharacter},
        {&kShowCommand, RunShow},
        {&kImportCommand, RunImport},
        {&kExportCommand, RunExport},
#ifdef TOLVEK_CLI_SHEET
        {&kSheetCommand, RunSheet},
#endif
        {&kLevelCommand, RunLevel},
        {&kRollCommand, RunRoll},
        {&kTreasureCommand, RunTreasure},
        {&kResistCommand, RunResist},
        {&kMonstersCommand, RunMonsters},
        {&kPartyCommand, RunParty},
        {&kEncounterCommand, RunEncounter},
    };
    return table;
}

namespace {

void PrintHelp(std::ostream& os) {
    os << "Tolvek " TOLVEK_VERSION " — narzędzie wiersza poleceń\n\n"
          "Użycie: tolvek-cli POLECENIE [ARGUMENTY]\n\n"
          "Polecenia:\n";
    // Each row in the table gives one usage line, so a new row appears in the help with no further
    // change.
    for (const auto& c : Commands()) os << "  tolvek-cli " << UsageLine(*c.decl, c.decl->name) << "\n";
    os << "\n  tolvek-cli --help             ta pomoc\n"
          "  tolvek-cli POLECENIE --help   opis polecenia, jego argumentów i opcji\n"
          "  tolvek-cli --version          wersja programu\n"
          "\nKody wyjścia:\n";
    for (const ExitStatusInfo& s : kExitStatuses) os << "  " << s.status << "  " << s.meaning << "\n";
}

}  // namespace

int RunCommandLine(const Args& args, Streams io) {
    // With no arguments the help goes to standard error with kUsage, unlike an explicit --help,
    // which goes to standard output and succeeds.
    if (args.empty()) {
        PrintHelp(io.err);
        return kUsage;
    }
    const std::string& cmd = args.front();
    if (cmd == "--help" || cmd == "-h" || cmd == "help") {
        PrintHelp(io.out);
        return kOk;
    }
    if (cmd == "--version") {
        io.out << "tolvek-cli " TOLVEK_VERSION "\n";
        return kOk;
    }
    for (const auto& c : Commands()) {
        // The command word is dropped, so for "roll k6 -n 3" the roll function receives "k6 -n 3".
        if (c.decl->name == cmd) return c.run(Args(args.begin() + 1, args.end()), io);
    }
    io.err << "Nieznane polecenie: " << cmd << "\nSpróbuj: tolvek-cli --help\n";
    return kUsage;
}

}  // namespace tolvek::cli
