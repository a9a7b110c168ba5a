#pragma once
// The character generator: the choice check and the generation sequence run
// by "Generuj", with the attribute and resistance rolls.

#include <array>
#include <cstdint>
#include <string_view>

#include "character/CharacterForm.h"
#include "core/Opcje.h"

namespace tolvek {

// ---- Choice check ------------------------------------------------------------

// Checks race, profession 1, profession 2 and alignment. Empty: accepted.
// Otherwise exactly one message, in this order of checks:
//   1. same profession twice          "Nie Można mieć dwóch jednakowych profesji"   (system-modal)
//   2. pair not allowed               "Taki układ profesji jest niemożliwy"          (system-modal)
//   3. alignment not for profession 1 "Ta profesja nie może posiadać takiego charakteru"
//   4. race not for profession 1      "Ta rasa nie może posiadać tej profesji"
// Profession 2 is tested only through the pair table. Codes outside their
// lists (which the window's lists never give) are refused first with the
// record's guard messages (unknown race, "Błąd!!!1063"/"Błąd!!!1303" for
// profession 1, "Błąd!!!758" for profession 2).
Messages ValidateChoice(int race, int profession1, int profession2, int alignment);

extern const std::string_view kSameProfessionMessage;
extern const std::string_view kProfessionPairMessage;
extern const std::string_view kAlignmentMessage;
extern const std::string_view kRaceMessage;
// Guards for codes that cannot be looked up.
extern const std::string_view kUnknownRaceMessage;          // "Błąd!!!!!! \r\nNieznana m_rasa_int"
extern const std::string_view kBadProfession1AloneMessage;  // "Błąd!!!1063"
extern const std::string_view kBadProfession1PairMessage;   // "Błąd!!!1303"
extern const std::string_view kBadProfession2Message;       // "Błąd!!!758"

// ---- "Generuj" -------------------------------------------------------------

// Refusal of more than kMaxLevelsAtOnce (Player.h) starting levels in one profession.
extern const std::string_view kTooManyLevelsMessage;

struct GenerateOutcome {
    bool generated = false;
    Messages messages;  // a refusal, or the notices of a generation (unknown slot codes)
};

// The button "Generuj" after the window has read its boxes into the form:
// checks the race, profession and alignment selections with ValidateChoice
// and, when accepted, stores them in the record, sets the record's sex from
// the form and runs GenerateCharacter. A refusal changes nothing in the record.
// Level counts above kMaxLevelsAtOnce (for "Poz 2" only with a second
// profession) are refused with kTooManyLevelsMessage before anything is rolled.
GenerateOutcome PressGenerate(CharacterForm& form, const COpcje& opcje);

// The generation sequence, on an accepted choice (the record's race,
// profession and alignment codes already set):
//   1. profession codes and the social-class selection into the record;
//   2. birthplace and social class, chosen or rolled (DrawOrigin);
//   3. title (SetTitle);
//   4. trades emptied, notes emptied, ability-note counters 0;
//   5. abilities (ApplyAbilities), when the flag is set or slot 1 is not "[brak]";
//   6. RollAttribute for ŻYW .. ZW;
//   7. height, weight, age (RollBody);
//   8. handicaps (ApplyHandicaps), always;
//   9. RollResistances;
//  10. trades (DrawTrades);
//  11. "Poz 1" advances of profession 1, then "Poz 2" advances of profession 2
//      (none without a second profession). The record's level counters are not
//      reset here: every press adds to them.
// Returns the notices to show.
Messages GenerateCharacter(CharacterForm& form, const COpcje& opcje);

// ---- The two rolls -----------------------------------------------------------

// Rolls attribute a (kZYW..kZW) into the record from its race, sex,
// professions and social class:
//   racial base (-2: K100, -1: open-ended K10);
//   ability part: ŻYW doubled with "Twardziel"; SF + K100 without abilities or
//   +100 with "Siłacz"; ZR..WI + K50 without abilities or +50 with the
//   attribute's ability; ZW + open-ended K10 for Kapłan, Druid, Astrolog,
//   Półbóg (either profession), otherwise + open-ended K5;
//   the larger profession bonus, when not 0, plus an open-ended K10;
//   CH: the social-class modifier.
// "Without abilities": slot 1 holds "[brak]". "Has an ability": any slot holds its code.
// A race or attribute outside the tables leaves the record untouched.
void RollAttribute(CPlayer& player, const COpcje& opcje, const AbilitySlots& abilities, int attribute);

// The two bases and ten resistances of any being, rolled from its attributes
// (by Attribute index), its racial bonuses and its profession bonuses (Odp 1
// at index 0), as the generator and the resistance calculator both roll them:
//   psychic base = ŻYW/20 + INT/10 + MD/10 + open-ended K10;
//   physical base = ŻYW/10 + SF/10 + open-ended K10;
//   Odp 1..5 = psychic base + racial bonus (+ INT/10, MD/10, WI/10 for 1..3);
//   Odp 6..10 = physical base + racial bonus;
//   then for each k whose profession bonus is not 0: + open-ended K10 + that bonus.
// Every sum stops at the limits of a 32-bit number.
struct ResistanceResult {
    std::int32_t psychicBase = 0;
    std::int32_t physicalBase = 0;
    std::array<std::int32_t, kResistanceCount> odp{};  // odp[0] is Odp 1
};
using ResistanceBonuses = std::array<int, kResistanceCount>;
ResistanceResult RollResistanceValues(const std::array<std::int32_t, kAttributeCount>& attributes,
                                      const ResistanceBonuses& race, const ResistanceBonuses& profession);

// The two bases and ten resistances from the record's current attributes
// (RollResistanceValues with the options' bonuses):
//   psychic base = ŻYW/20 + INT/10 + MD/10 + open-ended K10;
//   physical base = ŻYW/10 + SF/10 + open-ended K10;
//   Odp 1..5 = psychic base + racial bonus (+ INT/10, MD/10, WI/10 for 1..3);
//   Odp 6..10 = physical base + racial bonus;
//   then for each k whose profession bonus (the larger of two professions) is
//   not 0: + open-ended K10 + that bonus.
// Codes that cannot be looked up give their guard messages; the record is then
// left untouched and nothing is rolled.
Messages RollResistances(CPlayer& player, const COpcje& opcje);

// The social-class modifier of CH (0 for a class outside 0..9).
int CharismaClassModifier(int socialClass);

}  // namespace tolvek
