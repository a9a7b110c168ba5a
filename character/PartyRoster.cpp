/*
 * Builds the party table from one folder's character files. PartyFiles lists the .pkc names, and
 * ReadPartyEntry loads each name into a row. The cell functions turn a row into a column's text or
 * number. PartyLess, SortParty and PartyMatches all read through PartyCellText and
 * PartyCellNumber, so a row sorts and matches by exactly what its cells show. kColumns, indexed by
 * PartyColumn, decides whether a column orders by value or by text.
 */
#include "character/PartyRoster.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/Cp1250.h"
#include "core/Utf8Path.h"
#include "core/Vocabulary.h"

namespace tolvek {

namespace {

// The entries must stay in PartyColumn order, because PartyLess indexes this array by column
// number to read the numeric flag.
constexpr std::array<PartyColumnInfo, kPartyColumnCount> kColumns = {{
    {"Plik"_cp, false},
    {"Imię"_cp, false},
    {"Rasa"_cp, false},
    {"Profesja (poziom)"_cp, false},
    {"Charakter"_cp, false},
    {"ŻYW"_cp, true},
    {"SF"_cp, true},
    {"ZR"_cp, true},
    {"SZ"_cp, true},
    {"INT"_cp, true},
    {"MD"_cp, true},
    {"UM"_cp, true},
    {"CH"_cp, true},
    {"PR"_cp, true},
    {"WI"_cp, true},
    {"ZW"_cp, true},
    {"OB"_cp, true},
    {"EŻ"_cp, true},
    {"GN"_cp, true},
    {"Baza psych."_cp, true},
    {"Baza fiz."_cp, true},
}};

// The Polish letters and what a search reads for them.

bool IsPkcName(const std::string& name) {
    // A name of four bytes or fewer is refused, so a bare ".pkc" with nothing before it is not a
    // character file.
    if (name.size() <= 4) return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".pkc";
}

}  // namespace

std::optional<std::vector<std::string>> PartyFiles(const std::string& folder, std::string* error) {
    std::error_code ec;
    // The error_code overloads report a failure instead of throwing, so an unlistable folder turns
    // into nullopt with a message.
    std::filesystem::directory_iterator it(PathFromUtf8(folder), ec);
    if (ec) {
        if (error) *error = std::string("Nie można odczytać folderu: "_cp) + Utf8ToCp1250Lossy(folder);
        return std::nullopt;
    }
    std::vector<std::string> files;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        // A failure while advancing ends the listing early; the names gathered so far are still
        // returned.
        if (ec) break;
        std::string name = Utf8FromPath(it->path().filename());
        if (!IsPkcName(name)) continue;
        std::error_code typeError;
        // On a failed type check is_directory gives false, so such an entry is kept as a file.
        if (it->is_directory(typeError)) continue;
        files.push_back(std::move(name));
    }
    // Sorting by bytes makes the list independent of the order in which the system enumerates the
    // folder.
    std::sort(files.begin(), files.end());
    return files;
}

PartyEntry ReadPartyEntry(const std::string& folder, const std::string& file) {
    PartyEntry entry;
    entry.file = file;
    const std::string path = Utf8FromPath(PathFromUtf8(folder) / PathFromUtf8(file));
    if (LoadPkcFile(path, entry.player, &entry.error) != PkcLoadResult::Loaded) {
        // A failed load resets the record, so no partly read fields show. readable stays false and
        // error holds the reason.
        entry.player = CPlayer();
        return entry;
    }
    entry.readable = true;
    entry.player.UpdateDefence();
    // EŻ and GN as the sheet works them out, without rolling an income (which
    // is no column): with no social class UpdateDerived rolls nothing.
    const std::int8_t socialClass = entry.player.m_ksp_int;
    entry.player.m_ksp_int = -1;
    entry.player.UpdateDerived();
    // The stored class is put back, so the row keeps the file's value after the derived sums.
    entry.player.m_ksp_int = socialClass;
    return entry;
}

const std::array<PartyColumnInfo, kPartyColumnCount>& PartyColumns() { return kColumns; }

std::string ProfessionWithLevels(const CPlayer& player) {
    std::string text = player.m_profesja + " (" + std::to_string(player.m_poziom1);
    if (player.m_profesja2_int != kNoSecondProfession) text += "/" + std::to_string(player.m_poziom2);
    return text + ")";
}

std::optional<std::int64_t> PartyCellNumber(const PartyEntry& entry, int column) {
    if (!entry.readable) return std::nullopt;
    const CPlayer& p = entry.player;
    // Attribute columns map by offset: kPartyColumnFirstAttribute + i reads Attr(i) for every
    // attribute before OB.
    if (column >= kPartyColumnFirstAttribute && column < kPartyColumnOb)
        return p.Attr(column - kPartyColumnFirstAttribute);
    switch (column) {
    case kPartyColumnOb: return p.m_ob;
    case kPartyColumnEz: return p.m_ez;
    case kPartyColumnGn: return p.m_gn;
    case kPartyColumnPsychicBase: return p.m_baza_psych;
    case kPartyColumnPhysicalBase: return p.m_baza_fiz;
    default: return std::nullopt;
    }
}

std::string PartyCellText(const PartyEntry& entry, int column) {
    if (column == kPartyColumnFile) return Utf8ToCp1250Lossy(entry.file);
    if (!entry.readable) return column == kPartyColumnName ? entry.error : std::string();
    const CPlayer& p = entry.player;
    switch (column) {
    case kPartyColumnName: return p.m_imie;
    case kPartyColumnRace: return p.m_rasa;
    case kPartyColumnProfession: return ProfessionWithLevels(p);
    case kPartyColumnAlignment: return p.m_charakter;
    default: break;
    }
    // Only numeric columns remain here; a column number outside the enum gives empty text.
    const std::optional<std::int64_t> n = PartyCellNumber(entry, column);
    return n ? std::to_string(*n) : std::string();
}

bool PartyLess(const PartyEntry& a, const PartyEntry& b, int column) {
    if (column >= 0 && column < kPartyColumnCount && kColumns[static_cast<std::size_t>(column)].numeric) {
        const std::optional<std::int64_t> x = PartyCellNumber(a, column);
        const std::optional<std::int64_t> y = PartyCellNumber(b, column);
        // Equal numbers fall back to the file name, so ties get a fixed order.
        if (x != y) return x < y;  // nothing (an unreadable row) comes first
        return a.file < b.file;
    }
    const std::string x = PartyCellText(a, column);
    const std::string y = PartyCellText(b, column);
    const std::string fx = FoldForSearch(x);
    const std::string fy = FoldForSearch(y);
    if (fx != fy) return fx < fy;
    // Texts that fold alike, differing only in case or Polish marks, are ordered by their raw
    // bytes and then by file name.
    if (x != y) return x < y;
    return a.file < b.file;
}

void SortParty(std::vector<PartyEntry>& rows, int column, bool ascending) {
    std::stable_sort(rows.begin(), rows.end(), [column, ascending](const PartyEntry& a, const PartyEntry& b) {
        // Descending swaps the arguments instead of negating the result, which keeps a strict weak
        // ordering for stable_sort.
        return ascending ? PartyLess(a, b, column) : PartyLess(b, a, column);
    });
}

bool PartyMatches(const PartyEntry& entry, std::string_view text) {
    if (text.empty()) return true;
    // The search text is folded once, and each cell is folded the same way before the substring
    // test. Because the name cell of an unreadable row holds its error, that error can be found
    // too.
    const std::string wanted = FoldForSearch(text);
    for (int column : {kPartyColumnName, kPartyColumnRace, kPartyColumnProfession, kPartyColumnFile})
        if (FoldForSearch(PartyCellText(entry, column)).find(wanted) != std::string::npos) return true;
    return false;
}

}  // namespace tolvek
