// tolvek-cli character: "Generuj" then "Zapisz" of the creation window, with
// the window's choices given as options.
#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "character/CharacterForm.h"
#include "character/Generation.h"
#include "character/NpcBatch.h"
#include "character/NpcNames.h"
#include "character/Player.h"
#include "cli/CharacterOptions.h"
#include "cli/Commands.h"
#include "cli/FileChecks.h"
#include "cli/Output.h"
#include "core/Cp1250.h"
#include "core/Opcje.h"
#include "core/Utf8Path.h"
#include "core/Vocabulary.h"
#include "sheet/TextExport.h"

namespace tolvek::cli {

namespace {

// Alignment identifiers: law (p, n, c) then good-evil (d, n, z), code = 3 * good-evil + law.
constexpr std::array<std::string_view, kAlignmentCount> kAlignmentIds = {"pd", "nd", "cd", "pn", "nn",
                                                                         "cn", "pz", "nz", "cz"};

// Required even with --count, where it names the folder that WriteMany creates and fills, not a
// single .pkc file.
constexpr OptionDecl kOutputOption{.name = "--output",
                                   .alias = "-o",
                                   .value = "PLIK.pkc",
                                   .help = "plik postaci; z --count folder (FOLDER/)",
                                   .required = true,
                                   .missing = "Podaj plik postaci: -o PLIK.pkc"};
// Read by ReadSexAndName, which lowercases the value, so "M" and "K" are accepted too; any other
// text is refused.
constexpr OptionDecl kSexOption{.name = "--sex", .value = "m|k", .help = "płeć: m mężczyzna (domyślnie), k kobieta"};
// Goes through ReadChoice with the list {kAlignmentCount, AlignmentId}. For example "cn" is law c
// (2) and good-evil n (1), so its code is 3 * 1 + 2 = 5, and kAlignmentIds[5] is "cn".
constexpr OptionDecl kAlignmentOption{.name = "--alignment",
                                      .value = "A",
                                      .help = "charakter: numer 0-8 albo pd, nd, cd, pn, nn, cn, pz, nz, cz\n"
                                              "(p praworządny, n neutralny, c chaotyczny; d dobry, n neutralny, z zły)"};
// The UTF-8 value is converted to CP1250 in ReadSexAndName, and a name with characters outside
// that code page is refused. --random-name overrides it.
constexpr OptionDecl kNameOption{.name = "--name", .value = "TEKST", .help = "imię (domyślnie imię z pliku opcji)"};
// ReadOrigin accepts "roll" in any case, or a code from 0 to kBirthplaceCount - 1.
constexpr OptionDecl kBirthplaceOption{
    .name = "--birthplace", .value = "KOD|roll", .help = "miejsce urodzenia 0-14 albo losowane (domyślnie)"};
// Read like --birthplace, with codes below kSocialClassCount.
constexpr OptionDecl kClassOption{
    .name = "--class", .value = "KOD|roll", .help = "klasa społeczna 0-9 albo losowana (domyślnie)"};
// ReadLevels parses it with ReadCodeList. If N2 is omitted it becomes 0.
constexpr OptionDecl kLevelsOption{
    .name = "--levels", .value = "N1,N2", .help = "poziomy na start w profesji 1 i 2 (0-1000 każda; N2 można pominąć)"};
// At most kHandicapSlots codes are accepted. Slots left unfilled get kNoHandicap (see Slots).
constexpr OptionDecl kHandicapsOption{
    .name = "--handicaps", .value = "K,...", .help = "kody ułomności 0-51 w kolejnych polach (51 [brak])"};
// At most kAbilitySlots codes are accepted. Slots left unfilled get kNoAbility.
constexpr OptionDecl kAbilitiesOption{
    .name = "--abilities", .value = "K,...", .help = "kody zdolności 0-49 w kolejnych polach (49 [brak])"};
// Only switches the form's m_losuj_ZDiUl on. Without the option, the value from the options file
// stays.
constexpr OptionDecl kRandomTraitsOption{.name = "--random-traits", .help = "włącza „Losuj zdolności i Ułomności”"};
// The base name is stored in opcje.m_nazwa_pliku before Load, so it replaces the default file.
constexpr OptionDecl kOptionsFileOption{
    .name = "--options", .value = "NAZWA", .help = "plik opcji NAZWA.ini zamiast tolvek.ini (w bieżącym folderze)"};
// ReadCount limits it to 1..kMaxNpcBatch. With it, MakeCharacters goes through WriteMany instead
// of WriteOne.
constexpr OptionDecl kCountOption{.name = "--count",
                                  .value = "N",
                                  .help = "N postaci (1-1000) zapisanych w folderze -o FOLDER/, każda pod swoim\n"
                                          "imieniem (zajęta nazwa dostaje numer); wypisuje ścieżki plików"};
// In a batch a name is drawn for each character. A single character draws once, after FormFor, so
// this option wins over --name.
constexpr OptionDecl kRandomNameOption{.name = "--random-name", .help = "imię losowane z listy imion rasy i płci"};

// --race, --prof1 and --prof2 as the creation window's lists (cli/CharacterOptions.h).
const CharacterListOptions& kLists = CreationListOptions();

// This cannot be constexpr because it copies from kLists, a runtime reference. Globals in one
// source file are initialized in declaration order, so kLists is already bound when this array is
// built.
const OptionDecl kOptions[] = {
    kOutputOption,    kLists.race,      kSexOption,          kLists.profession1, kLists.profession2,
    kAlignmentOption, kNameOption,      kBirthplaceOption,   kClassOption,       kLevelsOption,
    kHandicapsOption, kAbilitiesOption, kRandomTraitsOption, kOptionsFileOption, kSeedOption,
    kCountOption,     kRandomNameOption,
};

// Serves as the identifier lookup of the alignment list passed to ReadChoice. It indexes directly,
// so code must lie within 0..kAlignmentCount-1.
std::string_view AlignmentId(int code) { return kAlignmentIds[code]; }

// "1,2,3" -> numbers, each within 0..max; nothing when malformed.
std::optional<std::vector<int>> ReadCodeList(std::string_view text, int max) {
    std::vector<int> out;
    std::size_t start = 0;
    while (true) {
        // Each pass takes the text up to the next comma. When no comma remains, the rest of the
        // text is the last item.
        const std::size_t comma = text.find(',', start);
        // A trailing comma or an empty text leaves an empty item, which ArgumentWholeNumber then
        // judges like any other.
        const std::string_view item = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        auto n = ArgumentWholeNumber(item);
        // One bad item rejects the whole list, with no partial result.
        if (!n || *n < 0 || *n > max) return std::nullopt;
        // A successful result always has at least one element, because each item is pushed before
        // the loop can stop. ReadLevels relies on this when it reads (*list)[0].
        out.push_back(static_cast<int>(*n));
        if (comma == std::string_view::npos) break;
        // Trace for "1,2": the comma is at 1, so "1" is pushed and start becomes 2. No comma
        // follows, so "2" is pushed and the loop ends.
        start = comma + 1;
    }
    return out;
}

// "KOD" within 0..count-1 or "roll".
struct OriginChoice {
    // Defaults to Roll, so OriginChoice{} is exactly what "roll" yields.
    OriginMode mode = OriginMode::Roll;
    // Meaningful only in Choose mode. A rolled choice keeps -1.
    int code = -1;
};
std::optional<OriginChoice> ReadOrigin(std::string_view text, int count) {
    // Compared after AsciiLower, so "ROLL" and "Roll" are also accepted.
    if (AsciiLower(text) == "roll") return OriginChoice{};
    auto n = ArgumentWholeNumber(text);
    // The code must lie below count, for example 0..14 for a birthplace.
    if (!n || *n < 0 || *n >= count) return std::nullopt;
    return OriginChoice{OriginMode::Choose, static_cast<int>(*n)};
}

void PrintMessages(std::ostream& os, const Messages& messages) {
    // Each rule message is CP1250 text, written through PrintCp on its own line.
    for (const RuleMessage& m : messages) {
        PrintCp(os, m.text);
        os << "\n";
    }
}

// --count: the characters one after another into the folder, each made as a
// single one is, under a free file name; prints the paths written.
int WriteMany(const CharacterForm& base, const COpcje& opcje, const std::string& folder, int count, bool randomName,
              Streams io) {
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing, and a folder that
    // already exists is not an error.
    std::filesystem::create_directories(PathFromUtf8(folder), ec);
    // This check catches both a failed creation and an -o path that names an existing non-folder.
    if (!std::filesystem::is_directory(PathFromUtf8(folder), ec)) {
        io.err << "Nie można utworzyć folderu: " << ShownPathOnOneLine(folder) << "\n";
        return kFailure;
    }
    // Every call starts from a fresh copy of base, so the characters share the same choices but
    // each gets a newly drawn name.
    const auto newForm = [&] {
        CharacterForm form = base;
        if (randomName) form.m_player.m_imie = DrawNpcName(form.m_rasa, form.m_plec);
        return form;
    };
    for (int i = 0; i < count; ++i) {
        // An out parameter that MakeSavableCharacter fills in.
        CharacterForm form;
        Messages messages;
        const std::optional<CPlayer> record = MakeSavableCharacter(newForm, opcje, form, &messages);
        // The batch stops at the first character that cannot be made. Files already written stay
        // in the folder.
        if (!record) {
            PrintMessages(io.err, messages);
            return kFailure;
        }
        std::string error;
        // SaveIntoFolder chooses a free file name from the character's name and returns the path
        // it wrote.
        const std::optional<std::string> path = SaveIntoFolder(folder, *record, &error);
        if (!path) {
            // The error comes back as CP1250 and is converted before it is shown.
            io.err << ShownPathOnOneLine(Cp1250ToUtf8(error)) << "\n";
            return kFailure;
        }
        // A batch prints only one path per character, with no text export as WriteOne gives.
        io.out << ShownPathOnOneLine(*path) << "\n";
    }
    return kOk;
}

// Everything the command line asks for, checked before the options file is read.
struct CharacterRequest {
    // A file path for one character, or a folder path when count is set.
    std::string path;
    std::optional<int> count;
    // An empty optional leaves the options-file default in the form. A filled one is a position in
    // the corresponding list.
    std::optional<int> race, prof1, prof2, alignment;
    // Holds kMale or kFemale.
    std::optional<unsigned char> sex;
    std::optional<std::string> name;  // CP1250
    std::optional<OriginChoice> birthplace, socialClass;
    // Two levels; the second is 0 when only N1 was given.
    std::optional<std::array<std::uint32_t, 2>> levels;
    // Hold at most the number of slots; ReadLists refuses longer lists.
    std::optional<std::vector<int>> handicaps, abilities;
    // The base name of the options file, from --options.
    std::optional<std::string> optionsBase;
    bool randomTraits = false;
    bool randomName = false;
};

// ---- Reading the command line ------------------------------------------------------
//
// Each reader takes its options into the request and answers the refusal
// (empty when all were right).

// A list position or an identifier of the list.
struct ChoiceOption {
    const OptionDecl& option;
    VocabularyList list;
    std::string_view unknown;  // the refusal, before the value
    // A pointer to member, so one loop in ReadLists can fill a different request field for each
    // row.
    std::optional<int> CharacterRequest::*field;
};

// Not constexpr, because the rows refer to kLists, which is bound at run time.
const ChoiceOption kChoiceOptions[] = {
    {kLists.race, kRaceList, "Nieznana rasa: ", &CharacterRequest::race},
    {kLists.profession1, kProfessionList, "Nieznana profesja: ", &CharacterRequest::prof1},
    {kLists.profession2, kSecondProfessionList, "Nieznana druga profesja: ", &CharacterRequest::prof2},
    {kAlignmentOption, {kAlignmentCount, AlignmentId}, "Nieznany charakter: ", &CharacterRequest::alignment},
};

// A code of the list or "roll".
struct OriginOption {
    const OptionDecl& option;
    // The number of codes; valid codes are 0..count-1.
    int count;
    std::string_view refusal;  // before the value
    std::optional<OriginChoice> CharacterRequest::*field;
};

constexpr OriginOption kOriginOptions[] = {
    {kBirthplaceOption, kBirthplaceCount, "Miejsce urodzenia to numer 0-14 albo roll, nie: ",
     &CharacterRequest::birthplace},
    {kClassOption, kSocialClassCount, "Klasa społeczna to numer 0-9 albo roll, nie: ", &CharacterRequest::socialClass},
};

// Codes for the slots of a list, in order.
struct SlotsOption {
    const OptionDecl& option;
    // Also the upper bound given to ReadCodeList, so "[brak]" may be written out explicitly in a
    // slot.
    int none;  // the "[brak]" code, the largest
    // The largest number of codes the option may list.
    std::size_t slots;
    std::string_view refusal;  // before the value
    std::optional<std::vector<int>> CharacterRequest::*field;
};

constexpr SlotsOption kSlotsOptions[] = {
    {kHandicapsOption, kNoHandicap, kHandicapSlots, "Ułomności to najwyżej 7 kodów 0-51 po przecinku, nie: ",
     &CharacterRequest::handicaps},
    {kAbilitiesOption, kNoAbility, kAbilitySlots, "Zdolności to najwyżej 7 kodów 0-49 po przecinku, nie: ",
     &CharacterRequest::abilities},
};

// Absent options leave their fields empty. The first invalid value stops reading and is returned,
// after its refusal text.
std::string ReadLists(const ArgParser& p, CharacterRequest& rq) {
    for (const ChoiceOption& o : kChoiceOptions) {
        const auto v = p.Value(o.option);
        if (!v) continue;
        // On a failed read the field holds nullopt, but the request is abandoned right away.
        rq.*o.field = ReadChoice(o.list, *v);
        if (!(rq.*o.field)) return std::string(o.unknown) + *v;
    }
    for (const OriginOption& o : kOriginOptions) {
        const auto v = p.Value(o.option);
        if (!v) continue;
        rq.*o.field = ReadOrigin(*v, o.count);
        if (!(rq.*o.field)) return std::string(o.refusal) + *v;
    }
    for (const SlotsOption& o : kSlotsOptions) {
        const auto v = p.Value(o.option);
        if (!v) continue;
        rq.*o.field = ReadCodeList(*v, o.none);
        // The length is checked only after parsing, so a well-formed list that is too long is
        // refused as well.
        if (!(rq.*o.field) || (rq.*o.field)->size() > o.slots) return std::string(o.refusal) + *v;
    }
    return {};
}

std::string ReadCount(const ArgParser& p, CharacterRequest& rq) {
    const auto v = p.Value(kCountOption);
    if (!v) return {};
    const auto n = ArgumentWholeNumber(*v);
    // Zero, negative, non-numeric and above-kMaxNpcBatch values are all refused with the same
    // message.
    if (!n || *n < 1 || *n > kMaxNpcBatch) return "Liczba postaci to od 1 do 1000, nie: " + *v;
    rq.count = static_cast<int>(*n);
    return {};
}

std::string ReadSexAndName(const ArgParser& p, CharacterRequest& rq) {
    if (const auto v = p.Value(kSexOption)) {
        // Lowercased, so the comparisons below accept either case.
        const std::string s = AsciiLower(*v);
        if (s == "m") rq.sex = kMale;
        else if (s == "k") rq.sex = kFemale;
        else return "Płeć to m albo k, nie: " + *v;
    }
    if (const auto v = p.Value(kNameOption)) {
        // Utf8ToCp1250 gives nothing when a character has no CP1250 form, and that case is the
        // refusal below.
        rq.name = Utf8ToCp1250(*v);
        if (!rq.name) return "Imię zawiera znaki spoza strony kodowej 1250: " + *v;
    }
    return {};
}

std::string ReadLevels(const ArgParser& p, CharacterRequest& rq) {
    const auto v = p.Value(kLevelsOption);
    if (!v) return {};
    // Each number must lie in 0..kMaxLevelsAtOnce, and the length check allows one or two of them.
    const auto list = ReadCodeList(*v, static_cast<int>(kMaxLevelsAtOnce));
    if (!list || list->size() > 2)
        return "Poziomy to N1 albo N1,N2, każdy od 0 do " + std::to_string(kMaxLevelsAtOnce) + ", nie: " + *v;
    // For example "5" gives {5, 0}, "5,3" gives {5, 3}, and "5,3,1" was already refused above.
    rq.levels = {static_cast<std::uint32_t>((*list)[0]), static_cast<std::uint32_t>(list->size() > 1 ? (*list)[1] : 0)};
    return {};
}

// The request, or nothing after printing why the command line was refused.
std::optional<CharacterRequest> ReadRequest(const ArgParser& p, Streams io) {
    CharacterRequest rq;
    // Empty when the option is absent.
    rq.path = p.Value(kOutputOption).value_or(std::string());
    rq.optionsBase = p.Value(kOptionsFileOption);
    rq.randomTraits = p.Has(kRandomTraitsOption);
    rq.randomName = p.Has(kRandomNameOption);
    // The readers run in this order, and only the first refusal is reported, through UsageError.
    for (const auto read : {ReadCount, ReadLists, ReadSexAndName, ReadLevels}) {
        if (const std::string why = read(p, rq); !why.empty()) {
            UsageError(p, io, why);
            return std::nullopt;
        }
    }
    // The seed is applied only once every option has been accepted.
    if (!ApplySeed(p, io)) return std::nullopt;
    return rq;
}

// ---- Making the characters -----------------------------------------------------------

// The codes of a list's slots, the ones not given "[brak]".
template <std::size_t N>
std::array<int, N> Slots(const std::vector<int>& codes, int none) {
    // Every slot starts as the "[brak]" code.
    std::array<int, N> slots;
    slots.fill(none);
    // Fills the slots from the front. ReadLists has already limited codes to N, so the copy stays
    // within the array. For example, with N = 7 and codes {3, 10}, the result is {3, 10} followed
    // by five "none" codes.
    std::copy(codes.begin(), codes.end(), slots.begin());
    return slots;
}

// The creation window as the request fills it in, over the options' defaults.
CharacterForm FormFor(const CharacterRequest& rq, const COpcje& opcje) {
    // The starting values come from the options, the way the creation window opens.
    CharacterForm form = OpenCharacterForm(opcje);
    if (rq.race) form.m_rasa = *rq.race;
    if (rq.prof1) form.m_profesja1 = *rq.prof1;
    if (rq.prof2) form.m_profesja2 = *rq.prof2;
    if (rq.alignment) form.m_charakter = *rq.alignment;
    if (rq.sex) form.m_plec = *rq.sex;
    if (rq.name) form.m_player.m_imie = *rq.name;
    if (rq.birthplace) {
        form.m_birthplaceMode = rq.birthplace->mode;
        // For "roll" this writes OriginChoice's -1.
        form.m_miejsce_ur = rq.birthplace->code;
    }
    if (rq.socialClass) {
        form.m_socialClassMode = rq.socialClass->mode;
        // Unlike the birthplace, m_ksp keeps the options' value when the class is rolled.
        if (rq.socialClass->mode == OriginMode::Choose) form.m_ksp = rq.socialClass->code;
    }
    if (rq.levels) {
        form.m_levels1 = (*rq.levels)[0];
        form.m_levels2 = (*rq.levels)[1];
    }
    // The helper receives the full slot array, padded with kNoHandicap.
    if (rq.handicaps) TakeChosenHandicaps(form, Slots<kHandicapSlots>(*rq.handicaps, kNoHandicap));
    if (rq.abilities) TakeChosenAbilities(form, Slots<kAbilitySlots>(*rq.abilities, kNoAbility));
    // Only switches the flag on. Without the option, the options' setting stays.
    if (rq.randomTraits) form.m_losuj_ZDiUl = true;
    return form;
}

// "Generuj", then "Zapisz" into `path`; prints the character's text export.
int WriteOne(CharacterForm& form, const COpcje& opcje, const std::string& path, Streams io) {
    const GenerateOutcome generated = PressGenerate(form, opcje);
    // Messages are printed even when generation succeeds.
    PrintMessages(io.err, generated.messages);
    if (!generated.generated) return kFailure;

    // PrepareSave can still refuse a generated character. Its messages explain why.
    const SaveCheck check = PrepareSave(form);
    if (check.refused) {
        PrintMessages(io.err, check.messages);
        return kFailure;
    }
    std::string error;
    // The file is written only after both the generation and PrepareSave have succeeded.
    if (!SavePkcFile(path, check.record, &error)) {
        io.err << ShownPathOnOneLine(Cp1250ToUtf8(error)) << "\n";
        return kFailure;
    }
    // The export is CP1250, so it is converted and passed through ShownLines before it reaches the
    // terminal.
    io.out << ShownLines(Cp1250ToUtf8(BuildTextExport(check.record)));
    return kOk;
}

int MakeCharacters(const CharacterRequest& rq, Streams io) {
    // The options, as "&Nowa Postać" reloads them.
    COpcje opcje;
    // This must happen before Load, which reads the file that m_nazwa_pliku names.
    if (rq.optionsBase) opcje.m_nazwa_pliku = *rq.optionsBase;
    std::string message;
    // A failed load is only reported, and the command carries on with whatever opcje holds.
    if (!opcje.Load(&message)) io.err << ShownPathOnOneLine(Cp1250ToUtf8(message)) << "\n";
    // The character may not be written over the options file it is made by.
    if (!rq.count && RefuseOutputOverInput(opcje.FileName(), rq.path, io.err)) return kFailure;
    CharacterForm form = FormFor(rq, opcje);
    // The batch draws its random names itself, one per character.
    if (rq.count) return WriteMany(form, opcje, rq.path, *rq.count, rq.randomName, io);
    // Drawn after FormFor, so it replaces any --name.
    if (rq.randomName) form.m_player.m_imie = DrawNpcName(form.m_rasa, form.m_plec);
    return WriteOne(form, opcje, rq.path, io);
}

}  // namespace

const CommandDecl kCharacterCommand{
    .name = "character",
    .summary = "Tworzy postać tak jak okno „Postać”: „Generuj”, potem „Zapisz” do PLIK.pkc, "
               "i wypisuje jej eksport tekstowy.",
    .options = kOptions,
    .notes = "Bez podanej opcji obowiązują domyślne wartości z pliku opcji.\n",
};

int RunCharacter(const Args& args, Streams io) {
    // HelpOrRefusal handles help and parser refusals first. If it returns a status, the command
    // ends with that status.
    const ArgParser p(args, kCharacterCommand);
    if (const auto status = HelpOrRefusal(p, io)) return *status;
    const std::optional<CharacterRequest> request = ReadRequest(p, io);
    // A refused command line yields kUsage; everything else goes through MakeCharacters.
    return request ? MakeCharacters(*request, io) : kUsage;
}

}  // namespace tolvek::cli
