#include "core/StarterOptions.h"

#include <array>
#include <string_view>

#include "core/Cp1250.h"

namespace tolvek {

namespace {

struct StarterWeapon {
    std::string_view name;  // CP1250
    int bgl, tr, op, skutKl, skutTn, skutOb, obPlus, at;
};

// The ten default weapon rows: what a starting fighter may carry or pick up.
constexpr std::array<StarterWeapon, kWeaponRows> kStarterWeapons = {{
    {"Miecz długi"_cp, 0, 20, 4, 60, 110, 40, 15, 1},
    {"Miecz krótki"_cp, 0, 15, 3, 70, 80, 30, 10, 1},
    {"Szabla"_cp, 0, 20, 3, 40, 110, 20, 10, 1},
    {"Topór bojowy"_cp, 0, 15, 5, 30, 130, 60, 5, 1},
    {"Buława"_cp, 0, 15, 4, 20, 20, 120, 5, 1},
    {"Młot bojowy"_cp, 0, 10, 5, 50, 10, 130, 0, 1},
    {"Włócznia"_cp, 0, 20, 4, 120, 30, 20, 15, 1},
    {"Sztylet"_cp, 0, 10, 2, 60, 40, 10, 5, 2},
    {"Łuk krótki"_cp, 0, 20, 3, 90, 20, 10, 0, 2},
    {"Kusza lekka"_cp, 0, 25, 6, 120, 20, 10, 0, 1},
}};

// Chance and amount of treasure types A..F: types A (coins, gems), B (jewellery,
// clothing), C (art) and F (potions) each drawn once, D (arms) and E (books) not.
constexpr std::array<int, kTreasureTypes> kStarterChances = {20, 20, 20, 0, 0, 20};
constexpr std::array<int, kTreasureTypes> kStarterAmounts = {1, 1, 1, 0, 0, 1};

}  // namespace

COpcje StarterOptions() {
    COpcje o;
    o.RestoreDefaults(true, true, true, true);

    o.m_rasa = kCzlowiek;
    o.m_domyslna_profesja1 = kWojownik;
    o.m_domyslna_profesja2 = kNoSecondProfession;
    o.m_charakter = 0;  // "Praworządny-Dobry"
    o.m_imie = std::string("Bohater"_cp);
    o.m_losuj_ZDiUl = false;  // abilities and handicaps only when chosen

    for (int i = 0; i < kTreasureTypes; ++i) {
        o.m_szansa[i] = kStarterChances[i];
        o.m_ilosc[i] = kStarterAmounts[i];
    }

    // "Kolczuga typowa" of the armour list, and a medium shield.
    o.m_zbroja = CZbroja{std::string("Kolczuga typowa"_cp), 0.5f, 0.5f, 17, 40, 120, 40};
    o.m_tarcza = CTarcza{std::string("Tarcza średnia"_cp), 1.0f, 0.5f, 20};

    for (int r = 0; r < kWeaponRows; ++r) {
        const StarterWeapon& w = kStarterWeapons[r];
        o.m_bronie[r] = CBron{std::string(w.name), w.bgl, w.tr, w.op, w.skutKl, w.skutTn, w.skutOb, w.obPlus, w.at};
    }

    o.m_drukuj_ekw_pytaj = 0;   // "Pytaj"
    o.m_drukuj_bron_pytaj = 0;  // "Pytaj"
    return o;
}

}  // namespace tolvek
