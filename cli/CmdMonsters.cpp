// monsters list|show|add|delete: the monster catalogue from the command line.
//
//   list FILE             the names, one a line, in file order
//   show FILE NR          monster NR (from 1) as JSON, with the manager's five display lines
//   add FILE --json M     appends the monster described by M (as the manager's "Nowy")
//   delete FILE NR        removes monster NR and rewrites the file (as "&Usuń")
//
// In the JSON form the keys are the record's member names without "m_". A key
// missing from the input keeps the value of a new record; unknown keys, wrong
// types, numbers out of range and texts the code page cannot hold are refused
// and nothing is written.

#include <array>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Commands.h"
#include "cli/FileChecks.h"
#include "cli/Output.h"
#include "core/Json.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "tools/Monster.h"
#include "tools/MonsterFile.h"
#include "tools/MonsterJson.h"

namespace tolvek::cli {

namespace {

// Loads FILE for a command, printing the reason when it cannot.
bool LoadForCommand(const std::string& path, std::vector<CMonster>& list, Streams io) {
    const MonsterLoadOutcome out = LoadMonsterFile(path, list);
    switch (out.result) {
        case MonsterLoadResult::Loaded:
            return true;
        case MonsterLoadResult::NotOpened:
            PrintCannotOpen(io.err, path, out.reason);
            return false;
        case MonsterLoadResult::WrongKind:
            break;
    }
    io.err << ShownPathOnOneLine(Cp1250ToUtf8(out.message)) << "\n";
    return false;
}

// NR as typed: a whole number, or nothing after printing the reason (a
// malformed command line, checked before the file is touched).
std::optional<std::int64_t> MonsterNumber(const std::string& text, Streams io) {
    const auto n = ArgumentWholeNumber(text);
    if (!n) io.err << "Nieprawidłowy numer potwora: " << ShownOnOneLine(text) << "\n";
    return n;
}

// NR counted from 1; prints the reason and answers nothing when it names no monster.
std::optional<std::size_t> MonsterIndex(std::int64_t number, const std::string& text, std::size_t count, Streams io) {
    if (number < 1 || static_cast<std::uint64_t>(number) > count) {
        if (count == 0)
            io.err << "Nie ma potwora o numerze " << text << ": plik nie zawiera żadnego potwora.\n";
        else if (count == 1)
            io.err << "Nie ma potwora o numerze " << text << ": plik zawiera tylko potwora nr 1.\n";
        else
            io.err << "Nie ma potwora o numerze " << text << ": plik zawiera potwory o numerach 1–" << count << ".\n";
        return std::nullopt;
    }
    return static_cast<std::size_t>(number - 1);
}

bool SaveFailed(const MonsterSaveOutcome& out, Streams io) {
    if (out.ok) return false;
    io.err << ShownPathOnOneLine(Cp1250ToUtf8(out.message)) << "\n";
    return true;
}

constexpr OptionDecl kJsonOption{.name = "--json",
                                 .value = "M.json",
                                 .help = "opis potwora w JSON",
                                 .required = true,
                                 .missing = "Podaj opis potwora: --json M.json"};

// One name a line: line N is monster N, whatever the names hold.
int List(const ArgParser& args, Streams io) {
    std::vector<CMonster> list;
    if (!LoadForCommand(args.Positional()[0], list, io)) return kFailure;
    for (const CMonster& m : list) io.out << ShownOnOneLine(Cp1250ToUtf8(m.m_nazwa)) << "\n";
    return kOk;
}

int Show(const ArgParser& args, Streams io) {
    const auto number = MonsterNumber(args.Positional()[1], io);
    if (!number) return kUsage;
    std::vector<CMonster> list;
    if (!LoadForCommand(args.Positional()[0], list, io)) return kFailure;
    const auto index = MonsterIndex(*number, args.Positional()[1], list.size(), io);
    if (!index) return kFailure;
    io.out << WriteJson(MonsterToJson(list[*index]));
    return kOk;
}

int Add(const ArgParser& args, Streams io) {
    const std::string& path = args.Positional()[0];
    const std::string jsonPath = *args.Value(kJsonOption);
    if (RefuseOutputOverInput(jsonPath, path, io.err)) return kFailure;
    std::string reason;
    const auto text = ReadWholeFile(jsonPath, kLargestTextFile, &reason);
    if (!text) {
        PrintCannotOpen(io.err, jsonPath, reason);
        return kFailure;
    }
    const JsonParseResult parsed = ParseJson(*text);
    if (!parsed.value) {
        io.err << jsonPath << ": " << parsed.error << "\n";
        return kFailure;
    }
    if (!parsed.value->IsObject()) {
        io.err << jsonPath << ": oczekiwano obiektu JSON z opisem potwora.\n";
        return kFailure;
    }

    CMonster monster;  // what the input leaves out keeps the value of a new record
    std::vector<std::string> errors;
    std::vector<std::string> notes;
    if (!MonsterFromJson(*parsed.value, monster, errors, notes)) {
        for (const std::string& e : errors) io.err << jsonPath << ": " << e << "\n";
        io.err << "Nic nie zapisano.\n";
        return kFailure;
    }
    for (const CBron& b : monster.m_bronie) {
        if (b != CBron{b.m_nazwa}) {
            notes.push_back("Uwaga: plik potworów przechowuje tylko nazwy broni, bez ich liczb.");
            break;
        }
    }
    if (SaveFailed(AppendMonster(path, monster), io)) return kFailure;
    for (const std::string& n : notes) io.err << n << "\n";
    return kOk;
}

int Delete(const ArgParser& args, Streams io) {
    const std::string& path = args.Positional()[0];
    const auto number = MonsterNumber(args.Positional()[1], io);
    if (!number) return kUsage;
    // Held from the reading to the rewriting, so that a monster another
    // program adds meanwhile is not lost. (A missing catalogue is not made
    // for it: there is nothing to delete from.)
    std::string reason;
    const auto lock = FileLock::Acquire(path, &reason, WriteMode::ReplaceExisting);
    if (!lock) {
        io.err << ShownPathOnOneLine(
                      Cp1250ToUtf8(WithReason(std::string(kMonsterCannotWritePrefix) + Utf8ToCp1250Lossy(path), reason)))
               << "\n";
        return kFailure;
    }
    std::vector<CMonster> list;
    if (!LoadForCommand(path, list, io)) return kFailure;
    const auto index = MonsterIndex(*number, args.Positional()[1], list.size(), io);
    if (!index) return kFailure;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(*index));
    if (SaveFailed(RewriteMonsterFile(path, list), io)) return kFailure;
    return kOk;
}

constexpr PositionalDecl kFileOnly[] = {
    {"PLIK", "plik potworów"},
};
constexpr PositionalDecl kFileAndNumber[] = {
    {"PLIK", "plik potworów"},
    {"NR", "numer potwora, od 1"},
};
constexpr OptionDecl kAddOptions[] = {kJsonOption};

// The sub-commands: each one's declaration and handler in one row.
constexpr SubcommandDecl kSubcommands[] = {
    {{.name = "list", .summary = "Wypisuje nazwy potworów, po jednej w wierszu", .positionals = kFileOnly}, List},
    {{.name = "show", .summary = "Pokazuje potwora NR jako JSON", .positionals = kFileAndNumber}, Show},
    {{.name = "add",
      .summary = "Dopisuje potwora opisanego w M.json (jak „Nowy” w menedżerze)",
      .positionals = kFileOnly,
      .options = kAddOptions},
     Add},
    {{.name = "delete",
      .summary = "Usuwa potwora NR i zapisuje plik na nowo (jak „Usuń”)",
      .positionals = kFileAndNumber},
     Delete},
};

constexpr std::string_view kJsonNotes =
    "W JSON klucze to nazwy pól rekordu potwora bez „m_”. Klucz pominięty w opisie\n"
    "dostaje wartość nowego potwora; nieznane klucze, złe typy, liczby spoza zakresu\n"
    "i teksty spoza strony kodowej 1250 są odrzucane i nic nie zostaje zapisane.\n";

}  // namespace

const CommandDecl kMonstersCommand{
    .name = "monsters",
    .summary = "Przegląda katalog potworów, dodaje do niego i usuwa z niego potwory.",
    .subcommands = kSubcommands,
    .subcommandCount = std::size(kSubcommands),
    .notes = kJsonNotes,
};

int RunMonsters(const Args& args, Streams io) {
    return RunSubcommand(args, io, kMonstersCommand);
}

}  // namespace tolvek::cli
