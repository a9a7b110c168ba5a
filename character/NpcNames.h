#pragma once
// Names for characters made in a batch: a list of given names for each race
// and sex, drawn with one KN (N the length of the list).

#include <span>
#include <string>
#include <string_view>

namespace tolvek {

// The names that fit a race (0..8) and sex (kMale, kFemale), CP1250. An
// unknown race gets the names of Człowiek.
std::span<const std::string_view> NpcNames(int race, unsigned char sex);

// One name from the list of the race and sex: RollDie of the list's length.
std::string DrawNpcName(int race, unsigned char sex);

}  // namespace tolvek
