// tolvek-cli treasure: one "Losuj" of the treasure generator from an empty text.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/Commands.h"
#include "core/Cp1250.h"
#include "tools/Treasure.h"

namespace tolvek::cli {

namespace {

int Usage(Streams io, std::string_view why) {
    io.err << why << "\n";
    for (const auto& c : Commands())
        if (c.name == "treasure") io.err << "Użycie: tolvek-cli " << c.usage << "\n";
    return kUsage;
}

// "a,b,c,d,e,f": six unsigned 32-bit numbers, one per treasure type A..F.
std::optional<std::array<std::uint32_t, kTreasureTypeCount>> ReadSixNumbers(std::string_view text) {
    std::array<std::uint32_t, kTreasureTypeCount> numbers{};
    for (int t = 0; t < kTreasureTypeCount; ++t) {
        const std::size_t comma = text.find(',');
        const bool last = t == kTreasureTypeCount - 1;
        if (last != (comma == std::string_view::npos)) return std::nullopt;
        const auto n = ParseTreasureNumber(text.substr(0, comma));
        if (!n) return std::nullopt;
        numbers[t] = *n;
        if (!last) text.remove_prefix(comma + 1);
    }
    return numbers;
}

// A CP1250 text with CR LF line ends, as the terminal shows it.
void PrintText(std::ostream& out, std::string_view text) {
    const std::string shown = TreasureTextToBox(text);
    PrintCp(out, shown);
    if (!shown.empty() && shown.back() != '\n') out << "\n";
}

}  // namespace

int RunTreasure(const Args& args, Streams io) {
    ArgParser p(args, {"--chances", "--amounts", "-o", "--seed"}, {"--summary", "--utf8"});
    if (!p.Ok()) return Usage(io, p.Error());
    if (!p.Positional().empty()) return Usage(io, "Nieoczekiwany argument: " + p.Positional().front());

    TreasureSettings settings;
    const struct {
        std::string_view option;
        std::string_view what;
        std::array<std::uint32_t, kTreasureTypeCount>& numbers;
    } lists[] = {
        {"--chances", "szans", settings.szansa},
        {"--amounts", "ilości", settings.ilosc},
    };
    for (const auto& list : lists) {
        const auto text = p.Value(list.option);
        if (!text) return Usage(io, "Brak opcji " + std::string(list.option) + ".");
        const auto numbers = ReadSixNumbers(*text);
        if (!numbers)
            return Usage(io, "Lista " + std::string(list.what) +
                                 " to sześć liczb od 0 do 4294967295 oddzielonych przecinkami (typy A-F), a nie: " +
                                 *text);
        list.numbers = *numbers;
    }
    if (!ApplySeed(p, io)) return kUsage;

    TreasureState state = MakeTreasureState(settings);
    if (const auto refusal = DrawTreasure(state, settings, "")) {
        PrintCp(io.err, *refusal);
        io.err << "\n";
        return kFailure;
    }
    PrintText(io.out, state.text);
    if (p.Has("--summary")) PrintText(io.out, SummarizeCoinPurses(state.purses).text);

    if (const auto path = p.Value("-o")) {
        // The file holds the treasure text byte for byte (CP1250, CR LF), as the
        // window saves it; --utf8 writes it in UTF-8 with bare line feeds.
        const std::string bytes = p.Has("--utf8") ? Cp1250ToUtf8(TreasureTextToBox(state.text)) : state.text;
        if (const auto error = SaveTreasureText(*path, bytes)) {
            PrintCp(io.err, *error);
            io.err << "\n";
            return kFailure;
        }
    }
    return kOk;
}

}  // namespace tolvek::cli
