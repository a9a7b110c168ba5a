// Treasure types D (arms and armour), E (books and parchments) and F (potions,
// poisons and magic items).
//
// Most of these tables are lines: a text, optionally a rolled number and the
// text after it, and optionally a further table that goes on with the line.

#include <string_view>

#include "core/Cp1250.h"
#include "tools/TreasureEntries.h"
#include "tools/TreasureRolls.h"

namespace tolvek {

using namespace treasure;

namespace {

// What follows the text of a line row.
enum class Then {
    Nothing,
    Weapon,
    Armour,
    Shield,
    HelmetOrFittings,
    Banner,       // D5 among the flags, sheaths and quivers
    Book,
    Subject,      // of a specialist book
    Parchments,
    PotionOrVessel,
    MagicItem,
    Poison,
    PoisonVials,  // D5 portions, then a poison
};

struct LineRow {
    int upTo;
    std::string_view text;
    Then then = Then::Nothing;
    RolledValue number = {};     // written after the text when it has dice
    std::string_view after = {}; // written after the number
};

constexpr LineRow Line(int upTo, std::string_view text) { return {upTo, text}; }
constexpr LineRow Go(int upTo, Then then, std::string_view text = {}) { return {upTo, text, then}; }
constexpr LineRow Counted(int upTo, std::string_view text, RolledValue number, std::string_view after) {
    return {upTo, text, Then::Nothing, number, after};
}

void Continue(Then then, std::string& out);

template <class Rows>
void AppendLine(const Rows& rows, std::string& out) {
    const LineRow& row = Band(rows, D100());
    out += row.text;
    if (row.number.count != 0) {
        AppendNumber(out, Roll(row.number));
        out += row.after;
    }
    Continue(row.then, out);
}

// ---- Type D: arms and armour -------------------------------------------------

constexpr std::array kTypeD = std::to_array<LineRow>({
    Go(75, Then::Weapon),
    Go(85, Then::Armour),
    Go(95, Then::Shield),
    Go(96, Then::HelmetOrFittings),
    Line(97, "Zbroja końska\r\n"_cp),
    Line(98, "Siodło\r\n"_cp),
    Line(99, "Rydwan\r\n"_cp),
    Go(100, Then::Banner),
});
static_assert(CoversDie(kTypeD, 100));

// Rolled on D5.
constexpr std::array kBanners = std::to_array<LineRow>({
    Line(1, "Chorągiew\r\n"_cp),
    Line(2, "Proporzec\r\n"_cp),
    Line(3, "Pochwa\r\n"_cp),
    Line(4, "Kołczan\r\n"_cp),
    Line(5, "Specjalny skarb typu D: wybiera MG\r\n"_cp),
});
static_assert(CoversDie(kBanners, 5));

// The metal mark of a weapon: whether the make may name its material (make row 1)
// and must not name giants (make row 10).
struct WeaponName {
    std::string_view name;
    bool metal = true;
};

struct WeaponRow {
    int upTo;
    WeaponName first;
    WeaponName second = {};  // when named, a further D100 picks first on 1-50
};

inline constexpr int kSecondNameSplit = 50;

constexpr std::array kWeapons = std::to_array<WeaponRow>({
    {1, {"Bicz"_cp}},
    {3, {"Cep"_cp}},
    {4, {"Dzida"_cp}},
    {5, {"Gwiazdki"_cp}},
    {6, {"Halabarda"_cp}},
    {7, {"Harpun"_cp}},
    {9, {"Kopia"_cp}},
    {10, {"Kusza ciężka"_cp}, {"Pęk bełtów do kuszy ciężkiej"_cp}},
    {15, {"Kusza typowa"_cp}, {"Pęk bełtów do kuszy typowej"_cp}},
    {18, {"Łuk refleksyjny"_cp, false}, {"Pęk strzał"_cp}},
    {21, {"Łuk prosty"_cp, false}, {"Pęk strzał"_cp}},
    {23, {"Maczuga"_cp, false}},
    {30, {"Miecz ciężki"_cp}},
    {39, {"Miecz lżejszy"_cp}},
    {43, {"Młot"_cp}},
    {45, {"Nóż"_cp}},
    {46, {"Oskard"_cp}},
    {48, {"Osczep"_cp}},
    {51, {"Pika"_cp}, {"Partyzana"_cp}},
    {52, {"Proca"_cp, false}, {"Mieszek kamieni"_cp, false}},
    {54, {"Półtalerz"_cp}},
    {56, {"Rapier"_cp}, {"Szpada"_cp}},
    {57, {"Sieć"_cp}},
    {58, {"Sierp"_cp}},
    {68, {"Szabla"_cp}},
    {69, {"Szlapar"_cp}},
    {79, {"Sztylet"_cp}},
    {81, {"Toporomiecz"_cp}},
    {85, {"Topór obusieczny"_cp}},
    {93, {"Topór typowy"_cp}, {"Siekiera bojowa"_cp}},
    {94, {"Trójząb"_cp}, {"Widły"_cp}},
    {96, {"Tarsar"_cp}},
    {98, {"Włócznia"_cp}},
    {99, {"Broń rzadko używana"_cp}},
    {100, {"Inna broń"_cp}},
});
static_assert(CoversDie(kWeapons, 100));

struct ArmourRow {
    int upTo;
    TwoTexts name;  // a second name is picked by a further D100 above 50
};

constexpr std::array kArmours = std::to_array<ArmourRow>({
    {10, {"Zbroja płytowa"_cp}},
    {20, {"Zbroja płaszczyznowa"_cp}},
    {30, {"Półzbroja"_cp}},
    {40, {"Pancerz"_cp, "Półpancerz"_cp}},
    {60, {"Kolczuga"_cp}},
    {70, {"Zbroja Łuskowa"_cp}},
    {80, {"Zbroja Kurtkowa"_cp}},
    {85, {"Skóra zwierzęca"_cp}},
    {100, {"Skóra smocza"_cp}},
});
static_assert(CoversDie(kArmours, 100));

// The make of a weapon or a suit of armour. Each row has a weapon text and an
// armour text (the masculine and the feminine form); a row of two texts picks
// the first on a further D100 of 1-10.
enum class Arms { Weapon = 0, Armour = 1 };
inline constexpr int kMakeSplit = 10;

enum class MakeKind {
    Text,       // the text (of two, as the further D100 picks)
    Material,   // the material; a weapon without the metal mark gets nothing
    Guild,      // the text and a D100 note
    Orcs,       // a further D100 among three makes of orcs
    Giants,     // the text; a weapon with the metal mark gets nothing
    Mixed,      // the text, nothing rolled
};

struct MakeRow {
    int upTo;
    MakeKind kind;
    std::array<TwoTexts, 2> text = {};  // [Arms::Weapon], [Arms::Armour]
};

constexpr std::array kMakes = std::to_array<MakeRow>({
    {1, MakeKind::Material},
    {2, MakeKind::Text, {{{" wykonany przez bogów "_cp}, {" wykonana przez bogów "_cp}}}},
    {3, MakeKind::Text, {{{" -antyczna "_cp}, {" antyczna "_cp}}}},
    {4, MakeKind::Text,
     {{{" wykonany przez bezimiennego wielkiego mistrza "_cp}, {" wykonana przez bezimiennego mistrza "_cp}}}},
    {5, MakeKind::Guild, {{{" wykonany w gildii zabójców "_cp}, {" na Archipelagu Pajęczym "_cp}}}},
    {6, MakeKind::Text,
     {{{" wykonany przez wielkich mistrzów krasnoludzkich "_cp, " wykonany przez krasnoludów "_cp},
       {" wykonana przez wielkich mistrzów krasnoludzkich "_cp, " wykonana przez krasnoludów "_cp}}}},
    {7, MakeKind::Text,
     {{{" wykonany przez wielkich mistrzów elfich "_cp, " wykonany przez elfy "_cp},
       {" wykonana przez wielkich mistrzów elfich "_cp, " wykonana przez elfy "_cp}}}},
    {8, MakeKind::Text,
     {{{" wykonany przez trolle górskie "_cp, " wykonany przez trolle "_cp},
       {" wykonana przez trolle górskie "_cp, " wykonana przez trolle "_cp}}}},
    {9, MakeKind::Orcs},
    {10, MakeKind::Giants,
     {{{" wykonany przez gigantów "_cp, " wykonany przez olbrzymów "_cp},
       {" wykonana przez gigantów "_cp, " wykonana przez olbrzymów "_cp}}}},
    {99, MakeKind::Text, {{{" wykonany przez mistrza "_cp, " "_cp}, {" wykonana przez mistrza "_cp, " "_cp}}}},
    {100, MakeKind::Mixed, {{{" - wykonanie mieszane"_cp}, {" -wykonanie mieszane"_cp}}}},
});
static_assert(CoversDie(kMakes, 100));

struct ArmsTextRow {
    int upTo;
    std::array<std::string_view, 2> text;  // [Arms::Weapon], [Arms::Armour]
};

// The note after a make of the assassins' guild (weapon) or the Spider
// Archipelago (armour).
constexpr std::array kGuildNotes = std::to_array<ArmsTextRow>({
    {60, {"(zatruta)"_cp, "(standardowa)"_cp}},
    {90, {"(odpryskowa)"_cp, "(ogr SZ o klase mniejsze)"_cp}},
    {99, {"(zatruta i odpryskowa)"_cp, "(ogr ZR o klase mniejsze)"_cp}},
    {100, {"(z łamliwym ostrzem)"_cp, "(ogr SZ i ZR o klase mniejsze)"_cp}},
});
static_assert(CoversDie(kGuildNotes, 100));

constexpr std::array kOrcs = std::to_array<ArmsTextRow>({
    {5, {" wykonany przez wielkich mistrzów orków "_cp, " wykonana przez wielkich mistrzów orków "_cp}},
    {10, {" wykonany przez Uruk-hai "_cp, " wykonana przez Uruk-hai "_cp}},
    {100, {" wykonany przez orki "_cp, " wykonana przez orki "_cp}},
});
static_assert(CoversDie(kOrcs, 100));

struct MaterialRow {
    int upTo;
    std::array<TwoTexts, 2> text;  // a second text is picked by a further D100 above 10
};

constexpr std::array kMaterials = std::to_array<MaterialRow>({
    {1, {{{" z białego mitrylu "_cp, " z mitrylu "_cp}, {" z białego mitrylu "_cp, " z mitrylu "_cp}}}},
    {5, {{{" z adamandytu"_cp}, {" z adamandytu"_cp}}}},
    {10, {{{" ze złota "_cp}, {" ze złota "_cp}}}},
    {25, {{{" z najlepszej stali "_cp}, {" z najlepszej stali "_cp}}}},
    {50, {{{" ze srebra "_cp}, {" ze srebra "_cp}}}},
    {75, {{{" - posrebrzane "_cp}, {" - posrebrzane "_cp}}}},
    {99, {{{" - częściowo miedziany "_cp}, {" częściowo miedziana "_cp}}}},
    {100, {{{" - skład mieszany "_cp}, {" - skład mieszany "_cp}}}},
});
static_assert(CoversDie(kMaterials, 100));

void AppendMaterial(Arms arms, std::string& out) {
    const MaterialRow& row = Band(kMaterials, D100());
    out += PickText(row.text[static_cast<int>(arms)], kMakeSplit);
}

// The make of the piece named last, then the end of its line. `metal` is the
// weapon's metal mark (a suit of armour always counts as metal).
void AppendMake(Arms arms, bool metal, std::string& out) {
    const auto side = static_cast<std::size_t>(arms);
    const MakeRow& row = Band(kMakes, D100());
    switch (row.kind) {
        case MakeKind::Text:
        case MakeKind::Mixed:
            out += PickText(row.text[side], kMakeSplit);
            break;
        case MakeKind::Material:
            if (arms == Arms::Armour || metal) AppendMaterial(arms, out);
            break;
        case MakeKind::Guild:
            out += row.text[side].first;
            out += Band(kGuildNotes, D100()).text[side];
            break;
        case MakeKind::Orcs:
            out += Band(kOrcs, D100()).text[side];
            break;
        case MakeKind::Giants:
            if (arms == Arms::Armour || !metal) out += PickText(row.text[side], kMakeSplit);
            break;
    }
    out += "\r\n"_cp;
}

void AppendWeapon(std::string& out) {
    const WeaponRow& row = Band(kWeapons, D100());
    const WeaponName& weapon =
        row.second.name.empty() || D100() <= kSecondNameSplit ? row.first : row.second;
    out += weapon.name;
    AppendMake(Arms::Weapon, weapon.metal, out);
}

void AppendArmour(std::string& out) {
    out += PickText(Band(kArmours, D100()).name, kSecondNameSplit);
    AppendMake(Arms::Armour, true, out);
}

struct ShieldRow {
    int upTo;
    TwoTexts line;  // a second line is picked by a further D100 above 25
};

inline constexpr int kShieldSplit = 25;

constexpr std::array kShields = std::to_array<ShieldRow>({
    {15, {"Pawęż\r\n"_cp}},
    {50, {"Tarcza rycerska z herbem\r\n"_cp, "Tarcza rycerska\r\n"_cp}},
    {85, {"Tarcza typowa metalowa z kolcem\r\n"_cp, "Tarcza typowa metalowa\r\n"_cp}},
    {100, {"Tarcza typowa drewniana z kolcem\r\n"_cp, "Tarcza typowa drewniana\r\n"_cp}},
});
static_assert(CoversDie(kShields, 100));

constexpr std::array kHelmets = std::to_array<LineRow>({
    Line(30, "Hełm ciężki\r\n"_cp),
    Line(50, "Inny hełm\r\n"_cp),
    Line(80, "Dodatki metalowe\r\n"_cp),
    Line(100, "Dodatki skórzane\r\n"_cp),
});
static_assert(CoversDie(kHelmets, 100));

// ---- Type E: books and parchments --------------------------------------------

constexpr std::array kTypeE = std::to_array<LineRow>({
    Go(75, Then::Book),
    Go(99, Then::Parchments),
    Line(100, "Coś nietypowego ze skarbu typu E\r\n"_cp),
});
static_assert(CoversDie(kTypeE, 100));

constexpr std::array kBooks = std::to_array<LineRow>({
    Line(5, "Księga Historyczna\r\n"_cp),
    Line(10, "Pamiętnik\r\n"_cp),
    Line(15, "Księga o sztuce\r\n"_cp),
    Line(20, "Księga Przygodowa\r\n"_cp),
    Line(25, "Romans\r\n"_cp),
    Line(30, "Księga o wojnach\r\n"_cp),
    Line(35, "Księga o broniach\r\n"_cp),
    Line(40, "Księga o uzbrojeniu\r\n"_cp),
    Line(45, "Księga o morzu\r\n"_cp),
    Line(50, "Księga o zwierzętach\r\n"_cp),
    Line(55, "Księga o rolnictwie\r\n"_cp),
    Line(60, "Księga o religiach\r\n"_cp),
    Line(65, "Księga o magii\r\n"_cp),
    Line(70, "Księga o potworach\r\n"_cp),
    Line(75, "Doktryny Religijne\r\n"_cp),
    Line(80, "Doktryny Magiczne\r\n"_cp),
    Line(85, "Kodeks złodziejski\r\n"_cp),
    Line(90, "Słownik jakiegoś języka\r\n"_cp),
    Line(95, "Księga ogólna ( MG decyduje o czym)\r\n"_cp),
    Line(99, "Księga dezinformująca\r\n"_cp),
    Go(100, Then::Subject, "Księga specjalistyczna: "_cp),
});
static_assert(CoversDie(kBooks, 100));

constexpr std::array kSubjects = std::to_array<LineRow>({
    Line(5, "Wstęp do golemologii\r\n"_cp),
    Line(35, "o zawodach\r\n"_cp),
    Line(38, "o umagicznianiu\r\n"_cp),
    Line(40, "o kupiectwie\r\n"_cp),
    Line(43, "o pentagramach\r\n"_cp),
    Line(45, "o znakach runicznych\r\n"_cp),
    Line(50, "o martwiakach\r\n"_cp),
    Line(54, "o magicznych potworach\r\n"_cp),
    Line(55, "o mistrzostwie w profesji\r\n"_cp),
    Line(60, "o wróżbiarstwie\r\n"_cp),
    Line(75, "o jednej broni\r\n"_cp),
    Line(78, "o jednej zbroi\r\n"_cp),
    Line(81, "o ziołach\r\n"_cp),
    Line(84, "o sile mikstur\r\n"_cp),
    Line(85, "o wielkiej żywotności\r\n"_cp),
    Line(95, "o pułapkach\r\n"_cp),
    Line(99, "inna księga ( ustala MG )\r\n"_cp),
    Line(100, "księga niespotykana (decyzja MG)\r\n"_cp),
});
static_assert(CoversDie(kSubjects, 100));

constexpr std::array kParchments = std::to_array<LineRow>({
    Counted(75, {}, D(100), " kartek zapisanych pergaminów i listów\r\n"_cp),
    Counted(95, {}, D(100), " kartek czystych pergaminów\r\n"_cp),
    Line(100, "Pergaminy z planami i mapami\r\n"_cp),
});
static_assert(CoversDie(kParchments, 100));

// ---- Type F: potions, poisons and magic items --------------------------------

constexpr std::array kTypeF = std::to_array<LineRow>({
    Go(75, Then::PotionOrVessel),
    Go(100, Then::MagicItem),
});
static_assert(CoversDie(kTypeF, 100));

constexpr std::array kPotions = std::to_array<LineRow>({
    Line(25, "Flakonik z 1 porcja mikstury ziołowej\r\n"_cp),
    Line(45, "Naczynie z 1 porcja jakiegoś komponentu\r\n"_cp),
    Line(50, "Flakonik z wodą święconą\r\n"_cp),
    Counted(65, "Naczynie z "_cp, D(5), " porcjami mikstury lub maści ziołowej\r\n"_cp),
    Line(75, "Bukłak lub dzban z dobrym winem\r\n"_cp),
    Line(80, "Bukłak lub dzban z bardzo silnym alkoholem\r\n"_cp),
    Line(85, "Dzban z oliwą\r\n"_cp),
    Go(95, Then::Poison, "Flakonik z 1 porcją "_cp),
    Go(100, Then::PoisonVials),
});
static_assert(CoversDie(kPotions, 100));

constexpr std::array kMagicItems = std::to_array<LineRow>({
    Line(10, "Różdżka czarodziejska\r\n"_cp),
    Line(20, "Laska czarodziejska lub klerycka\r\n"_cp),
    Line(30, "Berło królewskie lub kleryckie\r\n"_cp),
    Line(40, "Aparatura alchemiczna\r\n"_cp),
    Line(50, "Duży amulet PM\r\n"_cp),
    Line(75, "Rzeczy codziennego użytku. Decyduje MG\r\n"_cp),
    Line(100, "Różne przedmioty czarodziejów i kapłanów\r\n"_cp),
});
static_assert(CoversDie(kMagicItems, 100));

// A poison: its kind, its way of action and its onset, three D100 rolls.
constexpr std::array kPoisonKinds = std::to_array<LineRow>({
    Line(10, "zabójczej trucizny "_cp),
    Line(20, "osłabiającej trucizny "_cp),
    Line(30, "paraliżującej trucizny "_cp),
    Line(40, "letargicznej trucizny "_cp),
    Line(50, "nasennej trucizny "_cp),
    Line(60, "powodującej ból trucizny "_cp),
    Line(70, "silnie raniącej trucizny "_cp),
    Line(80, "raniącej trucizny "_cp),
    Line(95, "trucizny o efekcie mieszanym "_cp),
    Line(99, "innej trucizny(działanie ustala MG) "_cp),
    Line(100, "pseudotrucizny "_cp),
});
static_assert(CoversDie(kPoisonKinds, 100));

constexpr std::array kPoisonWays = std::to_array<LineRow>({
    Line(25, "w zetknięciu z krwią"_cp),
    Line(50, "po wypiciu"_cp),
    Line(65, "w zetknięciu z ciałem"_cp),
    Line(80, "po nabraniu oddechu np. jako gaz"_cp),
    Line(90, "w całkiem inny sposób"_cp),
    Line(100, "na kilka sposobów"_cp),
});
static_assert(CoversDie(kPoisonWays, 100));

constexpr std::array kPoisonOnsets = std::to_array<LineRow>({
    Counted(20, {}, D(10), " segmentach"_cp),
    Line(40, "1 rundzie"_cp),
    Counted(60, {}, D(10), " rundach"_cp),
    Counted(80, {}, D(100, 10), " rundach"_cp),
    Counted(100, {}, D(10), " dniach"_cp),
});
static_assert(CoversDie(kPoisonOnsets, 100));

void AppendPoison(std::string& out) {
    AppendLine(kPoisonKinds, out);
    out += "działająca "_cp;
    AppendLine(kPoisonWays, out);
    out += " po "_cp;
    AppendLine(kPoisonOnsets, out);
    out += "\r\n"_cp;
}

// A vial of D5 portions of a poison: one portion reads "porcją", more "porcjami".
void AppendPoisonVials(std::string& out) {
    const int portions = RollDie(5);
    if (portions == 1) {
        out += "Flakonik z 1 porcją "_cp;
    } else {
        out += "Flakonik z "_cp;
        AppendNumber(out, portions);
        out += " porcjami "_cp;
    }
    AppendPoison(out);
}

void Continue(Then then, std::string& out) {
    switch (then) {
        case Then::Nothing: break;
        case Then::Weapon: AppendWeapon(out); break;
        case Then::Armour: AppendArmour(out); break;
        case Then::Shield: out += PickText(Band(kShields, D100()).line, kShieldSplit); break;
        case Then::HelmetOrFittings: AppendLine(kHelmets, out); break;
        case Then::Banner: out += Band(kBanners, RollDie(5)).text; break;
        case Then::Book: AppendLine(kBooks, out); break;
        case Then::Subject: AppendLine(kSubjects, out); break;
        case Then::Parchments: AppendLine(kParchments, out); break;
        case Then::PotionOrVessel: AppendLine(kPotions, out); break;
        case Then::MagicItem: AppendLine(kMagicItems, out); break;
        case Then::Poison: AppendPoison(out); break;
        case Then::PoisonVials: AppendPoisonVials(out); break;
    }
}

}  // namespace

void DrawTreasureEntryD(std::string& out) { AppendLine(kTypeD, out); }
void DrawTreasureEntryE(std::string& out) { AppendLine(kTypeE, out); }
void DrawTreasureEntryF(std::string& out) { AppendLine(kTypeF, out); }

}  // namespace tolvek
