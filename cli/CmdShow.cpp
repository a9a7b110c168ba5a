// tolvek-cli show: the character file as JSON, derived values worked out as on the sheet.
#include <ostream>

#include "character/Player.h"
#include "character/PlayerJson.h"
#include "cli/CharacterFile.h"
#include "cli/Commands.h"
#include "core/Json.h"

namespace tolvek::cli {

namespace {

constexpr OptionDecl kOptions[] = {kSeedOption};

}  // namespace

const CommandDecl kShowCommand{
    .name = "show",
    .summary = "Wypisuje postać z pliku jako JSON, z wartościami pochodnymi policzonymi jak na karcie postaci.",
    .positionals = kCharacterFileArguments,
    .options = kOptions,
};

// The seed is applied before the file is loaded and the Update calls run, as in sheet, so --seed
// makes any drawn derived value repeatable.
int RunShow(const Args& raw, Streams io) {
    const ArgParser args(raw, kShowCommand);
    if (const auto status = HelpOrRefusal(args, io)) return *status;
    if (!ApplySeed(args, io)) return kUsage;
    CPlayer player;
    // LoadCharacter is given io; nothing more is printed here on failure.
    if (!LoadCharacter(args.Positional()[0], player, io)) return kFailure;
    player.UpdateDefence();
    player.UpdateDerived();
    // The JSON text goes out as WriteJson returns it; no line end is added here.
    io.out << WriteJson(PlayerToJson(player));
    return kOk;
}

}  // namespace tolvek::cli
