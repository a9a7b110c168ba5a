#include "tools/MonsterSearch.h"

#include <algorithm>

#include "core/Cp1250.h"

namespace tolvek {

namespace {

// Letters of the code page with diacritics and the plain letter each is found by.
struct BaseLetter {
    char32_t letter;  // small letter
    char base;
};
constexpr BaseLetter kBaseLetters[] = {
    {U'ą', 'a'}, {U'á', 'a'}, {U'â', 'a'}, {U'ă', 'a'}, {U'ä', 'a'}, {U'ć', 'c'}, {U'č', 'c'}, {U'ç', 'c'},
    {U'ď', 'd'}, {U'đ', 'd'}, {U'ę', 'e'}, {U'é', 'e'}, {U'ë', 'e'}, {U'ě', 'e'}, {U'í', 'i'}, {U'î', 'i'},
    {U'ł', 'l'}, {U'ĺ', 'l'}, {U'ľ', 'l'}, {U'ń', 'n'}, {U'ň', 'n'}, {U'ó', 'o'}, {U'ô', 'o'}, {U'ő', 'o'},
    {U'ö', 'o'}, {U'ŕ', 'r'}, {U'ř', 'r'}, {U'ś', 's'}, {U'š', 's'}, {U'ş', 's'}, {U'ť', 't'}, {U'ţ', 't'},
    {U'ú', 'u'}, {U'ů', 'u'}, {U'ű', 'u'}, {U'ü', 'u'}, {U'ý', 'y'}, {U'ź', 'z'}, {U'ż', 'z'}, {U'ž', 'z'},
};

// Every byte's folded byte, worked out once.
struct FoldTable {
    std::array<char, 256> to{};
    FoldTable() {
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const char lower = Cp1250ToLower(std::string_view(&byte, 1)).front();
            to[static_cast<std::size_t>(b)] = lower;
            const char32_t cp = Cp1250ToUnicode(static_cast<unsigned char>(lower));
            for (const BaseLetter& l : kBaseLetters)
                if (l.letter == cp) to[static_cast<std::size_t>(b)] = l.base;
        }
    }
};

const FoldTable& Fold() {
    static const FoldTable table;
    return table;
}

// Whether the folded needle occurs in text, folding text as it goes.
bool ContainsFolded(std::string_view text, std::string_view foldedNeedle) {
    if (foldedNeedle.empty()) return true;
    if (foldedNeedle.size() > text.size()) return false;
    const auto& to = Fold().to;
    const auto folded = [&to](char c) { return to[static_cast<unsigned char>(c)]; };
    const auto hit = std::search(text.begin(), text.end(), foldedNeedle.begin(), foldedNeedle.end(),
                                 [&folded](char a, char b) { return folded(a) == b; });
    return hit != text.end();
}

bool CodesMatch(const CMonster& monster, const MonsterQuery& query) {
    for (std::size_t i = 0; i < kMonsterLists.size(); ++i)
        if (query.codes[i] && monster.*(kMonsterLists[i].code) != *query.codes[i]) return false;
    return true;
}

}  // namespace

std::string FoldForSearch(std::string_view cp1250) {
    const auto& to = Fold().to;
    std::string out(cp1250.size(), '\0');
    std::transform(cp1250.begin(), cp1250.end(), out.begin(), [&to](char c) { return to[static_cast<unsigned char>(c)]; });
    return out;
}

bool MonsterMatches(const CMonster& monster, const MonsterQuery& query) {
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
