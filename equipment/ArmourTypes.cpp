/*
 * Holds the armour list's 32 rows in dialog order and copies a chosen row into a CZbroja.
 * ArmourTypes hands out the table itself, so a row's index is its list position. ApplyArmourType
 * checks the position before it writes any field.
 */
#include "equipment/ArmourTypes.h"

#include "core/Cp1250.h"

namespace tolvek {

namespace {

// Names use the _cp literal of Cp1250.h, so they are stored as CP1250. Each row holds the name,
// the SZ and ZR limits, OB+, and the piercing, cutting and blunt absorption, in the struct's field
// order.
constexpr std::array<ArmourType, kArmourTypeCount> kArmourTypes = {{
    //  name                                    SZ     ZR     OB+   KL   TN   OBUCH
    {"Płytowa odlewana"_cp,                   0.33f, 0.33f, 105, 205, 250, 210},
    {"Płytowa miarowa"_cp,                    0.33f, 0.25f,  95, 230, 190, 210},
    {"Płytowa ciężka"_cp,                     0.25f, 0.25f,  78, 165, 210, 170},
    {"Płytowa zwykła"_cp,                     0.33f, 0.25f,  68, 190, 150, 190},
    {"Płaszczyznowa odlewana"_cp,             0.33f, 0.5f,   88, 155, 210, 210},
    {"Płaszczyznowa miarowa"_cp,              0.33f, 0.33f,  77, 145, 200, 160},
    {"Płaszczyznowa ciężka"_cp,               0.25f, 0.33f,  61, 125, 180, 140},
    {"Płaszczyznowa zwykła"_cp,               0.33f, 0.33f,  56, 125, 170, 135},
    {"Górna miarowa"_cp,                      0.25f, 0.33f,  55, 120, 160, 130},
    {"Górna ciężka"_cp,                       0.33f, 0.33f,  48,  95, 160, 110},
    {"Górna zwykła"_cp,                       0.33f, 0.5f,   36,  75, 130,  90},
    {"Kirys"_cp,                              0.33f, 0.5f,   31,  70, 115,  85},
    {"Napierśnik"_cp,                         0.5f,  0.5f,   20,  55, 105,  85},
    {"Pancerz tułowia ciężki"_cp,             0.33f, 0.33f,  27,  85, 135, 100},
    {"Pancerz tułowia zwykły"_cp,             0.5f,  0.33f,  23,  70, 110,  80},
    {"Półpancerz tułowia ciężki"_cp,          0.33f, 0.5f,   25,  70, 125, 100},
    {"Półpancerz tułowia zwykły"_cp,          0.5f,  0.5f,   20,  55, 115,  85},
    {"Kolczuga warstwowa ciężka"_cp,          0.33f, 0.33f,  28,  75, 170,  80},
    {"Kolczuga warstwowa zwykła"_cp,          0.33f, 0.5f,   25,  65, 150,  70},
    {"Kolczuga ciężka"_cp,                    0.33f, 0.5f,   21,  65, 130,  60},
    {"Kolczuga typowa"_cp,                    0.5f,  0.5f,   17,  40, 120,  40},
    {"Kolczuga lekka"_cp,                     0.5f,  1.0f,   10,  20,  70,  30},
    {"Łuskowo-metalowa miarowa"_cp,           0.5f,  0.33f,  41, 125, 170, 110},
    {"Łuskowo-metalowa ciężka"_cp,            0.33f, 0.33f,  41, 115, 160, 110},
    {"Łuskowo-metalowa typowa"_cp,            0.5f,  0.33f,  33, 100, 140,  90},
    {"Łuskowa ciężka"_cp,                     0.33f, 0.5f,   31,  85, 130,  95},
    {"Łuskowa typowa"_cp,                     0.5f,  0.5f,   24,  60, 110,  75},
    {"Futro Grube"_cp,                        0.5f,  0.5f,   19,  55, 105,  86},
    {"Skóra zwiierzęca gruba"_cp,             0.5f,  1.0f,   11,  40,  80,  65},
    {"Skóra zwiierzęca pojedyńcza"_cp,        0.5f,  0.5f,   17,  45,  95,  65},
    {"Skóra Smocza gruba"_cp,                 0.33f, 1.0f,    9,  45,  95,  65},
    {"Skóra smocza pojedyńcza"_cp,            0.33f, 0.5f,   18,  45,  90, 140},
}};

}  // namespace

const std::array<ArmourType, kArmourTypeCount>& ArmourTypes() { return kArmourTypes; }

bool ApplyArmourType(CZbroja& armour, int position) {
    // Positions outside 0..31 leave the armour unchanged and return false, for -1 as well as for
    // 32.
    if (position < 0 || position >= kArmourTypeCount) return false;
    const ArmourType& t = kArmourTypes[static_cast<std::size_t>(position)];
    // Example: position 0 sets the name to the first row's, both limits to 0.33, OB+ to 105 and
    // the absorption to 205, 250 and 210. Only these seven fields are written; every other field
    // of the armour keeps its value.
    armour.m_nazwa = std::string(t.name);
    armour.m_ogr_sz = t.szLimit;
    armour.m_ogr_zr = t.zrLimit;
    armour.m_obplus = t.obPlus;
    armour.m_wyp_kl = t.wypKl;
    armour.m_wyp_tn = t.wypTn;
    armour.m_wyp_obuch = t.wypObuch;
    return true;
}

}  // namespace tolvek
