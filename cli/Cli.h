#pragma once
// Shared plumbing of tolvek-cli: arguments, output, messages.
//
// Every command is a function taking its arguments (after the command word)
// and the two output streams, returning the exit status. Texts printed are
// UTF-8; texts from records are CP1250 and go through PrintCp()/Cp1250ToUtf8.

#include <cstdint>
#include <iosfwd>
#include <functional>
#include <streambuf>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/NumberText.h"  // command-line numbers: ArgumentWholeNumber, ArgumentUnsignedNumber

namespace tolvek::cli {

struct Streams {
    std::ostream& out;
    std::ostream& err;
};

using Args = std::vector<std::string>;
using CommandFn = int (*)(const Args& args, Streams io);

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
    const CommandDecl* subcommands = nullptr;  // the word after the command picks one ("monsters list")
    std::size_t subcommandCount = 0;
    std::string_view notes = {};       // a closing paragraph of the command's help
    std::string_view unexpected = {};  // the refusal of a word beyond the arguments; "Nieoczekiwany argument: WORD" when empty

    std::span<const CommandDecl> Subcommands() const { return {subcommands, subcommandCount}; }
};

// Shared declarations.
inline constexpr OptionDecl kSeedOption{.name = "--seed", .value = "S", .help = "powtarzalne losowanie (ziarno S)"};
inline constexpr OptionDecl kHelpOption{.name = "--help", .alias = "-h", .help = "ta pomoc"};

struct Command {
    const CommandDecl* decl;
    CommandFn run;
};

// The command table (main.cpp dispatches through it).
const std::vector<Command>& Commands();

// Exit statuses, the same for every command. Which one a refusal takes
// depends on its kind only: anything wrong with the command line itself
// (whatever the command) is kUsage; anything that goes wrong while doing it
// is kFailure.
inline constexpr int kOk = 0;
inline constexpr int kFailure = 1;  // a file, its content, the rules or the output failed
inline constexpr int kUsage = 2;    // malformed arguments, numbers out of their range

struct ExitStatusInfo {
    int status;
    std::string_view meaning;  // Polish, UTF-8, for --help
};
inline constexpr ExitStatusInfo kExitStatuses[] = {
    {kOk, "polecenie wykonane"},
    {kFailure,
     "polecenie nie powiodło się: pliku nie da się odczytać ani zapisać (przyczyna w komunikacie), "
     "plik jest uszkodzony lub innego rodzaju, zasady odmówiły, albo nie da się pisać na standardowe wyjście"},
    {kUsage,
     "błędne wywołanie: nieznane polecenie lub opcja, brak wartości, liczba nieprawidłowa "
     "lub spoza dozwolonego zakresu"},
};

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
// then runs[i] for sub-command i of the declaration. No word, or one naming no
// sub-command, is refused with the command's usage.
using SubcommandFn = int (*)(const ArgParser& args, Streams io);
int RunSubcommand(const Args& args, Streams io, const CommandDecl& command, std::span<const SubcommandFn> runs);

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

// Prints a CP1250 text as UTF-8.
void PrintCp(std::ostream& os, std::string_view cp1250);

// A text for one line of the terminal: control characters (C0, DEL and C1)
// shown escaped, as \n, \r, \t or \xHH (HH the byte in hexadecimal; a C1
// character by its CP1250 byte), and a backslash doubled, so that the text
// cannot break the line or drive the terminal and reads back unambiguously.
// Other bytes pass unchanged.
std::string ShownOnOneLine(std::string_view utf8);

// A text laid out in lines and tab stops for the terminal: every piece
// between them as ShownOnOneLine shows it, the line feeds and tabs kept.
std::string ShownLines(std::string_view utf8);

// A path, or a message that names one, for one line: as ShownOnOneLine, except
// that where the backslash separates folders (Windows) it passes unchanged,
// so that C:\Gry\a.pot reads as the user typed it. No name there can hold a
// backslash or a control character, so the text still reads back.
std::string ShownPathOnOneLine(std::string_view utf8);

// "Nie można otworzyć pliku: PATH (reason)" and a line break; the path as
// typed (its control characters escaped), the reason CP1250 (none when empty).
void PrintCannotOpen(std::ostream& os, const std::string& path, std::string_view reason);

// True, after printing why on `err`, when `output` is the same file as
// `input` (through any path, symlink or hard link): writing it would destroy
// what the command reads.
bool RefuseOutputOverInput(const std::string& input, const std::string& output, std::ostream& err);

// Runs `run` and returns its status; an exception that escapes it is
// reported on `err` in Polish with its reason and gives kFailure, so that no
// command ends in an abort.
int RunGuarded(const std::function<int()>& run, std::ostream& err);

// The whole command line after the program's name: help, version or one
// command. Returns the exit status.
int RunCommandLine(const Args& args, Streams io);

// A stream buffer writing to a file descriptor (through the platform's
// terminal writer) that remembers the first failed write (a full disk, a
// closed pipe): standard output of the program, which must never fail silently.
class FdOutputBuffer : public std::streambuf {
public:
    explicit FdOutputBuffer(int fd) : m_fd(fd) { setp(m_buffer, m_buffer + sizeof m_buffer); }
    ~FdOutputBuffer() override { sync(); }

    int Error() const { return m_error; }  // errno of the first failure, 0 when none

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool Flush();
    int m_fd;
    int m_error = 0;
    char m_buffer[16384];
};

// Runs the command line with standard output going to `outFd`, then flushes
// it; a failed output is reported on `err` and turns a success into kFailure.
int RunWithCheckedOutput(const Args& args, int outFd, std::ostream& err);

}  // namespace tolvek::cli
