// tolvek-cli treasure: one "Losuj" of the treasure generator from an empty text.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/Commands.h"
#include "cli/Output.h"
#include "core/Cp1250.h"
#include "tools/Treasure.h"

namespace tolvek::cli {

namespace {

// Both lists are required, so the parser refuses the command when either is missing or given
// empty, before RunTreasure reads them.
constexpr OptionDecl kChancesOption{.name = "--chances",
                                    .value = "a,b,c,d,e,f",
                                    .help = "szanse typów skarbu A-F, liczby od 0 do 4294967295",
                                    .required = true};
constexpr OptionDecl kAmountsOption{
    .name = "--amounts", .value = "a,b,c,d,e,f", .help = "ilości typów skarbu A-F, jak wyżej", .required = true};
constexpr OptionDecl kSummaryOption{.name = "--summary", .help = "dopisuje podsumowanie mieszków"};
constexpr OptionDecl kOutputOption{.name = "--output",
                                   .alias = "-o",
                                   .value = "PLIK",
                                   .help = "zapisuje też tekst skarbu do pliku (CP1250, końce wierszy CR LF, jak okno)"};
constexpr OptionDecl kUtf8Option{.name = "--utf8", .help = "plik w UTF-8 z końcami wierszy LF"};

constexpr OptionDecl kOptions[] = {kChancesOption, kAmountsOption, kSummaryOption,
                                   kOutputOption,  kUtf8Option,    kSeedOption};

// "a,b,c,d,e,f": six unsigned 32-bit numbers, one per treasure type A..F.
std::optional<std::array<std::uint32_t, kTreasureTypeCount>> ReadSixNumbers(std::string_view text) {
    // Each of the first five fields must end at a comma and the last must not. "1,2,3,4,5,6" gives
    // 1 to 6; "1,2,3" fails at the fourth field for lack of a comma; "1,2,3,4,5,6,7" fails at the
    // sixth because a comma still follows. An empty field is passed to ParseTreasureNumber like
    // any other.
    std::array<std::uint32_t, kTreasureTypeCount> numbers{};
    for (int t = 0; t < kTreasureTypeCount; ++t) {
        const std::size_t comma = text.find(',');
        const bool last = t == kTreasureTypeCount - 1;
        if (last != (comma == std::string_view::npos)) return std::nullopt;
        const auto n = ParseTreasureNumber(text.substr(0, comma));
        if (!n) return std::nullopt;
        numbers[t] = *n;
        // Drops the parsed field and its comma, so find(',') on the next turn looks at the
        // following field.
        if (!last) text.remove_prefix(comma + 1);
    }
    return numbers;
}

// A CP1250 text with CR LF line ends, as the terminal shows it.
void PrintText(std::ostream& out, std::string_view text) {
    // After conversion a line end is added only when the shown text does not already end with one;
    // an empty text prints nothing.
    const std::string shown = TreasureTextToBox(text);
    PrintCp(out, shown);
    if (!shown.empty() && shown.back() != '\n') out << "\n";
}

}  // namespace

const CommandDecl kTreasureCommand{
    .name = "treasure",
    .summary = "Losuje skarb jak „Losuj” w oknie skarbów (z pustym tekstem) i wypisuje go.",
    .options = kOptions,
};

int RunTreasure(const Args& args, Streams io) {
    const ArgParser p(args, kTreasureCommand);
    if (const auto status = HelpOrRefusal(p, io)) return *status;

    TreasureSettings settings;
    // Pairs each list option with the settings array it fills, so chances and amounts share one
    // parse-and-refuse path and the refusal names which list was wrong.
    const struct {
        const OptionDecl& option;
        std::string_view what;
        std::array<std::uint32_t, kTreasureTypeCount>& numbers;
    } lists[] = {
        {kChancesOption, "szans", settings.szansa},
        {kAmountsOption, "ilości", settings.ilosc},
    };
    for (const auto& list : lists) {
        const auto text = p.Value(list.option);  // required: the parser saw it
        const auto numbers = ReadSixNumbers(*text);
        if (!numbers)
            return UsageError(p, io, "Lista " + std::string(list.what) +
                                 " to sześć liczb od 0 do 4294967295 oddzielonych przecinkami (typy A-F), a nie: " +
                                 *text);
        list.numbers = *numbers;
    }
    // The seed is applied only after both lists have parsed, so a malformed list never seeds the
    // dice.
    if (!ApplySeed(p, io)) return kUsage;

    TreasureState state = MakeTreasureState(settings);
    // The draw starts from an empty text; a returned refusal is CP1250 and ends the command with
    // kFailure before anything reaches standard output.
    if (const auto refusal = DrawTreasure(state, settings, "")) {
        PrintCp(io.err, *refusal);
        io.err << "\n";
        return kFailure;
    }
    PrintText(io.out, state.text);
    // The purse summary is printed through the same conversion as the treasure, after it.
    if (p.Has(kSummaryOption)) PrintText(io.out, SummarizeCoinPurses(state.purses).text);

    if (const auto path = p.Value(kOutputOption)) {
        // The file holds the treasure text byte for byte (CP1250, CR LF), as the
        // window saves it; --utf8 writes it in UTF-8 with bare line feeds.
        const std::string bytes = p.Has(kUtf8Option) ? Cp1250ToUtf8(TreasureTextToBox(state.text)) : state.text;
        if (const auto error = SaveTreasureText(*path, bytes)) {
            PrintCp(io.err, *error);
            io.err << "\n";
            return kFailure;
        }
    }
    return kOk;
}

}  // namespace tolvek::cli
