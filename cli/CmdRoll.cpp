// tolvek-cli roll: a series of the dice roller; tolvek-cli resist: one "Generuj"
// of the resistance calculator.
#include <array>
#include <cctype>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/Commands.h"
#include "core/Json.h"
#include "core/Cp1250.h"
#include "core/Vocabulary.h"
#include "tools/DiceSeries.h"
#include "tools/Resistance.h"

namespace tolvek::cli {

namespace {

// ---- roll ------------------------------------------------------------------

}  // namespace

DieArgument ReadDieArgument(std::string_view text) {
    DieArgument die;
    for (int i = 0; i < kTypedDiePosition; ++i) {
        if (AsciiLower(kDieList[i].text) == AsciiLower(text)) {
            die.wellFormed = true;
            die.position = i;
            return die;
        }
    }
    std::string_view number = text;
    if (!number.empty() && (number.front() == 'k' || number.front() == 'K')) number.remove_prefix(1);
    if (ArgumentWholeNumber(number)) {
        die.wellFormed = true;
        die.typed = std::string(number);
    }
    return die;
}

namespace {

void PrintStatistic(std::ostream& out, std::string_view label, const DiceMessage& m) {
    if (m.icon != DiceMessageIcon::None) out << label << ": ";
    PrintCp(out, m.text);
    out << "\n";
}

// ---- resist ----------------------------------------------------------------

struct AttributeOption {
    OptionDecl option;
    Attribute attribute;
};

constexpr AttributeOption Numeric(std::string_view name, Attribute attribute, std::string_view help) {
    return {{.name = name, .value = "N", .help = help}, attribute};
}

constexpr std::array<AttributeOption, kAttributeCount> kAttributeOptions = {{
    Numeric("--zyw", kZYW, "Żywotność"),
    Numeric("--sf", kSF, "Siła fizyczna"),
    Numeric("--zr", kZR, "Zręczność"),
    Numeric("--sz", kSZ, "Szybkość"),
    Numeric("--int", kINT, "Inteligencja"),
    Numeric("--md", kMD, "Mądrość"),
    Numeric("--um", kUM, "Umiejętności magiczne"),
    Numeric("--ch", kCH, "Charyzma"),
    Numeric("--pr", kPR, "Prezencja"),
    Numeric("--wi", kWI, "Wiara"),
    Numeric("--zw", kZW, "Zauważenie"),
}};

// ---- What the two commands accept ------------------------------------------------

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

constexpr OptionDecl kRaceOption{.name = "--race",
                                 .value = "R",
                                 .help = "rasa: numer 0-8 albo identyfikator (czlowiek, elf, krasnolud, ...)",
                                 .required = true,
                                 .missing = "Podaj rasę: --race R (numer 0–8 albo identyfikator, np. czlowiek)."};
constexpr OptionDecl kProf1Option{.name = "--prof1",
                                  .value = "P",
                                  .help = "profesja: numer 0-17 albo identyfikator (wojownik, mag, ...)",
                                  .required = true,
                                  .missing = "Podaj profesję: --prof1 P (numer 0–17 albo identyfikator, np. wojownik)."};
constexpr OptionDecl kProf2Option{
    .name = "--prof2", .value = "P", .help = "druga profesja: jak wyżej albo 18 / brak (bez drugiej, domyślnie)"};

// --race, --prof1, --prof2, one option per attribute, --seed.
constexpr auto kResistOptions = [] {
    std::array<OptionDecl, 3 + kAttributeCount + 1> options{{kRaceOption, kProf1Option, kProf2Option}};
    for (std::size_t i = 0; i < kAttributeOptions.size(); ++i) options[3 + i] = kAttributeOptions[i].option;
    options.back() = kSeedOption;
    return options;
}();

}  // namespace

const CommandDecl kRollCommand{
    .name = "roll",
    .summary = "Rzuca serią kości jak „Generuj” w oknie „Kości” i wypisuje wyniki.",
    .positionals = kRollArguments,
    .options = kRollOptions,
    .unexpected = kOneDie,
};

const CommandDecl kResistCommand{
    .name = "resist",
    .summary = "Losuje odporności istoty jak „Generuj” w oknie „Losowanie Odporności”; wynik w JSON.",
    .options = kResistOptions,
    .notes = "Współczynnik bez opcji ma wartość 0.\n",
};

int RunRoll(const Args& args, Streams io) {
    const ArgParser p(args, kRollCommand);
    if (const auto status = HelpOrRefusal(p, io)) return *status;

    const std::string& dieText = p.Positional().front();
    const DieArgument dieArg = ReadDieArgument(dieText);
    if (!dieArg.wellFormed) return UsageError(p, io, "Nieznana kość: " + dieText);
    const bool open = p.Has(kOpenOption);
    const DieChoice die = ChooseDie(dieArg.position, dieArg.typed, open);
    if (!die.die) return UsageError(p, io, Cp1250ToUtf8(die.message));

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
    io.out << "\n";

    if (p.Has(kStatsOption)) {
        PrintStatistic(io.out, "Średnia", series.Average());
        PrintStatistic(io.out, "Suma", series.Sum());
        PrintStatistic(io.out, "Największa", series.Largest());
        PrintStatistic(io.out, "Najmniejsza", series.Smallest());
    }
    return kOk;
}

int RunResist(const Args& args, Streams io) {
    const ArgParser p(args, kResistCommand);
    if (const auto status = HelpOrRefusal(p, io)) return *status;

    ResistanceInput in;
    const auto race = p.Value(kRaceOption);  // required: the parser saw it
    in.race = ReadListChoice(*race, kCalculatorRaceCount, RaceFileId).value_or(-1);
    if (in.race < 0)
        return UsageError(p, io, "Nieznana rasa: " + *race + " (numer 0–8 albo identyfikator, np. czlowiek).");

    const auto prof1 = p.Value(kProf1Option);
    in.profession1 = ReadListChoice(*prof1, kCalculatorProfession1Count, ProfessionFileId).value_or(-1);
    if (in.profession1 < 0)
        return UsageError(p, io, "Nieznana profesja: " + *prof1 + " (numer 0–17 albo identyfikator, np. wojownik).");

    if (const auto prof2 = p.Value(kProf2Option)) {
        in.profession2 = AsciiLower(*prof2) == "brak" ? kNoSecondProfession
                                                      : ReadListChoice(*prof2, kCalculatorProfession2Count, ProfessionFileId).value_or(-1);
        if (in.profession2 < 0)
            return UsageError(p, io, "Nieznana druga profesja: " + *prof2 +
                                         " (numer 0–18 albo identyfikator; 18 lub brak: bez drugiej).");
    }

    for (const auto& a : kAttributeOptions) {
        const auto text = p.Value(a.option);
        if (!text) continue;
        const auto v = ArgumentWholeNumber(*text);
        if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
            return UsageError(p, io, "Nieprawidłowa wartość " + std::string(a.option.name) + ": " + *text);
        in.attributes[a.attribute] = static_cast<std::int32_t>(*v);
    }
    if (!ApplySeed(p, io)) return kUsage;

    const ResistanceOutcome outcome = CalculateResistances(in);
    if (!outcome.result) {  // positions were checked above; kept for safety
        PrintCp(io.err, outcome.message);
        io.err << "\n";
        return kFailure;
    }
    const ResistanceResult& r = *outcome.result;
    JsonValue json = JsonValue::Object();
    json.Set("baza_psych", JsonValue::Int(r.psychicBase));
    json.Set("baza_fiz", JsonValue::Int(r.physicalBase));
    JsonValue& odp = json.Set("odp", JsonValue::Array());
    for (int k = 0; k < kResistanceCount; ++k) odp.Push(JsonValue::Int(r.odp[k]));
    io.out << WriteJsonLine(json);
    return kOk;
}

}  // namespace tolvek::cli
