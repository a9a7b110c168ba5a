#pragma once
// Shared plumbing of tolvek-cli: arguments, output, messages.
//
// Every command is a function taking its arguments (after the command word)
// and the two output streams, returning the exit status. Texts printed are
// UTF-8; texts from records are CP1250 and go through Out()/Cp1250ToUtf8.

#include <cstdint>
#include <iosfwd>
#include <streambuf>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvek::cli {

struct Streams {
    std::ostream& out;
    std::ostream& err;
};

using Args = std::vector<std::string>;
using CommandFn = int (*)(const Args& args, Streams io);

struct Command {
    std::string_view name;
    std::string_view usage;    // one line, Polish, UTF-8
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

// Simple option scanner: flags that take a value ("-o FILE", "--seed 5") and
// switches ("--open"). Unknown options and missing values are usage errors.
class ArgParser {
public:
    ArgParser(const Args& args, std::vector<std::string> valueOptions, std::vector<std::string> switches);

    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }  // Polish, UTF-8

    std::optional<std::string> Value(std::string_view name) const;
    bool Has(std::string_view name) const;
    const std::vector<std::string>& Positional() const { return m_positional; }

private:
    std::vector<std::pair<std::string, std::string>> m_values;
    std::vector<std::string> m_switches;
    std::vector<std::string> m_positional;
    std::string m_error;
};

// Whole numbers from argument text; nothing when malformed or out of range.
std::optional<std::int64_t> ParseInt(std::string_view text);
std::optional<std::uint64_t> ParseUnsigned(std::string_view text);

// --seed S: makes the run reproducible (seed S, tick counter 0, 1, 2, ...).
// Without it the seed comes from the clock as at start-up of the program.
// Returns false (and prints a message) when S is malformed.
bool ApplySeed(const ArgParser& args, Streams io);

// Prints a CP1250 text as UTF-8.
void PrintCp(std::ostream& os, std::string_view cp1250);

// "Nie można otworzyć pliku: PATH (reason)" and a line break; the path as
// typed, the reason CP1250 (none when empty).
void PrintCannotOpen(std::ostream& os, const std::string& path, std::string_view reason);

// The whole command line after the program's name: help, version or one
// command. Returns the exit status.
int RunCommandLine(const Args& args, Streams io);

// A stream buffer writing to a file descriptor that remembers the first
// failed write (a full disk, a closed pipe): standard output of the program,
// which must never fail silently.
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
