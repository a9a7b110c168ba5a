/*
 * Turns the form's handicap slots into changes on the character record and lines in its
 * description. A catalogue indexed by handicap code gives each code its chooser text, an optional
 * slot name, an optional effect function and up to two notes. ApplyHandicaps can redraw all slots
 * first, then walks the slots in order. For each slot it sets the name, runs the effect on the
 * record with the description as its notes buffer, and appends the notes. The chooser draws codes
 * 0..50 and the chain 0..49, so only the chooser can reach the Arcyułomność code.
 */
#include "character/Handicaps.h"

#include <algorithm>

#include "core/Dice.h"

namespace tolvek {

namespace {

// ---- Effects on the record ------------------------------------------------------

void Karzel(CPlayer& p, std::string&) {
    // One open-ended roll feeds both changes: a roll of 7 makes x 27, so height drops by 27 and SZ
    // by 13 (half, truncated).
    const int x = RollOpenEnded(10) + 20;
    p.m_wzrost -= x;
    p.m_sz -= x / 2;
}

void Kulawy(CPlayer& p, std::string&) {
    // PR loses the sum of two independent K10 rolls.
    const int a = RollDie(10);
    const int b = RollDie(10);
    p.m_pr -= a + b;
}

// No attribute changes: the movement penalty of K10 + 10 is only written into the notes.
void Platfus(CPlayer&, std::string& notes) {
    notes += "Szybkośc poruszania postaci jest zmniejszona o "_cp;
    notes += std::to_string(RollDie(10) + 10);
    notes += "\r\n";
}

void Zezowaty(CPlayer& p, std::string&) { p.m_pr -= RollOpenEnded(10) + 10; }

void Garbaty(CPlayer& p, std::string&) {
    // The one roll is reused, so PR and ZR lose the same amount.
    const int x = RollDie(10);
    p.m_pr -= x + 10;
    p.m_zr -= x + 10;
}

// Weight doubled; a quarter of the new weight is taken from SZ and ZR and
// given to SF and ŻYW, but SZ and ZR never fall below a twentieth of what
// they were.
void Grubas(CPlayer& p, std::string&) {
    p.m_waga *= 2;
    // The floors are taken before anything is subtracted. Example: weight 70 becomes 140 and q is
    // 35. SZ 40 drops to 5, which is above its floor of 2. ZR 30 would drop to -5 and is raised to
    // its floor of 1.
    const int a = p.m_sz / 20;
    const int b = p.m_zr / 20;
    const int q = p.m_waga / 4;
    p.m_sz -= q;
    p.m_zr -= q;
    p.m_sf += q;
    p.m_zyw += q;
    p.m_sz = std::max(p.m_sz, a);
    p.m_zr = std::max(p.m_zr, b);
}

void Jednoreki(CPlayer& p, std::string&) {
    // Each line takes a truncated quarter, so three quarters rounded up remain: SF 50 loses 12 and
    // keeps 38.
    p.m_sf -= p.m_sf / 4;
    p.m_zr -= p.m_zr / 4;
    p.m_um -= p.m_um / 4;
}

void Flegmatyk(CPlayer& p, std::string&) { p.m_sz /= 2; }
void Jakala(CPlayer& p, std::string&) { p.m_ch -= RollDie(10) + 30; }
void Szpetny(CPlayer& p, std::string&) { p.m_pr /= 2; }
void Pryszczaty(CPlayer& p, std::string&) { p.m_pr -= RollDie(10) + 20; }
void Amnezja(CPlayer& p, std::string&) { p.m_md /= 2; }
void Jednooki(CPlayer& p, std::string&) { p.m_sz -= 10; }
// INT keeps a truncated tenth: 47 becomes 4.
void Debil(CPlayer& p, std::string&) { p.m_int /= 10; }
void Brudas(CPlayer& p, std::string&) { p.m_pr -= RollDie(10) + 20; }

void Inna(CPlayer&, std::string& notes) {
    // Only the outcome is noted: a K100 of 49 or less gives the first text, otherwise the second.
    // Nothing on the record changes.
    notes += RollDie(100) <= 49 ? "Inna Ułomność"_cp : "Arcyułomność"_cp;
    notes += "\r\n";
}

// An empty name: ApplyHandicaps then uses the entry's chooser text as the slot name.
constexpr std::string_view kSame{};

// Row order is the handicap code, so rows must not be reordered. The effect is null where a
// handicap works only through its notes. Where a chooser text ends in a space, the second field
// gives a slot name without it. Only Lizus uses the second note, to say that its bonus is not in
// the rolled statistics.
constexpr std::array<HandicapInfo, kHandicapCodes> kCatalogue = {{
    {"Karzeł"_cp, kSame, Karzel, {}, {}},
    {"Kulawy"_cp, kSame, Kulawy, {}, {}},
    {"Platfus"_cp, kSame, Platfus, {}, {}},
    {"Zezowaty"_cp, kSame, Zezowaty, "Opóźnienie kaźdej wykonywanej czynności jest większe o 1sg"_cp, {}},
    {"Garbaty"_cp, kSame, Garbaty, {}, {}},
    {"Niepłodny"_cp, kSame, nullptr, "Postać nie może posiadać naturalnego potomstwa"_cp, {}},
    {"Grubas"_cp, kSame, Grubas, {}, {}},
    {"Jednoręki"_cp, kSame, Jednoreki, "Postać nie może walczyć brońmi dwuręcznymi i półtoraręcznymi"_cp, {}},
    {"Flegmatyk"_cp, kSame, Flegmatyk, {}, {}},
    {"Krótkowidz"_cp, kSame, nullptr, "Postać widzi tylko do odległości równej 1/10 SZ liczonej w metrach"_cp, {}},
    {"Dalekowidz"_cp, kSame, nullptr, "Postać widzi tylko od odległości równej 1/10 SZ liczonej w metrach"_cp, {}},
    {"Jąkała"_cp, kSame, Jakala, {}, {}},
    {"Obżartuch"_cp, kSame, nullptr, "Postać musi jeść dwukrotnie więcej niż inni, inaczej szybko słabnie itp."_cp, {}},
    {"Szpetny"_cp, kSame, Szpetny, "Postać ma społowione przyrosty PR"_cp, {}},
    {"Śpioch"_cp, kSame, nullptr, "Postać musi spać dwukrotnie dłużej, inaczej szybko się męczy"_cp, {}},
    {"Pryszczaty"_cp, kSame, Pryszczaty, {}, {}},
    {"Alergik"_cp, kSame, nullptr,
     "Co tydzień postać ma 10% szansy, że zachoruje; choroba działa jak wyczerpanie w walce i trwa 1K10 dni"_cp, {}},
    {"Amnezja"_cp, kSame, Amnezja, "Postać ma społowione przyrosty MD"_cp, {}},
    {"Jednooki"_cp, kSame, Jednooki, "Postać ma o 2 sg zwiększone opóźnienie każdej czynności"_cp, {}},
    {"KlaustroFobia"_cp, "Klaustrofobia"_cp, nullptr,
     "W każdym zamkniętym pomieszczeniu postać co 10 rund walki wykonuje procentowy rzut na szok, który "
     "rozstrzyga, czy zemdleje"_cp,
     {}},
    {"Lęk wysokości"_cp, kSame, nullptr,
     "Na każdej wysokości powyżej 1 metra postać w każdej rundzie walki wykonuje procentowy rzut na szok "
     "(1% za każdy metr), który rozstrzyga, czy zemdleje"_cp,
     {}},
    {"Debil"_cp, kSame, Debil, "Postać nie może mieć naturalnej INT powyżej 30"_cp, {}},
    {"Nadwrażliwy na magię"_cp, kSame, nullptr, "Wszelkie odporności na magie i ich efekty są dwukrotnie słabsze"_cp, {}},
    {"Sodomita"_cp, kSame, nullptr, "Postac czuje nienaturalny pociąg płciowy do zwierząt"_cp, {}},
    {"Nekrofil"_cp, kSame, nullptr, "Postac czuje nienaturalny pociąg płciowy do trupów"_cp, {}},
    {"Biseksualista"_cp, kSame, nullptr, "Postac czuje równy pociąg płciowy do obu płci"_cp, {}},
    {"Homoseksualista"_cp, kSame, nullptr, "Postac czuje pociąg płciowy wyłącznie do własnej płci"_cp, {}},
    {"Masochista"_cp, kSame, nullptr, "Postac odczuwa nienaturalną przyjemnosc z odczuwania bólu"_cp, {}},
    {"Sadysta"_cp, kSame, nullptr, "Postac odczuwa nienaturalną przyjemnosc z zadawania bólu innym"_cp, {}},
    {"Złośliwiec"_cp, kSame, nullptr, "Postac odczuwa nienaturalną przyjemnosc z czynienia złośliwości innym"_cp, {}},
    {"Zgrywus"_cp, kSame, nullptr,
     "Postac odczuwa nienaturalną przyjemnosc z robienia innym kawałów (najczęściej głupich)"_cp, {}},
    {"Skąpiec"_cp, "Sknerus"_cp, nullptr,
     "Postac odczuwa nienaturalną przyjemnosc ze skrzętnego gromadzenia pieniędzy i innych dóbr"_cp, {}},
    {"Rozrzutnik"_cp, kSame, nullptr, "Postac odczuwa nienaturalną przyjemnosc z wydawania pieniędzy"_cp, {}},
    {"Zarozumialec"_cp, kSame, nullptr,
     "Sposób bycia postaci powoduje, zę podczas rzutu na reakcje rzuca się dwa razy i wybiera gorszy wynik"_cp, {}},
    {"Kłamca"_cp, kSame, nullptr,
     "Postać odczuwa nieustanną chęć kłamania; wobec tych, którzy o tym wiedzą, jej CH liczy się tylko w "
     "połowie. Postać nie może mieć praworządnego charakteru"_cp,
     {}},
    {"Zachłanny "_cp, "Zachlanny"_cp, nullptr,
     "Postać chce posiadać wszystko, co ma jakąkolwiek wartość, a najbardziej rzeczy najcenniejsze"_cp, {}},
    {"Pechowiec"_cp, kSame, nullptr, "Postać ma zawsze o 10% mniejszą szansę wykonania jakiejkolwiek czynności"_cp, {}},
    {"Samotnik"_cp, kSame, nullptr,
     "Postać nie może długo przebywać w towarzystwie więcej niż trzech osób: czuje się wtedy rozdrażniona, "
     "osłabiona i onieśmielona, więc unika tego za wszelką cenę"_cp,
     {}},
    {"Bezlitosny"_cp, kSame, nullptr,
     "Postać nie ma skrupułów, by dobić pokonanego wroga, i nie zna litości. Postać nie może mieć dobrego "
     "charakteru"_cp,
     {}},
    {"Ryzykant "_cp, "Ryzykant"_cp, nullptr,
     "Postać rzuca się w każdą niebezpieczną sytuację, chyba że jest przestraszona; jej odporność na strach jest "
     "podwojona"_cp,
     {}},
    {"Hazardzista"_cp, kSame, nullptr,
     "Postać nie potrafi oprzeć się żadnej pokusie hazardu, ani w grze, ani w życiu"_cp, {}},
    {"Pijak"_cp, kSame, nullptr,
     "Postać nie przepuści żadnej okazji, by się upić; na przemian traci IQ i MD, 1 punkt za każde 10 dni "
     "pijaństwa"_cp,
     {}},
    {"Nerwus"_cp, kSame, nullptr,
     "Postać łatwo wyprowadzić z równowagi; dla niej inni mają tylko połowę swojej CH lub PR"_cp, {}},
    {"Tchórz"_cp, kSame, nullptr,
     "Postać ma tylko połowę naturalnej odporności na strach; w każdym niebezpieczeństwie ucieka z szansą 50%, "
     "a gdy nie może uciec, rzut na szok rozstrzyga, czy zemdleje"_cp,
     {}},
    {"Lizus"_cp, kSame, nullptr,
     "Pochlebstwami postać podnosi swoją CH o 30 + 1K10, lecz ci, którzy ją przejrzą, widzą tylko połowę jej "
     "całkowitej CH, wraz z tą premią"_cp,
     "[Powyższe bonusy dla ułomności lizusa nie zostały wliczone w statystyki wylosowane]"_cp},
    {"Brudas"_cp, kSame, Brudas, {}, {}},
    {"Podrywacz"_cp, kSame, nullptr,
     "Postać odczuwa niepohamowany pociąg do płci przeciwnej; rzuty na reakcję płci przeciwnej wobec niej są o "
     "10% niższe"_cp,
     {}},
    {"Głuchy"_cp, kSame, nullptr,
     "Postać ma dwukrotnie większą szansę, że zostanie zaskoczona, i nie może rzucać czarów; dalsze ograniczenia "
     "ustala MG"_cp,
     {}},
    {"Głupiec"_cp, kSame, nullptr, "Postać nie może mieć naturalnej MD większej od 30"_cp, {}},
    {"Inna"_cp, kSame, Inna, {}, {}},
    {"Arcyułomność"_cp, kSame, nullptr, {}, {}},
    {"[brak]"_cp, kSame, nullptr, {}, {}},
}};

// The Arcyułomność row's code, one past the last code the chain can draw; ApplyHandicaps skips it
// without naming its slot or writing a note.
constexpr int kArcyulomnosc = 50;
constexpr int kChainSides = 50;    // the automatic draw: 0..49
constexpr int kChooserSides = 51;  // the chooser: 0..50
// One chance per slot in slot order, handed to DrawChainSlots with the chain's die size.
constexpr std::array<int, kHandicapSlots> kChainChances = {20, 15, 10, 5, 5, 5, 5};

// An empty note adds nothing, not even a line break, so handicaps with only an effect leave no
// blank line.
void AppendNote(std::string& notes, std::string_view note) {
    if (note.empty()) return;
    notes += note;
    notes += "\r\n";
}

}  // namespace

const std::array<HandicapInfo, kHandicapCodes>& HandicapCatalogue() { return kCatalogue; }

std::string_view HandicapChooserText(int code) {
    // Codes outside the catalogue give an empty view instead of indexing past it.
    if (code < 0 || code >= kHandicapCodes) return {};
    return kCatalogue[code].chooserText;
}

void DrawHandicapChooser(const std::array<ChooserMode, kHandicapSlots>& modes,
                         std::array<int, kHandicapSlots>& codes) {
    DrawChooserRows(modes, codes, kHandicapChooserChances, kChooserSides);
}

void DrawHandicapChain(HandicapSlots& slots) {
    // Every slot is reset before the chain draw, so no earlier choice survives it.
    slots = EmptyHandicapSlots();
    DrawChainSlots(slots, kChainChances, kChainSides, HandicapChooserText);
}

void ApplyHandicaps(HandicapSlots& slots, bool drawAll, CPlayer& player, Messages& messages) {
    // With drawAll set, the slots chosen in the form are replaced by a fresh draw before anything
    // is applied.
    if (drawAll) DrawHandicapChain(slots);
    for (TraitSlot& slot : slots) {
        const int code = slot.m_kod;
        // The first empty slot ends the walk; slots after it are ignored even if they hold codes.
        if (code == kNoHandicap) break;
        // Arcyułomność keeps its slot name unchanged and adds no effect or note.
        if (code == kArcyulomnosc) continue;
        // An unknown code is reported with its value and skipped, and the remaining slots are
        // still applied.
        if (code < 0 || code >= kHandicapCodes) {
            messages.push_back({std::string("Coś siem zwaliło podczas losowanie ułomności. Nieobsługiwana wartość: "_cp) +
                                    std::to_string(code),
                                false});
            continue;
        }
        const HandicapInfo& info = kCatalogue[code];
        // The slot name is rewritten from the catalogue: the name field if set, otherwise the
        // chooser text.
        slot.m_nazwa = std::string(info.name.empty() ? info.chooserText : info.name);
        // The effect runs first, so its own lines (Platfus, Inna) come before the catalogue notes
        // in the description.
        if (info.effect != nullptr) info.effect(player, player.m_opis);
        AppendNote(player.m_opis, info.note);
        AppendNote(player.m_opis, info.note2);
    }
}

}  // namespace tolvek
