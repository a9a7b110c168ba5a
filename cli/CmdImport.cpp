// tolvek-cli import: a character described in JSON saved as a character file.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "character/Player.h"
#include "character/PlayerJson.h"
#include "cli/CharacterFile.h"
#include "cli/Commands.h"
#include "cli/FileChecks.h"
#include "cli/Output.h"
#include "core/FileIO.h"
#include "core/Json.h"

namespace tolvek::cli {

namespace {

// The only positional: the JSON file to read.
constexpr PositionalDecl kArguments[] = {
    {"PLIK.json", "postać w JSON, w postaci takiej, jaką wypisuje „show”"},
};

// Required; it is also checked against the source so the JSON file cannot be overwritten.
constexpr OptionDecl kOutputOption{.name = "--output",
                                   .alias = "-o",
                                   .value = "PLIK.pkc",
                                   .help = "plik postaci do zapisania",
                                   .required = true,
                                   .missing = "Podaj plik postaci do zapisania: -o PLIK.pkc"};

constexpr OptionDecl kOptions[] = {kOutputOption};

}  // namespace

// Ties the positional and -o together for ArgParser and HelpOrRefusal.
const CommandDecl kImportCommand{
    .name = "import",
    .summary = "Zapisuje postać opisaną w JSON jako plik postaci.",
    .positionals = kArguments,
    .options = kOptions,
};

int RunImport(const Args& raw, Streams io) {
    const ArgParser args(raw, kImportCommand);
    if (const auto status = HelpOrRefusal(args, io)) return *status;
    const auto target = args.Value(kOutputOption);
    const std::string& source = args.Positional()[0];
    // Checked before anything is read. When output and input are the same, nothing is done.
    if (RefuseOutputOverInput(source, *target, io.err)) return kFailure;
    std::string reason;
    // The read is limited to kLargestTextFile. The reason for a failure is printed with the path.
    const auto text = ReadWholeFile(source, kLargestTextFile, &reason);
    if (!text) {
        PrintCannotOpen(io.err, source, reason);
        return kFailure;
    }
    const JsonParseResult parsed = ParseJson(*text);
    if (!parsed.value) {
        // A parse error is reported with the source path, and no file is written.
        io.err << ShownPathOnOneLine(source) << ": " << parsed.error << "\n";
        return kFailure;
    }
    CPlayer player;
    std::vector<std::string> errors;
    // Every error PlayerFromJson collects is printed, each on its own line, and then a note that
    // the target was not written.
    if (!PlayerFromJson(*parsed.value, player, errors)) {
        for (const auto& e : errors) io.err << ShownPathOnOneLine(source) << ": " << ShownOnOneLine(e) << "\n";
        io.err << "Nie zapisano pliku " << ShownPathOnOneLine(*target) << ".\n";
        return kFailure;
    }
    std::string error;
    // Saving happens only once the whole JSON has been accepted.
    if (!SavePkcFile(*target, player, &error)) {
        PrintLine(io.err, error);
        return kFailure;
    }
    return kOk;
}

}  // namespace tolvek::cli
