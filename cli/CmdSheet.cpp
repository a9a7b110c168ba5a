// tolvek-cli sheet: the character sheet on paper, written as a PDF without a display.
#include <ostream>

#include "character/Player.h"
#include "cli/CardSectionOptions.h"
#include "cli/Commands.h"
#include "cli/FileChecks.h"
#include "cli/Output.h"
#include "cli/SheetPdf.h"

namespace tolvek::cli {

namespace {

constexpr PositionalDecl kArguments[] = {
    {"PLIK.pkc", "plik postaci"},
};

constexpr OptionDecl kOutputOption{
    .name = "--output", .alias = "-o", .value = "PLIK.pdf", .help = "plik PDF do zapisania", .required = true};

constexpr OptionDecl kOptions[] = {
    kOutputOption,
    {.name = "--seed", .value = "S", .help = "powtarzalne losowanie dochodu"},
    kWeaponsOption,
    kEquipmentOption,
};

}  // namespace

const CommandDecl kSheetCommand{
    .name = "sheet",
    .summary = "Zapisuje kartę postaci do druku jako PDF (strona A4), bez ekranu.",
    .positionals = kArguments,
    .options = kOptions,
};

int RunSheet(const Args& raw, Streams io) {
    const ArgParser args(raw, kSheetCommand);
    if (const auto status = HelpOrRefusal(args, io)) return *status;
    const auto target = args.Value(kOutputOption);
    if (!ApplySeed(args, io)) return kUsage;
    std::string why;
    const std::optional<CardSections> sections = CardSectionsFrom(args, &why);
    if (!sections) return UsageError(args, io, why);
    if (RefuseOutputOverInput(args.Positional()[0], *target, io.err)) return kFailure;

    // Read as the sheet window opens a file: defence, EŻ, GN and income are
    // worked out afresh (the income is rolled: --seed makes it repeatable).
    CPlayer player;
    std::string error;
    if (LoadPkcFile(args.Positional()[0], player, &error) != PkcLoadResult::Loaded) {
        PrintCp(io.err, error);
        io.err << "\n";
        return kFailure;
    }
    player.UpdateDefence();
    player.UpdateDerived();

    return WriteSheetPdf(raw, player, *sections, *target, io);
}

}  // namespace tolvek::cli
