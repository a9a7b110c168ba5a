/*
 * Builds the option declarations and help texts for race, professions and attributes from the
 * vocabulary lists, and reads a list choice back by number or identifier. Each text is made once,
 * inside a function-local static, and kept alive by Kept because OptionDecl only holds
 * string_views of it. CreationListOptions lists every identifier in wrapped help.
 * ResistanceListOptions marks race and first profession required and adds hints for refusal
 * messages.
 */
#include "cli/CharacterOptions.h"

#include <deque>
#include <initializer_list>
#include <string>

#include "core/Cp1250.h"

namespace tolvek::cli {

namespace {

// The options' texts are made once, when first asked for, and kept for the
// program's life (the declarations hold views of them).
std::string_view Kept(std::string text) {
    // The container is a deque because emplace_back on a deque never relocates existing elements.
    // A vector could move short strings held in their own small buffer, leaving earlier views
    // dangling.
    static std::deque<std::string> texts;
    return texts.emplace_back(std::move(text));
}

// Help texts of "character" are wrapped at this width.
constexpr std::size_t kHelpWidth = 72;

// The text in lines of at most `width` characters, broken at spaces.
std::string Wrapped(std::string_view text, std::size_t width) {
    std::string out;
    std::size_t lineStart = 0;
    // The loop takes one word at a time and breaks the line before a word that would pass the
    // width. With width 10, "ab cd efghij" becomes "ab cd" (2+1+2=5), then a break because
    // 5+1+6=12, then "efghij". A word longer than the width sits alone on its line and is never
    // split.
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        // The current line is measured from lineStart with Utf8Width, so a Polish letter counts as
        // one column, not two bytes.
        const std::size_t lineLength = Utf8Width(std::string_view(out).substr(lineStart));
        if (lineLength > 0 && lineLength + 1 + Utf8Width(word) > width) {
            out += '\n';
            lineStart = out.size();
        } else if (lineLength > 0) {
            out += ' ';
        }
        out += word;
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    }
    return out;
}

// "0-8" (with a hyphen in the help, an en dash in messages).
std::string PositionRange(const VocabularyList& list, std::string_view dash) {
    // A list of 9 positions gives "0-8" with a hyphen, or "0–8" with an en dash.
    return "0" + std::string(dash) + std::to_string(list.count - 1);
}

// "czlowiek, polelf, elf, ...": every identifier of the list, or some of them and "...".
std::string Identifiers(const VocabularyList& list) {
    std::string text;
    // A separator goes in front of every identifier except the first.
    for (int i = 0; i < list.count; ++i) text += (text.empty() ? "" : ", ") + std::string(list.id(i));
    return text;
}
std::string Examples(const VocabularyList& list, std::initializer_list<int> codes) {
    std::string text;
    // Each listed code is followed by ", ", so the text ends as "czlowiek, elf, krasnolud, ...".
    for (const int code : codes) text += std::string(list.id(code)) + ", ";
    return text + "...";
}

// "18 / brak": the second profession left out, by number and by identifier.
std::string NoSecondProfession(std::string_view between) {
    return std::to_string(kNoSecondProfession) + std::string(between) +
           std::string(SecondProfessionId(kNoSecondProfession));
}

}  // namespace

// kNoSecondProfession reads as "brak"; every other code takes the profession's file identifier.
std::string_view SecondProfessionId(int code) { return code == kNoSecondProfession ? "brak" : ProfessionFileId(code); }

// Uses the list's count and identifier function, so both a number and an identifier name the same
// position.
std::optional<int> ReadChoice(const VocabularyList& list, std::string_view text) {
    return ReadListChoice(text, list.count, list.id);
}

// The static is built on the first call only, and every later call returns the same object. Race
// and first profession help lists every identifier and is wrapped at kHelpWidth because those
// lists are long.
const CharacterListOptions& CreationListOptions() {
    static const CharacterListOptions options{
        .race = {.name = "--race",
                 .value = "R",
                 .help = Kept(Wrapped("rasa: numer " + PositionRange(kRaceList, "-") + " albo " + Identifiers(kRaceList),
                                      kHelpWidth))},
        .profession1 = {.name = "--prof1",
                        .value = "P",
                        .help = Kept(Wrapped("profesja 1: numer " + PositionRange(kProfessionList, "-") + " albo " +
                                                 Identifiers(kProfessionList),
                                             kHelpWidth))},
        .profession2 = {.name = "--prof2",
                        .value = "P",
                        .help = Kept("profesja 2: jak wyżej albo " + NoSecondProfession(" / ") +
                                     " (bez drugiej profesji)")},
    };
    return options;
}

// Both hints are statics declared before options, so they already exist when options copies their
// views. The refusal texts below embed them too.
const CharacterListOptions& ResistanceListOptions() {
    static const std::string_view raceHint =
        Kept("numer " + PositionRange(kRaceList, "–") + " albo identyfikator, np. " + std::string(kRaceList.id(0)));
    static const std::string_view professionHint = Kept("numer " + PositionRange(kProfessionList, "–") +
                                                        " albo identyfikator, np. " + std::string(kProfessionList.id(0)));
    // Only race and first profession are required; their missing texts replace the parser's
    // default refusal.
    static const CharacterListOptions options{
        .race = {.name = "--race",
                 .value = "R",
                 .help = Kept("rasa: numer " + PositionRange(kRaceList, "-") + " albo identyfikator (" +
                              Examples(kRaceList, {kCzlowiek, kElf, kKrasnolud}) + ")"),
                 .required = true,
                 .missing = Kept("Podaj rasę: --race R (" + std::string(raceHint) + ").")},
        .profession1 = {.name = "--prof1",
                        .value = "P",
                        .help = Kept("profesja: numer " + PositionRange(kProfessionList, "-") + " albo identyfikator (" +
                                     Examples(kProfessionList, {kWojownik, kMag}) + ")"),
                        .required = true,
                        .missing = Kept("Podaj profesję: --prof1 P (" + std::string(professionHint) + ").")},
        .profession2 = {.name = "--prof2",
                        .value = "P",
                        .help = Kept("druga profesja: jak wyżej albo " + NoSecondProfession(" / ") +
                                     " (bez drugiej, domyślnie)")},
        .raceHint = raceHint,
        .professionHint = professionHint,
        .secondProfessionHint = Kept("numer " + PositionRange(kSecondProfessionList, "–") + " albo identyfikator; " +
                                     NoSecondProfession(" lub ") + ": bez drugiej"),
    };
    return options;
}

const std::array<OptionDecl, kAttributeCount>& AttributeOptions() {
    // The immediately invoked lambda fills every slot once. Each name is "--" plus the attribute
    // key, and each help is the CP1250 full name converted to UTF-8, both kept for the program's
    // life.
    static const std::array<OptionDecl, kAttributeCount> options = [] {
        std::array<OptionDecl, kAttributeCount> made{};
        for (std::size_t a = 0; a < made.size(); ++a)
            made[a] = {.name = Kept("--" + std::string(Attributes()[a].key)),
                       .value = "N",
                       .help = Kept(Cp1250ToUtf8(Attributes()[a].fullName))};
        return made;
    }();
    return options;
}

}  // namespace tolvek::cli
