/*
 * Turns the window's race, profession, alignment and sex choices into a rolled character record.
 * PressGenerate checks the choice with ValidateChoice and the level counts, copies the accepted
 * codes into the record and hands over to GenerateCharacter. GenerateCharacter then runs origin,
 * abilities, attributes, body, handicaps, resistances, trades and level advances in a fixed order.
 * The rules live in tables indexed by profession code, holding code sets packed into 32-bit masks,
 * and CodeGuards keeps each table lookup by code inside its bounds before it is made. The
 * attribute and resistance rolls add in 64-bit integers and clamp to 32 bits when storing.
 */
#include "character/Generation.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "character/Abilities.h"
#include "character/Handicaps.h"
#include "character/Origin.h"
#include "core/Clamp.h"
#include "core/Dice.h"

namespace tolvek {

// The texts pass through the _cp literal and are copied into Messages when returned; the header
// repeats them in its comments, so both must be changed together.
const std::string_view kSameProfessionMessage = "Nie Można mieć dwóch jednakowych profesji"_cp;
const std::string_view kProfessionPairMessage = "Taki układ profesji jest niemożliwy"_cp;
const std::string_view kAlignmentMessage = "Ta profesja nie może posiadać takiego charakteru"_cp;
const std::string_view kRaceMessage = "Ta rasa nie może posiadać tej profesji"_cp;
const std::string_view kUnknownRaceMessage = "Błąd!!!!!! \r\nNieznana m_rasa_int"_cp;
const std::string_view kBadProfession1AloneMessage = "Błąd!!!1063"_cp;
const std::string_view kBadProfession1PairMessage = "Błąd!!!1303"_cp;
const std::string_view kBadProfession2Message = "Błąd!!!758"_cp;
const std::string_view kTooManyLevelsMessage =
    "Na początek postać może dostać najwyżej 1000 poziomów w jednej profesji."_cp;
// Ties the refusal text to the bound checked in PressGenerate: changing kMaxLevelsAtOnce stops the
// build until the number in the message is changed too.
static_assert(kMaxLevelsAtOnce == 1000, "the refusal above names the bound");

namespace {

// A set of codes 0..31 as bits.
using CodeSet = std::uint32_t;

// Each code sets bit 1 << code, so codes must lie in 0..31, and a duplicate sets the same bit
// again. Example: Codes({0, 3, 6}) is 0b1001001 = 73.
constexpr CodeSet Codes(std::initializer_list<int> codes) {
    CodeSet set = 0;
    for (int c : codes) set |= CodeSet{1} << c;
    return set;
}
// Keeps the low count bits and removes those in set: AllBut(Codes({1}), 4) is 0b1111 & ~0b0010 =
// 0b1101, the codes 0, 2 and 3. count must stay below 32 for the shift.
constexpr CodeSet AllBut(CodeSet set, int count) { return ((CodeSet{1} << count) - 1) & ~set; }
// Negative codes and codes of 32 and up read as absent instead of being shifted; ValidateChoice
// relies on this for the alignment code, which no guard checks.
constexpr bool Contains(CodeSet set, int code) { return code >= 0 && code < 32 && ((set >> code) & 1u) != 0; }

// Full sets: every code from 0 up to the count minus one.
constexpr CodeSet kAnyAlignment = AllBut(0, kAlignmentCount);
constexpr CodeSet kAnyRace = AllBut(0, kRaceCount);
// These sets read the alignment codes as a three-by-three grid: rows 0-2, 3-5 and 6-8 run from the
// good set to the evil set, and columns 0, 1 and 2 from the lawful set to the chaotic set.
constexpr CodeSet kLawful = Codes({0, 3, 6});
constexpr CodeSet kChaotic = Codes({2, 5, 8});
constexpr CodeSet kGood = Codes({0, 1, 2});
constexpr CodeSet kEvil = Codes({6, 7, 8});

// What profession 1 allows: the second professions ("--Brak---" always),
// the alignments and the races.
struct ProfessionRule {
    // Profession codes accepted as profession 2; the no-second-profession code is handled before
    // this set is read.
    CodeSet secondProfessions;
    CodeSet alignments;
    CodeSet races;
};

// The row order is the profession-1 code, so rows must follow the profession codes. Półbóg's empty
// pair set refuses every second profession. Rows mix literal codes with named race constants; both
// index the same bit positions.
constexpr std::array<ProfessionRule, kProfessionCount> kRules = {{
    /* Wojownik       */ {Codes({7, 8, 9, 10, 11, 12, 14, 15, 16, 17}), kAnyAlignment, kAnyRace},
    /* Łowca          */ {Codes({7, 8, 9, 10, 11, 12, 14, 15, 16, 17}), kAnyAlignment, kAnyRace},
    /* Gwardzista     */ {Codes({8, 9, 10, 12, 14, 15, 16, 17}), kLawful, AllBut(Codes({kHobbit}), kRaceCount)},
    /* Barbarzyńca    */ {Codes({8, 9, 10}), AllBut(kLawful, kAlignmentCount),
                          Codes({kCzlowiek, kPolElf, kPolOrk, kPolOlbrzym})},
    /* Rycerz         */ {Codes({10, 12, 15, 17}), kLawful, AllBut(Codes({kKrasnolud, kGnom, kHobbit}), kRaceCount)},
    /* Paladyn        */ {Codes({8, 9, 10, 12}), Codes({0}), AllBut(Codes({kKrasnolud, kGnom, kHobbit}), kRaceCount)},
    /* Czarny Rycerz  */ {Codes({10, 12}), Codes({6}), Codes({0, 1, 2, 3, 4})},
    /* Złodziej       */ {Codes({0, 3, 9, 10, 14, 15, 16, 17}), AllBut(kLawful, kAlignmentCount),
                          AllBut(Codes({kReptilion}), kRaceCount)},
    /* Zabójca        */ {Codes({0, 2, 3, 7, 9, 10, 14, 15, 16, 17}), AllBut(kGood, kAlignmentCount),
                          AllBut(Codes({kGnom, kHobbit}), kRaceCount)},
    /* Kupiec         */ {Codes({0, 1, 3, 7, 8, 10, 11, 12}), AllBut(kChaotic, kAlignmentCount), kAnyRace},
    /* Kapłan         */ {Codes({0, 1, 2, 3, 4, 6, 7, 8, 9, 14, 15, 16, 17}), kAnyAlignment, kAnyRace},
    /* Druid          */ {Codes({0, 1, 9, 12, 14}), Codes({4}),
                          AllBut(Codes({kPolOrk, kKrasnolud, kReptilion}), kRaceCount)},
    /* Astrolog       */ {Codes({0, 1, 2, 4, 5, 6, 11, 14, 15, 16, 17}), kAnyAlignment,
                          AllBut(Codes({kPolElf, kElf}), kRaceCount)},
    /* Półbóg         */ {Codes({}), kAnyAlignment, AllBut(Codes({kKrasnolud}), kRaceCount)},
    /* Mag            */ {Codes({0, 1, 2, 7, 8, 9, 10, 11, 12, 15, 16, 17}), kAnyAlignment,
                          Codes({kCzlowiek, kPolElf, kElf, kReptilion})},
    /* Czarnoksiężnik */ {Codes({0, 1, 2, 4, 7, 8, 9, 10, 12, 14}), kEvil,
                          AllBut(Codes({kElf, kKrasnolud, kGnom, kHobbit}), kRaceCount)},
    /* Iluzjonista    */ {Codes({0, 1, 2, 7, 8, 9, 10, 12, 14, 15, 17}), kAnyAlignment,
                          AllBut(Codes({kElf, kKrasnolud}), kRaceCount)},
    /* Alchemik       */ {Codes({0, 1, 2, 4, 7, 8, 9, 10, 12, 14, 15, 16}), kAnyAlignment,
                          AllBut(Codes({kElf, kPolOlbrzym, kKrasnolud}), kRaceCount)},
}};

// Ability of each attribute in the attribute roll (ŻYW doubles, SF +100, the rest +50).
constexpr std::array<int, kAttributeCount> kAttributeAbility = {0, 1, 2, 3, 4, 5, 6, 9, 10, 7, -1};

// CH by social class.
constexpr std::array<int, kSocialClassCount> kCharismaClassModifier = {-15, -10, -5, 0, 0, 0, 5, 10, 15, 20};

// Professions whose ZW grows by an open-ended K10 instead of K5: Kapłan, Druid, Astrolog, Półbóg.
constexpr CodeSet kPriestlyProfessions = Codes({kKaplan, kDruid, kAstrolog, kPolbog});

// Sentinels in a racial base row. RollAttribute replaces them with a roll before any bonus is
// added, so a base of -2 or -1 stands for a die rather than a value.
constexpr int kK100 = -2;  // racial base entry: roll K100
constexpr int kOpenK10 = -1;  // racial base entry: roll an open-ended K10


// Range tests that guard the kRules and m_prof_wsp lookups by code.
bool IsProfession(int code) { return code >= 0 && code < kProfessionCount; }
bool IsRace(int code) { return code >= 0 && code < kRaceCount; }

// The guards of the tables looked up by race and profession codes.
Messages CodeGuards(int race, int profession1, int profession2) {
    // Collects each failing guard instead of stopping at the first, so a bad race and two bad
    // professions give three messages, each flagged false.
    Messages out;
    if (!IsRace(race)) out.push_back({std::string(kUnknownRaceMessage), false});
    // The profession-1 message depends on whether a second profession is chosen, and a profession
    // 2 equal to kNoSecondProfession is not range-checked.
    const bool two = profession2 != kNoSecondProfession;
    if (!IsProfession(profession1))
        out.push_back({std::string(two ? kBadProfession1PairMessage : kBadProfession1AloneMessage), false});
    if (two && !IsProfession(profession2)) out.push_back({std::string(kBadProfession2Message), false});
    return out;
}

}  // namespace

// Classes outside the table give 0 instead of reading past it; class 0 gives -15 and class 9 gives
// +20.
int CharismaClassModifier(int socialClass) {
    if (socialClass < 0 || socialClass >= kSocialClassCount) return 0;
    return kCharismaClassModifier[socialClass];
}

// ---- Choice check ------------------------------------------------------------

Messages ValidateChoice(int race, int profession1, int profession2, int alignment) {
    // The guards come first because kRules[profession1] below needs a valid profession code.
    Messages guards = CodeGuards(race, profession1, profession2);
    if (!guards.empty()) return guards;

    const ProfessionRule& rule = kRules[profession1];
    // This is tested before the pair table, so choosing one profession twice gives this message
    // even where the pair set would also refuse it.
    if (profession1 == profession2) return {{std::string(kSameProfessionMessage), true}};
    if (profession2 != kNoSecondProfession && !Contains(rule.secondProfessions, profession2))
        return {{std::string(kProfessionPairMessage), true}};
    // A code outside 0..31 also fails Contains, so an unknown alignment gets this same message.
    if (!Contains(rule.alignments, alignment)) return {{std::string(kAlignmentMessage), false}};
    if (!Contains(rule.races, race)) return {{std::string(kRaceMessage), false}};
    return {};
}

// ---- The two rolls -----------------------------------------------------------

void RollAttribute(CPlayer& player, const COpcje& opcje, const AbilitySlots& abilities, int a) {
    // An invalid race or attribute index returns before RaceBase is read, leaving the record's
    // attribute as it was.
    if (!IsRace(player.m_rasa_int) || a < 0 || a >= kAttributeCount) return;

    // The value is held in 64 bits, so the doubling and the added bonuses cannot overflow before
    // Clamp32 at the end.
    std::int64_t v = opcje.RaceBase(player.m_rasa_int, player.m_plec)[a];
    if (v == kK100) v = RollDie(100);
    if (v == kOpenK10) v = RollOpenEnded(10);

    // Without abilities, SF and the default attributes gain a random roll while ŻYW gains nothing.
    // With abilities, an attribute gains its fixed bonus only when its own ability is present.
    const bool noAbilities = HasNoAbilities(abilities);
    const int ability = kAttributeAbility[a];
    const int p1code = player.m_profesja1_int;
    const int p2code = player.m_profesja2_int;
    switch (a) {
    case kZYW:
        if (!noAbilities && HasAbility(abilities, ability)) v *= 2;
        break;
    case kSF:
        if (noAbilities) v += RollDie(100);
        else if (HasAbility(abilities, ability)) v += 100;
        break;
    // ZW ignores abilities: if either profession is in the priestly set, the open-ended die is K10
    // instead of K5.
    case kZW: {
        const bool priestly = Contains(kPriestlyProfessions, p1code) ||
                              (p2code != kNoSecondProfession && Contains(kPriestlyProfessions, p2code));
        v += RollOpenEnded(priestly ? 10 : 5);
        break;
    }
    default:
        if (noAbilities) v += RollDie(50);
        else if (HasAbility(abilities, ability)) v += 50;
        break;
    }

    // The larger profession bonus counts, with an open-ended K10; a zero one rolls nothing.
    const int p1 = IsProfession(p1code) ? opcje.m_prof_wsp[p1code][a] : 0;
    const int p2 = (p2code != kNoSecondProfession && IsProfession(p2code)) ? opcje.m_prof_wsp[p2code][a] : 0;
    // Only the larger bonus is added, with one open-ended K10. Example: p1 5 and p2 10 add 10 +
    // K10. A tie of 7 and 7 adds 7 once, through the second branch. p1 0 with p2 -3 adds nothing,
    // since the first branch needs p1 non-zero and the second needs p2 >= p1.
    if (p1 > p2 && p1 != 0) v += std::int64_t{p1} + RollOpenEnded(10);
    else if (p2 >= p1 && p2 != 0) v += std::int64_t{p2} + RollOpenEnded(10);

    // The class modifier comes after the profession bonus and reads the record's m_ksp_int, not
    // the form's selection.
    if (a == kCH) v += CharismaClassModifier(player.m_ksp_int);

    player.Attr(a) = Clamp32(v);
}

ResistanceResult RollResistanceValues(const std::array<std::int32_t, kAttributeCount>& a,
                                      const ResistanceBonuses& race, const ResistanceBonuses& profession) {
    ResistanceResult r;
    // Each share is cut by integer division: ŻYW 45, INT 33 and MD 28 give 2 + 3 + 2 = 7, plus the
    // open-ended K10.
    r.psychicBase = Clamp32(std::int64_t{a[kZYW] / 20} + a[kINT] / 10 + a[kMD] / 10 + RollOpenEnded(10));
    r.physicalBase = Clamp32(std::int64_t{a[kZYW] / 10} + a[kSF] / 10 + RollOpenEnded(10));

    // The attribute added to resistances 1..3 on top of the base.
    constexpr std::array<int, 3> kOwnAttribute = {kINT, kMD, kWI};
    for (int k = 0; k < kResistanceCount; ++k) {
        // Indices 0..4 build on the psychic base and the rest on the physical base; indices 0..2
        // also add INT/10, MD/10 and WI/10, in that order.
        std::int64_t v = std::int64_t{k < 5 ? r.psychicBase : r.physicalBase} + race[k];
        if (k < 3) v += a[kOwnAttribute[k]] / 10;
        r.odp[k] = Clamp32(v);
    }
    // A second pass, so the profession rolls come after all the base sums. A zero bonus rolls no
    // die, leaving that resistance without the extra K10.
    for (int k = 0; k < kResistanceCount; ++k)
        if (profession[k] != 0) r.odp[k] = Clamp32(std::int64_t{r.odp[k]} + RollOpenEnded(10) + profession[k]);
    return r;
}

Messages RollResistances(CPlayer& player, const COpcje& opcje) {
    const int race = player.m_rasa_int;
    const int p1 = player.m_profesja1_int;
    const int p2 = player.m_profesja2_int;
    Messages guards = CodeGuards(race, p1, p2);
    if (!guards.empty()) return guards;

    // Copied through Attr so RollResistanceValues works on a plain array instead of the record.
    std::array<std::int32_t, kAttributeCount> attributes{};
    for (int a = 0; a < kAttributeCount; ++a) attributes[a] = player.Attr(a);
    ResistanceBonuses raceBonus{}, professionBonus{};
    // The options' accessors count resistances from 1 and the arrays from 0. With two professions
    // the larger bonus is kept: -5 and 0 give 0, so that resistance gets no profession roll.
    for (int k = 1; k <= kResistanceCount; ++k) {
        raceBonus[k - 1] = opcje.RaceResistanceBonus(race, k);
        professionBonus[k - 1] = opcje.ProfessionResistanceBonus(p1, k);
        if (p2 != kNoSecondProfession)
            professionBonus[k - 1] = std::max(professionBonus[k - 1], opcje.ProfessionResistanceBonus(p2, k));
    }
    const ResistanceResult r = RollResistanceValues(attributes, raceBonus, professionBonus);
    // The record is written only here, after the guards have passed, so refused codes leave the
    // bases and resistances as they were.
    player.m_baza_psych = r.psychicBase;
    player.m_baza_fiz = r.physicalBase;
    player.m_odp = r.odp;
    return {};
}

// ---- "Generuj" ---------------------------------------------------------------

GenerateOutcome PressGenerate(CharacterForm& form, const COpcje& opcje) {
    CPlayer& player = form.m_player;
    GenerateOutcome outcome;
    // The form's codes are checked, not the record's; any message returns here before the record
    // is touched.
    outcome.messages = ValidateChoice(form.m_rasa, form.m_profesja1, form.m_profesja2, form.m_charakter);
    if (!outcome.messages.empty()) return outcome;
    const bool twoProfessions = form.m_profesja2 != kNoSecondProfession;
    // The profession-2 count is checked only when a second profession is chosen.
    if (form.m_levels1 > kMaxLevelsAtOnce || (twoProfessions && form.m_levels2 > kMaxLevelsAtOnce)) {
        outcome.messages.push_back({std::string(kTooManyLevelsMessage), false});
        return outcome;
    }

    // A refused choice leaves the record's codes alone: they stay those of the
    // numbers the record holds, so a save never mixes two characters.
    player.m_rasa_int = static_cast<std::int16_t>(form.m_rasa);
    player.m_profesja1_int = static_cast<std::int16_t>(form.m_profesja1);
    player.m_profesja2_int = static_cast<std::int16_t>(form.m_profesja2);
    player.m_charakter_int = form.m_charakter;
    // Any sex code other than kFemale is stored as kMale.
    player.m_plec = form.m_plec == kFemale ? kFemale : kMale;
    outcome.messages = GenerateCharacter(form, opcje);
    // Set even when GenerateCharacter returns messages: those are notices from a finished
    // generation, not a refusal.
    outcome.generated = true;
    return outcome;
}

Messages GenerateCharacter(CharacterForm& form, const COpcje& opcje) {
    CPlayer& player = form.m_player;
    Messages messages;

    // 1. Professions and the social-class selection.
    player.m_profesja1_int = static_cast<std::int16_t>(form.m_profesja1);
    player.m_profesja2_int = static_cast<std::int16_t>(form.m_profesja2);
    player.m_ksp_int = static_cast<std::int8_t>(form.m_ksp);

    // 2, 3. Origin and title.
    DrawOrigin(form);
    SetTitle(form);

    // 4. A clean slate for the lists and notes.
    form.m_zawody.clear();
    player.m_opis.clear();
    AbilityCounters counters;

    // 5. Abilities.
    std::vector<AbilityNote> abilityNotes;
    // Abilities are handled before the attributes because RollAttribute reads form.m_zdolnosci
    // afterwards.
    if (form.m_losuj_ZDiUl || !HasNoAbilities(form.m_zdolnosci))
        abilityNotes = ApplyAbilities(form.m_zdolnosci, form.m_losuj_ZDiUl, counters, messages);

    // 6. Attributes, ŻYW to ZW.
    for (int a = 0; a < kAttributeCount; ++a) RollAttribute(player, opcje, form.m_zdolnosci, a);
    AppendAbilityNotes(abilityNotes, player);

    // 7. Body.
    RollBody(player);

    // 8. Handicaps.
    ApplyHandicaps(form.m_ulomnosci, form.m_losuj_ZDiUl, player, messages);

    // 9. Resistances.
    Messages guards = RollResistances(player, opcje);
    // Guard messages from the resistance roll join the notices instead of stopping the generation.
    messages.insert(messages.end(), guards.begin(), guards.end());

    // 10. Trades.
    DrawTrades(form);

    // 11. Starting levels; the second profession's only when there is one.
    if (IsProfession(player.m_profesja1_int))
        for (std::uint32_t i = 0; i < form.m_levels1; ++i) player.AdvanceLevel(true, false);
    // All of profession 1's advances run before profession 2's, and the counts are added on top of
    // the record's current levels.
    if (IsProfession(player.m_profesja2_int))
        for (std::uint32_t i = 0; i < form.m_levels2; ++i) player.AdvanceLevel(false, true);

    return messages;
}

}  // namespace tolvek
