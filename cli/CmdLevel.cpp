// tolvek-cli level: levels added in the character file, as the sheet's "Podnieś poziom" does.
#include <cstdint>
#include <ostream>
#include <string>

#include "character/Player.h"
#include "cli/CharacterFile.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "core/FileIO.h"
#include "core/Vocabulary.h"
#include "sheet/LevelUp.h"

namespace tolvek::cli {

namespace {

// ArgumentUnsignedNumber reads it, and LevelCountRefusal limits its size.
constexpr OptionDecl kFirstOption{.name = "--first", .value = "N", .help = "o ile poziomów w pierwszej profesji (0-1000)"};
// Refused later if the character has only one profession.
constexpr OptionDecl kSecondOption{.name = "--second", .value = "M", .help = "o ile poziomów w drugiej profesji (0-1000)"};

// kSeedOption is included because raising levels may roll dice.
constexpr OptionDecl kOptions[] = {kFirstOption, kSecondOption, kSeedOption};

}  // namespace

// Takes the character file as its positional and changes it in place.
const CommandDecl kLevelCommand{
    .name = "level",
    .summary = "Awansuje postać o N poziomów w pierwszej i M w drugiej profesji i zapisuje plik.",
    .positionals = kCharacterFileArguments,
    .options = kOptions,
};

int RunLevel(const Args& raw, Streams io) {
    const ArgParser args(raw, kLevelCommand);
    if (const auto status = HelpOrRefusal(args, io)) return *status;
    // An omitted option adds 0 levels in that profession.
    std::uint32_t counts[2] = {0, 0};
    const OptionDecl* options[2] = {&kFirstOption, &kSecondOption};
    // Both options are checked the same way, and the first bad one ends the command with kUsage.
    for (int i = 0; i < 2; ++i) {
        const auto text = args.Value(*options[i]);
        if (!text) continue;
        const auto n = ArgumentUnsignedNumber(*text);
        if (!n) {
            io.err << "Nieprawidłowa liczba poziomów dla " << options[i]->name << ": " << *text << "\n";
            return kUsage;
        }
        // Too many levels at once is the same mistake whatever the number's size.
        if (const std::string refusal = LevelCountRefusal(*n); !refusal.empty()) {
            PrintLine(io.err, refusal);
            return kUsage;
        }
        counts[i] = static_cast<std::uint32_t>(*n);
    }
    // The seed is applied only after both counts have been accepted.
    if (!ApplySeed(args, io)) return kUsage;

    const std::string& path = args.Positional()[0];
    // Held from the reading to the saving, so that levels another program
    // gives the character meanwhile are not lost.
    std::string reason;
    // The lock is held until RunLevel returns, so it covers both LoadCharacter and
    // SaveExistingPkcFile.
    const auto lock = FileLock::Acquire(path, &reason, WriteMode::ReplaceExisting);
    if (!lock) {
        PrintCannotOpen(io.err, path, reason);
        return kFailure;
    }
    CPlayer player;
    if (!LoadCharacter(path, player, io)) return kFailure;
    // kNoSecondProfession marks a character with one profession, so --second with a count above 0
    // is refused.
    const bool twoProfessions = player.m_profesja2_int != kNoSecondProfession;
    if (!twoProfessions && counts[1] > 0) {
        io.err << "Postać ma tylko jedną profesję: --second nie ma zastosowania.\n";
        return kFailure;
    }
    std::string message;
    // On failure RaiseLevels' message is printed and the file is left unsaved.
    if (!RaiseLevels(player, counts[0], counts[1], &message)) {
        PrintLine(io.err, message);
        return kFailure;
    }
    // Writes back to the same path, which is still under the lock.
    if (!SaveExistingPkcFile(path, player, &message)) {
        PrintLine(io.err, message);
        return kFailure;
    }
    // Prints the resulting levels, and the second one only when there is a second profession.
    io.out << "POZ: " << player.m_poziom1;
    if (twoProfessions) io.out << " / " << player.m_poziom2;
    io.out << "\n";
    return kOk;
}

}  // namespace tolvek::cli
