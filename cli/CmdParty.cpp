// tolvek-cli party: every character file of a folder as one table.

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "character/PartyRoster.h"
#include "character/PlayerJson.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "core/Json.h"
#include "core/Cp1250.h"

namespace tolvek::cli {

namespace {

constexpr PositionalDecl kArguments[] = {
    {"FOLDER", "folder z plikami postaci (.pkc)"},
};

constexpr OptionDecl kJsonOption{
    .name = "--json", .help = "lista JSON: każda postać tak jak w „show”, a plik nieczytelny z opisem błędu"};

constexpr OptionDecl kOptions[] = {kJsonOption, kSeedOption};

// The table in columns under their heads, numbers to the right. A file that
// cannot be read is its name and then its error, which takes no column's width.
// Texts from the files (and their names) are shown on one line each, control
// characters escaped; the columns are as wide as they are shown.
void PrintTable(std::ostream& os, const std::vector<PartyEntry>& rows) {
    const auto& columns = PartyColumns();
    std::vector<std::vector<std::string>> cells;
    std::vector<std::string> header;
    for (const PartyColumnInfo& c : columns) header.push_back(Cp1250ToUtf8(c.header));
    cells.push_back(std::move(header));
    for (const PartyEntry& row : rows) {
        std::vector<std::string> line;
        for (int c = 0; c < kPartyColumnCount; ++c) {
            if (c == kPartyColumnFile)
                line.push_back(ShownPathOnOneLine(row.file));
            else if (!row.readable)  // the error, which names no file but may quote one
                line.push_back(ShownPathOnOneLine(Cp1250ToUtf8(PartyCellText(row, c))));
            else
                line.push_back(ShownOnOneLine(Cp1250ToUtf8(PartyCellText(row, c))));
        }
        cells.push_back(std::move(line));
    }
    std::vector<std::size_t> widths(kPartyColumnCount, 0);
    for (std::size_t i = 0; i < cells.size(); ++i)
        for (int c = 0; c < kPartyColumnCount; ++c)
            if (i == 0 || rows[i - 1].readable || c == kPartyColumnFile)
                widths[c] = std::max(widths[c], Utf8Width(cells[i][c]));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::vector<std::string>& line = cells[i];
        const bool readable = i == 0 || rows[i - 1].readable;
        std::string text;
        for (int c = 0; c < (readable ? kPartyColumnCount : kPartyColumnName + 1); ++c) {
            const std::string& cell = line[c];
            const std::string pad(widths[c] > Utf8Width(cell) ? widths[c] - Utf8Width(cell) : 0, ' ');
            if (c > 0) text += "  ";
            text += columns[c].numeric ? pad + cell : cell + pad;
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        os << text << "\n";
    }
}

// A file name is bytes; JSON text is UTF-8. A name that is not UTF-8 is
// written with U+FFFD for each byte that is no part of a character, and its
// exact bytes follow in "plik_bajty" as hexadecimal digits.
void SetFileName(JsonValue& object, const std::string& name) {
    std::string shown;
    bool exact = true;
    for (std::size_t i = 0; i < name.size();) {
        std::size_t next = i;
        char32_t cp = 0;
        if (DecodeUtf8(name, next, cp)) {
            shown.append(name, i, next - i);
            i = next;
        } else {
            AppendUtf8(shown, U'\uFFFD');
            exact = false;
            ++i;
        }
    }
    object.Set("plik", JsonValue::String(std::move(shown)));
    if (exact) return;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (const char c : name) {
        hex += kHex[static_cast<unsigned char>(c) >> 4];
        hex += kHex[static_cast<unsigned char>(c) & 0xF];
    }
    object.Set("plik_bajty", JsonValue::String(std::move(hex)));
}

JsonValue RowToJson(const PartyEntry& row) {
    JsonValue object = JsonValue::Object();
    SetFileName(object, row.file);
    if (!row.readable) {
        object.Set("blad", JsonValue::String(Cp1250ToUtf8(row.error)));
        return object;
    }
    // The same record as "show" prints: derived values worked out as the sheet does.
    CPlayer player = row.player;
    player.UpdateDerived();
    const JsonValue record = PlayerToJson(player);
    for (const JsonValue::Member& m : record.Members()) object.Set(m.first, m.second);
    return object;
}

}  // namespace

const CommandDecl kPartyCommand{
    .name = "party",
    .summary = "Wypisuje wszystkie postacie folderu jako jedną tabelę; plik nieczytelny z opisem błędu.",
    .positionals = kArguments,
    .options = kOptions,
};

int RunParty(const Args& raw, Streams io) {
    const ArgParser args(raw, kPartyCommand);
    if (const auto status = HelpOrRefusal(args, io)) return *status;
    if (!ApplySeed(args, io)) return kUsage;
    const std::string& folder = args.Positional()[0];
    std::string error;
    const auto files = PartyFiles(folder, &error);
    if (!files) {
        io.err << ShownPathOnOneLine(Cp1250ToUtf8(error)) << "\n";
        return kFailure;
    }
    if (args.Has(kJsonOption)) {
        // One row at a time, read, written and dropped: the memory does not
        // grow with the number of characters.
        if (files->empty()) {
            io.out << "[]\n";
            return kOk;
        }
        io.out << "[\n";
        for (std::size_t i = 0; i < files->size(); ++i) {
            io.out << "  " << WriteJsonNested(RowToJson(ReadPartyEntry(folder, (*files)[i])), 1)
                   << (i + 1 < files->size() ? ",\n" : "\n");
        }
        io.out << "]\n";
        return kOk;
    }
    std::vector<PartyEntry> rows;
    rows.reserve(files->size());
    for (const std::string& file : *files) rows.push_back(ReadPartyEntry(folder, file));
    PrintTable(io.out, rows);
    return kOk;
}

}  // namespace tolvek::cli
