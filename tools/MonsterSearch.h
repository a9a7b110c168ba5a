#pragma once
// Finding monsters in a catalogue: by a part of the name, and by the six
// choice-list codes, alone or together.
//
//   MonsterQuery query;
//   query.namePart = "zmij";                         // CP1250; finds "Żmij", "ŻMIJOWIEC"
//   query.codes[2] = 4;                              // kMonsterLists[2] (place) is "Las"
//   for (std::size_t i : SearchMonsters(catalogue, query)) ...
//
// Names are compared without regard to case or to the diacritics of the code
// page ("Żółw" = "zolw"); a list code matches only the same code.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/Monster.h"

namespace tolvek {

struct MonsterQuery {
    std::string namePart;  // CP1250; empty: any name
    // One per list of kMonsterLists, in that order; nothing: any code.
    std::array<std::optional<std::int32_t>, kMonsterLists.size()> codes{};
};


bool MonsterMatches(const CMonster& monster, const MonsterQuery& query);

// The positions in list of the monsters that match, in list order.
std::vector<std::size_t> SearchMonsters(std::span<const CMonster> list, const MonsterQuery& query);

}  // namespace tolvek
