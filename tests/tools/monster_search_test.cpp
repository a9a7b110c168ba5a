/*
 * Checks the monster search against a five-entry catalogue. Each case fills a MonsterQuery with a
 * name part and codes for some kMonsterLists positions. SearchMonsters must return exactly the
 * listed indices, in catalogue order. MonsterMatches must agree for every single entry, so both
 * functions are held to the same rule.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Cp1250.h"
#include "support/SampleRecords.h"
#include "tools/MonsterSearch.h"

using namespace tolvek;

namespace {

// Position of each list in kMonsterLists.
enum ListIndex : std::size_t { kAlignment, kTime, kPlace, kDifficulty, kCategory, kSize };

// Builds an entry from NamedMonster and overwrites only the four fields the cases filter on.
// charakter defaults to 0, and the alignment case relies on that to find entries 1, 2 and 4.
CMonster Monster(std::string_view name, std::int32_t miejsce, std::int32_t czas, std::int32_t wielkosc,
                 std::int32_t charakter = 0) {
    CMonster m = tolvek::test::NamedMonster(name);
    m.m_miejsce_int = miejsce;
    m.m_czas_int = czas;
    m.m_wielkosc_int = wielkosc;
    m.m_charakter_int = charakter;
    return m;
}

std::vector<CMonster> Catalogue() {
    return {
        Monster("Żmij"_cp, 4, 2, 6, 1),           // 0: Las, Cała Noc, Duży, Zły
        Monster("Wielki ŻMIJOWIEC"_cp, 2, 2, 8),  // 1: Jaskinia, Cała Noc, Ogromny
        Monster("Wilk"_cp, 4, 1, 4),              // 2: Las, Cały Dzień, Średni
        Monster("Żółw błotny"_cp, 9, 1, 3, 2),    // 3: Morze, Cały Dzień, Maly, Neutralny
        Monster("Łoś"_cp, 4, 3, 6),               // 4: Las, Ranek, Duży
    };
}

}  // namespace

TEST(MonsterSearch, FindsEachCriterionAloneAndTogether) {
    const std::vector<CMonster> list = Catalogue();
    struct Case {
        const char* what;
        std::string name;
        std::vector<std::pair<std::size_t, std::int32_t>> codes;
        std::vector<std::size_t> found;
    };
    // A name part matches anywhere in the name and ignores both case and diacritics, so "OTN" hits
    // only "Żółw błotny". Codes 0 for difficulty and category match every entry. kNoSelection
    // matches none, so it is compared like any other code rather than skipping its list.
    const Case kCases[] = {
        {"nothing asked finds all", "", {}, {0, 1, 2, 3, 4}},
        {"plain letters find the Polish ones", "zmij", {}, {0, 1}},
        {"any case, any diacritics", std::string("ŻmIJ"_cp), {}, {0, 1}},
        {"a part inside the name", "OTN", {}, {3}},
        {"a name part found nowhere", "smok", {}, {}},
        {"place alone", "", {{kPlace, 4}}, {0, 2, 4}},
        {"time alone", "", {{kTime, 1}}, {2, 3}},
        {"size alone", "", {{kSize, 6}}, {0, 4}},
        {"alignment alone", "", {{kAlignment, 0}}, {1, 2, 4}},
        {"place and time", "", {{kPlace, 4}, {kTime, 2}}, {0}},
        {"name, place and size", "w", {{kPlace, 4}, {kSize, 4}}, {2}},
        {"difficulty and kind of none", "", {{kDifficulty, 0}, {kCategory, 0}}, {0, 1, 2, 3, 4}},
        {"a code nobody has", "", {{kDifficulty, 8}}, {}},
        {"nothing chosen is a code of its own", "", {{kCategory, kNoSelection}}, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        MonsterQuery query;
        query.namePart = c.name;
        // Lists that a case does not name stay as MonsterQuery leaves them, and the first case
        // shows that those must not narrow the search.
        for (const auto& [which, code] : c.codes) query.codes[which] = code;
        EXPECT_EQ(SearchMonsters(list, query), c.found);
        for (std::size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(MonsterMatches(list[i], query),
                      std::find(c.found.begin(), c.found.end(), i) != c.found.end())
                << i;
    }
}
