#pragma once
// CharacterForm: everything the character creation window ("Postać") owns,
// as plain data, so that "Generuj", "Zapisz", the choosers and the opening
// state run without any widget.
//
// How the window uses it:
//   - opening:      form = OpenCharacterForm(opcje);              // defaults from the options record
//   - "Generuj":    read boxes into form; auto r = PressGenerate(form, opcje);   (Generation.h)
//                   show r.messages (MessageBox, system-modal where flagged); show the form again
//   - "Ułomności":  chooser OK -> TakeChosenHandicaps(form, codes)   (codes 0..51 from the lists)
//                   its "Losuj": DrawHandicapChooser(modes, codes), texts HandicapChooserText (Handicaps.h)
//   - "Zdolności":  chooser OK -> TakeChosenAbilities(form, codes)   (codes 0..49)
//                   its "Losuj": DrawAbilityChooser(modes, codes), texts AbilityChooserText (Abilities.h)
//   - "Broń":       chooser OK -> CopyBackWeapons(form.m_player.m_bronie, rows)   (EquipmentChoice.h)
//   - "Zbroja i Tarcza": chooser OK -> CopyBackArmour(form.m_player, armour, shield)
//   - "Zapisz":     read boxes into form; auto s = PrepareSave(form); show s.messages;
//                   if (!s.refused) { save dialog with initial name s.record.m_imie,
//                   SavePkcFile(path, s.record, &error) }; show the form again
// The list boxes show: HandicapListNames(form), AbilityListNames(form) and form.m_zawody.
//
// All texts are CP1250 byte strings.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "character/Player.h"
#include "core/Opcje.h"

namespace tolvek {

// Handicap code 51 and ability code 49 are "[brak]": none. The first slot
// holding it ends the list.
inline constexpr int kNoHandicap = 51;
inline constexpr int kNoAbility = 49;
inline constexpr int kHandicapCodes = 52;  // 0..51
inline constexpr int kAbilityCodes = 50;   // 0..49

// One handicap or ability slot: the code and the name shown / saved.
struct TraitSlot {
    std::int16_t m_kod = 0;
    std::string m_nazwa;

    bool operator==(const TraitSlot&) const = default;
};
using HandicapSlots = std::array<TraitSlot, kHandicapSlots>;
using AbilitySlots = std::array<TraitSlot, kAbilitySlots>;

HandicapSlots EmptyHandicapSlots();  // seven times {51, "[brak]"}
AbilitySlots EmptyAbilitySlots();    // seven times {49, "[brak]"}

// A message for the user. The window shows each one in an OK message box,
// system-modal when systemModal is set.
struct RuleMessage {
    std::string text;  // CP1250
    bool systemModal = false;

    bool operator==(const RuleMessage&) const = default;
};
using Messages = std::vector<RuleMessage>;

// Birthplace and social class: option buttons "Wybierz" (choose) and "Wylosuj " (roll).
enum class OriginMode : int { Choose = 0, Roll = 1 };

// The creation window's state. Fields that mirror a field of the record keep
// its Polish name (m_rasa, m_profesja1, m_ksp); the window's own settings are
// English, as in the batch window (CNpcBatchDlg): m_birthplaceMode, m_levels1.
struct CharacterForm {
    // The record the number boxes, the name box and "Uwagi:" (m_opis) are bound to.
    CPlayer m_player;

    // Selections of the lists and buttons (codes of the vocabulary; -1 = no selection).
    unsigned char m_plec = kMale;       // "Mężczyzna" 1, "Kobieta" 0
    int m_rasa = 0;                     // list "Rasa:"
    int m_profesja1 = 0;                // list "Profesja 1:" (0..17)
    int m_profesja2 = kNoSecondProfession;  // list "Profesja 2:" (0..18, 18 "--Brak---")
    int m_charakter = 0;                // list "Charakter:"

    OriginMode m_birthplaceMode = OriginMode::Roll;
    int m_miejsce_ur = -1;              // birthplace list selection (0..14, -1 none)
    OriginMode m_socialClassMode = OriginMode::Roll;
    int m_ksp = 5;                      // social-class list selection (0..9, -1 none)

    std::string m_tytul;                // read-only box beside the name
    std::uint32_t m_levels1 = 0;        // "Poz 1:" level advances at the end of a generation
    std::uint32_t m_levels2 = 0;        // "Poz 2:"
    bool m_losuj_ZDiUl = false;         // "Losuj zdolności i Ułomności"

    HandicapSlots m_ulomnosci = EmptyHandicapSlots();
    AbilitySlots m_zdolnosci = EmptyAbilitySlots();

    // The list "Zawody:", in the order the trades were added (may hold more than ten).
    std::vector<std::string> m_zawody;
};

// ---- Opening ---------------------------------------------------------------

// The window's opening state. From the options record: default race,
// professions and alignment (a default outside its list falls back to the
// first entry, for profession 2 to "--Brak---"), the default name into
// m_imie, the flag, the default shield, armour and ten weapon rows. Otherwise:
// social-class list at entry 5, both modes roll, sex male, the record's social
// class 0, notes empty, no birthplace selected, numbers 0, title empty, all
// slots "[brak]".
CharacterForm OpenCharacterForm(const COpcje& opcje);

// ---- List boxes ------------------------------------------------------------

// Slot names in order up to the first "[brak]" slot (by code).
std::vector<std::string> HandicapListNames(const CharacterForm& form);
std::vector<std::string> AbilityListNames(const CharacterForm& form);

// ---- Choosers --------------------------------------------------------------

// Chooser OK: the seven codes (list positions) go into the slots with the
// chooser's texts as names. A code outside the catalogue keeps the code and
// gets an empty name (the choosers never return one).
void TakeChosenHandicaps(CharacterForm& form, const std::array<int, kHandicapSlots>& codes);
void TakeChosenAbilities(CharacterForm& form, const std::array<int, kAbilitySlots>& codes);

// ---- "Zapisz" --------------------------------------------------------------

struct SaveCheck {
    bool refused = false;
    Messages messages;  // in the order to show them
    CPlayer record;     // what a save writes: the form's record with the title before the name
};

// The three save checks (name, attributes ŻYW..UM without WI and ZW, the two
// bases and ten resistances), all made, each failure adding its message; then
// the form's record texts are filled whether or not the save is refused:
// alignment, profession line, race, birthplace, social class, levels 0, the
// seven handicap and ability names, the trades (the first ten of the list, the
// rest of the ten slots empty). A birthplace or social class with no selection
// (-1) gets the empty text. The texts come from the record's codes, which are
// those of the last accepted "Generuj".
// The form's name stays as the name box holds it; check.record is that record
// with the title and a blank before the name (not for the title "-" nor an
// empty title), so saving again never repeats the title.
// When not refused the caller asks for a path (initial name check.record.m_imie)
// and writes check.record with SavePkcFile (character/Player.h).
SaveCheck PrepareSave(CharacterForm& form);

// The save messages (CP1250).
extern const std::string_view kNoNameMessage;
extern const std::string_view kZeroAttributeMessage;
extern const std::string_view kZeroResistanceMessage;

}  // namespace tolvek
