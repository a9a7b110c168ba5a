// What each command accepts: the parser reads by the declaration, and the
// usage lines and "COMMAND --help" are printed from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "CliTestRun.h"
#include "cli/Commands.h"
#include "support/ShellCommand.h"
#include "support/SystemOnly.h"
#include "support/TempDir.h"

namespace tolvek::cli {
namespace {

using test::CliRun;
using tolvek::test::ScopedCurrentDir;
using tolvek::test::TempDir;

// Runs a whole command line, beginning with the command word, and returns its status and both
// captured streams, which the tests compare with the declarations.
CliRun CommandLine(const Args& args) { return test::RunCommand(RunCommandLine, args); }

// Joins the words with a trailing space after each, for example {"roll", "k10"} gives "roll k10 ".
// It is only used as context in failure messages, never compared.
std::string Shown(const Args& args) {
    std::string line;
    for (const std::string& a : args) line += a + " ";
    return line;
}

// Every command, and every sub-command under its command's name, with the words that call it.
struct Declared {
    // The words typed after the program name to reach this declaration, for example {"monsters",
    // "show"}.
    Args words;
    // Points into the declarations returned by Commands() and their sub-command tables, so it
    // stays valid only while those do.
    const CommandDecl* decl;
};

// Lists each command first and then its sub-commands. A command with sub-commands therefore
// appears both on its own and once per sub-command, and both forms get their help checked.
std::vector<Declared> EveryDeclaration() {
    std::vector<Declared> all;
    for (const Command& c : Commands()) {
        all.push_back({{std::string(c.decl->name)}, c.decl});
        for (const CommandDecl& sub : c.decl->Subcommands())
            all.push_back({{std::string(c.decl->name), std::string(sub.name)}, &sub});
    }
    return all;
}

// Joins the words with single spaces and no trailing space, for example "monsters show". UsageLine
// needs exactly this form as its prefix, so Shown cannot be used in its place.
std::string Path(const Args& words) {
    std::string path;
    for (const std::string& w : words) path += (path.empty() ? "" : " ") + w;
    return path;
}

TEST(CommandHelp, EveryCommandExplainsItselfAndEachOfItsOptions) {
    for (const Declared& d : EveryDeclaration()) {
        // Both spellings of help must behave the same, although neither appears in any command's
        // options table.
        for (const char* help : {"--help", "-h"}) {
            Args args = d.words;
            args.push_back(help);
            const CliRun r = CommandLine(args);
            ASSERT_EQ(r.status, kOk) << Shown(args) << r.err;
            EXPECT_EQ(r.err, "") << Shown(args);
            // rfind with position 0 is a starts-with test: the usage line must be the very first
            // line of the help, followed by one blank line.
            EXPECT_EQ(r.out.rfind("Użycie: tolvek-cli " + UsageLine(*d.decl, Path(d.words)) + "\n\n", 0), 0u)
                << r.out;
            EXPECT_NE(r.out.find(std::string(d.decl->summary) + "\n"), std::string::npos) << Shown(args);
            // A positional's entry starts a line with a two-space indent and is followed by a
            // space. Finding the name only in the usage line would therefore not satisfy this
            // check.
            for (const PositionalDecl& p : d.decl->positionals)
                EXPECT_NE(r.out.find("\n  " + std::string(p.name) + " "), std::string::npos) << Shown(args) << p.name;
            for (const CommandDecl& sub : d.decl->Subcommands())
                EXPECT_NE(r.out.find("\n  " + std::string(sub.name) + " "), std::string::npos)
                    << Shown(args) << sub.name;
            // Builds the first column of an option's entry, with the short form first when there
            // is one. The required output option of the test table below would give "\n  -o,
            // --output PLIK ".
            for (const OptionDecl& o : d.decl->options) {
                const std::string names =
                    o.alias.empty() ? std::string(o.name) : std::string(o.alias) + ", " + std::string(o.name);
                const std::string entry = "\n  " + names + (o.TakesValue() ? " " + std::string(o.value) : "") + " ";
                EXPECT_NE(r.out.find(entry), std::string::npos) << Shown(args) << o.name << "\n" << r.out;
                // Every declared option must carry help text, even a switch whose entry has no
                // value name.
                EXPECT_FALSE(o.help.empty()) << Shown(args) << o.name;
            }
            // The help option is listed on every command's help, although no command declares it
            // among its options.
            EXPECT_NE(r.out.find("\n  -h, --help "), std::string::npos) << Shown(args);
        }
    }
}

// Checks that when an option's help runs over several lines, each further line is indented to the
// column where the help text began.
TEST(CommandHelp, FurtherLinesOfAnOptionsHelpStandUnderItsFirst) {
    const CliRun r = CommandLine({"character", "--help"});
    ASSERT_EQ(r.status, kOk);
    const std::size_t race = r.out.find("\n  --race R ");
    ASSERT_NE(race, std::string::npos);
    // Skips the newline that the search pattern began with, so lineStart is the first character of
    // the --race entry.
    const std::size_t lineStart = race + 1;
    // The column of the help text is the distance from the line start to "rasa:". If the help text
    // began 24 characters in, helpColumn would be 24.
    const std::size_t helpColumn = r.out.find("rasa:", lineStart) - lineStart;
    // The start of the line after the --race entry, which must hold the continuation of its help.
    const std::size_t next = r.out.find('\n', lineStart) + 1;
    // That line must have exactly helpColumn leading spaces, no fewer and no more.
    EXPECT_EQ(r.out.find_first_not_of(' ', next) - next, helpColumn);
    EXPECT_EQ(r.out.compare(next + helpColumn, 9, "krasnolud"), 0) << r.out.substr(next, 80);
}

TEST(CommandHelp, UsageLinesShowRequiredOptionsBareAndShortFormsFirst) {
    const struct {
        const CommandDecl& decl;
        std::string line;
    } cases[] = {
        {kImportCommand, "import PLIK.json -o PLIK.pkc"},
        {kExportCommand, "export PLIK.pkc [-o PLIK.txt] [--utf8]"},
        {kRollCommand, "roll KOŚĆ [-n ILE] [--open] [--stats] [--seed S]"},
        {kMonstersCommand, "monsters list PLIK | show PLIK NR | add PLIK --json M.json | delete PLIK NR"},
        {kOptionsCommand, "options init [--base NAZWA] [--starter]"},
    };
    // Expected forms: required options are shown bare and optional ones in brackets, the short
    // form replaces the long one, and sub-commands are joined with " | ".
    for (const auto& c : cases) EXPECT_EQ(UsageLine(c.decl, c.decl.name), c.line);

    // The general help lists each command's usage line on its own indented line, prefixed by the
    // program name.
    const CliRun general = CommandLine({"--help"});
    for (const Command& c : Commands())
        EXPECT_NE(general.out.find("\n  tolvek-cli " + UsageLine(*c.decl, c.decl->name) + "\n"), std::string::npos)
            << c.decl->name;
}

// Each command refuses an option it does not declare, and each of its value
// options given without a value, before touching any file.
TEST(CommandHelp, UndeclaredOptionsAndMissingValuesAreRefused) {
    // Runs the commands from an empty folder, so any file a refused command created would show up
    // in the check at the end.
    TempDir dir;
    ScopedCurrentDir cwd(dir.Path());
    for (const Declared& d : EveryDeclaration()) {
        if (!d.decl->Subcommands().empty()) continue;  // its sub-commands take the options
        std::vector<std::pair<Args, std::string>> cases;
        Args unknown = d.words;
        // A name that no declaration uses, given after the command words and with no positional
        // arguments.
        unknown.push_back("--nie-ma-takiej");
        cases.push_back({unknown, "Nieznana opcja: --nie-ma-takiej\n"});
        for (const OptionDecl& o : d.decl->options) {
            if (!o.TakesValue()) continue;
            // Each spelling of a value option, given last with nothing after it, must be refused
            // for its missing value. Note that the required positionals are missing too, so this
            // error must be reported ahead of theirs.
            for (const std::string_view form : {o.name, o.alias}) {
                if (form.empty()) continue;
                Args args = d.words;
                args.push_back(std::string(form));
                cases.push_back({args, "Opcja " + std::string(form) + " wymaga wartości.\n"});
            }
        }
        for (const auto& [args, message] : cases) {
            const CliRun r = CommandLine(args);
            EXPECT_EQ(r.status, kUsage) << Shown(args);
            // Only the start of the error output is checked, because the usage line and the hint
            // follow the message.
            EXPECT_EQ(r.err.rfind(message, 0), 0u) << Shown(args) << r.err;
            EXPECT_EQ(r.out, "") << Shown(args);
        }
    }
    // No file was created: every refusal happens before the command does any file work.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(CommandHelp, ARefusalEndsWithTheUsageAndWhereToReadMore) {
    // A refusal prints three lines: the message, the command's usage line, and the help command to
    // try.
    const CliRun roll = CommandLine({"roll", "k10", "--bogus"});
    EXPECT_EQ(roll.status, kUsage);
    EXPECT_EQ(roll.err, "Nieznana opcja: --bogus\nUżycie: tolvek-cli " + UsageLine(kRollCommand, "roll") +
                            "\nSpróbuj: tolvek-cli roll --help\n");
    const CliRun show = CommandLine({"monsters", "show", "potwory.dat"});
    EXPECT_EQ(show.status, kUsage);
    // The missing positional is named by its declared name NR, and the hint names the
    // sub-command's path rather than the bare command.
    EXPECT_EQ(show.err,
              "Brak argumentu NR.\nUżycie: tolvek-cli monsters show PLIK NR\nSpróbuj: tolvek-cli monsters show --help\n");
    const CliRun missing = CommandLine({"import", "a.json"});
    EXPECT_EQ(missing.status, kUsage);
    // Here the missing required option is reported with a command-specific sentence, not the
    // generic missing-option wording seen in the parser tests below.
    EXPECT_EQ(missing.err, "Podaj plik postaci do zapisania: -o PLIK.pkc\nUżycie: tolvek-cli import PLIK.json -o PLIK.pkc\n"
                           "Spróbuj: tolvek-cli import --help\n");
}

// The completion script of the source tree. This file's name is absolute, or
// relative to the build folder, which holds the test's working folder.
std::filesystem::path CompletionScript() {
    // Going up three levels from this file's folder, past cli and tests, gives the source tree
    // root.
    const std::filesystem::path source = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    const std::filesystem::path relative = source / "packaging" / "tolvek-cli.bash";
    // An absolute __FILE__ leads straight to the script.
    if (relative.is_absolute()) return relative;
    // Otherwise the relative path is tried under the current folder and each of its parents. The
    // break is needed because the parent of a root is the root itself, so the path never becomes
    // empty.
    for (std::filesystem::path dir = std::filesystem::current_path(); !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::exists(dir / relative)) return dir / relative;
        if (dir == dir.parent_path()) break;
    }
    // When nothing is found, the relative path is returned unchanged, and the caller's exists
    // assertion fails and prints it.
    return relative;
}

// The bash completion offers every option each command declares.
TEST(CommandHelp, TheCompletionOffersEveryDeclaredOption) {
    TOLVEK_POSIX_ONLY("the bash completion");
    const std::filesystem::path script = CompletionScript();
    ASSERT_TRUE(std::filesystem::exists(script)) << script;
    for (const Command& c : Commands()) {
        // bash receives the script path as $0. COMP_WORDS simulates typing "tolvek-cli COMMAND -"
        // with the cursor on the third word (index 2). The function's replies are printed one per
        // line.
        const std::string command = "bash -c 'source \"$0\"; COMP_WORDS=(tolvek-cli " + std::string(c.decl->name) +
                                    " -); COMP_CWORD=2; _tolvek_cli; printf \"%s\\n\" \"${COMPREPLY[@]}\"' " +
                                    script.string();
        const tolvek::test::ShellRun run = tolvek::test::RunShell(command);
        ASSERT_EQ(run.status, 0) << command;
        // The leading newline lets every reply, including the first, be matched as "\nNAME\n", so
        // an option cannot match as a prefix of another.
        const std::string offered = "\n" + run.out;
        std::vector<std::string_view> names = {kHelpOption.name};
        // Both spellings of each option are collected. Empty aliases are skipped in the loop
        // below.
        for (const OptionDecl& o : c.decl->options) names.insert(names.end(), {o.name, o.alias});
        // Only the command word is typed, so options declared on sub-commands must be offered at
        // this position too.
        for (const CommandDecl& sub : c.decl->Subcommands())
            for (const OptionDecl& o : sub.options) names.insert(names.end(), {o.name, o.alias});
        for (const std::string_view name : names) {
            if (name.empty()) continue;
            EXPECT_NE(offered.find("\n" + std::string(name) + "\n"), std::string::npos)
                << c.decl->name << " " << name;
        }
    }
}

// The parser itself, on a declaration of its own.
constexpr PositionalDecl kTestArguments[] = {{"PLIK", "plik"}};
// The output option is both a value option and required, the count option takes a value but is
// optional, and the third option is a switch with no value.
constexpr OptionDecl kTestOptions[] = {
    {.name = "--output", .alias = "-o", .value = "PLIK", .help = "wynik", .required = true},
    {.name = "--count", .alias = "-n", .value = "N", .help = "ile"},
    {.name = "--open", .help = "przełącznik"},
};
constexpr CommandDecl kTest{
    .name = "test", .summary = "próba", .positionals = kTestArguments, .options = kTestOptions};

TEST(ArgParser, ReadsByTheDeclaration) {
    // "-5" is accepted as a positional argument, while an undeclared "-x" is refused below. The
    // output option is given twice, once in each form.
    const ArgParser p({"-5", "-o", "x", "--count", "1", "--output", "y", "-n", "2", "--open"}, kTest);
    ASSERT_TRUE(p.Ok()) << p.Error();
    EXPECT_EQ(p.Positional(), (std::vector<std::string>{"-5"}));
    EXPECT_EQ(p.Value(kTestOptions[0]), "y");  // given in either form, the last one
    // Values keeps every occurrence in command-line order, whichever form was used.
    EXPECT_EQ(p.Values(kTestOptions[0]), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(p.Value(kTestOptions[1]), "2");
    EXPECT_TRUE(p.Has(kTestOptions[2]));
    EXPECT_FALSE(p.HelpWanted());

    const struct {
        Args args;
        std::string error;
        bool help;
    } cases[] = {
        {{"a"}, "Brak opcji -o.", false},
        {{"a", "-o", ""}, "Brak opcji -o.", false},
        {{"a", "-o", "x", "--open=1"}, "Nieznana opcja: --open=1", false},
        {{"a", "-o", "x", "-x"}, "Nieznana opcja: -x", false},
        {{"a", "-o", "x", "-n"}, "Opcja -n wymaga wartości.", false},
        {{"--help", "--bogus"}, "", true},
        {{"-h"}, "", true},
        {{"--bogus", "--help"}, "Nieznana opcja: --bogus", false},
    };
    for (const auto& c : cases) {
        const ArgParser q(c.args, kTest);
        EXPECT_EQ(q.Error(), c.error) << Shown(c.args);
        EXPECT_EQ(q.HelpWanted(), c.help) << Shown(c.args);
    }
}

// Required, optional and repeated arguments, and the refusals of the words
// that do not fit them.
constexpr PositionalDecl kCopyArguments[] = {
    {.name = "ŹRÓDŁO", .missing = "Podaj plik do skopiowania."},
    {.name = "CEL"},
    {.name = "NR", .optional = true},
};
// Only the last positional may repeat, and WYNIK before it stays required.
constexpr PositionalDecl kJoinArguments[] = {{.name = "WYNIK"}, {.name = "PLIK", .repeated = true}};
// An optional repeated positional accepts zero or more words.
constexpr PositionalDecl kListArguments[] = {{.name = "FOLDER", .optional = true, .repeated = true}};
constexpr CommandDecl kCopy{.name = "copy", .summary = "kopia", .positionals = kCopyArguments, .options = kTestOptions};
constexpr CommandDecl kJoin{.name = "join", .summary = "złączenie", .positionals = kJoinArguments};
constexpr CommandDecl kList{.name = "list", .summary = "lista", .positionals = kListArguments};
// A declaration without positionals that gives its own sentence for any unexpected word.
constexpr CommandDecl kNone{.name = "none", .summary = "bez argumentów", .unexpected = "Bez argumentów, proszę."};

TEST(ArgParser, TakesTheDeclaredArgumentsAndRefusesTheOthers) {
    using Words = std::vector<std::string>;
    const struct {
        const CommandDecl& decl;
        Args args;
        std::string error;  // empty: accepted, with these arguments
        // Defaults to empty, and is checked only for accepted lines that do not ask for help.
        Words positional = {};
    } cases[] = {
        {kCopy, {"-o", "x"}, "Podaj plik do skopiowania."},
        {kCopy, {"a", "-o", "x"}, "Brak argumentu CEL."},
        {kCopy, {"a", "b", "-o", "x"}, "", {"a", "b"}},
        {kCopy, {"a", "-o", "x", "b", "7"}, "", {"a", "b", "7"}},
        {kCopy, {"a", "b", "7", "-o", "x", "8"}, "Nieoczekiwany argument: 8"},
        {kCopy, {"a", "b", "7", "--bogus", "8"}, "Nieznana opcja: --bogus"},  // options are read first
        {kCopy, {}, "Brak opcji -o."},                                         // then required options
        {kJoin, {"w"}, "Brak argumentu PLIK."},
        {kJoin, {"w", "a"}, "", {"w", "a"}},
        {kJoin, {"w", "a", "b", "-3"}, "", {"w", "a", "b", "-3"}},
        {kJoin, {}, "Brak argumentu WYNIK."},
        {kList, {}, "", {}},
        {kList, {"a", "b"}, "", {"a", "b"}},
        {kNone, {}, "", {}},
        {kNone, {"a"}, "Bez argumentów, proszę."},
        {kNone, {"--help", "a"}, ""},
    };
    for (const auto& c : cases) {
        const ArgParser p(c.args, c.decl);
        EXPECT_EQ(p.Error(), c.error) << c.decl.name << " " << Shown(c.args);
        if (c.error.empty() && !p.HelpWanted()) {
            EXPECT_EQ(p.Positional(), c.positional) << Shown(c.args);
        }
    }
    // For kNone, help together with a stray word is treated as a request for help, not as an
    // error.
    EXPECT_TRUE(ArgParser({"--help", "a"}, kNone).HelpWanted());
    // Positionals come first, the optional one in brackets, then the required option bare and the
    // optional ones in brackets. A repeated positional takes "...", inside the brackets when it is
    // optional.
    EXPECT_EQ(UsageLine(kCopy, "copy"), "copy ŹRÓDŁO CEL [NR] -o PLIK [-n N] [--open]");
    EXPECT_EQ(UsageLine(kJoin, "join"), "join WYNIK PLIK...");
    EXPECT_EQ(UsageLine(kList, "list"), "list [FOLDER...]");
}

// A lookup the command's declaration does not back is the program's fault,
// never an option silently absent.
TEST(ArgParser, LooksUpOnlyDeclaredOptionsOfTheirKind) {
    // A value option whose name is not declared in kTest.
    constexpr OptionDecl kUndeclared{.name = "--outptu", .value = "PLIK"};
    const ArgParser p({"a", "-o", "x", "--open"}, kTest);
    ASSERT_TRUE(p.Ok()) << p.Error();
    // Lookups must be backed by the declaration the parser was built with. A misspelled or foreign
    // option throws rather than reading as absent.
    EXPECT_THROW((void)p.Value(kUndeclared), std::logic_error);
    EXPECT_THROW((void)p.Values(kSeedOption), std::logic_error);
    // Help is not looked up with Has. It is answered by HelpWanted.
    EXPECT_THROW((void)p.Has(kHelpOption), std::logic_error);
    EXPECT_THROW((void)p.Value(kTestOptions[2]), std::logic_error);  // a switch has no value
    EXPECT_THROW((void)p.Has(kTestOptions[0]), std::logic_error);    // a value option is not a switch
    // The same option declared in another table (a shared declaration) is found by its name.
    constexpr OptionDecl kSameOutput{.name = "--output", .value = "PLIK.txt"};
    // A lookup matches by name, not by address or value name, so a table shared by several
    // commands still finds its values.
    EXPECT_EQ(p.Value(kSameOutput), "x");
}

// What the parser relies on in every declaration: no option read two ways,
// required arguments before optional ones, only the last one repeated.
TEST(CommandHelp, EveryDeclarationIsWellFormed) {
    for (const Declared& d : EveryDeclaration()) {
        // The help names are seeded first, so no declaration may reuse -h or --help for its own
        // option.
        std::vector<std::string_view> names = {kHelpOption.name, kHelpOption.alias};
        for (const OptionDecl& o : d.decl->options) {
            for (const std::string_view name : {o.name, o.alias}) {
                if (name.empty()) continue;
                // Counting before the push means any repeat fails, whether it is between two
                // names, two aliases, or a name and an alias.
                EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << Path(d.words) << " " << name;
                names.push_back(name);
            }
        }
        const std::span<const PositionalDecl> args = d.decl->positionals;
        for (std::size_t i = 0; i < args.size(); ++i) {
            EXPECT_TRUE(!args[i].repeated || i + 1 == args.size()) << Path(d.words) << " " << args[i].name;
            // An optional positional may not be followed by a required one. For example, {A
            // optional, B} fails at B.
            EXPECT_TRUE(args[i].optional || i == 0 || !args[i - 1].optional) << Path(d.words) << " " << args[i].name;
        }
        // A command that has sub-commands takes no positionals of its own.
        EXPECT_TRUE(d.decl->Subcommands().empty() || args.empty()) << Path(d.words);
    }
}

}  // namespace
}  // namespace tolvek::cli
