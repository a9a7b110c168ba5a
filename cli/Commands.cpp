#include "cli/Commands.h"

#include <ostream>

namespace tolvek::cli {

const std::vector<Command>& Commands() {
    static const std::vector<Command> table = {
        {"options", "options init [--base NAZWA] [--starter]", RunOptions},
        {"character",
         "character -o PLIK.pkc [--race R] [--sex m|k] [--prof1 P] [--prof2 P] [--alignment A] [--name TEKST] "
         "[--birthplace KOD|roll] [--class KOD|roll] [--levels N1,N2] [--handicaps K,...] [--abilities K,...] "
         "[--random-traits] [--options NAZWA] [--seed S] [--count N (z -o FOLDER/)] [--random-name]",
         RunCharacter},
        {"show", "show PLIK.pkc", RunShow},
        {"import", "import PLIK.json -o PLIK.pkc", RunImport},
        {"export", "export PLIK.pkc [-o PLIK.txt] [--utf8]", RunExport},
#ifdef TOLVEK_CLI_SHEET
        {"sheet", "sheet PLIK.pkc -o PLIK.pdf [--seed S]", RunSheet},
#endif
        {"level", "level PLIK.pkc [--first N] [--second M] [--seed S]", RunLevel},
        {"roll", "roll KOŚĆ [-n ILE] [--open] [--stats] [--seed S]", RunRoll},
        {"treasure", "treasure --chances a,b,c,d,e,f --amounts a,b,c,d,e,f [--summary] [-o PLIK] [--utf8] [--seed S]",
         RunTreasure},
        {"resist",
         "resist --race R --prof1 P [--prof2 P] [--zyw N --sf N --zr N --sz N --int N --md N --um N --ch N --pr N "
         "--wi N --zw N] [--seed S]",
         RunResist},
        {"monsters", "monsters list PLIK | show PLIK NR | add PLIK --json M.json | delete PLIK NR", RunMonsters},
        {"party", "party FOLDER [--json] [--seed S]", RunParty},
    };
    return table;
}

namespace {

void PrintHelp(std::ostream& os) {
    os << "Tolvek 1.5 — narzędzie wiersza poleceń\n\n"
          "Użycie: tolvek-cli POLECENIE [ARGUMENTY]\n\n"
          "Polecenia:\n";
    for (const auto& c : Commands()) os << "  tolvek-cli " << c.usage << "\n";
    os << "\n  tolvek-cli --help      ta pomoc\n"
          "  tolvek-cli --version   wersja programu\n"
          "\nKody wyjścia:\n";
    for (const ExitStatusInfo& s : kExitStatuses) os << "  " << s.status << "  " << s.meaning << "\n";
}

}  // namespace

int RunCommandLine(const Args& args, Streams io) {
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
        io.out << "tolvek-cli 1.5\n";
        return kOk;
    }
    for (const auto& c : Commands()) {
        if (c.name == cmd) return c.run(Args(args.begin() + 1, args.end()), io);
    }
    io.err << "Nieznane polecenie: " << cmd << "\nSpróbuj: tolvek-cli --help\n";
    return kUsage;
}

}  // namespace tolvek::cli
