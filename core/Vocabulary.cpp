/*
 * Holds the game's fixed vocabulary as constant tables indexed by code, and hands them out whole
 * or one entry at a time. Each lookup checks its code against the table's size first, and answers
 * an empty text, false or -1 for any code outside it. The alignment tests read the law and good
 * columns of the alignment table rather than comparing names.
 */
#include "core/Vocabulary.h"

#include "core/Cp1250.h"

namespace tolvek {

namespace {

// Rows follow the Race enum, so a race code indexes this table directly; fileId is the
// options-file section name.
constexpr std::array<RaceInfo, kRaceCount> kRaces = {{
    {"Człowiek"_cp, "Ludzie"_cp, "czlowiek"},
    {"PółElf"_cp, "PółElfy"_cp, "polelf"},
    {"Elf"_cp, "Elfy"_cp, "elf"},
    {"PółOrk"_cp, "PółOrki"_cp, "polork"},
    {"PółOlbrzym"_cp, "PółOlbrzymy"_cp, "pololbrzym"},
    {"Krasnolud"_cp, "Krasnoludy"_cp, "krasnolud"},
    {"Gnom"_cp, "Gnomy"_cp, "gnom"},
    {"Hobbit"_cp, "Hobbici"_cp, "hobbit"},
    {"Reptilion"_cp, "Reptilioni"_cp, "reptilion"},
}};

// Rows follow the Profession enum. The extra last row, code 18, is "--Brak---" with an empty
// fileId, so the table holds kProfessionCount + 1 entries.
constexpr std::array<ProfessionInfo, kProfessionCount + 1> kProfessions = {{
    {"Wojownik"_cp, "wojownik"},
    {"Łowca"_cp, "lowca"},
    {"Gwardzista"_cp, "gwardzista"},
    {"Barbarzyńca"_cp, "barbarzynca"},
    {"Rycerz"_cp, "rycerz"},
    {"Paladyn"_cp, "paladyn"},
    {"Czarny Rycerz"_cp, "czrycerz"},
    {"Złodziej"_cp, "zlodziej"},
    {"Zabójca "_cp, "zabojca"},
    {"Kupiec"_cp, "kupiec"},
    {"Kapłan"_cp, "kaplan"},
    {"Druid"_cp, "druid"},
    {"Astrolog"_cp, "astrolog"},
    {"Półbóg"_cp, "polbog"},
    {"Mag"_cp, "mag"},
    {"Czarnoksiężnik "_cp, "czarnoksieznik"},
    {"Iluzjonista"_cp, "iluzjonista"},
    {"Alchemik"_cp, "alchemik"},
    {"--Brak---"_cp, ""},
}};

// The code is 3 * good + law. For example, code 7 is law 1 and good 2, "Neutralny- Zły"; the Is*
// tests below rely on these two columns.
constexpr std::array<AlignmentInfo, kAlignmentCount> kAlignments = {{
    {"Praworządny-Dobry"_cp, 0, 0},
    {"Neutralny- Dobry"_cp, 1, 0},
    {"Chaotyczny- Dobry"_cp, 2, 0},
    {"Praworządny- Neutralny"_cp, 0, 1},
    {"Neutralny- Neutralny"_cp, 1, 1},
    {"Chaotyczny- Neutralny"_cp, 2, 1},
    {"Praworządny- Zły"_cp, 0, 2},
    {"Neutralny- Zły"_cp, 1, 2},
    {"Chaotyczny- Zły"_cp, 2, 2},
}};

// Rows follow the Attribute enum, not kAttributeDisplayOrder; fileId is the upper-case suffix
// joined to options-file keys.
constexpr std::array<AttributeInfo, kAttributeCount> kAttributes = {{
    {"Żyw"_cp, "ZYW", "Żywotność"_cp, "zyw"},
    {"SF", "SF", "Siła fizyczna"_cp, "sf"},
    {"ZR", "ZR", "Zręczność"_cp, "zr"},
    {"SZ", "SZ", "Szybkość"_cp, "sz"},
    {"INT", "INT", "Inteligencja"_cp, "int"},
    {"MD", "MD", "Mądrość"_cp, "md"},
    {"UM", "UM", "Umiejętności magiczne"_cp, "um"},
    {"CH", "CH", "Charyzma"_cp, "ch"},
    {"PR", "PR", "Prezencja"_cp, "pr"},
    {"WI", "WI", "Wiara"_cp, "wi"},
    {"ZW", "ZW", "Zauważenie"_cp, "zw"},
}};

constexpr std::array<std::string_view, kBirthplaceCount> kBirthplaces = {{
    "Ostrogar "_cp,
    "Get-warr"_cp,
    "Ranhar-gar "_cp,
    "Ora-gar"_cp,
    "Gasta "_cp,
    "Olgrion "_cp,
    "Tagara Ciemna "_cp,
    "Ongir-gar "_cp,
    "Aria-gar "_cp,
    "Tagara Szara "_cp,
    "Tagara Biała"_cp,
    "Ogragar "_cp,
    "Rejony Orcusa oddalone od miast "_cp,
    "Rejony wysp znajdujących się wokół Orcusa "_cp,
    "Miejsce urodzenia bliżej nie znane"_cp,
}};

// Group is 0 for codes 0–2, 1 for 3–5 and 2 for 6–9, as SocialClassGroup returns it.
constexpr std::array<SocialClassInfo, kSocialClassCount> kSocialClasses = {{
    {"Niższa Klasa Niższa"_cp, 0},
    {"Srednia Klasa Niższa"_cp, 0},
    {"Wyższa Klasa Niższa"_cp, 0},
    {"Niższa Klasa Średnia"_cp, 1},
    {"Średnia Klasa Średnia"_cp, 1},
    {"Wyższa Klasa Średnia "_cp, 1},
    {"Niższa Klasa Wyższa"_cp, 2},
    {"Średnia Klasa Wyższa"_cp, 2},
    {"Wyższa Klasa Wyższa"_cp, 2},
    {"Elita Władzy"_cp, 2},
}};

// Only the array's size N matters. The sign test comes first, so a negative code is never cast to
// a huge size_t.
template <typename T, std::size_t N>
bool InRange(const std::array<T, N>&, int code) {
    return code >= 0 && static_cast<std::size_t>(code) < N;
}

}  // namespace

const std::array<RaceInfo, kRaceCount>& Races() { return kRaces; }
const std::array<ProfessionInfo, kProfessionCount + 1>& Professions() { return kProfessions; }
const std::array<AlignmentInfo, kAlignmentCount>& Alignments() { return kAlignments; }
const std::array<AttributeInfo, kAttributeCount>& Attributes() { return kAttributes; }
const std::array<std::string_view, kBirthplaceCount>& Birthplaces() { return kBirthplaces; }
const std::array<SocialClassInfo, kSocialClassCount>& SocialClasses() { return kSocialClasses; }

std::string_view RaceName(int code) { return InRange(kRaces, code) ? kRaces[code].name : std::string_view{}; }
std::string_view RacePlural(int code) { return InRange(kRaces, code) ? kRaces[code].plural : std::string_view{}; }
std::string_view RaceFileId(int code) { return InRange(kRaces, code) ? kRaces[code].fileId : std::string_view{}; }
std::string_view ProfessionName(int code) {
    return InRange(kProfessions, code) ? kProfessions[code].name : std::string_view{};
}
std::string_view ProfessionFileId(int code) {
    // Bounded by kProfessionCount, not the table size, so code 18 ("--Brak---") also gives the
    // empty text, the same as its stored fileId.
    return code >= 0 && code < kProfessionCount ? kProfessions[code].fileId : std::string_view{};
}
std::string_view AlignmentName(int code) {
    return InRange(kAlignments, code) ? kAlignments[code].name : std::string_view{};
}
std::string_view BirthplaceName(int code) {
    return InRange(kBirthplaces, code) ? kBirthplaces[code] : std::string_view{};
}
std::string_view SocialClassName(int code) {
    return InRange(kSocialClasses, code) ? kSocialClasses[code].name : std::string_view{};
}
// Builds the key from any k without a range check: 1 gives "ODP1" and 10 gives "ODP10".
std::string ResistanceFileKey(int k) { return "ODP" + std::to_string(k); }

// Each test is false outside 0..8. A neutral law (1) is neither lawful nor chaotic, and a neutral
// good value (1) is neither good nor evil.
bool IsLawful(int a) { return InRange(kAlignments, a) && kAlignments[a].law == 0; }
bool IsChaotic(int a) { return InRange(kAlignments, a) && kAlignments[a].law == 2; }
bool IsGood(int a) { return InRange(kAlignments, a) && kAlignments[a].good == 0; }
bool IsEvil(int a) { return InRange(kAlignments, a) && kAlignments[a].good == 2; }

// For example, code 4 gives 1 (middle) and code 12 gives -1.
int SocialClassGroup(int code) { return InRange(kSocialClasses, code) ? kSocialClasses[code].group : -1; }

}  // namespace tolvek
