// tolvek-cli: the command-line companion of Tolvek.
#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli.h"

namespace {

void PrintHelp(std::ostream& os) {
    os << "Tolvek 1.5 — narzędzie wiersza poleceń\n\n"
          "Użycie: tolvek-cli POLECENIE [ARGUMENTY]\n\n"
          "Polecenia:\n";
    for (const auto& c : tolvek::cli::Commands()) os << "  tolvek-cli " << c.usage << "\n";
    os << "\n  tolvek-cli --help      ta pomoc\n"
          "  tolvek-cli --version   wersja programu\n";
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tolvek::cli;
    std::vector<std::string> args(argv + 1, argv + argc);
    Streams io{std::cout, std::cerr};
    if (args.empty()) {
        PrintHelp(std::cerr);
        return kUsage;
    }
    const std::string& cmd = args.front();
    if (cmd == "--help" || cmd == "-h" || cmd == "help") {
        PrintHelp(std::cout);
        return kOk;
    }
    if (cmd == "--version") {
        std::cout << "tolvek-cli 1.5\n";
        return kOk;
    }
    for (const auto& c : Commands()) {
        if (c.name == cmd) return c.run(Args(args.begin() + 1, args.end()), io);
    }
    std::cerr << "Nieznane polecenie: " << cmd << "\nSpróbuj: tolvek-cli --help\n";
    return kUsage;
}
