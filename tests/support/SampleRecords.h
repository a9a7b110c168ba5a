#pragma once
// The sample records the tests share: characters, monsters, the built-in
// options, and the dice of one whole generation. A test that needs other values
// takes a sample and sets them itself, where its reader sees them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "character/Player.h"
#include "core/Cp1250.h"
#include "core/Opcje.h"
#include "core/Vocabulary.h"
#include "support/ScriptedDice.h"
#include "tools/Monster.h"

namespace tolvek::test {

// The options as "Przywróć domyślne" leaves them in every part.
inline COpcje BuiltInOptions() {
    COpcje o;
    o.RestoreDefaults(true, true, true, true);
    return o;
}

// "El Łucja Żmija", a PółElf Złodziej 7 - Mag 3 of class 5 from Gasta, with
// Polish letters in every kind of text and a number no other field holds in
// each box: attributes 41 .. 51, bases 12 and 9, resistances 61 .. 69 and -70,
// 171 cm, 58 kg, 24 years; "Jąkała", "Sokoli wzrok", two trades, two weapons.
inline CPlayer SampleCharacter() {
    CPlayer p;
    p.m_imie = "El Łucja Żmija"_cp;
    p.m_rasa = std::string(RaceName(kPolElf));
    p.m_rasa_int = kPolElf;
    p.m_charakter = std::string(AlignmentName(2));
    p.m_charakter_int = 2;
    p.m_ksp = std::string(SocialClassName(5));
    p.m_ksp_int = 5;
    p.m_miejsce_ur = std::string(BirthplaceName(4));
    p.m_profesja = std::string(ProfessionName(kZlodziej)) + " - " + std::string(ProfessionName(kMag));
    p.m_profesja1_int = kZlodziej;
    p.m_profesja2_int = kMag;
    p.m_poziom1 = 7;
    p.m_poziom2 = 3;
    for (int a = 0; a < kAttributeCount; ++a) p.Attr(a) = 41 + a;  // 41 .. 51
    p.m_baza_psych = 12;
    p.m_baza_fiz = 9;
    p.m_odp = {61, 62, 63, 64, 65, 66, 67, 68, 69, -70};
    p.m_wzrost = 171;
    p.m_waga = 58;
    p.m_wiek = 24;
    p.m_ulomnosci.fill("[brak]");
    p.m_ulomnosci[0] = "Jąkała"_cp;
    p.m_zdolnosci.fill("[brak]");
    p.m_zdolnosci[0] = "Sokoli wzrok";
    p.m_zawody[0] = "Kieszonkowiec";
    p.m_zawody[1] = "Żongler"_cp;
    p.m_bronie[0] = {"Sztylet", 5, 10, 1, 8, 6, 2, 0, 2};
    p.m_bronie[1] = {std::string("Łuk refleksyjny"_cp), 31, 32, 33, 34, 35, 36, 37, 38};
    p.m_zbroja = {std::string("Skórznia"_cp), 0.1f, 0.25f, 3, 11, 12, 13};
    p.m_tarcza = {"Puklerz", 0.5f, 0.75f, 1};
    return p;
}

// "Bor", a one-profession Krasnolud Wojownik at level 0 of class 3: ZR 40 (base
// defence 10), armour OB+ 31, shield OB+ 4, so OB 45; EŻ 39, GN 18; class 3
// rolls his income with an open-ended K50. Handicaps "Jąkała" and, after an
// empty slot, "Kulawy"; trades "Kowal", "Górnik" and, after an empty one,
// "Rybak"; four weapons "Broń 1" .. "Broń 4".
inline CPlayer SampleWarrior() {
    CPlayer p;
    p.m_imie = "Bor";
    p.m_rasa = std::string(RaceName(kKrasnolud));
    p.m_rasa_int = kKrasnolud;
    p.m_charakter = std::string(AlignmentName(0));
    p.m_charakter_int = 0;
    p.m_ksp = std::string(SocialClassName(3));
    p.m_ksp_int = 3;
    p.m_miejsce_ur = std::string(BirthplaceName(2));
    p.m_profesja = std::string(ProfessionName(kWojownik));
    p.m_profesja1_int = kWojownik;
    p.m_profesja2_int = kNoSecondProfession;
    p.m_zyw = 61, p.m_sf = 58, p.m_zr = 40, p.m_sz = 35, p.m_int = 30, p.m_md = 42, p.m_um = 45, p.m_ch = 41,
    p.m_pr = 33, p.m_wi = 39, p.m_zw = 47;
    p.m_baza_psych = 9;
    p.m_baza_fiz = 14;
    for (int k = 0; k < kResistanceCount; ++k) p.m_odp[static_cast<std::size_t>(k)] = 20 + k;
    p.m_wzrost = 126, p.m_waga = 72, p.m_wiek = 66;
    p.m_ulomnosci.fill(std::string("[brak]"_cp));
    p.m_ulomnosci[0] = "Jąkała"_cp;
    p.m_ulomnosci[2] = "Kulawy"_cp;  // after an empty slot: not listed
    p.m_zdolnosci.fill(std::string("[brak]"_cp));
    p.m_zdolnosci[0] = "Sokoli wzrok"_cp;
    p.m_zawody = {"Kowal", "Górnik"_cp.data(), "", "Rybak"};
    for (int r = 0; r < 4; ++r)
        p.m_bronie[static_cast<std::size_t>(r)] =
            CBron{std::string("Broń "_cp) + std::to_string(r + 1), r, r, r, r, r, r, r, r};
    p.m_zbroja = CZbroja{"Kirys", 0.33f, 0.5f, 31, 70, 115, 85};
    p.m_tarcza = CTarcza{"Puklerz", 0.25f, 0.5f, 4};
    return p;
}

// The sample warrior (a one-profession Krasnolud of class 3 with bases 9 and 14,
// 126 cm, 72 kg, 66 years, "Jąkała", "Sokoli wzrok", the trades "Kowal",
// "Górnik" and "Rybak", armour 0.33 0.5 31 70 115 85, the "Puklerz" 0.25 0.5 4)
// as the printed sheet's tests have it: "Tan Bór Żelaznoręki" from Ostrogar,
// at level 4, attributes 41 .. 51, resistances 61 .. 70, the weapons "Topór
// bojowy" (81 .. 88) and "Kusza" (1 .. 8), a third row without a name (991 ..
// 998, not in use), the armour named "Kolczuga".
inline CPlayer PrintedWarrior() {
    CPlayer p = SampleWarrior();
    p.m_imie = "Tan Bór Żelaznoręki"_cp;
    p.m_miejsce_ur = std::string(BirthplaceName(0));
    p.m_poziom1 = 4;
    for (int a = 0; a < kAttributeCount; ++a) p.Attr(a) = 41 + a;
    for (int k = 0; k < 10; ++k) p.m_odp[static_cast<std::size_t>(k)] = 61 + k;
    p.m_bronie = {CBron{std::string("Topór bojowy"_cp), 81, 82, 83, 84, 85, 86, 87, 88},
                  CBron{"Kusza", 1, 2, 3, 4, 5, 6, 7, 8},
                  CBron{"", 991, 992, 993, 994, 995, 996, 997, 998}};  // not in use: left blank
    p.m_zbroja.m_nazwa = "Kolczuga";
    return p;
}

// An Elf Mag of the given name (texts and codes), everything else as a new record has it.
inline CPlayer ElfMage(std::string_view name) {
    CPlayer p;
    p.m_imie = std::string(name);
    p.m_rasa = "Elf";
    p.m_rasa_int = kElf;
    p.m_profesja = "Mag";
    p.m_profesja1_int = kMag;
    p.m_profesja2_int = kNoSecondProfession;
    return p;
}

// A new record with only its professions and their levels set.
inline CPlayer OfProfessions(int prof1, int prof2, std::uint32_t level1 = 0, std::uint32_t level2 = 0) {
    CPlayer p;
    p.m_profesja1_int = static_cast<std::int16_t>(prof1);
    p.m_profesja2_int = static_cast<std::int16_t>(prof2);
    p.m_poziom1 = level1;
    p.m_poziom2 = level2;
    return p;
}

// A new monster with only its name.
inline CMonster NamedMonster(std::string_view name) {
    CMonster m;
    m.m_nazwa = std::string(name);
    return m;
}

// "Smok Wawelski": every field the monster file holds set away from a new
// record's value, the largest OB, a negative SF, a line break in the look,
// and nothing chosen in the list of difficulty.
inline CMonster SampleMonster() {
    CMonster m;
    m.m_nazwa = "Smok Wawelski"_cp;
    m.m_wyglad = "Zielony,\r\nłuskowaty"_cp;
    m.m_uwagi = "Zieje ogniem; pożera owce"_cp;
    m.m_bronie[0].m_nazwa = "Pazury";
    m.m_bronie[1].m_nazwa = "Ogon";
    m.m_bronie[2].m_nazwa = "Kły"_cp;
    m.m_tarcza = {std::string("Łuska"_cp), 0.123456789f, 0.75f, 4};
    m.m_zbroja = {"Pancerz", 0.9f, 2.0f / 3.0f, 3, 2, 5, 1};
    m.m_ob = 4000000000u;
    m.m_gn = 12;
    m.m_ez = 7;
    m.m_zyw = 400;
    m.m_sf = -5;
    m.m_zr = 31;
    m.m_sz = 32;
    m.m_int = 33;
    m.m_md = 34;
    m.m_um = 35;
    m.m_ch = 36;
    m.m_pr = 37;
    m.m_wi = 38;
    m.m_zw = 17;  // no window shows it; it must survive an edit
    m.m_baza_psych = -3;
    m.m_baza_fiz = 25;
    for (int k = 0; k < kResistanceCount; ++k) m.m_odp[static_cast<std::size_t>(k)] = 10 * k - 20;
    m.m_charakter_int = 5;
    m.m_czas_int = 6;
    m.m_miejsce_int = 11;
    m.m_trudnosc_int = kNoSelection;  // nothing chosen stays nothing chosen
    m.m_kategoria_int = 8;
    m.m_wielkosc_int = 9;
    return m;
}

// The dice of one whole "Generuj" of a male Człowiek Wojownik without a second
// profession, alignment 0, with no starting level: birthplace 2 and social class
// 4, which gives the title "El".
inline std::vector<Die> WarriorGenerationDice() {
    return {
        {15, 3}, {10, 5},                      // birthplace 2, social class 4
        {10, 5},                               // ŻYW
        {100, 30}, {10, 2},                    // SF
        {50, 10}, {10, 1},                     // ZR
        {50, 5}, {10, 3},                      // SZ
        {50, 20},                              // INT
        {50, 25}, {10, 6},                     // MD
        {100, 40}, {50, 10},                   // UM
        {50, 15},                              // CH
        {50, 30},                              // PR
        {50, 8},                               // WI
        {10, 7}, {5, 5}, {5, 1},               // ZW
        {100, 50}, {9, 4}, {100, 90}, {5, 3},  // height, weight, age
        {10, 4}, {10, 6},                      // bases
        {10, 3}, {10, 2}, {10, 1}, {10, 9}, {10, 5}, {10, 10}, {10, 2},  // resistances
        {100, 60},                             // three trades
        {100, 12}, {10, 4},
        {100, 98}, {100, 64},
        {100, 11}, {10, 1},
    };
}

}  // namespace tolvek::test
