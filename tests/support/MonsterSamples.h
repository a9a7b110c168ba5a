#pragma once
// The monster lists the catalogue's tests share: a catalogue of three with
// Polish letters, armour and notes, and the caller's list that a failed load
// must leave as it was.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Cp1250.h"
#include "support/SampleRecords.h"
#include "tools/Monster.h"

namespace tolvek::test {

// A sample monster of that name and ŻYW.
inline CMonster Named(std::string_view name, std::int32_t zyw = 0) {
    CMonster m = NamedMonster(name);
    m.m_zyw = zyw;
    return m;
}

// Goblin, Ork in a chain shirt, and Żmij with a note and a time of day.
inline std::vector<CMonster> Three() {
    std::vector<CMonster> list = {Named("Goblin", 30), Named("Ork"_cp, 45), Named("Żmij"_cp, 60)};
    list[1].m_zbroja = {"Kolczuga", 0.75f, 0.5f, 3, 2, 3, 1};
    list[2].m_uwagi = "Jad"_cp;
    list[2].m_czas_int = 6;
    return list;
}

// The caller's list before a failed load: it must come out exactly like this.
inline std::vector<CMonster> Before() {
    std::vector<CMonster> list = {Named("Stary"), Named("Drugi", 7)};
    list[0].m_bronie[1] = {std::string("Topór"_cp), 11, 2, 3, 4, 5, 6, 7, 8};
    return list;
}

}  // namespace tolvek::test
