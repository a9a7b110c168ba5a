// tolvek-cli export: the character's text export, as the sheet writes it.
#include <ostream>
#include <string>

#include "character/Player.h"
#include "cli/CharacterFile.h"
#include "cli/Commands.h"
#include "cli/FileChecks.h"
#include "cli/Output.h"
#include "core/Cp1250.h"
#include "sheet/TextExport.h"

namespace tolvek::cli {

namespace {

constexpr OptionDecl kOutputOption{
    .name = "--output", .alias = "-o", .value = "PLIK.txt", .help = "plik tekstowy (bez tej opcji: tekst na ekran)"};
constexpr OptionDecl kUtf8Option{.name = "--utf8",
                                 .help = "plik w UTF-8 z końcami wierszy LF zamiast CP1250 jak z karty postaci"};

constexpr OptionDecl kOptions[] = {kOutputOption, kUtf8Option};

}  // namespace

const CommandDecl kExportCommand{
    .name = "export",
    .summary = "Eksportuje postać do tekstu, jak karta postaci.",
    .positionals = kCharacterFileArguments,
    .options = kOptions,
};

int RunExport(const Args& raw, Streams io) {
    const ArgParser args(raw, kExportCommand);
    if (const auto status = HelpOrRefusal(args, io)) return *status;
    const auto target = args.Value(kOutputOption);
    if (target && RefuseOutputOverInput(args.Positional()[0], *target, io.err)) return kFailure;
    CPlayer player;
    if (!LoadCharacter(args.Positional()[0], player, io)) return kFailure;
    const std::string text = BuildTextExport(player);
    if (!target) {
        io.out << ShownLines(Cp1250ToUtf8(text));  // the file keeps its bytes; the terminal gets no control character
        return kOk;
    }
    // The file holds CP1250 as the sheet writes it; --utf8 writes the same
    // lines (ending in a line feed already) in UTF-8.
    std::string error;
    if (!WriteTextExport(*target, args.Has(kUtf8Option) ? Cp1250ToUtf8(text) : text, &error)) {
        PrintLine(io.err, error);
        return kFailure;
    }
    return kOk;
}

}  // namespace tolvek::cli
