// tolvek-cli resist: one "Generuj" of the resistance calculator.
#include <array>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/CharacterOptions.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "core/Json.h"
#include "core/Vocabulary.h"
#include "tools/Resistance.h"

namespace tolvek::cli {

namespace {

// The calculator's lists are the vocabulary's.
static_assert(kCalculatorRaceCount == kRaceList.count);
// These asserts tie the calculator's list sizes to the vocabulary lists. A position that
// ReadChoice finds in kRaceList, kProfessionList or kSecondProfessionList therefore has a matching
// entry in the calculator's lists.
static_assert(kCalculatorProfession1Count == kProfessionList.count);
static_assert(kCalculatorProfession2Count == kSecondProfessionList.count);

// --race, --prof1, --prof2, one option per attribute, --seed.
const auto kResistOptions = [] {
    // Slots 0 to 2 hold the race and profession options, and slots from 3 hold the attribute
    // options in AttributeOptions order. The final slot is --seed, so the array has
    // kAttributeCount plus 4 entries.
    const CharacterListOptions& lists = ResistanceListOptions();
    std::array<OptionDecl, 3 + kAttributeCount + 1> options{{lists.race, lists.profession1, lists.profession2}};
    for (std::size_t i = 0; i < AttributeOptions().size(); ++i) options[3 + i] = AttributeOptions()[i];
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

    const CharacterListOptions& lists = ResistanceListOptions();
    ResistanceInput in;
    const auto race = p.Value(lists.race);  // required: the parser saw it
    // ReadChoice answers nothing for a name outside the list, and that case becomes -1. The usage
    // error then repeats the typed text and the list's hint.
    in.race = ReadChoice(kRaceList, *race).value_or(-1);
    if (in.race < 0) return UsageError(p, io, "Nieznana rasa: " + *race + " (" + std::string(lists.raceHint) + ").");

    const auto prof1 = p.Value(lists.profession1);
    in.profession1 = ReadChoice(kProfessionList, *prof1).value_or(-1);
    if (in.profession1 < 0)
        return UsageError(p, io, "Nieznana profesja: " + *prof1 + " (" + std::string(lists.professionHint) + ").");

    // The second profession is optional. When it is left out, in.profession2 keeps the value
    // ResistanceInput starts with.
    if (const auto prof2 = p.Value(lists.profession2)) {
        in.profession2 = ReadChoice(kSecondProfessionList, *prof2).value_or(-1);
        if (in.profession2 < 0)
            return UsageError(p, io,
                              "Nieznana druga profesja: " + *prof2 + " (" + std::string(lists.secondProfessionHint) + ").");
    }

    for (std::size_t a = 0; a < AttributeOptions().size(); ++a) {
        const OptionDecl& option = AttributeOptions()[a];
        const auto text = p.Value(option);
        if (!text) continue;
        // An attribute must be a whole number that fits in int32. For example, 3000000000 is above
        // 2147483647 and is refused as a usage error. Attributes left out keep their starting
        // value.
        const auto v = ArgumentWholeNumber(*text);
        if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
            return UsageError(p, io, "Nieprawidłowa wartość " + std::string(option.name) + ": " + *text);
        in.attributes[a] = static_cast<std::int32_t>(*v);
    }
    // The seed is applied only after every option has been checked, immediately before the draw.
    if (!ApplySeed(p, io)) return kUsage;

    const ResistanceOutcome outcome = CalculateResistances(in);
    if (!outcome.result) {  // positions were checked above; kept for safety
        PrintCp(io.err, outcome.message);
        io.err << "\n";
        return kFailure;
    }
    const ResistanceResult& r = *outcome.result;
    // The output is one JSON line holding baza_psych, baza_fiz, and odp as an array of
    // kResistanceCount integers.
    JsonValue json = JsonValue::Object();
    json.Set("baza_psych", JsonValue::Int(r.psychicBase));
    json.Set("baza_fiz", JsonValue::Int(r.physicalBase));
    // Set returns a reference to the array stored in json, so each Push below adds to the output
    // object.
    JsonValue& odp = json.Set("odp", JsonValue::Array());
    for (int k = 0; k < kResistanceCount; ++k) odp.Push(JsonValue::Int(r.odp[k]));
    io.out << WriteJsonLine(json);
    return kOk;
}

}  // namespace tolvek::cli
