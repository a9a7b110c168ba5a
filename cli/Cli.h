#pragma once
// Shared plumbing of tolvek-cli: arguments, output, messages.
//
// Every command is a function taking its arguments (after the command word)
// and the two output streams, returning the exit status. Texts printed are
// UTF-8; texts from records are CP1250 and go through Out()/Cp1250ToUtf8.

#include <cstdint>
#include <iosfwd>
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

// Exit statuses.
inline constexpr int kOk = 0;
inline constexpr int kFailure = 1;   // the operation failed (file, data)
inline constexpr int kUsage = 2;     // malformed arguments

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

}  // namespace tolvek::cli
