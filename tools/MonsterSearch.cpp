/*
 * Matches monsters against a query in two stages: the list codes are compared first, and the name
 * test runs only when they all agree. The needle is folded once, while the name is folded byte by
 * byte as std::search compares it, so no folded copy of the name is built.
 */
#include "tools/MonsterSearch.h"

#include <algorithm>

#include "core/Cp1250.h"

namespace tolvek {

namespace {

// Whether the folded needle occurs in text, folding text as it goes.
bool ContainsFolded(std::string_view text, std::string_view foldedNeedle) {
    // An empty needle matches every name, including an empty one.
    if (foldedNeedle.empty()) return true;
    if (foldedNeedle.size() > text.size()) return false;
    const auto hit = std::search(text.begin(), text.end(), foldedNeedle.begin(), foldedNeedle.end(),
                                 [](char a, char b) { return FoldByteForSearch(a) == b; });
    return hit != text.end();
}

bool CodesMatch(const CMonster& monster, const MonsterQuery& query) {
    for (std::size_t i = 0; i < kMonsterLists.size(); ++i)
        if (query.codes[i] && monster.*(kMonsterLists[i].code) != *query.codes[i]) return false;
    return true;
}

}  // namespace

bool MonsterMatches(const CMonster& monster, const MonsterQuery& query) {
    // The needle is folded on every call; SearchMonsters folds it once for the whole list.
    return CodesMatch(monster, query) && ContainsFolded(monster.m_nazwa, FoldForSearch(query.namePart));
}

std::vector<std::size_t> SearchMonsters(std::span<const CMonster> list, const MonsterQuery& query) {
    const std::string needle = FoldForSearch(query.namePart);
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (CodesMatch(list[i], query) && ContainsFolded(list[i].m_nazwa, needle)) found.push_back(i);
    return found;
}

}  // namespace tolvek
