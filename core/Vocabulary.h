#pragma once
// The game's fixed vocabulary. A code is the position of its entry in the
// creation window's list; every text is CP1250 exactly as the lists show it
// (trailing blanks included).

#include <array>
#include <string>
#include <string_view>

#include "core/Cp1250.h"

namespace tolvek {

inline constexpr int kRaceCount = 9;
inline constexpr int kProfessionCount = 18;        // real professions, codes 0..17
inline constexpr int kNoSecondProfession = 18;     // "--Brak---"
inline constexpr int kAlignmentCount = 9;
inline constexpr int kAttributeCount = 11;
inline constexpr int kResistanceCount = 10;        // numbered 1..10
inline constexpr int kBirthplaceCount = 15;
inline constexpr int kSocialClassCount = 10;

enum Race : int { kCzlowiek, kPolElf, kElf, kPolOrk, kPolOlbrzym, kKrasnolud, kGnom, kHobbit, kReptilion };

enum Profession : int {
    kWojownik, kLowca, kGwardzista, kBarbarzynca, kRycerz, kPaladyn, kCzarnyRycerz, kZlodziej, kZabojca,
    kKupiec, kKaplan, kDruid, kAstrolog, kPolbog, kMag, kCzarnoksieznik, kIluzjonista, kAlchemik, kBrak
};

// Attribute index: the order of every attribute table.
enum Attribute : int { kZYW, kSF, kZR, kSZ, kINT, kMD, kUM, kCH, kPR, kWI, kZW };

// The order the windows show the attributes in: PR before CH, unlike the index.
inline constexpr std::array<Attribute, kAttributeCount> kAttributeDisplayOrder = {kZYW, kSF, kZR, kSZ, kINT, kMD,
                                                                                  kUM,  kPR, kCH, kWI, kZW};

// Sex flag of the character record.
inline constexpr unsigned char kMale = 1;
inline constexpr unsigned char kFemale = 0;

struct RaceInfo {
    std::string_view name;    // singular, creation window
    std::string_view plural;  // resistance calculator
    std::string_view fileId;  // options-file section
};

struct ProfessionInfo {
    std::string_view name;    // display text
    std::string_view fileId;  // options-file key prefix; empty for "--Brak---"
};

struct AlignmentInfo {
    std::string_view name;
    int law;   // 0 lawful, 1 neutral, 2 chaotic
    int good;  // 0 good, 1 neutral, 2 evil
};

struct AttributeInfo {
    std::string_view label;     // window label ("Żyw", "SF", ...)
    std::string_view fileId;    // options-file suffix ("ZYW", ...)
    std::string_view fullName;  // "Żywotność", ...
    std::string_view key;       // lower-case name ("zyw", ...): box objectName, JSON key
};

struct SocialClassInfo {
    std::string_view name;
    int group;  // 0 lower (0-2), 1 middle (3-5), 2 upper (6-9)
};

const std::array<RaceInfo, kRaceCount>& Races();
const std::array<ProfessionInfo, kProfessionCount + 1>& Professions();  // includes "--Brak---"
const std::array<AlignmentInfo, kAlignmentCount>& Alignments();
const std::array<AttributeInfo, kAttributeCount>& Attributes();
const std::array<std::string_view, kBirthplaceCount>& Birthplaces();
const std::array<SocialClassInfo, kSocialClassCount>& SocialClasses();

// Lookups that answer the empty text for a code outside the table.
std::string_view RaceName(int code);
std::string_view RacePlural(int code);
std::string_view RaceFileId(int code);
std::string_view ProfessionName(int code);    // 0..18
std::string_view ProfessionFileId(int code);  // 0..17
std::string_view AlignmentName(int code);
std::string_view BirthplaceName(int code);
std::string_view SocialClassName(int code);
std::string ResistanceFileKey(int k);          // "ODP1" ... "ODP10"

bool IsLawful(int alignment);
bool IsChaotic(int alignment);
bool IsGood(int alignment);
bool IsEvil(int alignment);

// 0 lower, 1 middle, 2 upper; -1 for a code outside 0..9.
int SocialClassGroup(int code);

// Sex option buttons of the creation window, in order.
inline constexpr std::array<std::string_view, 2> kSexLabels = {"Mężczyzna"_cp, "Kobieta"_cp};

}  // namespace tolvek
