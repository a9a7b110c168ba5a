#pragma once
// The character's lists on the command line: --race, --prof1 and --prof2 of
// "character" and of "resist", and the attributes of "resist" (--zyw ...
// --zw). Their ranges, identifiers and names, in the help and in the reading,
// come from the game's vocabulary (core/Vocabulary.h); only the wording
// around them is each command's own.

#include <array>
#include <optional>
#include <string_view>

#include "cli/CommandLine.h"
#include "core/Vocabulary.h"

namespace tolvek::cli {

// A list of the vocabulary, chosen on the command line by its position or by
// its identifier (in any case).
struct VocabularyList {
    int count;                    // positions 0..count-1
    std::string_view (*id)(int);  // the identifier of a position
};

// The professions' identifiers, and "brak" for kNoSecondProfession.
std::string_view SecondProfessionId(int code);

inline constexpr VocabularyList kRaceList{kRaceCount, RaceFileId};
inline constexpr VocabularyList kProfessionList{kProfessionCount, ProfessionFileId};
inline constexpr VocabularyList kSecondProfessionList{kProfessionCount + 1, SecondProfessionId};

// The position `text` names (a number or an identifier), or nothing.
std::optional<int> ReadChoice(const VocabularyList& list, std::string_view text);

// --race R, --prof1 P and --prof2 P as a command declares them.
struct CharacterListOptions {
    OptionDecl race;
    OptionDecl profession1;
    OptionDecl profession2;
    // What a value must be, for the refusals: "numer 0–8 albo identyfikator,
    // np. czlowiek" (race, profession) and "numer 0–18 albo identyfikator; 18
    // lub brak: bez drugiej" (second profession).
    std::string_view raceHint = {};
    std::string_view professionHint = {};
    std::string_view secondProfessionHint = {};
};

// "character": each optional, every identifier listed (the creation window's lists).
const CharacterListOptions& CreationListOptions();

// "resist": race and profession required, a few identifiers as examples.
const CharacterListOptions& ResistanceListOptions();

// --zyw N ... --zw N, each attribute's lower-case name and its full name, in
// the order of the attribute index.
const std::array<OptionDecl, kAttributeCount>& AttributeOptions();

}  // namespace tolvek::cli
