// tolvek-cli options init [--base NAZWA] [--starter]: loads the options file of
// the current folder as the program does (tolvek.ini, or NAZWA.ini) and saves it
// back as OK in the options editor does. A missing file takes the built-in rule
// tables and is created with every key. With --starter a missing file is
// created with the starter options instead (a file that is there is left as it
// is), so a new user's first character can be generated and saved at once.

#include <filesystem>
#include <iterator>
#include <ostream>
#include <system_error>

#include "cli/Commands.h"
#include "cli/Output.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/Opcje.h"
#include "core/StarterOptions.h"
#include "core/Utf8Path.h"

namespace tolvek::cli {

namespace {

constexpr OptionDecl kBaseOption{.name = "--base", .value = "NAZWA", .help = "plik NAZWA.ini zamiast tolvek.ini"};
constexpr OptionDecl kStarterOption{
    .name = "--starter",
    .help = "brakujący plik powstaje z opcjami na początek (wbudowane tabele, Człowiek\n"
            "Wojownik, imię „Bohater”, broń i zbroja); istniejący zostaje bez zmian"};

constexpr OptionDecl kOptions[] = {kBaseOption, kStarterOption};

int SaveOptions(const COpcje& options, Streams io) {
    std::string error;
    if (!options.Save(&error)) {
        PrintCp(io.err, error + "\n");
        return kFailure;
    }
    io.out << "Zapisano plik opcji: " << options.FileName() << "\n";
    return kOk;
}

// options init: the options file loaded and saved back, or the starter file made.
int Init(const ArgParser& parser, Streams io) {
    const std::string base = parser.Value(kBaseOption).value_or(std::string());

    if (parser.Has(kStarterOption)) {
        COpcje starter = StarterOptions();
        starter.m_nazwa_pliku = base;
        const auto exists = [&] {
            std::error_code ec;
            return std::filesystem::exists(std::filesystem::symlink_status(PathFromUtf8(starter.FileName()), ec));
        };
        const auto leftAlone = [&] {
            io.out << "Plik opcji już istnieje, bez zmian: " << starter.FileName() << "\n";
            return kOk;
        };
        if (exists()) return leftAlone();
        // Made only where nothing is yet, in one step: a file that another
        // program puts there meanwhile (another run of this command, a copy)
        // is never replaced, and this run then leaves it alone.
        std::string error;
        if (starter.Save(&error, WriteMode::CreateNew)) {
            io.out << "Zapisano plik opcji: " << starter.FileName() << "\n";
            return kOk;
        }
        if (exists()) return leftAlone();
        PrintCp(io.err, error + "\n");
        return kFailure;
    }

    COpcje options;
    // As at start-up with this base name on the command line, but the first load
    // already reads the named file: that is the file the save will write.
    options.m_potwory.clear();
    options.m_nazwa_pliku = base;
    // Held from the reading to the saving, so that another program's change
    // in between is not written over with what was read before it.
    std::string reason;
    const auto lock = FileLock::Acquire(options.FileName(), &reason);
    std::string message;
    if (!lock) {
        // Nothing will be written, so a read without the lock is harmless and
        // tells the user first why the file is out of reach (e.g. unreadable).
        if (!options.Load(&message) && FileExists(options.FileName())) PrintCp(io.err, message + "\n");
        const std::string refusal = std::string("Nie można zapisać pliku opcji: "_cp) + Utf8ToCp1250Lossy(options.FileName());
        PrintCp(io.err, WithReason(refusal, reason));
        io.err << "\n";
        return kFailure;
    }
    if (!options.Load(&message)) PrintCp(io.err, message + "\n");
    return SaveOptions(options, io);
}

// The one sub-command, with its handler. Its options may come before or
// after its word ("options --starter init"), and "options --help" describes it.
constexpr SubcommandDecl kSubcommands[] = {
    {{.name = "init", .summary = "zapisuje plik opcji z kompletem kluczy", .options = kOptions}, Init},
};

}  // namespace

const CommandDecl kOptionsCommand{
    .name = "options",
    .summary = "Wczytuje plik opcji z bieżącego folderu tak jak program i zapisuje go jak OK w oknie opcji.",
    .subcommands = kSubcommands,
    .subcommandCount = std::size(kSubcommands),
    .notes = "Brakujący plik dostaje wbudowane tabele zasad.\n",
    .unknownSubcommand = "Nieznane polecenie opcji: ",
};

int RunOptions(const Args& args, Streams io) { return RunSubcommand(args, io, kOptionsCommand); }

}  // namespace tolvek::cli
