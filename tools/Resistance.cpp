/*
 * Runs the resistance calculator on window list positions. It supplies the list texts, checks the
 * positions, merges the one or two profession rows, and leaves the rolling to
 * RollResistanceValues. GenerateResistances copies a successful result into the form.
 */
#include "tools/Resistance.h"

#include <algorithm>

#include "core/Cp1250.h"
#include "core/Dice.h"

namespace tolvek {

namespace {

constexpr std::string_view kBadRace = "Błąd!!!!!!(1029)"_cp;
constexpr std::string_view kBadProfession = "Błąd!!!1063"_cp;

bool InList(int position, int count) { return position >= 0 && position < count; }

}  // namespace

std::string_view CalculatorRaceText(int position) { return RacePlural(position); }

std::string_view CalculatorProfessionText(int position) {
    return InList(position, kCalculatorProfession2Count) ? ProfessionName(position) : std::string_view{};
}

ResistanceRow CalculatorProfessionRow(int profession1, int profession2) {
    // Requires profession1 to be a table row. profession2 is used as an index only when it is not
    // kNoSecondProfession, the one list position that has no row.
    ResistanceRow row = kCalculatorProfessionBonus[profession1];
    if (profession2 != kNoSecondProfession) {
        const ResistanceRow& second = kCalculatorProfessionBonus[profession2];
        // Each resistance takes the larger bonus: Wojownik with Łowca gives
        // {0,10,10,10,0,10,10,10,10,10}.
        for (int k = 0; k < kResistanceCount; ++k) row[k] = std::max(row[k], second[k]);
    }
    return row;
}

ResistanceOutcome CalculateResistances(const ResistanceInput& in) {
    // The race is checked first, so when both race and profession are bad, only the race message
    // is returned.
    if (!InList(in.race, kCalculatorRaceCount)) return {std::nullopt, kBadRace};
    if (!InList(in.profession1, kCalculatorProfession1Count) || !InList(in.profession2, kCalculatorProfession2Count))
        return {std::nullopt, kBadProfession};

    // Runs only after all three positions passed, so a refusal consumes no dice.
    const ResistanceResult r = RollResistanceValues(in.attributes, kCalculatorRaceBonus[in.race],
                                                    CalculatorProfessionRow(in.profession1, in.profession2));
    return {r, {}};
}

std::string_view GenerateResistances(ResistanceForm& form) {
    const ResistanceOutcome outcome =
        CalculateResistances({form.race, form.profession1, form.profession2, form.attributes});
    // On a refusal the function returns before any form field is written.
    if (!outcome.result) return outcome.message;
    form.psychicBase = outcome.result->psychicBase;
    form.physicalBase = outcome.result->physicalBase;
    form.odp = outcome.result->odp;
    return {};
}

}  // namespace tolvek
