/*
 * Reads a command's words against its CommandDecl table, and prints usage lines and help from the
 * same table. ArgParser reads every word once in its constructor, keeping arguments, switches and
 * values by declared name, then records the first refusal; its accessors look options up by
 * declaration and throw std::logic_error when the command lacks that option or it is of the other
 * kind. HelpOrRefusal is the usual first step of a command and UsageError the shared refusal.
 * RunSubcommand picks a sub-command by the first word, reading a command of one sub-command as a
 * single command through OneCommand.
 */
#include "cli/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <ostream>
#include <stdexcept>

#include "core/Dice.h"
#include "core/NumberText.h"

namespace tolvek::cli {

// ---- Options -----------------------------------------------------------------

ArgParser::ArgParser(const Args& args, const CommandDecl& decl, std::string_view path)
    : m_decl(&decl), m_path(path.empty() ? decl.name : path) {
    // Reading stops at the first help request or refusal, so words after it are never looked at.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Too short, not starting with '-', or '-' then a digit: an argument. "-5" and "-" are
        // arguments, "-n" is an option.
        if (a.size() < 2 || a[0] != '-' || std::isdigit(static_cast<unsigned char>(a[1])) != 0) {
            m_positional.push_back(a);
            continue;
        }
        // Help returns before the required checks, so "--help" alone gives help, while "--bogus
        // --help" is refused at "--bogus" first.
        if (a == kHelpOption.name || a == kHelpOption.alias) {
            m_help = true;
            return;
        }
        const OptionDecl* option = Find(a);
        if (!option) {
            m_error = "Nieznana opcja: " + a;
            return;
        }
        if (!option->TakesValue()) {
            m_switches.push_back(option->name);
            continue;
        }
        if (i + 1 >= args.size()) {
            m_error = "Opcja " + a + " wymaga wartości.";
            return;
        }
        // The next word is taken as the value whatever it looks like: "-n --open" gives --count
        // the value "--open".
        m_values.emplace_back(option->name, args[++i]);
    }
    // Required options are checked only after every word is read; an empty value counts as
    // missing.
    for (const OptionDecl& option : decl.options) {
        if (!option.required || !Value(option).value_or(std::string()).empty()) continue;
        m_error = option.missing.empty() ? "Brak opcji " + std::string(option.Shown()) + "."
                                         : std::string(option.missing);
        return;
    }
    // An empty refusal from PositionalRefusal leaves the parser Ok.
    m_error = PositionalRefusal();
}

std::string ArgParser::PositionalRefusal() const {
    const std::span<const PositionalDecl> declared = m_decl->positionals;
    const std::size_t given = m_positional.size();
    // Reports the first missing required argument; the loop stops at the first optional one, since
    // optional ones come after every required one.
    for (std::size_t i = given; i < declared.size(); ++i) {
        if (declared[i].optional) break;  // and so is every one after it
        if (!declared[i].missing.empty()) return std::string(declared[i].missing);
        return "Brak argumentu " + std::string(declared[i].name) + ".";
    }
    const bool repeated = !declared.empty() && declared.back().repeated;
    // With one declared argument and words "a b", the refusal names "b", the first word beyond the
    // declared ones, unless the command gives its own text.
    if (given <= declared.size() || repeated) return {};
    if (!m_decl->unexpected.empty()) return std::string(m_decl->unexpected);
    return "Nieoczekiwany argument: " + m_positional[declared.size()];
}

// Matches the long name or a non-empty alias; the first declared match wins.
const OptionDecl* ArgParser::Find(std::string_view nameOrAlias) const {
    for (const OptionDecl& option : m_decl->options)
        if (option.name == nameOrAlias || (!option.alias.empty() && option.alias == nameOrAlias)) return &option;
    return nullptr;
}

// Looks the option up by its name in this command's own table, so a shared constant such as
// kSeedOption works only where the command lists it.
const OptionDecl& ArgParser::Declared(const OptionDecl& option, bool takesValue) const {
    const OptionDecl* own = Find(option.name);
    if (!own)
        throw std::logic_error("opcja " + std::string(option.name) + " nie jest zadeklarowana dla polecenia " + m_path);
    if (own->TakesValue() != takesValue)
        throw std::logic_error("opcja " + std::string(option.name) + " polecenia " + m_path +
                               (takesValue ? " nie przyjmuje wartości" : " przyjmuje wartość"));
    return *own;
}

std::optional<std::string> ArgParser::Value(const OptionDecl& option) const {
    const OptionDecl& own = Declared(option, true);
    std::optional<std::string> found;
    for (const auto& [k, v] : m_values)
        if (k == own.name) found = v;  // the last one wins
    return found;
}

std::vector<std::string> ArgParser::Values(const OptionDecl& option) const {
    const OptionDecl& own = Declared(option, true);
    std::vector<std::string> found;
    for (const auto& [k, v] : m_values)
        if (k == own.name) found.push_back(v);
    return found;
}

// Switches are kept by declared name, so "-x" and its long form are found alike.
bool ArgParser::Has(const OptionDecl& option) const {
    const OptionDecl& own = Declared(option, false);
    return std::find(m_switches.begin(), m_switches.end(), own.name) != m_switches.end();
}

std::string AsciiLower(std::string_view text) {
    std::string s(text);
    // std::tolower in the default C locale changes only A to Z; other bytes, such as UTF-8
    // letters, pass unchanged.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A whole number is taken as a position and never tried as a name: with count 3, "2" gives 2 and
// "5" gives nothing. Names compare in any ASCII case; empty identifiers never match.
std::optional<int> ReadListChoice(std::string_view text, int count, std::string_view (*id)(int)) {
    if (auto n = ArgumentWholeNumber(text)) {
        if (*n >= 0 && *n < count) return static_cast<int>(*n);
        return std::nullopt;
    }
    const std::string wanted = AsciiLower(text);
    for (int i = 0; i < count; ++i) {
        const std::string_view name = id(i);
        if (!name.empty() && AsciiLower(name) == wanted) return i;
    }
    return std::nullopt;
}

bool ApplySeed(const ArgParser& args, Streams io) {
    if (auto s = args.Value(kSeedOption)) {
        auto v = ArgumentWholeNumber(*s);
        // Accepts int32 minimum up to uint32 maximum; the cast through uint32 maps 4294967295 and
        // -1 to the same seed.
        if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::uint32_t>::max()) {
            io.err << "Nieprawidłowe ziarno: " << *s << "\n";
            return false;
        }
        SeedReproducibly(static_cast<std::int32_t>(static_cast<std::uint32_t>(*v)));
    } else {
        SeedFromTick();
    }
    return true;
}

// ---- Sub-commands ---------------------------------------------------------------

namespace {

// "Brak polecenia: list, show, add, delete."
std::string NoSubcommand(const CommandDecl& command) {
    std::string names;
    // Sub-command names joined by ", " in declared order.
    for (const CommandDecl& sub : command.Subcommands()) names += (names.empty() ? "" : ", ") + std::string(sub.name);
    return "Brak polecenia: " + names + ".";
}

// A command of a single sub-command as one command: the sub-command's word is
// its argument, the sub-command's options are its own.
class OneCommand {
public:
    // Members initialise in declared order: m_word points at m_missing's text and m_decl spans
    // m_word, so the order matters, and copying is deleted because the views point into the object
    // itself.
    explicit OneCommand(const CommandDecl& command)
        : m_missing(NoSubcommand(command)),
          m_word{{.name = Only(command).name, .help = Only(command).summary, .missing = m_missing}},
          m_decl{.name = command.name,
                 .summary = command.summary,
                 .positionals = m_word,
                 .options = Only(command).options,
                 .notes = command.notes,
                 .unexpected = Only(command).unexpected} {}
    OneCommand(const OneCommand&) = delete;
    OneCommand& operator=(const OneCommand&) = delete;

    // Assumes at least one sub-command.
    static const SubcommandDecl& Only(const CommandDecl& command) { return command.Subcommands().front(); }
    const CommandDecl& Decl() const { return m_decl; }

private:
    std::string m_missing;
    PositionalDecl m_word[1];
    CommandDecl m_decl;
};

}  // namespace

// ---- Help ----------------------------------------------------------------------

namespace {

// "-o PLIK.pkc", "--open".
std::string OptionWithValue(const OptionDecl& option, std::string_view shownName) {
    std::string text(shownName);
    if (option.TakesValue()) text.append(" ").append(option.value);
    return text;
}

// The arguments and options after the command's words.
std::string UsageTail(const CommandDecl& decl) {
    std::string text;
    const auto add = [&text](std::string_view part) {
        if (!text.empty()) text += ' ';
        text += part;
    };
    for (const PositionalDecl& p : decl.positionals) {
        const std::string shown = std::string(p.name) + (p.repeated ? "..." : "");
        add(p.optional ? "[" + shown + "]" : shown);
    }
    for (const OptionDecl& o : decl.options) {
        const std::string shown = OptionWithValue(o, o.Shown());
        add(o.required ? shown : "[" + shown + "]");
    }
    return text;
}

std::string Joined(std::string_view head, const std::string& tail) {
    return tail.empty() ? std::string(head) : std::string(head) + " " + tail;
}

// One entry of a help listing: the label in its column, then the help, its
// further lines under the first.
struct HelpEntry {
    std::string label;
    std::string_view help;
};

constexpr std::size_t kWidestLabel = 26;

// A heading and its entries, or nothing when there are none.
std::string Section(std::string_view heading, const std::vector<HelpEntry>& entries) {
    // The column fits the widest label of at most kWidestLabel characters; wider labels do not
    // widen it and get their help on the next line.
    if (entries.empty()) return {};
    std::size_t column = 0;
    for (const HelpEntry& e : entries)
        if (Utf8Width(e.label) <= kWidestLabel) column = std::max(column, Utf8Width(e.label));
    column += 4;  // two before the label, two after it
    std::string text = std::string(heading) + "\n";
    for (const HelpEntry& e : entries) {
        std::string lead = "  " + e.label;
        // With a widest label of 10 the column is 14: "  " plus a 10-character label is 12, plus 2
        // is 14, not over, so the help follows on the same line. A 30-character label makes 32;
        // its help starts below, padded to column 14.
        if (Utf8Width(lead) + 2 > column || e.help.empty()) {  // too wide: the help starts below
            text += lead + "\n";
            lead.clear();
        }
        std::string_view help = e.help;
        while (!help.empty()) {
            // Lead is cleared after the first line, so each further help line is padded from the
            // left edge to the column.
            const std::size_t end = help.find('\n');
            text += lead + std::string(column - Utf8Width(lead), ' ') + std::string(help.substr(0, end)) + "\n";
            lead.clear();
            help = end == std::string_view::npos ? std::string_view() : help.substr(end + 1);
        }
    }
    return text;
}

}  // namespace

std::string UsageLine(const CommandDecl& decl, std::string_view path) {
    // For a command with sub-commands each alternative is the sub-command word and its own tail,
    // joined by " | " after the path.
    if (decl.subcommandCount == 0) return Joined(path, UsageTail(decl));
    std::string alternatives;
    for (const CommandDecl& sub : decl.Subcommands()) {
        if (!alternatives.empty()) alternatives += " | ";
        alternatives += Joined(sub.name, UsageTail(sub));
    }
    return Joined(path, alternatives);
}

int PrintCommandHelp(std::ostream& os, const CommandDecl& decl, std::string_view path) {
    // A single sub-command's help comes from the OneCommand view, as RunSubcommand reads that
    // command.
    if (decl.subcommandCount == 1) return PrintCommandHelp(os, OneCommand(decl).Decl(), path);
    std::vector<HelpEntry> arguments, subcommands, options;
    for (const PositionalDecl& p : decl.positionals) arguments.push_back({std::string(p.name), p.help});
    for (const CommandDecl& sub : decl.Subcommands())
        subcommands.push_back({Joined(sub.name, UsageTail(sub)), sub.summary});
    const auto addOption = [&options](const OptionDecl& o) {
        const std::string names =
            o.alias.empty() ? std::string(o.name) : std::string(o.alias) + ", " + std::string(o.name);
        options.push_back({OptionWithValue(o, names), o.help});
    };
    for (const OptionDecl& o : decl.options) addOption(o);
    // --help is listed last for every command, though no command declares it.
    addOption(kHelpOption);
    // Blocks separated by an empty line.
    const std::string blocks[] = {
        "Użycie: tolvek-cli " + UsageLine(decl, path) + "\n",
        std::string(decl.summary) + "\n",
        Section("Argumenty:", arguments),
        Section("Polecenia:", subcommands),
        Section("Opcje:", options),
        decl.subcommandCount > 0 ? "Opis każdego z nich: tolvek-cli " + std::string(path) + " POLECENIE --help\n"
                                 : std::string(),
        std::string(decl.notes),
    };
    // Empty blocks are skipped, and a blank line goes before each non-empty block but the first.
    bool first = true;
    for (const std::string& block : blocks) {
        if (block.empty()) continue;
        os << (first ? "" : "\n") << block;
        first = false;
    }
    return kOk;
}

int UsageError(const ArgParser& args, Streams io, std::string_view why) {
    // An empty reason is left out, leaving only the usage and the hint.
    if (!why.empty()) io.err << why << "\n";
    io.err << "Użycie: tolvek-cli " << UsageLine(args.Decl(), args.Path()) << "\n"
           << "Spróbuj: tolvek-cli " << args.Path() << " --help\n";
    return kUsage;
}

std::optional<int> HelpOrRefusal(const ArgParser& args, Streams io) {
    // Help is checked before the error, so a help request never prints a refusal.
    if (args.HelpWanted()) return PrintCommandHelp(io.out, args.Decl(), args.Path());
    if (!args.Ok()) return UsageError(args, io, args.Error());
    return std::nullopt;
}

std::size_t Utf8Width(std::string_view utf8) {
    // Counts bytes that are not UTF-8 continuation bytes (10xxxxxx): "Średnia" is 8 bytes and 7
    // characters.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

static std::string UnknownSubcommand(const CommandDecl& command, std::string_view word) {
    // A command's own text is a prefix; the word follows it directly, with no space added.
    if (!command.unknownSubcommand.empty()) return std::string(command.unknownSubcommand) + std::string(word);
    return "Nieznane polecenie: " + std::string(command.name) + " " + std::string(word);
}

int RunSubcommand(const Args& args, Streams io, const CommandDecl& command) {
    const std::span<const SubcommandDecl> subs = command.Subcommands();
    // The whole command line goes to one parser, so the sub-command's options may come before or
    // after its word.
    if (subs.size() == 1) {
        const OneCommand one(command);
        const ArgParser parser(args, one.Decl(), command.name);
        if (const auto status = HelpOrRefusal(parser, io)) return *status;
        // Safe to take the front: the OneCommand argument is not optional, so an Ok parser holds
        // at least one word.
        const std::string& word = parser.Positional().front();
        if (word != subs.front().name)
            return UsageError(parser, io, UnknownSubcommand(command, word));
        return subs.front().run(parser, io);
    }
    // Only the first word is the command's own: its help, or the sub-command.
    const ArgParser top({}, command);
    if (args.empty()) return UsageError(top, io, NoSubcommand(command));
    // Help is only recognised as the first word; later ones go to the sub-command's parser.
    if (args.front() == kHelpOption.name || args.front() == kHelpOption.alias)
        return PrintCommandHelp(io.out, command, command.name);
    for (const SubcommandDecl& sub : subs) {
        if (sub.name != args.front()) continue;
        // The sub-command reads the words after its own, with "command sub" as its path in usage
        // lines.
        const ArgParser parser(Args(args.begin() + 1, args.end()), sub,
                               std::string(command.name) + " " + std::string(sub.name));
        if (const auto status = HelpOrRefusal(parser, io)) return *status;
        return sub.run(parser, io);
    }
    return UsageError(top, io, UnknownSubcommand(command, args.front()));
}

}  // namespace tolvek::cli
