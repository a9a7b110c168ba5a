#pragma once
// CPlayer: the player character record, its .pkc byte layout and the values
// worked out from it (defence, EŻ, GN, income).

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/Cp1250.h"
#include "core/Equipment.h"
#include "core/FileIO.h"
#include "core/Opcje.h"

namespace tolvek {

inline constexpr int kHandicapSlots = 7;
inline constexpr int kAbilitySlots = 7;
inline constexpr int kTradeSlots = 10;

// The most levels one profession may gain in one go, at creation ("Poz 1",
// "Poz 2") or on the sheet ("Podnieś poziom"). Level counts are typed as
// unsigned 32-bit numbers: a mistyped 4000000000 must not keep the program
// busy for minutes, and no game needs more than this at once.
inline constexpr std::uint32_t kMaxLevelsAtOnce = 1000;

class CPlayer {
public:
    // Identity, origin and professions.
    std::string m_imie;
    std::string m_rasa;
    std::int16_t m_rasa_int = 0;
    std::string m_charakter;
    std::int32_t m_charakter_int = 0;
    std::string m_ksp;
    std::int8_t m_ksp_int = 0;
    std::string m_miejsce_ur;
    std::string m_profesja;
    std::int16_t m_profesja1_int = 0;
    std::int16_t m_profesja2_int = kNoSecondProfession;
    std::uint32_t m_poziom1 = 0;
    std::uint32_t m_poziom2 = 0;

    // Attributes (by index: kPlayerAttributes below).
    std::int32_t m_zyw = 0, m_sf = 0, m_zr = 0, m_sz = 0, m_int = 0, m_md = 0, m_um = 0, m_ch = 0, m_pr = 0,
                 m_wi = 0, m_zw = 0;

    // Resistances: the two bases and resistances 1..10 (m_odp[0] is resistance 1).
    std::int32_t m_baza_psych = 0;
    std::int32_t m_baza_fiz = 0;
    std::array<std::int32_t, kResistanceCount> m_odp{};

    // Body.
    std::int32_t m_wzrost = 0, m_waga = 0, m_wiek = 0;

    std::array<std::string, kHandicapSlots> m_ulomnosci;  // "[brak]" marks an empty slot
    std::array<std::string, kAbilitySlots> m_zdolnosci;   // "[brak]" marks an empty slot
    std::array<std::string, kTradeSlots> m_zawody;        // empty text marks an empty slot

    std::array<CBron, kWeaponRows> m_bronie;
    CZbroja m_zbroja;
    CTarcza m_tarcza;

    // Derived, never stored.
    std::int32_t m_ob = 0;
    std::uint32_t m_dochod = 0;
    std::uint32_t m_gn = 0;
    std::uint32_t m_ez = 0;

    // Working fields of a generation, never stored.
    unsigned char m_plec = kMale;
    std::string m_opis;  // effect notes of handicaps and abilities

    // Attribute by index (kZYW .. kZW), through kPlayerAttributes.
    std::int32_t& Attr(int index);
    std::int32_t Attr(int index) const;

    // ---- Derived values ---------------------------------------------------------
    // m_ob: ZR - 30 below ZR 50, ZR - 50 from ZR 50 on, plus the OB+ of armour and shield.
    void UpdateDefence();
    // m_ez, m_gn (negative sums count as 0) and a freshly rolled m_dochod from
    // the social class; an unknown class keeps the previous income.
    void UpdateDerived();

    // One level advance of the first and/or second profession (first runs first).
    // A profession code outside 0..17 only counts the level.
    void AdvanceLevel(bool first, bool second);

    // ---- .pkc layout -------------------------------------------------------------
    // The whole record in the file layout.
    std::string Serialize() const;

    // Reads a record from bytes. Fields read before a short or corrupt spot keep
    // their new values, the rest their old ones; false then, with *error set to
    // a Polish message. Bytes that are no character are refused with
    // kPkcWrongKindPrefix and the reason: the opening of a file of another kind
    // (monster catalogue, INI text, PDF, ZIP, text with a byte-order mark; the
    // record is then left untouched), a zero byte in a text, or bytes left
    // after the record.
    bool Deserialize(std::string_view bytes, std::string* error = nullptr);

    // Equality of every stored field (derived and working fields ignored).
    bool SameStoredFields(const CPlayer& other) const;
};

// The attribute fields of the record, by Attribute (kZYW .. kZW).
inline constexpr std::array<std::int32_t CPlayer::*, kAttributeCount> kPlayerAttributes = {
    &CPlayer::m_zyw, &CPlayer::m_sf, &CPlayer::m_zr, &CPlayer::m_sz, &CPlayer::m_int, &CPlayer::m_md,
    &CPlayer::m_um,  &CPlayer::m_ch, &CPlayer::m_pr, &CPlayer::m_wi, &CPlayer::m_zw,
};

inline std::int32_t& CPlayer::Attr(int index) { return this->*kPlayerAttributes[static_cast<std::size_t>(index)]; }
inline std::int32_t CPlayer::Attr(int index) const {
    return this->*kPlayerAttributes[static_cast<std::size_t>(index)];
}

// Files. Messages are CP1250 and name the path (converted to CP1250 as well),
// followed by the system's reason in brackets where there is one.
// CannotOpen: "Nie można otworzyć pliku: " + path (also for a path that is not
// a regular file or a file larger than kLargestPkcFile); ReadError: the
// reading fault (kPkcShortMessage, or kPkcWrongKindPrefix with the reason for
// a file that is no character), with the record holding what was read.
inline constexpr std::uint64_t kLargestPkcFile = kLargestTextFile;
inline constexpr std::string_view kPkcShortMessage = "Błąd odczytu pliku: plik jest za krótki lub uszkodzony."_cp;
inline constexpr std::string_view kPkcWrongKindPrefix = "Błąd odczytu pliku: to nie jest plik postaci ("_cp;
inline constexpr std::string_view kPkcWriteErrorPrefix = "Błąd zapisu pliku: "_cp;
enum class PkcLoadResult { Loaded, CannotOpen, ReadError };
PkcLoadResult LoadPkcFile(const std::string& path, CPlayer& player, std::string* error = nullptr);

// Saves through the one safe writer (core/FileIO.h), so a failed save never
// leaves a truncated character where a whole one stood.
// Message on failure: "Nie można utworzyć pliku" + path + reason.
bool SavePkcFile(const std::string& path, const CPlayer& player, std::string* error = nullptr);

// Saves as a new file, never over one: under the first free path of
// candidate(1), candidate(2) ... (WriteNewFile, core/FileIO.h). The path
// written, or nothing with the message of SavePkcFile for candidate(1).
std::optional<std::string> SaveNewPkcFile(const std::function<std::string(int n)>& candidate, const CPlayer& player,
                                          std::string* error = nullptr);

// The sheet's save: the file must already exist and be writable (it is never
// created here); it is then rewritten whole, as SavePkcFile does.
// Message on failure: "Nie można otworzyć pliku: " + path + reason when the
// file cannot be opened for writing; kPkcWriteErrorPrefix + path + reason
// when the writing failed after that.
bool SaveExistingPkcFile(const std::string& path, const CPlayer& player, std::string* error = nullptr);

}  // namespace tolvek
