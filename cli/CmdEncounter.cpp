// tolvek-cli encounter: builds an encounter file (*.kcw) and shows one.

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "character/PartyRoster.h"
#include "cli/Commands.h"
#include "cli/DieArgument.h"
#include "cli/FileChecks.h"
#include "cli/Output.h"
#include "core/Cp1250.h"
#include "core/Json.h"
#include "core/Utf8Path.h"
#include "tools/DiceSeries.h"
#include "tools/Encounter.h"
#include "tools/EncounterFile.h"
#include "tools/MonsterFile.h"

namespace tolvek::cli {

namespace {

// The most copies of one monster one --add asks for.
constexpr int kMaxCopies = 100;

// Required; New also checks it against every file the encounter is made from.
constexpr OptionDecl kOutputOption{.name = "--output",
                                   .alias = "-o",
                                   .value = "PLIK.kcw",
                                   .help = "plik walki do zapisania",
                                   .required = true,
                                   .missing = "Podaj plik walki: -o PLIK.kcw"};
// CharacterPaths lists the folder through PartyFiles, and those files come before any --pkc files.
constexpr OptionDecl kPartyOption{.name = "--party", .value = "FOLDER", .help = "każda postać (.pkc) folderu"};
// Repeatable; the files are joined in the order given on the command line.
constexpr OptionDecl kPkcOption{.name = "--pkc", .value = "PLIK.pkc", .help = "postać z pliku (można podać wiele razy)"};
// Required whenever --add is used.
constexpr OptionDecl kMonstersOption{.name = "--monsters", .value = "KATALOG", .help = "katalog potworów (.kcm) dla --add"};
// New splits the value at the last "=", so a name may contain "=" itself. ILE must be between 1
// and kMaxCopies.
constexpr OptionDecl kAddOption{
    .name = "--add",
    .value = "NAZWA=ILE",
    .help = "ILE kopii potwora NAZWA z katalogu: „Ork (1)”, „Ork (2)”…\n(można podać wiele razy)"};
// Only the monsters' initiative is rolled; characters keep theirs.
constexpr OptionDecl kRollOption{
    .name = "--roll", .value = "KOŚĆ", .help = "rzut na inicjatywę potworów tą kością (np. K10) plus modyfikator"};

constexpr OptionDecl kNewOptions[] = {
    kOutputOption, kPartyOption, kPkcOption, kMonstersOption, kAddOption, kRollOption, kSeedOption,
};

// The single positional of "show".
constexpr PositionalDecl kFileOnly[] = {{"PLIK.kcw", "plik walki"}};

// The JSON form also receives the file path (see Show).
constexpr OptionDecl kJsonOption{.name = "--json", .help = "walka jako JSON, z kluczami pliku walki"};

constexpr OptionDecl kShowOptions[] = {kJsonOption};

// A message (CP1250) on one line of standard error, with the paths it names as typed.
int Fail(Streams io, std::string_view cp1250) {
    // Returns kFailure so callers can write "return Fail(...)".
    io.err << ShownPathOnOneLine(Cp1250ToUtf8(cp1250)) << "\n";
    return kFailure;
}

// The character files of --party (in file-name order) and then of every
// --pkc; nothing (and the message printed) when the folder cannot be listed.
std::optional<std::vector<std::string>> CharacterPaths(const ArgParser& args, Streams io) {
    std::vector<std::string> paths;
    if (const auto folder = args.Value(kPartyOption)) {
        std::string error;
        const auto files = PartyFiles(*folder, &error);
        if (!files) {
            Fail(io, error);
            return std::nullopt;
        }
        // Each listed name is joined to the folder path. Going through PathFromUtf8 keeps
        // non-ASCII names intact.
        for (const std::string& file : *files) paths.push_back(Utf8FromPath(PathFromUtf8(*folder) / PathFromUtf8(file)));
    }
    // The --pkc paths are used as typed, after the party files.
    for (const std::string& path : args.Values(kPkcOption)) paths.push_back(path);
    return paths;
}

// The characters of those files; nothing (and the message, naming the file,
// printed) when one cannot be read.
std::optional<std::vector<Fighter>> ReadCharacters(const std::vector<std::string>& paths, Streams io) {
    std::vector<Fighter> fighters;
    for (const std::string& path : paths) {
        std::string error;
        // Stops at the first unreadable file. FighterFromPkc's error names that file.
        std::optional<Fighter> f = FighterFromPkc(path, &error);
        if (!f) {
            Fail(io, error);
            return std::nullopt;
        }
        fighters.push_back(std::move(*f));
    }
    return fighters;
}

// Adds the fighters; false (and the refusal printed) when the encounter cannot take them all.
bool Join(Encounter& encounter, std::vector<Fighter> fighters, Streams io) {
    // The fighters are added in one call; a non-empty refusal means the encounter refused them.
    const EncounterChange change = encounter.Add(std::move(fighters));
    if (change.refusal.empty()) return true;
    Fail(io, change.refusal);
    return false;
}

// The monster of the catalogue with that name: exactly, or else ignoring case and Polish marks.
const CMonster* FindMonster(const std::vector<CMonster>& catalogue, std::string_view name) {
    // An exact match is tried first, so it wins over an earlier entry that only matches after
    // folding.
    for (const CMonster& m : catalogue)
        if (m.m_nazwa == name) return &m;
    // Otherwise the first entry, in catalogue order, whose folded name matches.
    for (const CMonster& m : catalogue)
        if (FoldForSearch(m.m_nazwa) == FoldForSearch(name)) return &m;
    return nullptr;
}

// The table: round and turn, then one line per fighter, numbers to the right.
// Texts from the file are shown on one line each (control characters escaped)
// and the columns are as wide as they are shown.
void PrintEncounter(std::ostream& os, const Encounter& e) {
    const auto shown = [](std::string_view cp1250) { return ShownOnOneLine(Cp1250ToUtf8(cp1250)); };
    os << "Runda: " << e.Round() << "   Tura: ";
    // A negative Turn() means no one's turn, shown as a dash.
    if (e.Turn() >= 0)
        os << shown(e.Fighters()[static_cast<std::size_t>(e.Turn())].name);
    else
        os << "—";
    os << "\n";
    std::vector<std::vector<std::string>> rows = {{"", "Inic.", "Mod.", "Imię", "Rodzaj", "EŻ", "OB", "Stany"}};
    for (std::size_t i = 0; i < e.Fighters().size(); ++i) {
        const Fighter& f = e.Fighters()[i];
        std::string conditions = shown(ConditionsText(f));
        // Unconsciousness is shown first, ahead of the other conditions.
        if (f.Unconscious()) conditions = conditions.empty() ? "nieprzytomny" : "nieprzytomny, " + conditions;
        // The arrow marks the row whose index equals Turn().
        rows.push_back({static_cast<int>(i) == e.Turn() ? "▶" : "", std::to_string(f.initiative),
                        std::to_string(f.modifier), shown(f.name), shown(FighterKindText(f.kind)),
                        std::to_string(f.ez) + " / " + std::to_string(f.ezMax), std::to_string(f.ob), conditions});
    }
    // One entry per header column (eight). Inic., Mod., EŻ and OB are right-aligned.
    constexpr bool kRight[] = {false, true, true, false, false, true, true, false};
    std::vector<std::size_t> widths(rows[0].size(), 0);
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], Utf8Width(row[c]));
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            // Never negative, because each width is the maximum over the column.
            const std::string pad(widths[c] - Utf8Width(row[c]), ' ');
            if (c > 0) line += "  ";
            line += kRight[c] ? pad + row[c] : row[c] + pad;
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        os << line << "\n";
    }
}

int New(const ArgParser& args, Streams io) {
    const std::string output = *args.Value(kOutputOption);
    const std::vector<std::string> adds = args.Values(kAddOption);
    const std::optional<std::string> catalogue = args.Value(kMonstersOption);
    // Checked before anything is parsed, so --add without --monsters is a usage error.
    if (!adds.empty() && !catalogue) return UsageError(args, io, "--add wymaga katalogu: --monsters KATALOG.kcm");

    // Everything the command line says is checked before any file is read.
    struct Wanted {
        std::string name;  // CP1250
        int count;
    };
    std::vector<Wanted> wanted;
    for (const std::string& add : adds) {
        // For example "Ork=Big=3" splits into the name "Ork=Big" and the count "3". A missing "="
        // leaves the count empty, which is refused below.
        const std::size_t eq = add.rfind('=');
        const auto count = eq == std::string::npos ? std::nullopt : ArgumentWholeNumber(add.substr(eq + 1));
        // eq == 0 means an empty name. The count must lie in 1..kMaxCopies.
        if (eq == 0 || !count || *count < 1 || *count > kMaxCopies)
            return UsageError(args, io, "Nieprawidłowe --add: " + add + " (NAZWA=ILE, ILE od 1 do 100).");
        // Converted to CP1250 so that it can be compared with the catalogue's names.
        const std::optional<std::string> name = Utf8ToCp1250(add.substr(0, eq));
        if (!name) return UsageError(args, io, "Nazwa spoza strony kodowej 1250: " + add.substr(0, eq));
        wanted.push_back({*name, static_cast<int>(*count)});
    }
    std::optional<DieSides> die;
    std::string dieName;
    if (const auto roll = args.Value(kRollOption)) {
        const DieArgument arg = ReadDieArgument(*roll);
        if (!arg.wellFormed) return UsageError(args, io, "Nieznana kość: " + *roll);
        const DieChoice choice = ChooseDie(arg.position, arg.typed, false);
        if (!choice.die) return UsageError(args, io, Cp1250ToUtf8(choice.message));
        die = choice.die;
        // The die is kept as typed, and it is passed with the roll.
        dieName = *roll;
    }
    // The seed is applied only after every option has been accepted, and before any roll.
    if (!ApplySeed(args, io)) return kUsage;

    const std::optional<std::vector<std::string>> characterPaths = CharacterPaths(args, io);
    if (!characterPaths) return kFailure;
    // The encounter file may be none of the files it is made from.
    std::vector<std::string> inputs = *characterPaths;
    // The catalogue counts as an input too, so -o may not point at it either.
    if (catalogue) inputs.push_back(*catalogue);
    // All overwrite checks run before any character file is read.
    for (const std::string& input : inputs)
        if (RefuseOutputOverInput(input, output, io.err)) return kFailure;

    std::optional<std::vector<Fighter>> characters = ReadCharacters(*characterPaths, io);
    if (!characters) return kFailure;
    Encounter encounter;
    // Characters are joined before the monsters. Per the notes, this adding order decides ties in
    // initiative.
    if (!Join(encounter, std::move(*characters), io)) return kFailure;
    if (catalogue) {
        std::vector<CMonster> monsters;
        const MonsterLoadOutcome loaded = LoadMonsterFile(*catalogue, monsters);
        // A file that cannot be opened gets its own message, built from the reason.
        if (loaded.result == MonsterLoadResult::NotOpened) {
            PrintCannotOpen(io.err, *catalogue, loaded.reason);
            return kFailure;
        }
        // Any other result that is not Loaded is reported with the loader's message and the
        // catalogue path.
        if (loaded.result != MonsterLoadResult::Loaded)
            return Fail(io, loaded.message + ": " + Utf8ToCp1250Lossy(*catalogue));
        for (const Wanted& w : wanted) {
            const CMonster* monster = FindMonster(monsters, w.name);
            if (!monster)
                return Fail(io, std::string("Nie ma potwora „"_cp) + w.name + std::string("” w katalogu "_cp) +
                                    Utf8ToCp1250Lossy(*catalogue));
            std::vector<Fighter> copies;
            // CopyNames supplies w.count names, such as "Ork (1)", "Ork (2)" as the help shows.
            for (std::string& name : encounter.CopyNames(monster->m_nazwa, w.count))
                copies.push_back(FighterFromMonster(*monster, std::move(name)));
            // Each --add is joined on its own, in command-line order, and the first refusal stops
            // the command.
            if (!Join(encounter, std::move(copies), io)) return kFailure;
        }
    }
    // Only the rows of monsters are rolled, once everything has been added.
    if (die) encounter.RollInitiative(encounter.MonsterRows(), die->sides, Utf8ToCp1250Lossy(dieName));

    std::string message;
    // The table is printed only after the file has been saved.
    if (!SaveEncounterFile(output, encounter, &message)) return Fail(io, message);
    PrintEncounter(io.out, encounter);
    return kOk;
}

int Show(const ArgParser& args, Streams io) {
    // args.Positional()[0] is the PLIK.kcw positional.
    const EncounterRead read = LoadEncounterFile(args.Positional()[0]);
    if (!read.encounter) return Fail(io, read.message);
    // The same path is passed to EncounterToJson along with the encounter.
    if (args.Has(kJsonOption))
        io.out << WriteJson(EncounterToJson(*read.encounter, args.Positional()[0]));
    else
        PrintEncounter(io.out, *read.encounter);
    return kOk;
}

// The sub-commands: each one's declaration and handler in one row.
constexpr SubcommandDecl kSubcommands[] = {
    {{.name = "new", .summary = "Tworzy walkę z postaci i potworów i zapisuje ją do pliku", .options = kNewOptions},
     New},
    {{.name = "show",
      .summary = "Pokazuje walkę: rundę, turę i uczestników w kolejności inicjatywy",
      .positionals = kFileOnly,
      .options = kShowOptions},
     Show},
};

}  // namespace

// Holds no options of its own; New and Show read theirs from kSubcommands.
const CommandDecl kEncounterCommand{
    .name = "encounter",
    .summary = "Tworzy i pokazuje walkę (plik .kcw okna „Walka”).",
    .subcommands = kSubcommands,
    .subcommandCount = std::size(kSubcommands),
    .notes = "Postacie wchodzą z EŻ i OB takimi, jak liczy je karta postaci; potwory z EŻ i OB\n"
             "z katalogu. Kolejność: malejąca inicjatywa, przy równej kolejność dodania.\n",
};

int RunEncounter(const Args& args, Streams io) {
    // RunSubcommand chooses the sub-command from the arguments and calls its handler.
    return RunSubcommand(args, io, kEncounterCommand);
}

}  // namespace tolvek::cli
