#pragma once
// COpcje: the options record. Rule tables, default choices of the creation
// window, default equipment, treasure chances and amounts, print settings.
// Plain public data: the options sheet copies it field by field.

#include <array>
#include <string>
#include <vector>

#include "core/Equipment.h"
#include "core/FileIO.h"
#include "core/Vocabulary.h"

namespace tolvek {

using AttributeRow = std::array<int, kAttributeCount>;

// Treasure types A..F are indices 0..5.
inline constexpr int kTreasureTypes = 6;

// Resistance-bonus run: 27 tables of ten stored values (ODP1..ODP10), one after
// another. Racial tables first, then professional ones, in the storage order
// below (which is not the code order).
inline constexpr int kResistanceTables = 27;
inline constexpr int kResistanceRunSize = kResistanceTables * 10;

// Run table of a race / profession code (-1 for a code outside the tables).
int RaceRunTable(int race);
int ProfessionRunTable(int profession);

class COpcje {
public:
    std::vector<std::string> m_potwory;  // monster-name list, read from [potwory], never written

    int m_domyslna_profesja1 = 0;
    int m_domyslna_profesja2 = 0;
    int m_rasa = 0;
    int m_charakter = 0;
    std::array<int, kTreasureTypes> m_szansa{};  // szansa_a .. szansa_f
    std::array<int, kTreasureTypes> m_ilosc{};   // ilosc_a .. ilosc_f

    CTarcza m_tarcza;  // default shield
    CZbroja m_zbroja;  // default armour
    // Default weapons. Row i is stored under [Bron i+1]; the file keys map onto
    // the members: bieglosc=m_bgl, trafienie=m_tr, opoznienie=m_op,
    // skut_kluta=m_skut_kl, skut_tnaca=m_skut_tn, skut_obuchowa=m_skut_ob,
    // bonus_do_obrony=m_obplus, ataki=m_at.
    std::array<CBron, kWeaponRows> m_bronie;

    int m_drukuj_ekw_pytaj = 0;   // 0 "Pytaj", 1 "Tak", 2 "Nie"
    int m_drukuj_bron_pytaj = 0;
    std::string m_imie;

    std::array<AttributeRow, kRaceCount> m_rasowe_m{};  // racial base values, men
    std::array<AttributeRow, kRaceCount> m_rasowe_k{};  // racial base values, women
    std::array<AttributeRow, kProfessionCount> m_prof_wsp{};  // profession bonuses to attributes
    std::array<int, kResistanceRunSize> m_odp{};  // the resistance-bonus run

    bool m_losuj_ZDiUl = false;
    std::string m_nazwa_pliku;  // options-file base name; empty until start-up has run

    // ---- Rule tables ----------------------------------------------------------
    void RestoreDefaults(bool races, bool professionAttributes, bool raceResistances,
                         bool professionResistances);

    // Racial base row of a race and sex flag (1 male, 0 female).
    const AttributeRow& RaceBase(int race, unsigned char plec) const;
    AttributeRow& RaceBase(int race, unsigned char plec);

    // Bonus of a table to resistance k (1..10): run position 10*t + k. For k = 10
    // that is the next table's ODP1; for the last table of the run it is 0.
    int RaceResistanceBonus(int race, int k) const;
    int ProfessionResistanceBonus(int profession, int k) const;

    // Stored value ODPk (1..10) of a run table, as the file and the options pages see it.
    int& StoredOdp(int runTable, int k) { return m_odp[10 * runTable + (k - 1)]; }
    int StoredOdp(int runTable, int k) const { return m_odp[10 * runTable + (k - 1)]; }

    // ---- Options file ---------------------------------------------------------
    // "tolvek.ini" while the base name is empty, otherwise base name + ".ini".
    std::string FileName() const;

    // Start-up: empty monster list, Load() from tolvek.ini, then the base name
    // becomes the command-line text. Returns what Load() returned.
    bool Initialise(const std::string& commandLine, std::string* message = nullptr);

    // Refreshes the record from the file. False when the file cannot be read:
    // the rule tables then take the built-in values and the caller shows
    // *message: kOptionsMissingMessage when there is no file, or, for a file
    // that is there but cannot be read, "Nie można odczytać pliku opcji: "
    // with the path and the reason, then the defaults sentence.
    bool Load(std::string* message = nullptr);

    // Writes the record into the file (keeping what else the file holds) through
    // the safe writer, holding the file's lock (core/FileIO.h) from the reading
    // to the writing. False with a Polish message naming the path and the
    // reason when it cannot be written, when another program keeps it locked,
    // or when a file is there but cannot be read (replacing it would lose what
    // it holds beyond the record). The base name is a file-system path; the
    // message holds it converted to CP1250.
    // With WriteMode::CreateNew only a file not there yet is made.
    bool Save(std::string* error = nullptr, WriteMode mode = WriteMode::CreateOrReplace) const;
};

// "Nie znaleziono pliku opcji. Domyśnle wartości użyte." (CP1250)
extern const std::string_view kOptionsMissingMessage;

}  // namespace tolvek
