// show, import, export, level: the character file from the command line.

#include <limits>
#include <optional>
#include <ostream>

#include "character/Player.h"
#include "cli/Commands.h"
#include "cli/FileChecks.h"
#include "cli/Output.h"
#include "core/Json.h"
#include "cli/RecordJson.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/Vocabulary.h"
#include "sheet/LevelUp.h"
#include "sheet/TextExport.h"

namespace tolvek::cli {

namespace {

// A message (CP1250) on one line, with the paths it names as typed.
void PrintLine(std::ostream& os, std::string_view cp1250) { os << ShownPathOnOneLine(Cp1250ToUtf8(cp1250)) << "\n"; }

// Reads a character file as the sheet's "&Otwórz" does, printing the reason when it cannot.
bool Load(const std::string& path, CPlayer& player, Streams io) {
    // Any result other than Loaded counts as a failure. The CP1250 message that LoadPkcFile leaves
    // in error is printed on one line, with the paths it names shown as typed.
    std::string error;
    if (LoadPkcFile(path, player, &error) == PkcLoadResult::Loaded) return true;
    PrintLine(io.err, error);
    return false;
}

// kCharacterFile is the positional for show, export and level, and kJsonFile is the positional for
// import.
constexpr PositionalDecl kCharacterFile[] = {
    {"PLIK.pkc", "plik postaci"},
};
constexpr PositionalDecl kJsonFile[] = {
    {"PLIK.json", "postać w JSON, w postaci takiej, jaką wypisuje „show”"},
};

// Import and export both spell the target as --output or -o. Import declares it required, with its
// own message when it is missing. Export leaves it optional, and without it the text goes to the
// screen.
constexpr OptionDecl kImportOutputOption{.name = "--output",
                                         .alias = "-o",
                                         .value = "PLIK.pkc",
                                         .help = "plik postaci do zapisania",
                                         .required = true,
                                         .missing = "Podaj plik postaci do zapisania: -o PLIK.pkc"};
constexpr OptionDecl kExportOutputOption{
    .name = "--output", .alias = "-o", .value = "PLIK.txt", .help = "plik tekstowy (bez tej opcji: tekst na ekran)"};
constexpr OptionDecl kUtf8Option{.name = "--utf8",
                                 .help = "plik w UTF-8 z końcami wierszy LF zamiast CP1250 jak z karty postaci"};
// Both counts are parsed in RunLevel. Either option may be left out, which leaves that
// profession's count at zero.
constexpr OptionDecl kFirstOption{.name = "--first", .value = "N", .help = "o ile poziomów w pierwszej profesji (0-1000)"};
constexpr OptionDecl kSecondOption{.name = "--second", .value = "M", .help = "o ile poziomów w drugiej profesji (0-1000)"};

// Only show and level take --seed. RunShow and RunLevel apply it through ApplySeed after the help
// check.
constexpr OptionDecl kShowOptions[] = {kSeedOption};
constexpr OptionDecl kImportOptions[] = {kImportOutputOption};
constexpr OptionDecl kExportOptions[] = {kExportOutputOption, kUtf8Option};
constexpr OptionDecl kLevelOptions[] = {kFirstOption, kSecondOption, kSeedOption};

}  // namespace

const CommandDecl kShowCommand{
    .name = "show",
    .summary = "Wypisuje postać z pliku jako JSON, z wartościami pochodnymi policzonymi jak na karcie postaci.",
    .positionals = kCharacterFile,
    .options = kShowOptions,
};

const CommandDecl kImportCommand{
    .name = "import",
    .summary = "Zapisuje postać opisaną w JSON jako plik postaci.",
    .positionals = kJsonFile,
    .options = kImportOptions,
};

const CommandDecl kExportCommand{
    .name = "export",
    .summary = "Eksportuje postać do tekstu, jak karta postaci.",
    .positionals = kCharacterFile,
    .options = kExportOptions,
};

const CommandDecl kLevelCommand{
    .name = "level",
    .summary = "Awansuje postać o N poziomów w pierwszej i M w drugiej profesji i zapisuje plik.",
    .positionals = kCharacterFile,
    .options = kLevelOptions,
};

int RunShow(const Args& raw, Streams io) {
    const ArgParser args(raw, kShowCommand);
    if (const auto status = HelpOrRefusal(args, io)) return *status;
    if (!ApplySeed(args, io)) return kUsage;
    CPlayer player;
    if (!Load(args.Positional()[0], player, io)) return kFailure;
    // UpdateDefence runs before UpdateDerived, and only then is the record written. So the JSON
    // carries the values worked out as on the sheet, not just those stored in the file.
    player.UpdateDefence();
    player.UpdateDerived();
    io.out << WriteJson(PlayerToJson(player));
    return kOk;
}

int RunImport(const Args& raw, Streams io) {
    const ArgParser args(raw, kImportCommand);
    if (const auto status = HelpOrRefusal(args, io)) return *status;
    // The option is declared required, and target is dereferenced below without a check.
    const auto target = args.Value(kImportOutputOption);
    const std::string& source = args.Positional()[0];
    // This check comes before the source is read. A target that names the source is refused with
    // nothing read and nothing written.
    if (RefuseOutputOverInput(source, *target, io.err)) return kFailure;
    std::string reason;
    // The read is capped at kLargestTextFile. On failure the reason is printed with the source
    // path through PrintCannotOpen.
    const auto text = ReadWholeFile(source, kLargestTextFile, &reason);
    if (!text) {
        PrintCannotOpen(io.err, source, reason);
        return kFailure;
    }
    const JsonParseResult parsed = ParseJson(*text);
    if (!parsed.value) {
        io.err << ShownPathOnOneLine(source) << ": " << parsed.error << "\n";
        return kFailure;
    }
    CPlayer player;
    std::vector<std::string> errors;
    // Every error PlayerFromJson collects is printed, each prefixed with the source, followed by
    // one line saying the target was not saved. SavePkcFile is not reached, so an existing target
    // keeps its contents.
    if (!PlayerFromJson(*parsed.value, player, errors)) {
        for (const auto& e : errors) io.err << ShownPathOnOneLine(source) << ": " << ShownOnOneLine(e) << "\n";
        io.err << "Nie zapisano pliku " << ShownPathOnOneLine(*target) << ".\n";
        return kFailure;
    }
    std::string error;
    // SavePkcFile's message is CP1250, so PrintLine converts it before printing.
    if (!SavePkcFile(*target, player, &error)) {
        PrintLine(io.err, error);
        return kFailure;
    }
    return kOk;
}

int RunExport(const Args& raw, Streams io) {
    const ArgParser args(raw, kExportCommand);
    if (const auto status = HelpOrRefusal(args, io)) return *status;
    const auto target = args.Value(kExportOutputOption);
    // Without -o nothing is written to a file, so the overlap check runs only when a target is
    // given. It runs before the character is loaded.
    if (target && RefuseOutputOverInput(args.Positional()[0], *target, io.err)) return kFailure;
    CPlayer player;
    if (!Load(args.Positional()[0], player, io)) return kFailure;
    const std::string text = BuildTextExport(player);
    if (!target) {
        // The export text is CP1250. The screen gets it converted to UTF-8, with control
        // characters made visible by ShownLines.
        io.out << ShownLines(Cp1250ToUtf8(text));  // the file keeps its bytes; the terminal gets no control character
        return kOk;
    }
    // The file holds CP1250 as the sheet writes it; --utf8 writes the same
    // lines (ending in a line feed already) in UTF-8.
    std::string error;
    // With --utf8 only the encoding changes, since the lines already end in a line feed. Without
    // it the CP1250 bytes go to the file unchanged.
    if (!WriteTextExport(*target, args.Has(kUtf8Option) ? Cp1250ToUtf8(text) : text, &error)) {
        PrintLine(io.err, error);
        return kFailure;
    }
    return kOk;
}

int RunLevel(const Args& raw, Streams io) {
    const ArgParser args(raw, kLevelCommand);
    if (const auto status = HelpOrRefusal(args, io)) return *status;
    // counts[i] pairs with options[i]: index 0 is --first and index 1 is --second. An option left
    // out keeps its zero.
    std::uint32_t counts[2] = {0, 0};
    const OptionDecl* options[2] = {&kFirstOption, &kSecondOption};
    for (int i = 0; i < 2; ++i) {
        const auto text = args.Value(*options[i]);
        if (!text) continue;
        // Text that ArgumentUnsignedNumber does not accept ends the command with kUsage, before
        // the seed, the lock or the file are touched.
        const auto n = ArgumentUnsignedNumber(*text);
        if (!n) {
            io.err << "Nieprawidłowa liczba poziomów dla " << options[i]->name << ": " << *text << "\n";
            return kUsage;
        }
        // Too many levels at once is the same mistake whatever the number's size.
        if (const std::string refusal = LevelCountRefusal(*n); !refusal.empty()) {
            PrintLine(io.err, refusal);
            return kUsage;
        }
        // The cast is reached only after LevelCountRefusal has returned an empty refusal for this
        // count.
        counts[i] = static_cast<std::uint32_t>(*n);
    }
    // The seed is applied only once both counts are valid, so a bad count is reported first.
    if (!ApplySeed(args, io)) return kUsage;

    const std::string& path = args.Positional()[0];
    // Held from the reading to the saving, so that levels another program
    // gives the character meanwhile are not lost.
    std::string reason;
    const auto lock = FileLock::Acquire(path, &reason, WriteMode::ReplaceExisting);
    if (!lock) {
        PrintCannotOpen(io.err, path, reason);
        return kFailure;
    }
    CPlayer player;
    if (!Load(path, player, io)) return kFailure;
    // A character whose second profession equals kNoSecondProfession is refused only for a
    // positive --second. For example, --second 0 passes, because counts[1] is then 0.
    const bool twoProfessions = player.m_profesja2_int != kNoSecondProfession;
    if (!twoProfessions && counts[1] > 0) {
        io.err << "Postać ma tylko jedną profesję: --second nie ma zastosowania.\n";
        return kFailure;
    }
    std::string message;
    // Both counts go to RaiseLevels in one call. If it fails, its message is printed and the file
    // is not saved.
    if (!RaiseLevels(player, counts[0], counts[1], &message)) {
        PrintLine(io.err, message);
        return kFailure;
    }
    // The lock is still held here, so the save rewrites the file read above.
    if (!SaveExistingPkcFile(path, player, &message)) {
        PrintLine(io.err, message);
        return kFailure;
    }
    // Prints the new levels, e.g. "POZ: 5 / 3" for a character with two professions, or "POZ: 5"
    // for one.
    io.out << "POZ: " << player.m_poziom1;
    if (twoProfessions) io.out << " / " << player.m_poziom2;
    io.out << "\n";
    return kOk;
}

}  // namespace tolvek::cli
