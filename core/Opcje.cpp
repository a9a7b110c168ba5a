#include "core/Opcje.h"

#include "core/Cp1250.h"

namespace tolvek {

const std::string_view kOptionsMissingMessage = "Nie znaleziono pliku opcji. Domyśnle wartości użyte."_cp;

namespace {

// ---- Storage order of the resistance-bonus run ------------------------------
// Racial tables come first, in this order (not the race code order).
constexpr std::array<int, kRaceCount> kRaceRunOrder = {
    kCzlowiek, kElf, kPolElf, kPolOrk, kPolOlbrzym, kGnom, kHobbit, kKrasnolud, kReptilion,
};

// Then the professional tables: the knights and Astrolog/Półbóg are not in code order.
constexpr std::array<int, kProfessionCount> kProfessionRunOrder = {
    kWojownik, kLowca,      kGwardzista, kBarbarzynca, kRycerz, kCzarnyRycerz,  kPaladyn,     kZlodziej, kZabojca,
    kKupiec,   kKaplan,     kDruid,      kAstrolog,    kPolbog, kMag,           kCzarnoksieznik, kIluzjonista, kAlchemik,
};

using OdpRow = std::array<int, kResistanceCount>;  // stored values ODP1..ODP10

// ---- Built-in racial base values, by race code -------------------------------
// -2 means a K100 roll, -1 an open-ended K10 roll.
struct RaceBaseDefaults {
    AttributeRow men;
    AttributeRow women;
};

constexpr std::array<RaceBaseDefaults, kRaceCount> kRaceBaseDefaults = {{
    //  ŻYW  SF  ZR  SZ INT  MD  UM  CH  PR  WI  ZW
    {{100, 50, 35, 25, 60, 70, -2, 40, 20, 10, -1},   // Człowiek
     {90, 40, 35, 25, 60, 70, -2, 40, 40, 10, -1}},
    {{90, 40, 40, 35, 70, 60, 45, 35, 30, -1, -1},    // PółElf
     {80, 40, 40, 40, 75, 55, 45, 35, 45, -1, -1}},
    {{80, 30, 50, 40, 80, 60, 50, 40, 50, -1, -1},    // Elf
     {65, 25, 50, 45, 80, 50, 40, 40, 60, -1, -1}},
    {{120, 70, 30, 30, 35, 55, 35, 15, 10, -1, -1},   // PółOrk
     {115, 70, 40, 40, 25, 55, 30, 15, 20, -1, -1}},
    {{150, 100, 10, 40, 30, 40, 10, 20, 40, -1, -1},  // PółOlbrzym
     {145, 80, 20, 40, 40, 40, 10, 20, 30, -1, -1}},
    {{130, 70, 20, 15, 40, 70, 30, 30, 15, -1, -1},   // Krasnolud
     {125, 65, 20, 20, 45, 75, 25, 20, 15, -1, -1}},
    {{100, 50, 40, 15, 80, 80, 40, 15, 25, -1, -1},   // Gnom
     {85, 40, 40, 25, 70, 80, 45, 15, 30, -1, -1}},
    {{70, 25, 60, 25, 80, 70, 35, 20, 15, -1, -1},    // Hobbit
     {65, 20, 60, 25, 80, 70, 35, 20, 35, -1, -1}},
    {{180, 50, 20, 35, 35, 50, 30, 15, 10, -1, -1},   // Reptilion
     {180, 45, 25, 35, 30, 50, 30, 15, 10, -1, -1}},
}};

// ---- Built-in profession bonuses to attributes, by profession code -----------
constexpr std::array<AttributeRow, kProfessionCount> kProfessionAttributeDefaults = {{
    // ŻYW SF  ZR  SZ INT  MD  UM  CH  PR  WI  ZW
    {10, 20, 10, 10, 0, 10, 0, -1, -1, 0, 0},       // Wojownik
    {10, 10, 10, 10, 0, 10, -1, 10, 10, 0, 0},      // Łowca
    {-1, 10, -1, 20, 0, 0, 0, 10, 20, -1, 0},       // Gwardzista
    {20, 20, 20, 20, 0, 0, 0, 0, 0, 0, 0},          // Barbarzyńca
    {20, 20, 10, -1, 0, -1, 0, 20, 20, 10, 0},      // Rycerz
    {10, 20, 0, -1, -1, 10, -1, 20, 20, 10, 0},     // Paladyn
    {20, 20, 0, -1, 10, -1, 10, 10, 20, -1, 0},     // Czarny Rycerz
    {0, -1, 20, 20, 10, -1, -1, 0, 10, 10, 0},      // Złodziej
    {0, 10, 20, 20, 10, -1, 0, -1, -1, 0, 0},       // Zabójca
    {0, 0, 0, 0, 20, 20, 0, 20, 20, -1, 0},         // Kupiec
    {10, -1, 0, 0, 10, 20, 10, 10, 10, 20, 0},      // Kapłan
    {10, -1, -1, 0, -1, 20, 10, 20, 0, 20, 0},      // Druid
    {0, 0, 0, 0, 10, 20, 10, 10, -1, 20, 0},        // Astrolog
    {10, 10, 0, 0, 10, 10, 10, 20, -1, 20, 0},      // Półbóg
    {0, 0, 10, 10, 20, -1, 20, 10, 0, 0, 0},        // Mag
    {-1, -1, -1, 10, 10, 10, 20, -1, 0, 10, 0},     // Czarnoksiężnik
    {0, 0, 20, 20, 20, 0, 20, 0, 10, 0, 0},         // Iluzjonista
    {0, 0, 10, 0, 20, 10, 20, 10, 0, 0, 0},         // Alchemik
}};

// ---- Built-in resistance-bonus tables: stored values ODP1..ODP10 -------------
// Rows by race code; each goes into its race's table of the run.
constexpr std::array<OdpRow, kRaceCount> kRaceResistanceDefaults = {{
    {0, 10, 0, 20, 10, 10, 0, 0, 0, 10},   // Człowiek
    {0, 10, 10, 10, 0, 10, 0, 0, 0, 10},   // PółElf
    {0, 20, 20, 0, 0, 0, 10, 0, 0, 0},     // Elf
    {0, 0, 0, 10, 0, 0, 10, 10, 10, 10},   // PółOrk
    {0, 10, 0, 10, 20, 0, 0, 0, 0, 0},     // PółOlbrzym
    {0, 0, 0, 0, 0, 0, 10, 10, 10, 10},    // Krasnolud
    {0, 20, 0, 0, 0, 10, 10, 10, 0, 0},    // Gnom
    {0, 10, 10, 20, 0, 0, 10, 10, 0, 0},   // Hobbit
    {0, 20, 0, 0, 10, 0, 20, 10, 0, 0},    // Reptilion
}};

// Rows by profession code; each goes into its profession's table of the run.
constexpr std::array<OdpRow, kProfessionCount> kProfessionResistanceDefaults = {{
    {0, 0, 10, 0, 10, 0, 10, 10, 10, 10},   // Wojownik
    {0, 0, 10, 10, 0, 0, 10, 10, 10, 0},    // Łowca
    {0, 10, 20, 10, 0, 0, 0, 10, 10, 0},    // Gwardzista
    {0, 0, 0, 0, 10, 10, 10, 10, 10, 0},    // Barbarzyńca
    {0, 0, 10, 0, 20, 0, 0, 20, 10, 10},    // Rycerz
    {0, 0, 10, 0, 20, 0, 10, 20, 10, 0},    // Paladyn
    {0, 0, 10, 0, 20, 10, 0, 20, 10, 0},    // Czarny Rycerz
    {0, 0, 10, 10, 0, 0, 20, 20, 0, 0},     // Złodziej
    {0, 10, 10, 10, 10, 0, 20, 0, 0, 0},    // Zabójca
    {0, 20, 20, 10, 10, 0, 0, 0, 0, 0},     // Kupiec
    {0, 10, 10, 20, 10, 0, 10, 0, 0, 0},    // Kapłan
    {0, 20, 0, 10, 0, 10, 10, 0, 10, 0},    // Druid
    {0, 20, 0, 0, 10, 0, 10, 0, 0, 20},     // Astrolog
    {0, 0, 0, 0, 0, 20, 0, 0, 0, 20},       // Półbóg
    {0, 20, 0, 0, 10, 0, 20, 10, 0, 0},     // Mag
    {0, 10, 10, 10, 0, 10, 10, 10, 0, 0},   // Czarnoksiężnik
    {0, 20, 20, 0, 10, 0, 0, 0, 0, 0},      // Iluzjonista
    {0, 0, 0, 0, 0, 10, 20, 10, 10, 10},    // Alchemik
}};

template <std::size_t N>
constexpr int PositionOf(const std::array<int, N>& order, int code) {
    for (std::size_t i = 0; i < N; ++i)
        if (order[i] == code) return static_cast<int>(i);
    return -1;
}

// Bonus of run table t to resistance k: run position 10*t + k. Past the end of
// the run (the last table's resistance 10) there is nothing, so 0.
int RunBonus(const std::array<int, kResistanceRunSize>& run, int t, int k) {
    if (t < 0 || k < 1 || k > kResistanceCount) return 0;
    const int pos = 10 * t + k;
    return pos < kResistanceRunSize ? run[pos] : 0;
}

}  // namespace

int RaceRunTable(int race) { return PositionOf(kRaceRunOrder, race); }

int ProfessionRunTable(int profession) {
    const int i = PositionOf(kProfessionRunOrder, profession);
    return i < 0 ? -1 : kRaceCount + i;
}

void COpcje::RestoreDefaults(bool races, bool professionAttributes, bool raceResistances,
                             bool professionResistances) {
    if (races) {
        for (int r = 0; r < kRaceCount; ++r) {
            m_rasowe_m[r] = kRaceBaseDefaults[r].men;
            m_rasowe_k[r] = kRaceBaseDefaults[r].women;
        }
    }
    if (professionAttributes) m_prof_wsp = kProfessionAttributeDefaults;
    if (raceResistances) {
        for (int r = 0; r < kRaceCount; ++r)
            for (int k = 1; k <= kResistanceCount; ++k)
                StoredOdp(RaceRunTable(r), k) = kRaceResistanceDefaults[r][k - 1];
    }
    if (professionResistances) {
        for (int p = 0; p < kProfessionCount; ++p)
            for (int k = 1; k <= kResistanceCount; ++k)
                StoredOdp(ProfessionRunTable(p), k) = kProfessionResistanceDefaults[p][k - 1];
    }
}

namespace {
// What a race code outside 0..8 reads: no bases at all.
const AttributeRow kNoRow{};
}  // namespace

const AttributeRow& COpcje::RaceBase(int race, unsigned char plec) const {
    if (race < 0 || race >= kRaceCount) return kNoRow;
    return plec != 0 ? m_rasowe_m[race] : m_rasowe_k[race];
}

AttributeRow& COpcje::RaceBase(int race, unsigned char plec) {
    if (race < 0 || race >= kRaceCount) {
        // A scratch row, zeroed on every call, so that a bad code never reaches a real table.
        static AttributeRow scratch;
        scratch = {};
        return scratch;
    }
    return plec != 0 ? m_rasowe_m[race] : m_rasowe_k[race];
}

int COpcje::RaceResistanceBonus(int race, int k) const { return RunBonus(m_odp, RaceRunTable(race), k); }

int COpcje::ProfessionResistanceBonus(int profession, int k) const {
    return RunBonus(m_odp, ProfessionRunTable(profession), k);
}

}  // namespace tolvek
