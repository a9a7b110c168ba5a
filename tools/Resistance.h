#pragma once
// The resistance calculator ("Losowanie Odporności"): the two base resistances
// and the ten resistances of any being, from typed attributes, a race and one
// or two professions.
//
// The calculator keeps its own bonus tables below, indexed by the position in
// its lists; the options record plays no part, so the options editor does not
// change it. The rule itself is the generator's resistance roll:
//   psychic base  = ŻYW/20 + INT/10 + MD/10 + open-ended K10
//   physical base = ŻYW/10 + SF/10 + open-ended K10
//   Odp 1..3 = psychic base + race bonus + INT/10, MD/10, WI/10; Odp 4, 5 = psychic base + race bonus
//   Odp 6..10 = physical base + race bonus
//   then, for k = 1..10 in order, Odp k += open-ended K10 + P[k] wherever P[k] != 0,
//   P being the profession's row, or the larger entry of the two rows.
//
// A window binds its lists and boxes to a ResistanceForm (which opens with zeros,
// Ludzie, Wojownik and --Brak---) through its FormBinder (ui/common/FormBinder.h)
// and, on "Generuj":
//   m_binder.take();   // a malformed box shows its message; it and the boxes after it keep their fields
//   if (auto error = GenerateResistances(m_form); !error.empty()) show(error);
//   m_binder.show();   // every field of the form again

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "character/Generation.h"  // RollResistanceValues, ResistanceResult
#include "core/Vocabulary.h"

namespace tolvek {

// ---- The window's lists ----------------------------------------------------

inline constexpr int kCalculatorRaceCount = kRaceCount;                 // "Ludzie" ... "Reptilioni"
inline constexpr int kCalculatorProfession1Count = kProfessionCount;    // "Wojownik" ... "Alchemik"
inline constexpr int kCalculatorProfession2Count = kProfessionCount + 1;  // ... and "--Brak---"

// List texts (CP1250, trailing blanks included); empty outside the list.
std::string_view CalculatorRaceText(int position);        // plural race names
std::string_view CalculatorProfessionText(int position);  // 0..18, 18 = "--Brak---"

// ---- The calculator's own tables -------------------------------------------

using ResistanceRow = std::array<int, kResistanceCount>;  // Odp 1 ... Odp 10

// Racial resistance bonuses, one row per position of the race list.
inline constexpr std::array<ResistanceRow, kCalculatorRaceCount> kCalculatorRaceBonus = {{
    {10, 0, 20, 10, 10, 0, 0, 0, 10, 0},     // Ludzie
    {10, 10, 10, 0, 10, 0, 0, 0, 10, 10},    // PółElfy
    {20, 20, 0, 0, 0, 10, 0, 0, 0, 10},      // Elfy
    {0, 0, 10, 0, 0, 10, 10, 10, 10, 10},    // PółOrki
    {10, 0, 10, 20, 0, 0, 0, 0, 0, 20},      // PółOlbrzymy
    {0, 0, 0, 0, 0, 10, 10, 10, 10, 0},      // Krasnoludy
    {20, 0, 0, 0, 10, 10, 10, 0, 0, 10},     // Gnomy
    {10, 10, 20, 0, 0, 10, 10, 0, 0, 0},     // Hobbici
    {20, 0, 0, 10, 0, 20, 10, 0, 0, 0},      // Reptilioni
}};

// Profession resistance bonuses, one row per position of the profession lists.
inline constexpr std::array<ResistanceRow, kCalculatorProfession1Count> kCalculatorProfessionBonus = {{
    {0, 10, 0, 10, 0, 10, 10, 10, 10, 0},    // Wojownik
    {0, 10, 10, 0, 0, 10, 10, 10, 0, 10},    // Łowca
    {10, 20, 10, 0, 0, 0, 10, 10, 0, 0},     // Gwardzista
    {0, 0, 0, 10, 10, 10, 10, 10, 0, 10},    // Barbarzyńca
    {0, 10, 0, 20, 0, 0, 20, 10, 10, 0},     // Rycerz
    {0, 10, 0, 20, 0, 10, 20, 10, 0, 0},     // Paladyn
    {0, 10, 0, 20, 10, 0, 20, 10, 0, 0},     // Czarny Rycerz
    {0, 10, 10, 0, 0, 20, 20, 0, 0, 0},      // Złodziej
    {10, 10, 10, 10, 0, 20, 0, 0, 0, 0},     // Zabójca
    {20, 20, 10, 10, 0, 0, 0, 0, 0, 0},      // Kupiec
    {10, 10, 20, 10, 0, 10, 0, 0, 0, 0},     // Kapłan
    {20, 0, 10, 0, 10, 10, 0, 10, 0, 0},     // Druid
    {20, 0, 0, 10, 0, 10, 0, 0, 20, 0},      // Astrolog
    {0, 0, 0, 0, 20, 0, 0, 0, 20, 20},       // Półbóg
    {20, 0, 0, 10, 0, 20, 10, 0, 0, 0},      // Mag
    {10, 10, 10, 0, 10, 10, 10, 0, 0, 0},    // Czarnoksiężnik
    {20, 20, 0, 10, 0, 0, 0, 0, 0, 10},      // Iluzjonista
    {0, 0, 0, 0, 10, 20, 10, 10, 10, 0},     // Alchemik
}};

// ---- The computation -------------------------------------------------------

struct ResistanceInput {
    int race = 0;                               // race list position 0..8
    int profession1 = 0;                        // 0..17
    int profession2 = kNoSecondProfession;      // 0..18, 18 = "--Brak---"
    std::array<std::int32_t, kAttributeCount> attributes{};  // by Attribute index (kZYW ... kZW)
};

struct ResistanceOutcome {
    std::optional<ResistanceResult> result;  // nothing when a list position is out of range
    std::string_view message;                // CP1250, the window's error box; empty on success
};

// The profession row P: profession 1's row, or the larger entry of both rows
// when there is a second profession. Positions must be in range.
ResistanceRow CalculatorProfessionRow(int profession1, int profession2);

// One "Generuj". Rolls, in this order: the psychic base, the physical base, then
// one open-ended K10 per nonzero P[k] from Odp 1 to Odp 10. A race outside 0..8
// gives "Błąd!!!!!!(1029)", a profession outside its list "Błąd!!!1063"; nothing
// is rolled then.
ResistanceOutcome CalculateResistances(const ResistanceInput& input);

// ---- The window's fields ---------------------------------------------------

// Everything the window holds: three list positions and 23 numbers.
struct ResistanceForm {
    int race = 0;
    int profession1 = 0;
    int profession2 = kNoSecondProfession;
    std::array<std::int32_t, kAttributeCount> attributes{};  // by Attribute index
    std::int32_t psychicBase = 0;
    std::int32_t physicalBase = 0;
    std::array<std::int32_t, kResistanceCount> odp{};
};

// "Generuj" on the fields: computes the bases and the ten resistances from the
// attributes and the lists into the form. On an out-of-range list position the
// form stays as it was and the error message is returned (empty on success).
std::string_view GenerateResistances(ResistanceForm& form);

}  // namespace tolvek
