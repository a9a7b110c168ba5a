#pragma once
// A party: every character file (*.pkc) of one folder as a row of a table,
// with the columns the party window and "tolvek-cli party" show, their
// sorting and the search through them.
//
//   std::string error;
//   std::vector<std::string> files = PartyFiles(folder, &error);
//   std::vector<PartyEntry> rows;
//   for (const std::string& f : files) rows.push_back(ReadPartyEntry(folder, f));
//   SortParty(rows, kPartyColumnName, true);
//
// Reading a row rolls no dice (income is not a column), so rows may be read
// away from the window's thread.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "character/Player.h"

namespace tolvek {

struct PartyEntry {
    std::string file;   // the file's name in the folder (file system bytes)
    bool readable = false;
    std::string error;  // why it cannot be read (CP1250), when not readable
    CPlayer player;     // as read, with OB, EŻ and GN worked out
};

// The file names ending in ".pkc" (any case) of the folder, sorted by byte
// value; folders and other files are left out. Nothing with *error set
// (CP1250) when the folder cannot be listed.
std::optional<std::vector<std::string>> PartyFiles(const std::string& folder, std::string* error = nullptr);

// Reads one file of the folder as the sheet opens it; OB, EŻ and GN are worked
// out, nothing is rolled. An unreadable file gives a row with its error.
PartyEntry ReadPartyEntry(const std::string& folder, const std::string& file);

// ---- Columns ---------------------------------------------------------------

enum PartyColumn : int {
    kPartyColumnFile,
    kPartyColumnName,
    kPartyColumnRace,
    kPartyColumnProfession,
    kPartyColumnAlignment,
    kPartyColumnFirstAttribute,  // ŻYW .. ZW in attribute order
    kPartyColumnOb = kPartyColumnFirstAttribute + kAttributeCount,
    kPartyColumnEz,
    kPartyColumnGn,
    kPartyColumnPsychicBase,
    kPartyColumnPhysicalBase,
    kPartyColumnCount
};

struct PartyColumnInfo {
    std::string_view header;  // CP1250
    bool numeric;
};
const std::array<PartyColumnInfo, kPartyColumnCount>& PartyColumns();

// The text of a cell (CP1250; the file name converted from the file system's
// UTF-8). A row that cannot be read shows its file name, and its error in
// the name column; its other cells are empty.
std::string PartyCellText(const PartyEntry& entry, int column);
// The number of a numeric cell of a readable row.
std::optional<std::int64_t> PartyCellNumber(const PartyEntry& entry, int column);

// The profession line with the levels: "Wojownik (3)", "Mag - Złodziej (2/1)".
std::string ProfessionWithLevels(const CPlayer& player);

// Order of two rows by a column: numbers by value, texts by their search form
// (FoldForSearch, core/Cp1250.h) and then by bytes; an unreadable row before every readable
// one in a numeric column.
bool PartyLess(const PartyEntry& a, const PartyEntry& b, int column);
void SortParty(std::vector<PartyEntry>& rows, int column, bool ascending);

// ---- Search ----------------------------------------------------------------


// Whether the row's name, race, profession or file name holds the text
// (CP1250), case and Polish marks ignored. An empty text matches every row.
bool PartyMatches(const PartyEntry& entry, std::string_view text);

}  // namespace tolvek
