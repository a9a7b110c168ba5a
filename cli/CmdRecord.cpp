// show, import, export, level: the character file from the command line.

#include <limits>
#include <ostream>

#include "character/Player.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "cli/RecordJson.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/Vocabulary.h"
#include "sheet/LevelUp.h"
#include "sheet/TextExport.h"

namespace tolvek::cli {

namespace {

void PrintLine(std::ostream& os, std::string_view cp1250) {
    PrintCp(os, cp1250);
    os << "\n";
}

// Parses the arguments and wants exactly one file name; prints the usage otherwise.
bool OneFile(const ArgParser& args, std::string_view usage, Streams io) {
    if (!args.Ok()) {
        io.err << args.Error() << "\n";
    } else if (args.Positional().size() != 1) {
        io.err << "Użycie: tolvek-cli " << usage << "\n";
    } else {
        return true;
    }
    return false;
}

// Reads a character file as the sheet's "&Otwórz" does, printing the reason when it cannot.
bool Load(const std::string& path, CPlayer& player, Streams io) {
    std::string error;
    if (LoadPkcFile(path, player, &error) == PkcLoadResult::Loaded) return true;
    PrintLine(io.err, error);
    return false;
}

}  // namespace

int RunShow(const Args& raw, Streams io) {
    const ArgParser args(raw, {"--seed"}, {});
    if (!OneFile(args, "show PLIK.pkc", io)) return kUsage;
    if (!ApplySeed(args, io)) return kUsage;
    CPlayer player;
    if (!Load(args.Positional()[0], player, io)) return kFailure;
    player.UpdateDefence();
    player.UpdateDerived();
    io.out << WriteJson(PlayerToJson(player));
    return kOk;
}

int RunImport(const Args& raw, Streams io) {
    const ArgParser args(raw, {"-o"}, {});
    if (!OneFile(args, "import PLIK.json -o PLIK.pkc", io)) return kUsage;
    const auto target = args.Value("-o");
    if (!target) {
        io.err << "Użycie: tolvek-cli import PLIK.json -o PLIK.pkc\n";
        return kUsage;
    }
    const std::string& source = args.Positional()[0];
    std::string reason;
    const auto text = ReadWholeFile(source, kLargestTextFile, &reason);
    if (!text) {
        PrintCannotOpen(io.err, source, reason);
        return kFailure;
    }
    const JsonParseResult parsed = ParseJson(*text);
    if (!parsed.value) {
        io.err << source << ": " << parsed.error << "\n";
        return kFailure;
    }
    CPlayer player;
    std::vector<std::string> errors;
    if (!PlayerFromJson(*parsed.value, player, errors)) {
        for (const auto& e : errors) io.err << e << "\n";
        io.err << "Nie zapisano pliku " << *target << ".\n";
        return kFailure;
    }
    std::string error;
    if (!SavePkcFile(*target, player, &error)) {
        PrintLine(io.err, error);
        return kFailure;
    }
    return kOk;
}

int RunExport(const Args& raw, Streams io) {
    const ArgParser args(raw, {"-o"}, {});
    if (!OneFile(args, "export PLIK.pkc [-o PLIK.txt]", io)) return kUsage;
    CPlayer player;
    if (!Load(args.Positional()[0], player, io)) return kFailure;
    const std::string text = BuildTextExport(player);
    const auto target = args.Value("-o");
    if (!target) {
        PrintCp(io.out, text);
        return kOk;
    }
    std::string error;
    if (!WriteTextExport(*target, text, &error)) {
        PrintLine(io.err, error);
        return kFailure;
    }
    return kOk;
}

int RunLevel(const Args& raw, Streams io) {
    const ArgParser args(raw, {"--first", "--second", "--seed"}, {});
    if (!OneFile(args, "level PLIK.pkc [--first N] [--second M] [--seed S]", io)) return kUsage;
    std::uint32_t counts[2] = {0, 0};
    const char* names[2] = {"--first", "--second"};
    for (int i = 0; i < 2; ++i) {
        const auto text = args.Value(names[i]);
        if (!text) continue;
        const auto n = ParseUnsigned(*text);
        if (!n) {
            io.err << "Nieprawidłowa liczba poziomów dla " << names[i] << ": " << *text << "\n";
            return kUsage;
        }
        // Too many levels at once is the same mistake whatever the number's size.
        if (const std::string refusal = LevelCountRefusal(*n); !refusal.empty()) {
            PrintLine(io.err, refusal);
            return kUsage;
        }
        counts[i] = static_cast<std::uint32_t>(*n);
    }
    if (!ApplySeed(args, io)) return kUsage;

    const std::string& path = args.Positional()[0];
    CPlayer player;
    if (!Load(path, player, io)) return kFailure;
    const bool twoProfessions = player.m_profesja2_int != kNoSecondProfession;
    if (!twoProfessions && counts[1] > 0) {
        io.err << "Postać ma tylko jedną profesję: --second nie ma zastosowania.\n";
        return kFailure;
    }
    std::string message;
    if (!RaiseLevels(player, counts[0], counts[1], &message)) {
        PrintLine(io.err, message);
        return kFailure;
    }
    if (!SaveExistingPkcFile(path, player, &message)) {
        PrintLine(io.err, message);
        return kFailure;
    }
    io.out << "POZ: " << player.m_poziom1;
    if (twoProfessions) io.out << " / " << player.m_poziom2;
    io.out << "\n";
    return kOk;
}

}  // namespace tolvek::cli
