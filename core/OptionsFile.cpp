// The options file: which section and key holds each field of COpcje, and the
// start-up, load and save that move the record between file and memory.

#include <algorithm>
#include <cfloat>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/IniStore.h"
#include "core/Opcje.h"

namespace tolvek {

namespace {

constexpr std::string_view kDefaultFileName = "tolvek.ini";
constexpr std::string_view kMonsterSection = "potwory";
constexpr std::string_view kMonsterCountKey = "LiczbaPl";
constexpr std::string_view kMonsterKeyPrefix = "Potwor";

// One field of the record: the type of its key follows from the pointer.
// int: decimal; float: exponent form; text: the rest of the line; bool: 0 or 1.
using FieldRef = std::variant<int*, float*, std::string*, bool*>;
using FieldAccess = FieldRef (*)(COpcje&, int index);

struct OptionKey {
    std::string section;
    std::string key;
    FieldAccess field;
    int index = 0;  // which table cell, for the accessors of whole tables
};

// ---- The fixed keys -----------------------------------------------------------

struct FixedKey {
    std::string_view section;
    std::string_view key;
    FieldAccess field;
};

const FixedKey kFixedKeys[] = {
    {"defaults", "imie", [](COpcje& o, int) -> FieldRef { return &o.m_imie; }},
    {"defaults", "domyslna_profesja1", [](COpcje& o, int) -> FieldRef { return &o.m_domyslna_profesja1; }},
    {"defaults", "domyslna_profesja2", [](COpcje& o, int) -> FieldRef { return &o.m_domyslna_profesja2; }},
    {"defaults", "rasa", [](COpcje& o, int) -> FieldRef { return &o.m_rasa; }},
    {"defaults", "charakter", [](COpcje& o, int) -> FieldRef { return &o.m_charakter; }},
    {"defaults", "losuj_ZDiUl", [](COpcje& o, int) -> FieldRef { return &o.m_losuj_ZDiUl; }},
    {"defaults", "drukuj_ekw_pytaj", [](COpcje& o, int) -> FieldRef { return &o.m_drukuj_ekw_pytaj; }},
    {"defaults", "drukuj_bron_pytaj", [](COpcje& o, int) -> FieldRef { return &o.m_drukuj_bron_pytaj; }},
    // skarby: generated below (szansa_a..f, ilosc_a..f)
    {"tarcza", "nazwa", [](COpcje& o, int) -> FieldRef { return &o.m_tarcza.m_nazwa; }},
    {"tarcza", "bonus_obrona", [](COpcje& o, int) -> FieldRef { return &o.m_tarcza.m_obplus; }},
    {"tarcza", "ogr_sz", [](COpcje& o, int) -> FieldRef { return &o.m_tarcza.m_ogr_sz; }},
    {"tarcza", "ogr_zr", [](COpcje& o, int) -> FieldRef { return &o.m_tarcza.m_ogr_zr; }},
    {"zbroja", "nazwa", [](COpcje& o, int) -> FieldRef { return &o.m_zbroja.m_nazwa; }},
    {"zbroja", "bonus_obrona", [](COpcje& o, int) -> FieldRef { return &o.m_zbroja.m_obplus; }},
    {"zbroja", "ogr_sz", [](COpcje& o, int) -> FieldRef { return &o.m_zbroja.m_ogr_sz; }},
    {"zbroja", "ogr_zr", [](COpcje& o, int) -> FieldRef { return &o.m_zbroja.m_ogr_zr; }},
    {"zbroja", "wyparowania_klute", [](COpcje& o, int) -> FieldRef { return &o.m_zbroja.m_wyp_kl; }},
    {"zbroja", "wyparowania_tnace", [](COpcje& o, int) -> FieldRef { return &o.m_zbroja.m_wyp_tn; }},
    {"zbroja", "wyparowania_obuchowe", [](COpcje& o, int) -> FieldRef { return &o.m_zbroja.m_wyp_obuch; }},
};
constexpr std::size_t kDefaultsKeys = 8;  // the first rows above form [defaults]; [skarby] follows them

constexpr std::string_view kTreasureLetters = "abcdef";

// ---- One default weapon row: [Bron 1] .. [Bron 10], index = row -----------------

struct WeaponKey {
    std::string_view key;
    FieldAccess field;
};

const WeaponKey kWeaponKeys[] = {
    {"nazwa", [](COpcje& o, int i) -> FieldRef { return &o.m_bronie[i].m_nazwa; }},
    {"bieglosc", [](COpcje& o, int i) -> FieldRef { return &o.m_bronie[i].m_bgl; }},
    {"bonus_do_obrony", [](COpcje& o, int i) -> FieldRef { return &o.m_bronie[i].m_obplus; }},
    {"trafienie", [](COpcje& o, int i) -> FieldRef { return &o.m_bronie[i].m_tr; }},
    {"ataki", [](COpcje& o, int i) -> FieldRef { return &o.m_bronie[i].m_at; }},
    {"opoznienie", [](COpcje& o, int i) -> FieldRef { return &o.m_bronie[i].m_op; }},
    {"skut_kluta", [](COpcje& o, int i) -> FieldRef { return &o.m_bronie[i].m_skut_kl; }},
    {"skut_tnaca", [](COpcje& o, int i) -> FieldRef { return &o.m_bronie[i].m_skut_tn; }},
    {"skut_obuchowa", [](COpcje& o, int i) -> FieldRef { return &o.m_bronie[i].m_skut_ob; }},
};

// ---- Professions in file order ---------------------------------------------------
// The prefix names the attribute row of its own profession. The resistance table
// stored under it is its own too, except that Astrolog's table lives under
// "polbog" and Półbóg's under "astrolog".
struct ProfessionKeys {
    int attributeRow;     // profession code of the row under "<prefix>_ZYW" ...
    int resistanceTable;  // profession code of the table under "<prefix>_ODP1" ...
};

constexpr ProfessionKeys kProfessionFileOrder[] = {
    {kWojownik, kWojownik},     {kLowca, kLowca},
    {kGwardzista, kGwardzista}, {kBarbarzynca, kBarbarzynca},
    {kRycerz, kRycerz},         {kCzarnyRycerz, kCzarnyRycerz},
    {kPaladyn, kPaladyn},       {kZlodziej, kZlodziej},
    {kZabojca, kZabojca},       {kKupiec, kKupiec},
    {kKaplan, kKaplan},         {kDruid, kDruid},
    {kAstrolog, kPolbog},       {kPolbog, kAstrolog},
    {kMag, kMag},               {kCzarnoksieznik, kCzarnoksieznik},
    {kIluzjonista, kIluzjonista}, {kAlchemik, kAlchemik},
};

FieldRef TreasureChance(COpcje& o, int i) { return &o.m_szansa[i]; }
FieldRef TreasureAmount(COpcje& o, int i) { return &o.m_ilosc[i]; }
// Table cells: index = row * columns + column.
FieldRef MenBase(COpcje& o, int i) { return &o.m_rasowe_m[i / kAttributeCount][i % kAttributeCount]; }
FieldRef WomenBase(COpcje& o, int i) { return &o.m_rasowe_k[i / kAttributeCount][i % kAttributeCount]; }
FieldRef ProfessionAttribute(COpcje& o, int i) { return &o.m_prof_wsp[i / kAttributeCount][i % kAttributeCount]; }
FieldRef RunValue(COpcje& o, int i) { return &o.m_odp[i]; }  // index = run position

// The whole schema in write order; [potwory] is handled apart (read only).
std::vector<OptionKey> BuildSchema() {
    std::vector<OptionKey> rows;
    auto add = [&rows](std::string_view section, std::string key, FieldAccess field, int index) {
        rows.push_back(OptionKey{std::string(section), std::move(key), field, index});
    };
    for (std::size_t i = 0; i < kDefaultsKeys; ++i)
        add(kFixedKeys[i].section, std::string(kFixedKeys[i].key), kFixedKeys[i].field, 0);
    for (int t = 0; t < kTreasureTypes; ++t)
        add("skarby", std::string("szansa_") + kTreasureLetters[t], TreasureChance, t);
    for (int t = 0; t < kTreasureTypes; ++t)
        add("skarby", std::string("ilosc_") + kTreasureLetters[t], TreasureAmount, t);
    for (std::size_t i = kDefaultsKeys; i < std::size(kFixedKeys); ++i)
        add(kFixedKeys[i].section, std::string(kFixedKeys[i].key), kFixedKeys[i].field, 0);

    for (int w = 0; w < kWeaponRows; ++w) {
        const std::string section = "Bron " + std::to_string(w + 1);
        for (const WeaponKey& k : kWeaponKeys) add(section, std::string(k.key), k.field, w);
    }

    for (int r = 0; r < kRaceCount; ++r) {  // sections in race code order: czlowiek, polelf, elf, ...
        const std::string_view section = RaceFileId(r);
        for (int a = 0; a < kAttributeCount; ++a)
            add(section, std::string(Attributes()[a].fileId), MenBase, r * kAttributeCount + a);
        for (int a = 0; a < kAttributeCount; ++a)
            add(section, "kobieta_" + std::string(Attributes()[a].fileId), WomenBase, r * kAttributeCount + a);
        for (int k = 1; k <= kResistanceCount; ++k)
            add(section, ResistanceFileKey(k), RunValue, 10 * RaceRunTable(r) + (k - 1));
    }

    for (const ProfessionKeys& p : kProfessionFileOrder) {
        const std::string prefix(ProfessionFileId(p.attributeRow));
        for (int a = 0; a < kAttributeCount; ++a)
            add("bonusy_prof_do_wspolczynnikow", prefix + "_" + std::string(Attributes()[a].fileId),
                ProfessionAttribute, p.attributeRow * kAttributeCount + a);
    }
    for (const ProfessionKeys& p : kProfessionFileOrder) {
        const std::string prefix(ProfessionFileId(p.attributeRow));
        for (int k = 1; k <= kResistanceCount; ++k)
            add("bonusy_prof_do_odpornosci", prefix + "_" + ResistanceFileKey(k), RunValue,
                10 * ProfessionRunTable(p.resistanceTable) + (k - 1));
    }
    return rows;
}

const std::vector<OptionKey>& Schema() {
    static const std::vector<OptionKey> schema = BuildSchema();
    return schema;
}

// A number from the file made into a 32-bit float without leaving its range.
float NarrowToFloat(double v) {
    if (v > FLT_MAX) return FLT_MAX;
    if (v < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(v);
}

}  // namespace

std::string COpcje::FileName() const {
    return m_nazwa_pliku.empty() ? std::string(kDefaultFileName) : m_nazwa_pliku + ".ini";
}

bool COpcje::Initialise(const std::string& commandLine, std::string* message) {
    m_potwory.clear();
    m_nazwa_pliku.clear();  // the start-up load always reads tolvek.ini
    const bool loaded = Load(message);
    m_nazwa_pliku = commandLine;
    return loaded;
}

bool COpcje::Load(std::string* message) {
    CIniStore ini;
    const std::string path = FileName();
    ini.SetFilePath(path);
    std::string reason;
    if (!ini.Read(&reason)) {
        RestoreDefaults(true, true, true, true);
        if (message) {
            // A file that is there but cannot be read is no missing file.
            *message = ini.LastError().empty()
                           ? std::string(kOptionsMissingMessage)
                           : WithReason(std::string("Nie można odczytać pliku opcji: "_cp) + Utf8ToCp1250Lossy(path), reason) +
                                 std::string(". Domyśnle wartości użyte."_cp);
        }
        return false;
    }
    for (const OptionKey& row : Schema()) {
        std::visit(
            [&](auto* field) {
                using T = std::remove_pointer_t<decltype(field)>;
                if constexpr (std::is_same_v<T, std::string>)
                    *field = ini.GetText(row.section, row.key);
                else if constexpr (std::is_same_v<T, int>)
                    *field = ini.GetInt(row.section, row.key);
                else if constexpr (std::is_same_v<T, float>)
                    *field = NarrowToFloat(ini.GetFloat(row.section, row.key));
                else
                    *field = ini.GetInt(row.section, row.key) != 0;
            },
            row.field(*this, row.index));
    }

    // The monster names. The list never holds more names than the section has
    // entries besides the count, so an absurd count costs nothing.
    const std::int64_t count = ini.GetInt(kMonsterSection, kMonsterCountKey);
    const std::int64_t room = static_cast<std::int64_t>(ini.EntryCount(kMonsterSection)) - 1;
    const std::int64_t n = std::max<std::int64_t>(0, std::min(count, room));
    m_potwory.clear();
    m_potwory.reserve(static_cast<std::size_t>(n));
    for (std::int64_t i = 1; i <= n; ++i)
        m_potwory.push_back(ini.GetText(kMonsterSection, std::string(kMonsterKeyPrefix) + std::to_string(i)));
    return true;
}

bool COpcje::Save(std::string* error, WriteMode mode) const {
    const std::string path = FileName();
    std::string reason;
    auto fail = [&](std::string_view text) {
        if (error) *error = WithReason(std::string(text) + Utf8ToCp1250Lossy(path), reason);
        return false;
    };

    // Another program saving the same file between our reading and writing
    // would otherwise lose its changes or ours.
    auto lock = FileLock::Acquire(path, &reason);
    if (!lock) return fail("Nie można zapisać pliku opcji: "_cp);

    CIniStore ini;
    ini.SetFilePath(path);
    // A missing file starts empty. A file that is there but cannot be read is
    // not replaced: what it holds beyond the record would be lost.
    if (!ini.Read(&reason) && FileExists(path)) return fail("Nie można odczytać pliku opcji: "_cp);

    // The accessors hand out pointers into a non-const record; here they are only read.
    COpcje& self = const_cast<COpcje&>(*this);
    for (const OptionKey& row : Schema()) {
        std::visit(
            [&](auto* field) {
                using T = std::remove_pointer_t<decltype(field)>;
                if constexpr (std::is_same_v<T, std::string>)
                    ini.SetText(row.section, row.key, *field, true);
                else if constexpr (std::is_same_v<T, int>)
                    ini.SetInt(row.section, row.key, *field, true);
                else if constexpr (std::is_same_v<T, float>)
                    ini.SetFloat(row.section, row.key, static_cast<double>(*field), true);
                else
                    ini.SetInt(row.section, row.key, *field ? 1 : 0, true);
            },
            row.field(self, row.index));
    }
    if (!ini.Write(&reason, mode)) return fail("Nie można zapisać pliku opcji: "_cp);
    return true;
}

}  // namespace tolvek
