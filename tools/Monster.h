#pragma once
// CMonster: one monster of the catalogue, the six choice lists of the monster
// editor, and the record's fixed 2894-byte layout in the monster file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/Cp1250.h"
#include "core/Equipment.h"
#include "core/Vocabulary.h"

namespace tolvek {

inline constexpr int kMonsterWeaponRows = 3;
inline constexpr std::size_t kMonsterRecordSize = 2894;

// A list code with nothing selected.
inline constexpr std::int32_t kNoSelection = -1;

class CMonster {
public:
    CMonster();  // empty texts, zeros, and 1.0 ("no limit") in the four limits

    std::string m_nazwa;
    std::string m_wyglad;
    std::string m_uwagi;  // notes and special abilities
    // Only the names of the weapon rows reach the file; their numbers live in memory only.
    std::array<CBron, kMonsterWeaponRows> m_bronie;
    CTarcza m_tarcza;
    CZbroja m_zbroja;

    // Typed by the user, not worked out.
    std::uint32_t m_ob = 0;
    std::uint32_t m_gn = 0;
    std::uint32_t m_ez = 0;

    // Attributes (by index: kMonsterAttributes below).
    std::int32_t m_zyw = 0, m_sf = 0, m_zr = 0, m_sz = 0, m_int = 0, m_md = 0, m_um = 0, m_ch = 0, m_pr = 0,
                 m_wi = 0;
    std::int32_t m_zw = 0;  // no window shows it; carried from the file back to the file

    std::int32_t m_baza_psych = 0;
    std::int32_t m_baza_fiz = 0;
    std::array<std::int32_t, kResistanceCount> m_odp{};  // m_odp[0] is "Odp 1"

    // Positions in the editor's six lists; 0 is "no preference", kNoSelection nothing chosen.
    std::int32_t m_charakter_int = 0;
    std::int32_t m_czas_int = 0;
    std::int32_t m_miejsce_int = 0;
    std::int32_t m_trudnosc_int = 0;
    std::int32_t m_kategoria_int = 0;
    std::int32_t m_wielkosc_int = 0;

    // Appends the record's kMonsterRecordSize bytes to file. Texts longer than
    // their field are cut to the field's width (no terminating zero then).
    void WriteToFile(std::string& file) const;

    // Reads one record from the first kMonsterRecordSize bytes of record. The
    // eight numbers of each weapon row are not in the file and keep their values.
    // Returns false, changing nothing, when fewer bytes are given.
    bool ReadFromFile(std::string_view record);

    // Attribute by index (kZYW .. kZW), through kMonsterAttributes.
    std::int32_t& Attr(int index);
    std::int32_t Attr(int index) const;

    bool operator==(const CMonster&) const = default;
};

// The attribute fields of the record, by Attribute (kZYW .. kZW); the file
// keeps them in this order too.
inline constexpr std::array<std::int32_t CMonster::*, kAttributeCount> kMonsterAttributes = {
    &CMonster::m_zyw, &CMonster::m_sf, &CMonster::m_zr, &CMonster::m_sz, &CMonster::m_int, &CMonster::m_md,
    &CMonster::m_um,  &CMonster::m_ch, &CMonster::m_pr, &CMonster::m_wi, &CMonster::m_zw,
};

inline std::int32_t& CMonster::Attr(int index) { return this->*kMonsterAttributes[static_cast<std::size_t>(index)]; }
inline std::int32_t CMonster::Attr(int index) const {
    return this->*kMonsterAttributes[static_cast<std::size_t>(index)];
}

// Widths of the text fields of the record.
inline constexpr std::size_t kMonsterNameField = 30;
inline constexpr std::size_t kMonsterLookField = 500;
inline constexpr std::size_t kMonsterNotesField = 2000;
inline constexpr std::size_t kMonsterItemNameField = 40;  // weapon, shield and armour names

// The editor's six choice lists: code = position in the list.
inline constexpr std::array kMonsterAlignmentList = {
    "[nieważny]"_cp, "Zły"_cp, "Neutralny"_cp, "Dobry"_cp, "Neutralny lub Dobry"_cp, "Neutralny lub Zły"_cp,
};
inline constexpr std::array kMonsterTimeList = {
    "[nieważny]"_cp, "Cały Dzień"_cp, "Cała Noc"_cp, "Ranek"_cp, "Południe"_cp, "Popołudnie"_cp, "Wieczór"_cp,
};
inline constexpr std::array kMonsterPlaceList = {
    "[nieważne]"_cp,   "Pustynia"_cp,     "Jaskinia"_cp,
    "Grobowiec"_cp,    "Las"_cp,          "Równina"_cp,
    "Tereny ucywilizowane"_cp,            "Góry"_cp,
    "Zimne okolice"_cp,                   "Morze"_cp,
    "Dowolne miejsce na powierzchni"_cp,  "Dowolne miejsce pod ziemią"_cp,
};
inline constexpr std::array kMonsterDifficultyList = {
    "[nieważny]"_cp,    "Nieprzyzwoicie łatwy"_cp, "Bardzo Łatwy"_cp,    "Łatwy"_cp,          "Średni"_cp,
    "Trudny"_cp,        "Bardzo trudny"_cp,        "Naprawdę trudny"_cp, "Nie do pobicia"_cp,
};
inline constexpr std::array kMonsterCategoryList = {
    "[nieważna]"_cp, "Ssak"_cp, "Ptak"_cp, "Gad"_cp, "Płaz"_cp, "Owad"_cp, "Ryba"_cp, "Mutant"_cp, "Inna"_cp,
};
inline constexpr std::array kMonsterSizeList = {
    "[nieważny]"_cp, "Mikroskopijny"_cp, "Malutki"_cp,     "Maly"_cp,    "Średni"_cp,
    "Spory"_cp,      "Duży"_cp,          "Bardzo duży"_cp, "Ogromny"_cp, "Monstrualnych rozmiarów"_cp,
};

// One of the six lists: its editor label, its entries and the code it sets.
struct MonsterListInfo {
    std::string_view label;   // CP1250, as the editor shows it
    std::string_view key;     // the member's name without "m_" ("charakter_int")
    std::span<const std::string_view> entries;
    std::int32_t CMonster::*code;
};

// In the record's order: alignment, time, environment, difficulty, kind, size.
inline constexpr std::array<MonsterListInfo, 6> kMonsterLists = {{
    {"Charakter"_cp, "charakter_int", kMonsterAlignmentList, &CMonster::m_charakter_int},
    {"Czas:"_cp, "czas_int", kMonsterTimeList, &CMonster::m_czas_int},
    {"Miejsce:"_cp, "miejsce_int", kMonsterPlaceList, &CMonster::m_miejsce_int},
    {"Poziom Trudności:"_cp, "trudnosc_int", kMonsterDifficultyList, &CMonster::m_trudnosc_int},
    {"Kategoria"_cp, "kategoria_int", kMonsterCategoryList, &CMonster::m_kategoria_int},
    {"Wielkość:"_cp, "wielkosc_int", kMonsterSizeList, &CMonster::m_wielkosc_int},
}};

// The entry text of a code in a list, or the empty text for a code outside it (-1 included).
std::string_view MonsterListEntry(const MonsterListInfo& list, std::int32_t code);

}  // namespace tolvek
