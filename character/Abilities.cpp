/*
 * Holds the ability catalogue, a fixed table of fifty entries indexed by ability code, and turns
 * slot codes into slot names and description notes. DrawAbilityChain and DrawAbilityChooser fill
 * the seven codes by chance. ApplyAbilities then walks the slots up to the first "[brak]", naming
 * each one and building notes whose trailing numbers come from per-generation counters. Notes that
 * need INT/10 are only flagged, so AppendAbilityNotes must run after INT is rolled to finish them
 * into m_opis. The counters are shared across slots, so two abilities that raise the same counter
 * stack.
 */
#include "character/Abilities.h"

#include <algorithm>

#include "core/Dice.h"

namespace tolvek {

namespace {

using N = AbilityNumber;
// An empty name: ApplyAbilities then names the slot with its chooserText, so entries marked kSame
// keep the chooser's text as their slot name.
constexpr std::string_view kSame{};

// Indexed by code, so entry i is code i and this order is the chooser's order; it must stay
// aligned with kNoAbility and with the codes held in slots. Each row gives chooser text, slot
// name, note, the kind of trailing number, the counter (attribute index, or resistance 1..10) and
// a second note. The last row, code 49, is the "[brak]" entry.
constexpr std::array<AbilityInfo, kAbilityCodes> kCatalogue = {{
    {"Twardziel"_cp, kSame, "Przyrosty żywotności tej postaci są dwukrotnie większe"_cp, N::None, 0, {}},
    {"Siłacz"_cp, kSame, "Siła fizyczna zwiększona jest o"_cp, N::AttributeCounter, kSF, {}},
    {"Akrobata"_cp, kSame, "Zręczność zwiększona jest o"_cp, N::AttributeCounter, kZR, {}},
    {"Szybki"_cp, kSame, "Szybkość zwiększona jest o"_cp, N::AttributeCounter, kSZ, {}},
    {"Geniusz"_cp, kSame, "Inteligencja zwiększona jest o"_cp, N::AttributeCounter, kINT, {}},
    {"Mędrzec"_cp, kSame, "Mądrość zwiększona jest o"_cp, N::AttributeCounter, kMD, {}},
    {"Magik"_cp, kSame, "Umiejętności magiczne zwiększone są o"_cp, N::AttributeCounter, kUM, {}},
    {"Fanatyk"_cp, kSame, "Wiara zwiększona jest o"_cp, N::AttributeCounter, kWI,
     "Kary i upomnienia boskie w stosunku do tej postaci są o 10% łagodniejsze"_cp},
    {"Ulubieniec Bogów"_cp, "Ulubieniec bogów"_cp, "Zauważenie zwiększone jest o"_cp, N::AttributeCounter, kZW,
     "Kary i upomnienia boskie w stosunku do tej postaci są o 20% łagodniejsze"_cp},
    {"Elokwentny"_cp, kSame, "Charyzma zwiększona jest o"_cp, N::AttributeCounter, kCH, {}},
    {"Piękniś"_cp, "Piekniś"_cp, "Prezencja zwiększona jest o"_cp, N::AttributeCounter, kPR, {}},
    {"Poliglota "_cp, "Poliglota"_cp, "Pojemność językowa tej postaci zwiększona jest o 1/10 INT czyli o "_cp,
     N::IntTenth, 0, {}},
    {"Długowieczny"_cp, kSame, "Postać ma maksymalny wiek dla danej rasy zwiększony dodatkowo o "_cp, N::FreshRoll, 0,
     {}},
    {"Fechmistrz"_cp, kSame, {}, N::None, 0, {}},
    {"Odporny na iluzje "_cp, "Odporny na Iluzje"_cp, "Odpornośc nr 1 zwiększona jest o "_cp, N::ResistanceCounter, 1,
     {}},
    {"Odporny na sugestię "_cp, "Odporny na strach"_cp, "Odpornośc nr 2 zwiększona jest o "_cp,
     N::ResistanceCounter, 2, {}},
    {"Odporny na zaklęcia"_cp, kSame, "Odpornośc nr 3 zwiększona jest o "_cp, N::ResistanceCounter, 3, {}},
    {"Odporny na przetrwanie"_cp, "Odporny na szok"_cp, "Odpornośc nr 4 zwiększona jest o "_cp,
     N::ResistanceCounter, 4, {}},
    {"Odporny na iluzje"_cp, "Odporny na energię"_cp, "Odpornośc nr 5 zwiększona jest o "_cp, N::ResistanceCounter,
     5, {}},
    {"Odporny na energię"_cp, "Odporny na trucizny"_cp, "Odpornośc nr 6 zwiększona jest o "_cp,
     N::ResistanceCounter, 6, {}},
    {"Odporny na trucizny"_cp, "Odporny na gazy"_cp, "Odpornośc nr 7 zwiększona jest o "_cp, N::ResistanceCounter,
     7, {}},
    {"Odporny na gazy"_cp, "Odporny na kwas"_cp, "Odpornośc nr 8 zwiększona jest o "_cp, N::ResistanceCounter, 8,
     {}},
    {"Odporny na czynniki fizyczne"_cp, "Odporny na elektryczność"_cp, "Odpornośc nr 9 zwiększona jest o "_cp,
     N::ResistanceCounter, 9, {}},
    {"Odporny na magnetyzm"_cp, "Odporny na polimorfię"_cp, "Odpornośc nr 10 zwiększona jest o "_cp,
     N::ResistanceCounter, 10, {}},
    {"Odporny na polimorfię"_cp, "Odporny na głód"_cp,
     "Postać może przeżyć bez jedzenia dwa razy dłużej niż zwykle (1/10 ŻYW w dniach); wszelkie osłabienie z "
     "braku jedzenia działa na nią w połowie"_cp,
     N::None, 0, {}},
    {"Odporny na głód "_cp, "Odporny na pragnienie"_cp,
     "Postać może przeżyć bez picia dwa razy dłużej niż zwykle (1/20 ŻYW w dniach); wszelkie osłabienie z "
     "pragnienia działa na nią w połowie"_cp,
     N::None, 0, {}},
    {"Odporny na pragnienie"_cp, "Odporny na zimno"_cp,
     "Postać jest stworzona do życia w zimnym otoczeniu: lekki mróz jej nie szkodzi, a ograniczenia (w walce, w "
     "UM) wywołane zbyt niską temperaturą dotyczą jej tylko częściowo"_cp,
     N::None, 0, {}},
    {"Odporny na chłód"_cp, "Odporny na gorąco"_cp,
     "Postać jest stworzona do życia w gorącym otoczeniu: jest częściowo chroniona przed przegrzaniem, a "
     "ograniczenia wywołane zbyt wysoką temperaturą dotyczą jej tylko częściowo"_cp,
     N::None, 0, {}},
    {"Odporny na gorąco"_cp, "Odporny na zmęczenie"_cp,
     "Postać znosi wysiłek fizyczny bez odpoczynku dziesięć razy dłużej niż inni, średnio przez tyle rund walki, "
     "ile wynosi 1/10 ŻYW i SF. Żywotność zwiększona jest o"_cp,
     N::AttributeCounter, kZYW, {}},
    {"Odporny na zmęczenie"_cp, "Odporny na choroby"_cp,
     "Postać jest odporna na wszelkie choroby, w tym zakaźne, ponadto na zwiększoną odp. nr 6 o "_cp,
     N::ResistanceCounter, 6, {}},
    {"Odporny na choroby"_cp, "Odporny na przemiany"_cp,
     "Postać jest odporna na przemiany dokonywane przez półbogów (i inne): rzuca na całą odporność zamiast "
     "zwykłej 1/10"_cp,
     N::None, 0, {}},
    {"Odporny na przemiany"_cp, "Koci wzrok"_cp, "Postać widzi równie dobrze w dzień jak i w nocy"_cp, N::None, 0,
     {}},
    {"Przenikliwy wzrok"_cp, kSame,
     "Wzrok postaci działa przez wysyłanie fal: widzi doskonale w każdych warunkach (mgła, dym) i samoczynnie "
     "dostrzega istoty niewidzialne i niematerialne"_cp,
     N::None, 0, {}},
    {"Nadzwyczajny słuch"_cp, "Świetny słuch"_cp,
     "Nasłuchując w skupieniu, postać rozpoznaje dźwięki z odległości równej jej średniej SZ; przy lekkim hałasie "
     "z połowy tej odległości, w zupełnej ciszy z dwukrotnie większej"_cp,
     N::None, 0, {}},
    {"Nadzwyczajny węch"_cp, "Świetny węch"_cp,
     "Postać ma psi węch: węsząc w skupieniu, wyczuwa zapach z odległości równej jej średniej SZ; z wiatrem z "
     "połowy tej odległości, pod wiatr z dwukrotnie większej"_cp,
     N::None, 0, {}},
    {"Sokoli wzrok"_cp, kSame,
     "Postać ma wzrok sokoła: patrząc w skupieniu, dostrzega szczegóły z odległości dziesięciokrotnie większej niż "
     "jej SZ; o zmierzchu lub przy złej pogodzie z połowy tej odległości, przy doskonałej pogodzie z dobrego "
     "miejsca z dwukrotnie większej"_cp,
     N::None, 0, {}},
    {"Znachor"_cp, kSame,
     "Kładąc ręce (średnio przez K10 rund walki), postać leczy połowę obecnych ran i niektóre lekkie choroby; "
     "działa to z siłą leczenia ciężkich ran, lecz bez regeneracji"_cp,
     N::None, 0, {}},
    {"Znawca Dawnej Mowy"_cp, kSame,
     "Postać umie porozumiewać się w języku zwanym Dawną Mową np. z inteligentnymi martwiakami"_cp, N::None, 0, {}},
    {"Regenerujący się"_cp, "Obdarzony zdolnościa regenereracji"_cp,
     "Postać goi się dziesięć razy szybciej niż inni, jedna rana na 5 rund walki, sama z siebie, w każdych "
     "warunkach i bez leżenia; potrafi zatrzymać agonię, która nie przekroczyła punktu krytycznego"_cp,
     N::None, 0, {}},
    {"Krótko śpiący"_cp, "Potrzebujący mniej snu"_cp,
     "Postać potrzebuje dwukrotnie mniej snu (4 godziny zamiast 8) "_cp, N::None, 0, {}},
    {"Telekinetyk "_cp, "Telekinetyk"_cp,
     "W skupieniu postać przesuwa falami mózgowymi przedmioty ważące do 1/10 INT na odległość 1/10 SZ"_cp, N::None,
     0, {}},
    {"Telepata"_cp, kSame,
     "Postać przesyła swoje myśli każdemu, kogo widzi, jakby do niego mówiła, i nie musi przy tym znać jego "
     "języka"_cp,
     N::None, 0, {}},
    {"Wieszcz "_cp, "Wieszcz"_cp,
     "Postać może raz przepowiedzieć wynik ważnego wydarzenia rzutem procentowym na 1/10 IQ (Astrolog z dwukrotnie "
     "większą szansą); przepowiednię mogą zmienić lub nagiąć tylko czynne działania tych, którzy ją znają"_cp,
     N::None, 0, {}},
    {"Hipnotyzer"_cp, kSame,
     "Postać potrafi uśpić umysł innej postaci na 10-1000 rund walki i nim kierować; zahipnotyzowany wykonuje na "
     "prośbę proste czynności, a obudzić go może tylko silny ból albo sam hipnotyzer"_cp,
     N::None, 0, {}},
    {"Wyjątkowa przenikliwość"_cp, "Przenikliwy"_cp,
     "Postać wyjątkowo dobrze łączy fakty: jej intuicja wynosi 2/10 INT i liczy się podwójnie w każdym działaniu "
     "zależnym od intuicji"_cp,
     N::None, 0, {}},
    {"Naśladowanie odgłosów"_cp, "Naśladowca"_cp,
     "Postać bezbłędnie naśladuje usłyszane wcześniej odgłosy (złożone wymagają rzutu procentowego na 1/10 MD, IQ "
     "i CH) i z grubsza naśladuje cudzy sposób mówienia"_cp,
     N::None, 0, {}},
    {"Mówca"_cp, kSame,
     "Postać mówi tak dobrze, że słuchacze odbierają ją, jakby miała dwukrotnie większą charyzmę"_cp, N::None, 0,
     {}},
    {"Wykrywanie zachwiania równowagi"_cp, "Wykrywający zachwianie równowagi"_cp,
     "W skupieniu postać wyczuwa zbliżanie się istoty o wyraźnym charakterze albo magii sił dobra, zła lub "
     "neutralnych"_cp,
     N::None, 0, {}},
    {"Szczęściarz"_cp, kSame,
     "Postać ma o 10% większą szansę we wszystkim, co robi; przy bardzo ważnych elementach losowych (trafienia "
     "krytyczne, intuicja) zamiast premii ma podwojoną szansę"_cp,
     N::None, 0, {}},
    {"[brak]"_cp, kSame, {}, N::None, 0, {}},
}};

// Fifty sides, so the chain draw can land on code 49, "[brak]". ApplyAbilities then stops at that
// slot, which hides any slots drawn after it.
constexpr int kChainSides = 50;    // the automatic draw: 0..49, "[brak]" included
// One side fewer, so the chooser's draw never yields code 49.
constexpr int kChooserSides = 49;  // the chooser: 0..48
// Percent gate per slot in slot order, read by DrawChainSlots: 10 for slot 1, then 5 for each
// later slot.
constexpr std::array<int, kAbilitySlots> kChainChances = {10, 5, 5, 5, 5, 5, 5};

// Adds RollOpenEnded(10) + 20 to the counter in place and returns the new total, so repeated
// growth accumulates. From 0, a roll of 6 gives 26, and a later roll of 3 on the same counter
// gives 49. The sum is cast to 16 bits, so a total past 65535 wraps modulo 65536.
std::uint16_t Grow(std::uint16_t& counter) {
    counter = static_cast<std::uint16_t>(counter + RollOpenEnded(10) + 20);
    return counter;
}

}  // namespace

// Returns a reference to a namespace-scope constant, so the reference stays valid for the whole
// program.
const std::array<AbilityInfo, kAbilityCodes>& AbilityCatalogue() { return kCatalogue; }

// Negative or too-large codes give an empty view instead of indexing past the array.
// TakeChosenAbilities relies on this when it names a code that is outside the catalogue.
std::string_view AbilityChooserText(int code) {
    if (code < 0 || code >= kAbilityCodes) return {};
    return kCatalogue[code].chooserText;
}

// Only forwards the call: the per-slot chances and the 49-sided draw decide what the chooser's
// modes receive.
void DrawAbilityChooser(const std::array<ChooserMode, kAbilitySlots>& modes, std::array<int, kAbilitySlots>& codes) {
    DrawChooserRows(modes, codes, kAbilityChooserChances, kChooserSides);
}

// Resets every slot to {49, "[brak]"} first, so slots past the point where the chain stops do not
// keep earlier codes. AbilityChooserText supplies the names of the drawn codes.
void DrawAbilityChain(AbilitySlots& slots) {
    slots = EmptyAbilitySlots();
    DrawChainSlots(slots, kChainChances, kChainSides, AbilityChooserText);
}

std::vector<AbilityNote> ApplyAbilities(AbilitySlots& slots, bool drawAll, AbilityCounters& counters,
                                        Messages& messages) {
    // When set, the draw replaces whatever the chooser put into the slots.
    if (drawAll) DrawAbilityChain(slots);
    std::vector<AbilityNote> notes;
    for (TraitSlot& slot : slots) {
        const int code = slot.m_kod;
        // The first "[brak]" ends the walk: later slots are neither named nor noted, even when
        // they hold real codes.
        if (code == kNoAbility) break;
        // An unknown code leaves its slot untouched and adds one message per bad slot; the walk
        // then goes on with the next slot.
        if (code < 0 || code >= kAbilityCodes) {
            messages.push_back(
                {std::string("Coś siem zwaliło podczas losowanie zdolności. Nieobsługiwana wartość: "_cp) +
                     std::to_string(code),
                 false});
            continue;
        }
        const AbilityInfo& info = kCatalogue[code];
        // Set before the empty-note check, so abilities without a note (code 13, for one) still
        // get their name.
        slot.m_nazwa = std::string(info.name.empty() ? info.chooserText : info.name);
        if (info.note.empty()) continue;

        AbilityNote note{std::string(info.note)};
        // The catalogue's number kind decides what is appended after the note text.
        switch (info.number) {
        case N::None: break;
        case N::AttributeCounter: note.text += std::to_string(Grow(counters.attribute[info.counter])); break;
        // Resistances are numbered 1..10 in the catalogue but stored from index 0, so resistance 6
        // grows counters.resistance[5]. Two abilities naming the same resistance grow it twice.
        case N::ResistanceCounter: note.text += std::to_string(Grow(counters.resistance[info.counter - 1])); break;
        // Only flagged, because INT is not known yet; AppendAbilityNotes adds the number later.
        case N::IntTenth: note.addIntTenth = true; break;
        // Uses the same formula as Grow but touches no counter, so each such note gets an
        // independent roll.
        case N::FreshRoll: note.text += std::to_string(RollOpenEnded(10) + 20); break;
        }
        notes.push_back(std::move(note));
        // The second note becomes its own line after the first, and it is reached only when the
        // first note is non-empty.
        if (!info.note2.empty()) notes.push_back({std::string(info.note2)});
    }
    return notes;
}

// Must be called after m_int is rolled, because flagged notes read it here.
void AppendAbilityNotes(const std::vector<AbilityNote>& notes, CPlayer& player) {
    for (const AbilityNote& note : notes) {
        player.m_opis += note.text;
        // Integer division: an INT of 57 appends 5.
        if (note.addIntTenth) player.m_opis += std::to_string(player.m_int / 10);
        // Every note, flagged or not, ends its own line.
        player.m_opis += "\r\n";
    }
}

bool HasAbility(const AbilitySlots& slots, int code) {
    // Scans all seven slots, including those past the first "[brak]", unlike ApplyAbilities.
    // Asking for code 49 is true whenever any slot is empty.
    return std::any_of(slots.begin(), slots.end(), [code](const TraitSlot& s) { return s.m_kod == code; });
}

// Looks only at slot 1, so a real code after an empty first slot still counts as no abilities.
bool HasNoAbilities(const AbilitySlots& slots) { return slots[0].m_kod == kNoAbility; }

}  // namespace tolvek
