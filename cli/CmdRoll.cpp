// tolvek-cli roll: a series of the dice roller.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/Commands.h"
#include "cli/DieArgument.h"
#include "cli/Output.h"
#include "core/Cp1250.h"
#include "tools/DiceSeries.h"

namespace tolvek::cli {

namespace {

// Prints one statistic line; the label and ": " come first only when the message carries an icon,
// otherwise the message text stands alone. The text is CP1250 and goes out through PrintCp, then a
// line end.
void PrintStatistic(std::ostream& out, std::string_view label, const DiceMessage& m) {
    if (m.icon != DiceMessageIcon::None) out << label << ": ";
    PrintCp(out, m.text);
    out << "\n";
}

// Left out or given twice, the die gets the same refusal.
constexpr std::string_view kOneDie = "Podaj jedną kość: K100, k10, K12, k20, k5, k4 albo liczbę ścianek.";

constexpr PositionalDecl kRollArguments[] = {
    {.name = "KOŚĆ", .help = "K100, K10, K12, K20, K5, K4 albo liczba ścianek (także K8, k3, ...)", .missing = kOneDie},
};

constexpr OptionDecl kCountOption{
    .name = "--count", .alias = "-n", .value = "ILE", .help = "ilość rzutów, od 0 do 10000000 (domyślnie 1)"};
constexpr OptionDecl kOpenOption{.name = "--open", .help = "rzut premiowany (otwarty)"};
constexpr OptionDecl kStatsOption{.name = "--stats", .help = "na końcu średnia, suma, największy i najmniejszy rzut"};

constexpr OptionDecl kRollOptions[] = {kCountOption, kOpenOption, kStatsOption, kSeedOption};

}  // namespace

const CommandDecl kRollCommand{
    .name = "roll",
    .summary = "Rzuca serią kości jak „Generuj” w oknie „Kości” i wypisuje wyniki.",
    .positionals = kRollArguments,
    .options = kRollOptions,
    .unexpected = kOneDie,
};

// Every usage check, including the die and the count, comes before ApplySeed, so a refused command
// line returns kUsage without seeding the dice.
int RunRoll(const Args& args, Streams io) {
    const ArgParser p(args, kRollCommand);
    if (const auto status = HelpOrRefusal(p, io)) return *status;

    const std::string& dieText = p.Positional().front();
    const DieArgument dieArg = ReadDieArgument(dieText);
    if (!dieArg.wellFormed) return UsageError(p, io, "Nieznana kość: " + dieText);
    const bool open = p.Has(kOpenOption);
    // A well-formed die can still be refused here: ChooseDie weighs its position and typed value
    // together with --open, and a null die carries a CP1250 message that is converted to UTF-8 for
    // the refusal.
    const DieChoice die = ChooseDie(dieArg.position, dieArg.typed, open);
    if (!die.die) return UsageError(p, io, Cp1250ToUtf8(die.message));

    // Without -n one roll is made; the bound check accepts 0 up to kMaxSeriesRolls, and anything
    // ArgumentUnsignedNumber rejects is refused with the same message.
    std::uint64_t count = 1;
    if (auto n = p.Value(kCountOption)) {
        auto v = ArgumentUnsignedNumber(*n);
        if (!v || *v > kMaxSeriesRolls)
            return UsageError(p, io, "Nieprawidłowa ilość rzutów: " + *n + " (od 0 do " +
                                         std::to_string(kMaxSeriesRolls) + ").");
        count = *v;
    }
    if (!ApplySeed(p, io)) return kUsage;

    DiceSeries series(DiceSeries::TextMode::LatestOnly);
    // The results text goes out step by step, so a long series never sits in memory whole.
    DicePress press(series, *die.die, count);
    while (!press.Done()) io.out << press.Step();
    // One line end closes all the step output, however many rolls were made.
    io.out << "\n";

    // The statistics come from the series that the press filled, so they are read only after the
    // loop has finished.
    if (p.Has(kStatsOption)) {
        PrintStatistic(io.out, "Średnia", series.Average());
        PrintStatistic(io.out, "Suma", series.Sum());
        PrintStatistic(io.out, "Największa", series.Largest());
        PrintStatistic(io.out, "Najmniejsza", series.Smallest());
    }
    return kOk;
}

}  // namespace tolvek::cli
