/*
 * Builds and checks the creation window's data without widgets: the empty slot sets, the opening
 * state from the options record, the list-box names, chooser results copied into slots, and save
 * preparation. OpenCharacterForm seeds the form, and the choosers overwrite the seven handicap or
 * ability slots with codes and chooser texts. PrepareSave validates the record, fills its text
 * fields from its codes and returns a copy that carries the title. Validation and text filling are
 * independent, so a refused save still changes the form's record.
 */
#include "character/CharacterForm.h"

#include <algorithm>

#include "character/Abilities.h"
#include "character/Handicaps.h"

namespace tolvek {

// PrepareSave shows these; each failing check adds its own message, so one save can report all
// three.
const std::string_view kNoNameMessage =
    "Bohater nie ma imienia, bezimiennych bohaterów nie można zapisywać!!!\nWpisz Imie i spróbuj jescze raz"_cp;
const std::string_view kZeroAttributeMessage =
    "Jeden ze współczynników ma wartość 0, w takim przypadku nie można kontynuować"_cp;
const std::string_view kZeroResistanceMessage =
    "Jedna z odporności ma wartość 0, w takim przypadku nie można kontynuować"_cp;

namespace {

constexpr std::string_view kNoneText = "[brak]";
constexpr std::string_view kNoTitle = "-";

// The attributes that must not be 0 for a save (WI and ZW may be).
constexpr std::array<int, 9> kSaveCheckedAttributes = {kZYW, kSF, kZR, kSZ, kINT, kMD, kPR, kCH, kUM};

// Stops at the first slot holding the none code, so real slots after it are not listed. The names
// come from m_nazwa as stored and are not derived again from the codes.
template <std::size_t N>
std::vector<std::string> ListedNames(const std::array<TraitSlot, N>& slots, int none) {
    std::vector<std::string> names;
    for (const TraitSlot& slot : slots) {
        if (slot.m_kod == none) break;
        names.push_back(slot.m_nazwa);
    }
    return names;
}

// Falls back instead of clamping: a negative or too-large option, such as race 99, becomes the
// fallback value.
int InRangeOr(int code, int count, int fallback) { return code >= 0 && code < count ? code : fallback; }

}  // namespace

HandicapSlots EmptyHandicapSlots() {
    HandicapSlots slots;
    slots.fill({static_cast<std::int16_t>(kNoHandicap), std::string(kNoneText)});
    return slots;
}

AbilitySlots EmptyAbilitySlots() {
    AbilitySlots slots;
    slots.fill({static_cast<std::int16_t>(kNoAbility), std::string(kNoneText)});
    return slots;
}

// ---- Opening ---------------------------------------------------------------

CharacterForm OpenCharacterForm(const COpcje& opcje) {
    CharacterForm form;
    form.m_rasa = InRangeOr(opcje.m_rasa, kRaceCount, 0);
    form.m_profesja1 = InRangeOr(opcje.m_domyslna_profesja1, kProfessionCount, 0);
    // The upper bound is one past the profession count, so the extra "--Brak---" entry is accepted
    // as it stands.
    form.m_profesja2 = InRangeOr(opcje.m_domyslna_profesja2, kProfessionCount + 1, kNoSecondProfession);
    form.m_charakter = InRangeOr(opcje.m_charakter, kAlignmentCount, 0);
    form.m_losuj_ZDiUl = opcje.m_losuj_ZDiUl;

    CPlayer& player = form.m_player;
    player.m_imie = opcje.m_imie;
    player.m_tarcza = opcje.m_tarcza;
    player.m_zbroja = opcje.m_zbroja;
    player.m_bronie = opcje.m_bronie;
    // The record's social class starts at 0, while the form's list selection keeps its default
    // entry 5.
    player.m_ksp_int = 0;
    player.m_plec = kMale;
    return form;
}

// ---- List boxes ------------------------------------------------------------

std::vector<std::string> HandicapListNames(const CharacterForm& form) {
    return ListedNames(form.m_ulomnosci, kNoHandicap);
}

std::vector<std::string> AbilityListNames(const CharacterForm& form) {
    return ListedNames(form.m_zdolnosci, kNoAbility);
}

// ---- Choosers --------------------------------------------------------------

void TakeChosenHandicaps(CharacterForm& form, const std::array<int, kHandicapSlots>& codes) {
    // Codes are narrowed to 16 bits and stored as given, even when they are out of range.
    for (int i = 0; i < kHandicapSlots; ++i)
        form.m_ulomnosci[i] = {static_cast<std::int16_t>(codes[i]), std::string(HandicapChooserText(codes[i]))};
}

void TakeChosenAbilities(CharacterForm& form, const std::array<int, kAbilitySlots>& codes) {
    for (int i = 0; i < kAbilitySlots; ++i)
        form.m_zdolnosci[i] = {static_cast<std::int16_t>(codes[i]), std::string(AbilityChooserText(codes[i]))};
}

// ---- "Zapisz" --------------------------------------------------------------

SaveCheck PrepareSave(CharacterForm& form) {
    CPlayer& player = form.m_player;
    SaveCheck check;

    // All three checks always run, and refusal depends only on whether any message was added.
    if (player.m_imie.empty()) check.messages.push_back({std::string(kNoNameMessage), false});
    const bool zeroAttribute = std::any_of(kSaveCheckedAttributes.begin(), kSaveCheckedAttributes.end(),
                                           [&player](int a) { return player.Attr(a) == 0; });
    if (zeroAttribute) check.messages.push_back({std::string(kZeroAttributeMessage), false});
    // The two bases count as resistances here, so a zero base gives the resistance message.
    const bool zeroResistance = player.m_baza_psych == 0 || player.m_baza_fiz == 0 ||
                                std::find(player.m_odp.begin(), player.m_odp.end(), 0) != player.m_odp.end();
    if (zeroResistance) check.messages.push_back({std::string(kZeroResistanceMessage), false});
    check.refused = !check.messages.empty();

    // The record's texts, whatever the checks said.
    player.m_charakter = std::string(AlignmentName(player.m_charakter_int));
    // Builds the first profession alone, or "first - second" when a second profession is set.
    player.m_profesja = std::string(ProfessionName(player.m_profesja1_int));
    if (player.m_profesja2_int != kNoSecondProfession) {
        player.m_profesja += " - ";
        player.m_profesja += ProfessionName(player.m_profesja2_int);
    }
    player.m_rasa = std::string(RaceName(player.m_rasa_int));
    // Taken from the form's birthplace selection rather than from a record code, unlike the other
    // texts.
    player.m_miejsce_ur = std::string(BirthplaceName(form.m_miejsce_ur));
    player.m_ksp = std::string(SocialClassName(player.m_ksp_int));
    player.m_poziom1 = 0;
    player.m_poziom2 = 0;
    for (int i = 0; i < kHandicapSlots; ++i) player.m_ulomnosci[i] = form.m_ulomnosci[i].m_nazwa;
    for (int i = 0; i < kAbilitySlots; ++i) player.m_zdolnosci[i] = form.m_zdolnosci[i].m_nazwa;
    // The record keeps ten trades: the first ten of the list.
    for (int i = 0; i < kTradeSlots; ++i)
        player.m_zawody[i] = i < static_cast<int>(form.m_zawody.size()) ? form.m_zawody[i] : std::string();

    // The saved name: the title (when there is one) before the name as typed.
    check.record = player;
    // The title goes only into the copy made just above, so form.m_player.m_imie stays bare and
    // saving again never doubles the title. Title "T" with name "N" saves as "T N"; the titles "-"
    // and empty are skipped.
    if (!form.m_tytul.empty() && form.m_tytul != kNoTitle) check.record.m_imie = form.m_tytul + " " + player.m_imie;
    return check;
}

}  // namespace tolvek
