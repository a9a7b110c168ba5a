// tolvek-cli character: "Generuj" then "Zapisz" of the creation window, with
// the window's choices given as options.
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
#include "cli/Commands.h"
#include "core/Cp1250.h"
#include "core/Opcje.h"
#include "core/Vocabulary.h"
#include "sheet/TextExport.h"

namespace tolvek::cli {

namespace {

constexpr std::string_view kCommand = "character";

// Alignment identifiers: law (p, n, c) then good-evil (d, n, z), code = 3 * good-evil + law.
constexpr std::array<std::string_view, kAlignmentCount> kAlignmentIds = {"pd", "nd", "cd", "pn", "nn",
                                                                         "cn", "pz", "nz", "cz"};

constexpr std::string_view kHelp =
    "Tworzy postać tak jak okno „Postać”: „Generuj”, potem „Zapisz” do PLIK.pkc,\n"
    "i wypisuje jej eksport tekstowy.\n"
    "\n"
    "  -o PLIK.pkc          plik postaci (wymagany)\n"
    "  --race R             rasa: numer 0-8 albo czlowiek, polelf, elf, polork, pololbrzym,\n"
    "                       krasnolud, gnom, hobbit, reptilion\n"
    "  --sex m|k            płeć: m mężczyzna (domyślnie), k kobieta\n"
    "  --prof1 P            profesja 1: numer 0-17 albo wojownik, lowca, gwardzista, barbarzynca,\n"
    "                       rycerz, paladyn, czrycerz, zlodziej, zabojca, kupiec, kaplan, druid,\n"
    "                       astrolog, polbog, mag, czarnoksieznik, iluzjonista, alchemik\n"
    "  --prof2 P            profesja 2: jak wyżej albo 18 / brak (bez drugiej profesji)\n"
    "  --alignment A        charakter: numer 0-8 albo pd, nd, cd, pn, nn, cn, pz, nz, cz\n"
    "                       (p praworządny, n neutralny, c chaotyczny; d dobry, n neutralny, z zły)\n"
    "  --name TEKST         imię (domyślnie imię z pliku opcji)\n"
    "  --birthplace KOD|roll  miejsce urodzenia 0-14 albo losowane (domyślnie)\n"
    "  --class KOD|roll     klasa społeczna 0-9 albo losowana (domyślnie)\n"
    "  --levels N1[,N2]     poziomy na start w profesji 1 i 2 (0-1000 każda)\n"
    "  --handicaps K,...    kody ułomności 0-51 w kolejnych polach (51 [brak])\n"
    "  --abilities K,...    kody zdolności 0-49 w kolejnych polach (49 [brak])\n"
    "  --random-traits      włącza „Losuj zdolności i Ułomności”\n"
    "  --options NAZWA      plik opcji NAZWA.ini zamiast tolvek.ini (w bieżącym folderze)\n"
    "  --seed S             powtarzalne losowanie\n"
    "  --count N            N postaci (1-1000) zapisanych w folderze -o FOLDER/, każda pod swoim\n"
    "                       imieniem (zajęta nazwa dostaje numer); wypisuje ścieżki plików\n"
    "  --random-name        imię losowane z listy imion rasy i płci\n"
    "\n"
    "Bez podanej opcji obowiązują domyślne wartości z pliku opcji.\n";

int Usage(Streams io, std::string_view why) {
    io.err << why << "\n";
    for (const auto& c : Commands())
        if (c.name == kCommand) io.err << "Użycie: tolvek-cli " << c.usage << "\n";
    io.err << "Więcej: tolvek-cli character --help\n";
    return kUsage;
}

std::string AsciiLower(std::string_view text) {
    std::string s(text);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A code first..last, or an identifier of the list (any case); nothing otherwise.
std::optional<int> ReadChoice(std::string_view text, int count, std::string_view (*id)(int)) {
    if (auto n = ParseInt(text)) {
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

std::string_view AlignmentId(int code) { return kAlignmentIds[code]; }
std::string_view SecondProfessionId(int code) { return code == kNoSecondProfession ? "brak" : ProfessionFileId(code); }

// "1,2,3" -> numbers, each within 0..max; nothing when malformed.
std::optional<std::vector<int>> ReadCodeList(std::string_view text, int max) {
    std::vector<int> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view item = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        auto n = ParseInt(item);
        if (!n || *n < 0 || *n > max) return std::nullopt;
        out.push_back(static_cast<int>(*n));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

// "KOD" within 0..count-1 or "roll".
struct OriginChoice {
    OriginMode mode = OriginMode::Roll;
    int code = -1;
};
std::optional<OriginChoice> ReadOrigin(std::string_view text, int count) {
    if (AsciiLower(text) == "roll") return OriginChoice{};
    auto n = ParseInt(text);
    if (!n || *n < 0 || *n >= count) return std::nullopt;
    return OriginChoice{OriginMode::Choose, static_cast<int>(*n)};
}

void PrintMessages(std::ostream& os, const Messages& messages) {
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
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) {
        io.err << "Nie można utworzyć folderu: " << folder << "\n";
        return kFailure;
    }
    const auto newForm = [&] {
        CharacterForm form = base;
        if (randomName) form.m_player.m_imie = DrawNpcName(form.m_rasa, form.m_plec);
        return form;
    };
    for (int i = 0; i < count; ++i) {
        CharacterForm form;
        Messages messages;
        const std::optional<CPlayer> record = MakeSavableCharacter(newForm, opcje, form, &messages);
        if (!record) {
            PrintMessages(io.err, messages);
            return kFailure;
        }
        std::string error;
        const std::optional<std::string> path = SaveIntoFolder(folder, *record, &error);
        if (!path) {
            PrintCp(io.err, error);
            io.err << "\n";
            return kFailure;
        }
        io.out << *path << "\n";
    }
    return kOk;
}

// Everything the options say, checked before the options file is read.
struct Request {
    std::string path;
    std::optional<int> race, prof1, prof2, alignment;
    std::optional<unsigned char> plec;
    std::optional<std::string> name;  // CP1250
    std::optional<OriginChoice> birthplace, socialClass;
    std::optional<std::array<std::uint32_t, 2>> levels;
    std::optional<std::vector<int>> handicaps, abilities;
};

}  // namespace

int RunCharacter(const Args& args, Streams io) {
    ArgParser p(args,
                {"-o", "--race", "--sex", "--prof1", "--prof2", "--alignment", "--name", "--birthplace", "--class",
                 "--levels", "--handicaps", "--abilities", "--options", "--seed", "--count"},
                {"--random-traits", "--random-name", "--help"});
    if (!p.Ok()) return Usage(io, p.Error());
    if (p.Has("--help")) {
        for (const auto& c : Commands())
            if (c.name == kCommand) io.out << "Użycie: tolvek-cli " << c.usage << "\n\n";
        io.out << kHelp;
        return kOk;
    }
    if (!p.Positional().empty()) return Usage(io, "Nieoczekiwany argument: " + p.Positional().front());

    Request rq;
    if (auto o = p.Value("-o")) rq.path = *o;
    if (rq.path.empty()) return Usage(io, "Podaj plik postaci: -o PLIK.pkc");
    std::optional<int> count;
    if (auto v = p.Value("--count")) {
        auto n = ParseInt(*v);
        if (!n || *n < 1 || *n > kMaxNpcBatch) return Usage(io, "Liczba postaci to od 1 do 1000, nie: " + *v);
        count = static_cast<int>(*n);
    }

    if (auto v = p.Value("--race")) {
        rq.race = ReadChoice(*v, kRaceCount, RaceFileId);
        if (!rq.race) return Usage(io, "Nieznana rasa: " + *v);
    }
    if (auto v = p.Value("--prof1")) {
        rq.prof1 = ReadChoice(*v, kProfessionCount, ProfessionFileId);
        if (!rq.prof1) return Usage(io, "Nieznana profesja: " + *v);
    }
    if (auto v = p.Value("--prof2")) {
        rq.prof2 = ReadChoice(*v, kProfessionCount + 1, SecondProfessionId);
        if (!rq.prof2) return Usage(io, "Nieznana druga profesja: " + *v);
    }
    if (auto v = p.Value("--alignment")) {
        rq.alignment = ReadChoice(*v, kAlignmentCount, AlignmentId);
        if (!rq.alignment) return Usage(io, "Nieznany charakter: " + *v);
    }
    if (auto v = p.Value("--sex")) {
        const std::string s = AsciiLower(*v);
        if (s == "m") rq.plec = kMale;
        else if (s == "k") rq.plec = kFemale;
        else return Usage(io, "Płeć to m albo k, nie: " + *v);
    }
    if (auto v = p.Value("--name")) {
        rq.name = Utf8ToCp1250(*v);
        if (!rq.name) return Usage(io, "Imię zawiera znaki spoza strony kodowej 1250: " + *v);
    }
    if (auto v = p.Value("--birthplace")) {
        rq.birthplace = ReadOrigin(*v, kBirthplaceCount);
        if (!rq.birthplace) return Usage(io, "Miejsce urodzenia to numer 0-14 albo roll, nie: " + *v);
    }
    if (auto v = p.Value("--class")) {
        rq.socialClass = ReadOrigin(*v, kSocialClassCount);
        if (!rq.socialClass) return Usage(io, "Klasa społeczna to numer 0-9 albo roll, nie: " + *v);
    }
    if (auto v = p.Value("--levels")) {
        auto list = ReadCodeList(*v, static_cast<int>(kMaxLevelsAtOnce));
        if (!list || list->size() > 2)
            return Usage(io, "Poziomy to N1 albo N1,N2, każdy od 0 do " + std::to_string(kMaxLevelsAtOnce) +
                                 ", nie: " + *v);
        rq.levels = {static_cast<std::uint32_t>((*list)[0]),
                     static_cast<std::uint32_t>(list->size() > 1 ? (*list)[1] : 0)};
    }
    if (auto v = p.Value("--handicaps")) {
        rq.handicaps = ReadCodeList(*v, kNoHandicap);
        if (!rq.handicaps || rq.handicaps->size() > kHandicapSlots)
            return Usage(io, "Ułomności to najwyżej 7 kodów 0-51 po przecinku, nie: " + *v);
    }
    if (auto v = p.Value("--abilities")) {
        rq.abilities = ReadCodeList(*v, kNoAbility);
        if (!rq.abilities || rq.abilities->size() > kAbilitySlots)
            return Usage(io, "Zdolności to najwyżej 7 kodów 0-49 po przecinku, nie: " + *v);
    }

    // The options, as "&Nowa Postać" reloads them.
    COpcje opcje;
    if (auto base = p.Value("--options")) opcje.m_nazwa_pliku = *base;
    if (!opcje.Load()) {
        PrintCp(io.err, kOptionsMissingMessage);
        io.err << "\n";
    }
    if (!ApplySeed(p, io)) return kUsage;

    CharacterForm form = OpenCharacterForm(opcje);
    if (rq.race) form.m_rasa = *rq.race;
    if (rq.prof1) form.m_profesja1 = *rq.prof1;
    if (rq.prof2) form.m_profesja2 = *rq.prof2;
    if (rq.alignment) form.m_charakter = *rq.alignment;
    if (rq.plec) form.m_plec = *rq.plec;
    if (rq.name) form.m_player.m_imie = *rq.name;
    if (rq.birthplace) {
        form.m_miejsce_tryb = rq.birthplace->mode;
        form.m_miejsce_ur = rq.birthplace->code;
    }
    if (rq.socialClass) {
        form.m_ksp_tryb = rq.socialClass->mode;
        if (rq.socialClass->mode == OriginMode::Choose) form.m_ksp = rq.socialClass->code;
    }
    if (rq.levels) {
        form.m_poz1 = (*rq.levels)[0];
        form.m_poz2 = (*rq.levels)[1];
    }
    if (rq.handicaps) {
        std::array<int, kHandicapSlots> codes;
        codes.fill(kNoHandicap);
        for (std::size_t i = 0; i < rq.handicaps->size(); ++i) codes[i] = (*rq.handicaps)[i];
        TakeChosenHandicaps(form, codes);
    }
    if (rq.abilities) {
        std::array<int, kAbilitySlots> codes;
        codes.fill(kNoAbility);
        for (std::size_t i = 0; i < rq.abilities->size(); ++i) codes[i] = (*rq.abilities)[i];
        TakeChosenAbilities(form, codes);
    }
    if (p.Has("--random-traits")) form.m_losuj_ZDiUl = true;
    if (count) return WriteMany(form, opcje, rq.path, *count, p.Has("--random-name"), io);
    if (p.Has("--random-name")) form.m_player.m_imie = DrawNpcName(form.m_rasa, form.m_plec);

    // "Generuj".
    const GenerateOutcome generated = PressGenerate(form, opcje);
    PrintMessages(io.err, generated.messages);
    if (!generated.generated) return kFailure;

    // "Zapisz".
    const SaveCheck check = PrepareSave(form);
    if (check.refused) {
        PrintMessages(io.err, check.messages);
        return kFailure;
    }
    std::string error;
    if (!SavePkcFile(rq.path, check.record, &error)) {
        PrintCp(io.err, error);
        io.err << "\n";
        return kFailure;
    }
    PrintCp(io.out, BuildTextExport(check.record));
    return kOk;
}

}  // namespace tolvek::cli
