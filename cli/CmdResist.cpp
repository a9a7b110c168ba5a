// tolvek-cli resist: one "Generuj" of the resistance calculator.
#include <array>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/Commands.h"
#include "cli/Output.h"
#include "core/Json.h"
#include "core/Vocabulary.h"
#include "tools/Resistance.h"

namespace tolvek::cli {

namespace {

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

const CommandDecl kResistCommand{
    .name = "resist",
    .summary = "Losuje odporności istoty jak „Generuj” w oknie „Losowanie Odporności”; wynik w JSON.",
    .options = kResistOptions,
    .notes = "Współczynnik bez opcji ma wartość 0.\n",
};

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
