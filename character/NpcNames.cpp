/*
 * Holds one list of given names for each race and sex, and draws one name from them. kNames maps
 * each race code to a pair of spans over the constant arrays. NpcNames picks the pair, falling
 * back to the first race for an unknown code, then takes the men's or women's span by sex.
 * DrawNpcName rolls one die with as many sides as the chosen list has names. The lists are
 * read-only, so each draw uses up exactly one roll and the same race, sex and roll always give the
 * same name.
 */
#include "character/NpcNames.h"

#include <array>

#include "core/Cp1250.h"
#include "core/Dice.h"
#include "core/Vocabulary.h"

namespace tolvek {

namespace {

// A race's two lists as non-owning spans. They view arrays with static storage, so the spans that
// NpcNames returns stay valid for the whole program.
struct NameList {
    // Used for any sex value other than kFemale.
    std::span<const std::string_view> men;
    // Used only when the sex is kFemale.
    std::span<const std::string_view> women;
};

// ---- Człowiek ----------------------------------------------------------------
constexpr std::string_view kHumanMen[] = {
    "Bolesław"_cp, "Mirosław"_cp, "Radosław"_cp, "Wszebor"_cp,   "Dobrogost"_cp, "Świętopełk"_cp,
    "Zbylut"_cp,   "Mieszko"_cp,  "Bogdan"_cp,   "Sambor"_cp,    "Wojsław"_cp,   "Żelisław"_cp,
    "Lubomir"_cp,  "Przemko"_cp,  "Ciechan"_cp,  "Gościrad"_cp,  "Jarogniew"_cp, "Mścisław"_cp,
    "Ratibor"_cp,  "Sobiesław"_cp, "Wit"_cp,     "Zdzisław"_cp,  "Bronisz"_cp,   "Dargosz"_cp,
    "Godzisz"_cp,  "Krzesimir"_cp,
};
// The human lists hold 26 names each, so a human draw is RollDie(26). Every other race has 24
// names per list.
constexpr std::string_view kHumanWomen[] = {
    "Dobrawa"_cp,   "Mirosława"_cp, "Świętosława"_cp, "Bogna"_cp,    "Wierzchosława"_cp, "Dąbrówka"_cp,
    "Gorzysława"_cp, "Jarosława"_cp, "Lubomira"_cp,   "Milena"_cp,   "Przybysława"_cp,   "Radomira"_cp,
    "Sobiesława"_cp, "Wisława"_cp,  "Zbysława"_cp,    "Żywia"_cp,    "Bożena"_cp,        "Cieszysława"_cp,
    "Dobromiła"_cp, "Gniewomira"_cp, "Jaruha"_cp,     "Ludmiła"_cp,  "Mściwoja"_cp,      "Rościsława"_cp,
    "Welesława"_cp, "Zlata"_cp,
};

// ---- PółElf ------------------------------------------------------------------
constexpr std::string_view kHalfElfMen[] = {
    "Aldrian"_cp, "Berelin"_cp, "Cirwen"_cp,  "Daelor"_cp,  "Elwisław"_cp, "Faranor"_cp,
    "Galdrin"_cp, "Halwen"_cp,  "Ilmir"_cp,   "Jarelin"_cp, "Kaelmir"_cp,  "Lirosław"_cp,
    "Maelor"_cp,  "Nerwin"_cp,  "Orelian"_cp, "Perelin"_cp, "Radaniel"_cp, "Saelwin"_cp,
    "Taurin"_cp,  "Ulwen"_cp,   "Varelis"_cp, "Wielimir"_cp, "Zarien"_cp,  "Elrad"_cp,
};
// Half-elf names, 24 per sex, so each one has a 1 in 24 chance of being drawn. The men's list
// above pairs with this one as entry 1 of kNames.
constexpr std::string_view kHalfElfWomen[] = {
    "Aelina"_cp,  "Berenis"_cp, "Ciriela"_cp, "Daewen"_cp,  "Elwira"_cp,  "Faelinda"_cp,
    "Galwena"_cp, "Halina"_cp,  "Ilmira"_cp,  "Jaelisa"_cp, "Kaelwen"_cp, "Liriela"_cp,
    "Maeliss"_cp, "Nerwena"_cp, "Oriana"_cp,  "Perelis"_cp, "Rawena"_cp,  "Saelina"_cp,
    "Tauriela"_cp, "Ulwena"_cp, "Varenis"_cp, "Wielena"_cp, "Zariela"_cp, "Elmira"_cp,
};

// ---- Elf ---------------------------------------------------------------------
constexpr std::string_view kElfMen[] = {
    "Aeranthil"_cp, "Belegorn"_cp, "Celebrion"_cp, "Daeloth"_cp,  "Erethiel"_cp, "Faelion"_cp,
    "Galathir"_cp,  "Haldirion"_cp, "Ithilmar"_cp, "Lathrien"_cp, "Melianor"_cp, "Nimrodel"_cp,
    "Orophin"_cp,   "Quelindor"_cp, "Rhovanion"_cp, "Silmerion"_cp, "Thalion"_cp, "Uialdor"_cp,
    "Vanyamir"_cp,  "Aerendil"_cp, "Elrohir"_cp,   "Fingalor"_cp, "Gilraen"_cp,  "Lindorion"_cp,
};
// Elf names, 24 per sex. A batch larger than a list is bound to repeat names, and the batch save
// then gives each repeat a numbered file such as "Aerwen 2.pkc" instead of writing over the first.
constexpr std::string_view kElfWomen[] = {
    "Aerwen"_cp,   "Celebriel"_cp, "Elanor"_cp,    "Faelwen"_cp,  "Galadwen"_cp, "Ithilwen"_cp,
    "Lirieth"_cp,  "Lothiriel"_cp, "Meliora"_cp,   "Nimloth"_cp,  "Nenharma"_cp, "Orthiel"_cp,
    "Quendiel"_cp, "Rhiannel"_cp,  "Silmariel"_cp, "Tinuwiel"_cp, "Uinenel"_cp,  "Vanyariel"_cp,
    "Yavieth"_cp,  "Aredhel"_cp,   "Elemmire"_cp,  "Finduilas"_cp, "Idrilen"_cp, "Miriel"_cp,
};

// ---- PółOrk ------------------------------------------------------------------
constexpr std::string_view kHalfOrcMen[] = {
    "Grubosz"_cp, "Skarg"_cp,  "Urthak"_cp, "Bragosz"_cp, "Gorzymir"_cp, "Kruszak"_cp,
    "Morgul"_cp,  "Orżak"_cp,  "Ragosz"_cp, "Szczerb"_cp, "Tharg"_cp,    "Wrzask"_cp,
    "Zgrzyt"_cp,  "Bułat"_cp,  "Draśko"_cp, "Gnuśny"_cp,  "Harnak"_cp,   "Kłak"_cp,
    "Łomot"_cp,   "Murdak"_cp, "Ogar"_cp,   "Rżysko"_cp,  "Trzask"_cp,   "Urgosz"_cp,
};
// Half-orc names, entry 3 of kNames, 24 per sex. Each list is drawn on its own by sex; the lists
// are never mixed.
constexpr std::string_view kHalfOrcWomen[] = {
    "Grasza"_cp, "Skarga"_cp,  "Urtha"_cp,  "Bragna"_cp, "Gorzyna"_cp, "Kruszka"_cp,
    "Morga"_cp,  "Orżyna"_cp,  "Ragna"_cp,  "Szczerba"_cp, "Tharga"_cp, "Wrzasna"_cp,
    "Zgrzyta"_cp, "Bułatka"_cp, "Draśka"_cp, "Gnuśka"_cp, "Harna"_cp,   "Kłaczka"_cp,
    "Łomota"_cp, "Murda"_cp,   "Ogarka"_cp, "Rżyska"_cp, "Trzaska"_cp, "Urga"_cp,
};

// ---- PółOlbrzym --------------------------------------------------------------
constexpr std::string_view kHalfGiantMen[] = {
    "Głazobij"_cp,  "Turoń"_cp,     "Wielgosz"_cp, "Dębogór"_cp, "Skałomir"_cp, "Grzmot"_cp,
    "Olbromir"_cp,  "Kamieniec"_cp, "Mocarz"_cp,   "Bryła"_cp,   "Gromosław"_cp, "Huragan"_cp,
    "Jaworzec"_cp,  "Kolos"_cp,     "Łamignat"_cp, "Niedźwiedź"_cp, "Ostoja"_cp, "Potężny"_cp,
    "Rosochacz"_cp, "Szczytomir"_cp, "Tęgomir"_cp, "Wierchosław"_cp, "Zwalisz"_cp, "Borzygniew"_cp,
};
// "Ostoja" appears in both half-giant lists, so a man and a woman of this race can be given the
// same name. Nothing here requires the names to be distinct.
constexpr std::string_view kHalfGiantWomen[] = {
    "Głazowa"_cp,   "Turonia"_cp,   "Wielgosza"_cp, "Dębogóra"_cp, "Skałomira"_cp, "Grzmota"_cp,
    "Olbromira"_cp, "Kamienica"_cp, "Mocarna"_cp,   "Bryłka"_cp,   "Gromosława"_cp, "Huragana"_cp,
    "Jaworzyna"_cp, "Kolosa"_cp,    "Łamignata"_cp, "Niedźwiedzica"_cp, "Ostoja"_cp, "Potęga"_cp,
    "Rosocha"_cp,   "Szczytomira"_cp, "Tęgomira"_cp, "Wierchosława"_cp, "Zwalina"_cp, "Borzygniewa"_cp,
};

// ---- Krasnolud ---------------------------------------------------------------
constexpr std::string_view kDwarfMen[] = {
    "Borin"_cp,  "Dwalgrim"_cp, "Gromin"_cp,  "Thorgal"_cp, "Kuźmir"_cp,  "Młotobrody"_cp,
    "Durgin"_cp, "Balgrin"_cp,  "Grimbor"_cp, "Harbek"_cp,  "Kili"_cp,    "Naldur"_cp,
    "Oinar"_cp,  "Rurik"_cp,    "Skalmir"_cp, "Thrain"_cp,  "Ulfgar"_cp,  "Vondal"_cp,
    "Żelazobrody"_cp, "Brokk"_cp, "Fundin"_cp, "Gloin"_cp,  "Hrodgar"_cp, "Kazdur"_cp,
};
// Dwarf names, entry 5 of kNames, 24 per sex. Race 5 is the race that the batch header's example
// fixes, so such a batch draws only from these two lists.
constexpr std::string_view kDwarfWomen[] = {
    "Borna"_cp,  "Dwalina"_cp, "Gromira"_cp, "Thorga"_cp,  "Kuźmira"_cp, "Hilda"_cp,
    "Durgina"_cp, "Balgra"_cp, "Grimhilda"_cp, "Harbeka"_cp, "Kilda"_cp, "Naldra"_cp,
    "Oina"_cp,   "Runa"_cp,    "Skalmira"_cp, "Thraina"_cp, "Ulfhilda"_cp, "Vonda"_cp,
    "Żelazna"_cp, "Brokka"_cp, "Fundra"_cp,  "Glodis"_cp,  "Hrodna"_cp,  "Kazdra"_cp,
};

// ---- Gnom --------------------------------------------------------------------
constexpr std::string_view kGnomeMen[] = {
    "Fikuś"_cp,   "Pstryk"_cp,   "Tulibrzdęk"_cp, "Zębatek"_cp, "Kółeczko"_cp, "Mrugalski"_cp,
    "Szydełko"_cp, "Bimbalek"_cp, "Cwaniaczek"_cp, "Drobinek"_cp, "Figlarz"_cp, "Gwizdek"_cp,
    "Hultaj"_cp,  "Iskierek"_cp, "Kluczyk"_cp,   "Leśniczek"_cp, "Młynek"_cp,  "Nitka"_cp,
    "Orzeszek"_cp, "Psotnik"_cp, "Rumpel"_cp,    "Sprężynek"_cp, "Trybik"_cp,  "Wichajster"_cp,
};
// Gnome names, entry 6 of kNames, 24 per sex.
constexpr std::string_view kGnomeWomen[] = {
    "Fikusia"_cp,  "Pstrykuszka"_cp, "Tulibrzdęka"_cp, "Zębatka"_cp, "Kółka"_cp,    "Mrugalska"_cp,
    "Szydełka"_cp, "Bimbalka"_cp,    "Cwaniara"_cp,    "Drobinka"_cp, "Figlarka"_cp, "Gwizdka"_cp,
    "Hultajka"_cp, "Iskierka"_cp,    "Kluczka"_cp,     "Leśniczka"_cp, "Młynka"_cp,  "Niteczka"_cp,
    "Orzeszka"_cp, "Psotka"_cp,      "Rumpelka"_cp,    "Sprężynka"_cp, "Trybinka"_cp, "Wichajstra"_cp,
};

// ---- Hobbit ------------------------------------------------------------------
constexpr std::string_view kHobbitMen[] = {
    "Bilbo"_cp,    "Dudek"_cp,    "Pękacz"_cp,   "Tobiasz"_cp, "Bolko"_cp,    "Frodek"_cp,
    "Gawełek"_cp,  "Hamfast"_cp,  "Kubuś"_cp,    "Lotek"_cp,   "Miluś"_cp,    "Otto"_cp,
    "Pipek"_cp,    "Rorimak"_cp,  "Sadek"_cp,    "Tadek"_cp,   "Wilibald"_cp, "Zbyszek"_cp,
    "Bombel"_cp,   "Ferdek"_cp,   "Grzybek"_cp,  "Jasiek"_cp,  "Maciupek"_cp, "Serek"_cp,
};
// Hobbit names, entry 7 of kNames, 24 per sex.
constexpr std::string_view kHobbitWomen[] = {
    "Różyczka"_cp, "Stokrotka"_cp, "Bella"_cp,    "Dorotka"_cp,  "Eglantyna"_cp, "Fiołka"_cp,
    "Gosia"_cp,    "Hanusia"_cp,   "Jagódka"_cp,  "Kalina"_cp,   "Lilka"_cp,     "Malwina"_cp,
    "Nastka"_cp,   "Oliwka"_cp,    "Pierwiosnka"_cp, "Rumianka"_cp, "Sasanka"_cp, "Tulipanka"_cp,
    "Wiosenka"_cp, "Zosia"_cp,     "Melisa"_cp,   "Borówka"_cp,  "Czereśnia"_cp, "Malinka"_cp,
};

// ---- Reptilion ---------------------------------------------------------------
constexpr std::string_view kReptilianMen[] = {
    "Ssarkath"_cp, "Zhessir"_cp,  "Kssatl"_cp,   "Thrassik"_cp, "Ixxal"_cp,   "Sszarr"_cp,
    "Hassith"_cp,  "Nakhass"_cp,  "Sslith"_cp,   "Tzzarok"_cp,  "Vessak"_cp,  "Xarrith"_cp,
    "Zzyrak"_cp,   "Assilar"_cp,  "Grishak"_cp,  "Kessith"_cp,  "Mossar"_cp,  "Ruuskal"_cp,
    "Shathiss"_cp, "Tsarruk"_cp,  "Ulisss"_cp,   "Yssathar"_cp, "Zharrek"_cp, "Sskorr"_cp,
};
// Reptilian names, entry 8 of kNames and the last race in the table, 24 per sex.
constexpr std::string_view kReptilianWomen[] = {
    "Ssarkia"_cp,  "Zhessa"_cp,   "Kssatla"_cp,  "Thrassa"_cp,  "Ixxala"_cp,  "Sszaria"_cp,
    "Hassitha"_cp, "Nakhassa"_cp, "Sslitha"_cp,  "Tzzara"_cp,   "Vessaka"_cp, "Xarritha"_cp,
    "Zzyra"_cp,    "Assila"_cp,   "Grisha"_cp,   "Kessitha"_cp, "Mossara"_cp, "Ruuska"_cp,
    "Shathissa"_cp, "Tsarra"_cp,  "Ulissa"_cp,   "Yssatha"_cp,  "Zharra"_cp,  "Sskora"_cp,
};

// By race code, as the race list orders them.
const std::array<NameList, kRaceCount> kNames = {{
    {kHumanMen, kHumanWomen},
    {kHalfElfMen, kHalfElfWomen},
    {kElfMen, kElfWomen},
    {kHalfOrcMen, kHalfOrcWomen},
    {kHalfGiantMen, kHalfGiantWomen},
    {kDwarfMen, kDwarfWomen},
    {kGnomeMen, kGnomeWomen},
    {kHobbitMen, kHobbitWomen},
    {kReptilianMen, kReptilianWomen},
}};

}  // namespace

std::span<const std::string_view> NpcNames(int race, unsigned char sex) {
    // A race outside 0..kRaceCount-1, such as kRandomChoice (-1), reads entry 0, the Człowiek
    // lists, rather than indexing outside the table.
    const NameList& list = kNames[race >= 0 && race < kRaceCount ? static_cast<std::size_t>(race) : 0];
    // Only kFemale selects the women's list; every other sex value gets the men's list.
    return sex == kFemale ? list.women : list.men;
}

std::string DrawNpcName(int race, unsigned char sex) {
    const std::span<const std::string_view> names = NpcNames(race, sex);
    // Subtracting 1 turns the roll into a zero-based index, so RollDie(24) == 24 picks the last
    // name. Every list here has at least 24 entries, so the die is never empty. The view is copied
    // into a std::string that the caller owns.
    return std::string(names[static_cast<std::size_t>(RollDie(static_cast<unsigned>(names.size())) - 1)]);
}

}  // namespace tolvek
