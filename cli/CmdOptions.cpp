// tolvek-cli options init [--base NAZWA]: loads the options file of the current
// folder as the program does (tolvek.ini, or NAZWA.ini) and saves it back as OK
// in the options editor does. A missing file takes the built-in rule tables and
// is created with every key.

#include <ostream>

#include "cli/Commands.h"
#include "core/Cp1250.h"
#include "core/Opcje.h"

namespace tolvek::cli {

namespace {

constexpr std::string_view kUsageText = "Użycie: tolvek-cli options init [--base NAZWA]";

int Usage(Streams io, const std::string& why) {
    if (!why.empty()) io.err << why << "\n";
    io.err << kUsageText << "\n";
    return kUsage;
}

}  // namespace

int RunOptions(const Args& args, Streams io) {
    const ArgParser parser(args, {"--base"}, {});
    if (!parser.Ok()) return Usage(io, parser.Error());
    const auto& positional = parser.Positional();
    if (positional.empty()) return Usage(io, "Brak polecenia: init.");
    if (positional.front() != "init") return Usage(io, "Nieznane polecenie opcji: " + positional.front());
    if (positional.size() > 1) return Usage(io, "Nadmiarowy argument: " + positional[1]);

    COpcje options;
    // As at start-up with this base name on the command line, but the first load
    // already reads the named file: that is the file the save will write.
    options.m_potwory.clear();
    options.m_nazwa_pliku = parser.Value("--base").value_or(std::string());
    if (!options.Load()) PrintCp(io.err, std::string(kOptionsMissingMessage) + "\n");

    std::string error;
    if (!options.Save(&error)) {
        PrintCp(io.err, error + "\n");
        return kFailure;
    }
    io.out << "Zapisano plik opcji: " << options.FileName() << "\n";
    return kOk;
}

}  // namespace tolvek::cli
