#pragma once
// What a command of tolvek-cli accepts and how its command line is read: the
// declarations of options, arguments and sub-commands, the parser that reads
// by them, and the usage lines and help printed from them.
//
// Every command is a function taking its arguments (after the command word)
// and the two output streams, returning the exit status (cli/ExitStatus.h).
// Texts printed are UTF-8 (cli/Output.h for texts from records, in CP1250).

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ExitStatus.h"
#include "core/NumberText.h"  // command-line numbers: ArgumentWholeNumber, ArgumentUnsignedNumber

namespace tolvek::cli {

struct Streams {
    std::ostream& out;
    std::ostream& err;
};

using Args = std::vector<std::string>;
using CommandFn = int (*)(const Args& args, Streams io);

class ArgParser;
// The handler of a sub-command, given its command line read by its declaration.
using SubcommandFn = int (*)(const ArgParser& args, Streams io);
struct SubcommandDecl;

// ---- What a command accepts ------------------------------------------------------
//
// Every command declares its options and arguments once, as a table beside its
// code; the parser reads the command line by that table, and the one-line
// usage, the general help and "COMMAND --help" are all printed from it. Texts
// are Polish, UTF-8.

// One option: a value option ("--race R", "-o PLIK" for "--output PLIK") or a
// switch ("--open"). Every command also takes "-h"/"--help" without declaring it.
struct OptionDecl {
    std::string_view name;          // "--race"
    std::string_view alias = {};    // a short form ("-o"); usage lines show it instead of the name
    std::string_view value = {};    // the value's placeholder ("PLIK.pkc", "N"); empty for a switch
    std::string_view help = {};     // what it does; further lines after "\n"
    bool required = false;          // the command refuses to run without it (or with it empty)
    std::string_view missing = {};  // that refusal; "Brak opcji NAME." when empty

    bool TakesValue() const { return !value.empty(); }
    std::string_view Shown() const { return alias.empty() ? name : alias; }
};

// One argument given by its place ("PLIK.pkc"). The parser takes the words
// that are not options, in order, one for each declared argument: those not
// optional must be there, optional ones (only after every required one) may
// be left out, and a repeated last one takes every further word. A word left
// over is refused.
struct PositionalDecl {
    std::string_view name;
    std::string_view help = {};
    bool optional = false;          // may be left out; usage lines show it in brackets
    bool repeated = false;          // the last one only: any number of them, "NAME..." in usage lines
    std::string_view missing = {};  // the refusal when it is left out; "Brak argumentu NAME." when empty
};

struct CommandDecl {
    std::string_view name;     // "roll", or a sub-command's own word ("add")
    std::string_view summary;  // what the command does, one line
    std::span<const PositionalDecl> positionals = {};
    std::span<const OptionDecl> options = {};
    const SubcommandDecl* subcommands = nullptr;  // the word after the command picks one ("monsters list")
    std::size_t subcommandCount = 0;
    std::string_view notes = {};       // a closing paragraph of the command's help
    std::string_view unexpected = {};  // the refusal of a word beyond the arguments; "Nieoczekiwany argument: WORD" when empty
    std::string_view unknownSubcommand = {};  // the refusal of a word that names no sub-command, before the word;
                                              // "Nieznane polecenie: COMMAND " when empty

    std::span<const SubcommandDecl> Subcommands() const;
};

// One row of a command's table of sub-commands: the sub-command's declaration
// (its own word as the name) and its handler, side by side.
struct SubcommandDecl : CommandDecl {
    SubcommandFn run = nullptr;
};

inline std::span<const SubcommandDecl> CommandDecl::Subcommands() const { return {subcommands, subcommandCount}; }

// Shared declarations.
inline constexpr OptionDecl kSeedOption{.name = "--seed", .value = "S", .help = "powtarzalne losowanie (ziarno S)"};
inline constexpr OptionDecl kHelpOption{.name = "--help", .alias = "-h", .help = "ta pomoc"};

// The command line of one command read by its declaration. An option not
// declared, a value option without its value, a missing required option, a
// missing argument and a word beyond the declared arguments are refused, in
// that order (Error(), Polish, UTF-8); "-h"/"--help" seen before a refused
// option asks for the command's help instead. A word that starts with "-" and
// a digit is an argument (a negative number), not an option.
//
// Options are looked up by their declaration (the command's own constant, or a
// shared one such as kSeedOption), never by a typed name. Looking up an option
// the command does not declare, a switch's value or whether a value option was
// given is a fault of the program, not of the user: it throws std::logic_error.
class ArgParser {
public:
    // `path` names the command in usage lines ("monsters add"); the declared name when empty.
    ArgParser(const Args& args, const CommandDecl& decl, std::string_view path = {});

    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }
    bool HelpWanted() const { return m_help; }

    // A value option's value, given by its name or its alias; the last value given wins.
    std::optional<std::string> Value(const OptionDecl& option) const;
    // Every value of an option that may be given more than once, in order.
    std::vector<std::string> Values(const OptionDecl& option) const;
    // Whether a switch was given.
    bool Has(const OptionDecl& option) const;
    // The arguments, in order: at least the required ones; beyond them only
    // declared ones (a repeated last one any number of times).
    const std::vector<std::string>& Positional() const { return m_positional; }

    const CommandDecl& Decl() const { return *m_decl; }
    const std::string& Path() const { return m_path; }

private:
    const OptionDecl* Find(std::string_view nameOrAlias) const;
    // The command's own declaration of `option`, of the same kind; throws when there is none.
    const OptionDecl& Declared(const OptionDecl& option, bool takesValue) const;
    std::string PositionalRefusal() const;

    const CommandDecl* m_decl;
    std::string m_path;
    std::vector<std::pair<std::string_view, std::string>> m_values;  // by declared name
    std::vector<std::string_view> m_switches;
    std::vector<std::string> m_positional;
    std::string m_error;
    bool m_help = false;
};

// A command made of sub-commands ("monsters list", "encounter new"): its own
// help, or the sub-command named by the first word with its help or refusal,
// then that sub-command's handler. No word, or one naming no sub-command, is
// refused with the command's usage.
//
// A command with a single sub-command ("options init") reads as one command
// whose argument is that word: the sub-command's options may stand before or
// after it, and the command, and the sub-command, have one help, where the
// word is listed as the argument and the sub-command's options as the
// command's.
int RunSubcommand(const Args& args, Streams io, const CommandDecl& command);

// "character -o PLIK.pkc [--race R] ...": the command's words, its arguments
// (an optional one in brackets, a repeated one followed by "...") and its
// options (a required one bare, the others in brackets), in declared order; a
// command with sub-commands lists them all, joined by " | ".
std::string UsageLine(const CommandDecl& decl, std::string_view path);

// "COMMAND --help": the usage, the summary, every argument, sub-command and
// option with its help, then the notes. Returns kOk.
int PrintCommandHelp(std::ostream& os, const CommandDecl& decl, std::string_view path);

// A malformed command line, the one way every command reports it: `why`, the
// usage and where to read more, on standard error. Returns kUsage.
int UsageError(const ArgParser& args, Streams io, std::string_view why);

// The usual start of a command: its help when asked for (kOk), the parser's
// refusal with the usage (kUsage), or nothing when the command goes on.
std::optional<int> HelpOrRefusal(const ArgParser& args, Streams io);

// Characters of a UTF-8 text (what a terminal column counts).
std::size_t Utf8Width(std::string_view utf8);

// --seed S: makes the run reproducible (seed S, tick counter 0, 1, 2, ...).
// Without it the seed comes from the clock as at start-up of the program.
// Returns false (and prints a message) when S is malformed.
bool ApplySeed(const ArgParser& args, Streams io);

// The text with ASCII letters in lower case.
std::string AsciiLower(std::string_view text);

// A list position 0..count-1, or an identifier id(i) of the list in any case;
// nothing when the text is neither.
std::optional<int> ReadListChoice(std::string_view text, int count, std::string_view (*id)(int));

}  // namespace tolvek::cli
