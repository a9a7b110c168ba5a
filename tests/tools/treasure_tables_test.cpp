// Every line of the treasure tables of types A-F: scripted dice in, exact line out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Cp1250.h"
#include "support/ScriptedDice.h"
#include "tools/TreasureEntries.h"

using namespace tolvek;
using tolvek::test::Die;
using tolvek::test::ScriptedDice;

namespace {

// Values 0 to 5, passed to DrawTreasureEntry as the treasure type.
enum Type { kA, kB, kC, kD, kE, kF };

// One scripted draw: the treasure type, the dice it must use in order, and the whole expected
// entry with its CRLF. Each die is written as its size, then the face it shows.
struct LineCase {
    Type type;
    std::vector<Die> dice;
    std::string_view line;  // UTF-8 here; the entry is CP1250
};

// Each case starts with empty output and fresh CoinPurses, so nothing from an earlier case carries
// over. The ScriptedDice lives only inside the braces, which ends the script before the
// comparisons. The entry is checked in both directions through the CP1250 conversion, so the
// expected UTF-8 text and the produced bytes must convert into each other exactly.
void ExpectLines(const std::vector<LineCase>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const LineCase& c = cases[i];
        SCOPED_TRACE(testing::Message() << "case " << i << ": " << c.line);
        std::string out;
        CoinPurses purses;
        {
            ScriptedDice dice(c.dice);
            DrawTreasureEntry(c.type, out, purses);
        }
        EXPECT_EQ(Cp1250ToUtf8(out), c.line);
        EXPECT_EQ(out, *Utf8ToCp1250(c.line));
    }
}

}  // namespace

// A first D100 of 1 to 75 gives a coin purse. The second D100 picks the coin, and the cases pin
// the edges: 1 mithril, 2-5 platinum, 6-25 gold, 26-99 silver, 100 counterfeit. The third D100 is
// the count as rolled, and the text stays plural even for 1.
TEST(TreasureTypeA, CoinPursesNameTheKindOfCoin) {
    ExpectLines({
        {kA, {{100, 75}, {100, 1}, {100, 37}}, "Mieszek z 37 sztukami mitrylu\r\n"},
        {kA, {{100, 1}, {100, 2}, {100, 5}}, "Mieszek z 5 sztukami platyny\r\n"},
        {kA, {{100, 40}, {100, 5}, {100, 100}}, "Mieszek z 100 sztukami platyny\r\n"},
        {kA, {{100, 40}, {100, 6}, {100, 40}}, "Mieszek z 40 sztukami złota\r\n"},
        {kA, {{100, 40}, {100, 25}, {100, 1}}, "Mieszek z 1 sztukami złota\r\n"},
        {kA, {{100, 40}, {100, 26}, {100, 12}}, "Mieszek z 12 sztukami srebra\r\n"},
        {kA, {{100, 40}, {100, 99}, {100, 99}}, "Mieszek z 99 sztukami srebra\r\n"},
        {kA, {{100, 40}, {100, 100}, {100, 3}}, "Mieszek z 3 monetami podrobionymi\r\n"},
    });
}

// A first D100 of 76 to 100 gives gems. The second D100 picks the stone, then come the value dice
// of one stone, then a D10 for the count. Diamonds are D10 × 80 (3 gives 240), sapphires at 4-5
// are 2D10 × 10 (10 + 10 gives 200), rubies D10 × 10, opals D5 × 10, and topazes 2D10 summed.
// Pearls and everything after them roll no value, only the count.
TEST(TreasureTypeA, GemPursesRollTheValueOfOneGemBeforeTheCount) {
    ExpectLines({
        {kA, {{100, 76}, {100, 2}, {10, 3}, {10, 7}}, "Mieszek z 7 diamentami(1 jest wart 240 sztuk złota )\r\n"},
        {kA, {{100, 100}, {100, 3}, {10, 2}, {10, 1}}, "Mieszek z 1 szmaragdami(1 jest wart 80 sztuk złota )\r\n"},
        {kA, {{100, 80}, {100, 4}, {10, 4}, {10, 6}, {10, 2}}, "Mieszek z 2 szafirami(1 jest wart 100 sztuk złota )\r\n"},
        {kA, {{100, 80}, {100, 5}, {10, 10}, {10, 10}, {10, 10}},
         "Mieszek z 10 szafirami(1 jest wart 200 sztuk złota )\r\n"},
        {kA, {{100, 80}, {100, 7}, {10, 3}, {10, 7}}, "Mieszek z 7 rubinami(1 jest wart 30 sztuk złota )\r\n"},
        {kA, {{100, 80}, {100, 10}, {5, 2}, {10, 4}}, "Mieszek z 4 opalami(1 jest wart 20 sztuk złota )\r\n"},
        {kA, {{100, 80}, {100, 15}, {10, 9}, {10, 8}, {10, 5}}, "Mieszek z 5 topazami(1 jest wart 17 sztuk złota )\r\n"},
        {kA, {{100, 80}, {100, 25}, {10, 4}, {10, 6}}, "Mieszek z 6 agatami(1 jest wart 4 sztuk złota )\r\n"},
        {kA, {{100, 80}, {100, 40}, {5, 5}, {10, 3}}, "Mieszek z 3 ametystami(1 jest wart 5 sztuk złota )\r\n"},
        {kA, {{100, 80}, {100, 55}, {2, 2}, {10, 8}}, "Mieszek z 8 turkusami(1 jest wart 2 sztuk złota )\r\n"},
        {kA, {{100, 80}, {100, 70}, {10, 3}}, "Mieszek z 3 perłami(1 jest wart 1 sztuk złota )\r\n"},
        {kA, {{100, 80}, {100, 85}, {10, 9}}, "Mieszek z 9 bursztynami(1 jest wart 10 sztuk srebra )\r\n"},
        {kA, {{100, 80}, {100, 95}, {10, 1}}, "Mieszek z 1 koralami(1 jest wart 5 sztuk srebra )\r\n"},
        {kA, {{100, 80}, {100, 97}, {10, 2}}, "Mieszek z 2 nefrytami(1 jest wart 1 sztuk srebra )\r\n"},
        {kA, {{100, 80}, {100, 99}, {10, 2}}, "Mieszek z 2 kamieniami(1 jest wart 0 sztuk niczego )\r\n"},
        {kA, {{100, 80}, {100, 100}, {10, 4}}, "Mieszek z 4 innymi kamieniami(1 jest wart 0 sztuk niczego )\r\n"},
    });
}

// A second D100 of 1 adds a third D100. On 1-10 it gives one Koron stone worth D50 × 1000 gold, so
// 7 gives 7000. On 11-100 it gives a purse of brilliants worth D10 × 100 each, with a D10 count.
TEST(TreasureTypeA, GemRowOneIsTheCrownJewelOrBrilliants) {
    ExpectLines({
        {kA, {{100, 90}, {100, 1}, {100, 1}, {50, 7}}, "Kamień szlachetny : Koron (wart 7000 sztuk złota)\r\n"},
        {kA, {{100, 90}, {100, 1}, {100, 10}, {50, 50}}, "Kamień szlachetny : Koron (wart 50000 sztuk złota)\r\n"},
        {kA, {{100, 90}, {100, 1}, {100, 11}, {10, 5}, {10, 2}},
         "Mieszek z 2 brylantami(1 jest wart 500 sztuk złota )\r\n"},
        {kA, {{100, 90}, {100, 1}, {100, 100}, {10, 1}, {10, 10}},
         "Mieszek z 10 brylantami(1 jest wart 100 sztuk złota )\r\n"},
    });
}

// Draws type A directly and compares the whole CoinPurses. Each coin purse must add one purse and
// its coin count to its own kind and leave every other kind at zero. The second-roll values 3, 20
// and 50 fall inside the platinum, gold and silver ranges.
TEST(TreasureTypeA, OnlyCoinPursesCount) {
    struct Case {
        std::vector<Die> dice;
        CoinKind kind;
        int coins;
    };
    const std::vector<Case> cases = {
        {{{100, 1}, {100, 1}, {100, 37}}, CoinKind::Mithril, 37},
        {{{100, 1}, {100, 3}, {100, 8}}, CoinKind::Platinum, 8},
        {{{100, 1}, {100, 20}, {100, 40}}, CoinKind::Gold, 40},
        {{{100, 1}, {100, 50}, {100, 60}}, CoinKind::Silver, 60},
        {{{100, 1}, {100, 100}, {100, 9}}, CoinKind::Counterfeit, 9},
    };
    for (const Case& c : cases) {
        CoinPurses purses;
        std::string out;
        {
            ScriptedDice dice(c.dice);
            DrawTreasureEntryA(out, purses);
        }
        CoinPurses expected;
        expected.purseCounts[static_cast<int>(c.kind)] = 1;
        expected.coinSums[static_cast<int>(c.kind)] = c.coins;
        EXPECT_EQ(purses, expected) << out;
    }
    // A gem purse still writes a line but must leave every counter at zero.
    CoinPurses purses;
    std::string out;
    {
        ScriptedDice dice{{100, 76}, {100, 2}, {10, 3}, {10, 7}};
        DrawTreasureEntryA(out, purses);
    }
    EXPECT_FALSE(purses.Any()) << "a gem purse is not counted";
}

// A first D100 of 1-75 gives jewellery. The second D100 picks the piece, then come its value dice,
// then a D100 for the metal: 1 mithril, 2-5 platinum, 6-25 gold, 26-100 silver. The value is in
// coins of that metal: Korona D10 × 20 (7 gives 140), Łańcuch D10 × 10, Diadem D10 × 8, Naszyjnik
// and Skrzynia D5 × 10, Skrzyneczka 2D10 summed. Wisiorek and Obrączka roll nothing and are worth
// 1. Pieces without a PR bonus read "( warte".
TEST(TreasureTypeB, JewelleryIsCountedInCoinsOfItsOwnMetal) {
    ExpectLines({
        {kB, {{100, 75}, {100, 2}, {10, 7}, {100, 6}}, "Korona ze złota ( + 25PR ,warte 140 sztuk złota )\r\n"},
        {kB, {{100, 1}, {100, 5}, {10, 3}, {100, 1}}, "Łańcuch z mitrylu ( + 15PR ,warte 30 sztuk mitrylu )\r\n"},
        {kB, {{100, 1}, {100, 7}, {10, 2}, {100, 5}}, "Diadem z platyny ( + 15PR ,warte 16 sztuk platyny )\r\n"},
        {kB, {{100, 1}, {100, 10}, {5, 3}, {100, 25}}, "Naszyjnik ze złota ( + 5PR ,warte 30 sztuk złota )\r\n"},
        {kB, {{100, 1}, {100, 12}, {5, 1}, {100, 26}},
         "Skrzynia bogato zdobiona ze srebra ( warte 10 sztuk srebra )\r\n"},
        {kB, {{100, 1}, {100, 15}, {10, 1}, {10, 2}, {100, 100}},
         "Skrzyneczka bogato zdobiona ze srebra ( warte 3 sztuk srebra )\r\n"},
        {kB, {{100, 1}, {100, 20}, {10, 10}, {100, 50}}, "Łańcuszek ze srebra ( + 2PR ,warte 10 sztuk srebra )\r\n"},
        {kB, {{100, 1}, {100, 25}, {5, 4}, {100, 50}}, "Branzoleta ze srebra ( + 5PR ,warte 4 sztuk srebra )\r\n"},
        {kB, {{100, 1}, {100, 30}, {5, 2}, {100, 50}}, "Obręcz na rękę ze srebra ( + 5PR ,warte 2 sztuk srebra )\r\n"},
        {kB, {{100, 1}, {100, 32}, {5, 3}, {100, 2}}, "Lusterko z platyny ( warte 3 sztuk platyny )\r\n"},
        {kB, {{100, 1}, {100, 35}, {5, 5}, {100, 7}}, "Zwierciadełko ze złota ( warte 5 sztuk złota )\r\n"},
        {kB, {{100, 1}, {100, 70}, {5, 1}, {100, 70}}, "Pierścień ze srebra ( + 5PR ,warte 1 sztuk srebra )\r\n"},
        {kB, {{100, 1}, {100, 75}, {5, 2}, {100, 70}}, "Broszka ze srebra ( + 2PR ,warte 2 sztuk srebra )\r\n"},
        {kB, {{100, 1}, {100, 80}, {5, 3}, {100, 70}}, "Para kolczyków ze srebra ( + 5PR ,warte 3 sztuk srebra )\r\n"},
        {kB, {{100, 1}, {100, 85}, {100, 70}}, "Wisiorek ze srebra ( + 5PR ,warte 1 sztuk srebra )\r\n"},
        {kB, {{100, 1}, {100, 95}, {100, 70}}, "Obrączka ze srebra ( warte 1 sztuk srebra )\r\n"},
        {kB, {{100, 1}, {100, 100}, {10, 6}, {100, 70}}, "Inna ozdoba ze srebra ( warte 6 sztuk srebra )\r\n"},
    });
}

// A first D100 of 76-100 gives clothing, always valued in gold, with a blank before PR and none
// before the closing bracket. Ubranie bogato zdobione is 2D10 summed × 10 (3 + 4 gives 70), but
// Ubranie arystokratyczne is 2D10 summed as is (5 + 5 gives 10). Suknia is D10 × 10 and Pas D5 ×
// 10. Płaszcz elegancki rolls nothing and is worth 1. Inna część garderoby rolls nothing, is worth
// 0 and has no PR.
TEST(TreasureTypeB, ClothingHasABlankBeforePr) {
    ExpectLines({
        {kB, {{100, 76}, {100, 5}, {10, 3}, {10, 4}}, "Ubranie bogato zdobione ( + 20 PR ,warte 70 sztuk złota)\r\n"},
        {kB, {{100, 100}, {100, 10}, {10, 5}, {10, 5}}, "Ubranie arystokratyczne ( + 10 PR ,warte 10 sztuk złota)\r\n"},
        {kB, {{100, 90}, {100, 20}, {2, 1}}, "Ubranie eleganckie ( + 5 PR ,warte 1 sztuk złota)\r\n"},
        {kB, {{100, 90}, {100, 25}, {10, 2}}, "Płaszcz bogato zdobiony ( + 20 PR ,warte 20 sztuk złota)\r\n"},
        {kB, {{100, 90}, {100, 30}, {10, 9}}, "Płaszcz arystokratyczny ( + 10 PR ,warte 9 sztuk złota)\r\n"},
        {kB, {{100, 90}, {100, 40}}, "Płaszcz elegancki ( + 5 PR ,warte 1 sztuk złota)\r\n"},
        {kB, {{100, 90}, {100, 45}, {20, 17}}, "Kapelusz elegancki ( + 5 PR ,warte 17 sztuk złota)\r\n"},
        {kB, {{100, 90}, {100, 55}, {10, 7}}, "Suknia bogato zdobiona ( + 25 PR ,warte 70 sztuk złota)\r\n"},
        {kB, {{100, 90}, {100, 65}, {20, 20}}, "Buty eleganckie ( + 10 PR ,warte 20 sztuk złota)\r\n"},
        {kB, {{100, 90}, {100, 75}, {5, 4}}, "Pas bogato zdobiony ( + 10 PR ,warte 40 sztuk złota)\r\n"},
        {kB, {{100, 90}, {100, 85}, {20, 3}}, "Szarfy bogato zdobione ( + 5 PR ,warte 3 sztuk złota)\r\n"},
        {kB, {{100, 90}, {100, 95}, {10, 8}}, "Wstęgi kosztowne ( + 2 PR ,warte 8 sztuk złota)\r\n"},
        {kB, {{100, 90}, {100, 98}, {5, 2}}, "Rękawiczki eleganckie ( + 1 PR ,warte 2 sztuk złota)\r\n"},
        {kB, {{100, 90}, {100, 99}}, "Inna część garderoby ( warte 0 sztuk złota)\r\n"},
    });
}

// One D100 picks the object and a value die follows, sometimes scaled: Arras, Rzeźba and Statua
// D50 × 10, Ornamentowana czara and amfora D10 × 5, Kryształ D10 × 100, Ozdobna waza 2D10 summed.
// Inne dzielo sztuki rolls nothing and is worth 0. Row 15, Skora Smocza, rolls D20 × 10 for the
// weight (7 gives 70 kg), then a D100 for the price per 10 kg.
TEST(TreasureTypeC, ObjectsOfArt) {
    ExpectLines({
        {kC, {{100, 3}, {200, 120}}, "Obraz (wart. 120 sztuk złota)\r\n"},
        {kC, {{100, 5}, {100, 44}}, "Ikona (wart. 44 sztuk złota)\r\n"},
        {kC, {{100, 10}, {100, 100}}, "Gobelin (wart. 100 sztuk złota)\r\n"},
        {kC, {{100, 12}, {50, 33}}, "Arras (wart. 330 sztuk złota)\r\n"},
        {kC, {{100, 14}, {200, 200}}, "Puszysty dywan (wart. 200 sztuk złota)\r\n"},
        {kC, {{100, 17}, {10, 1}}, "Narzuta (wart. 1 sztuk złota)\r\n"},
        {kC, {{100, 19}, {10, 2}}, "Makata (wart. 2 sztuk złota)\r\n"},
        {kC, {{100, 25}, {20, 19}}, "Świecznik (wart. 19 sztuk złota)\r\n"},
        {kC, {{100, 28}, {5, 4}}, "Lampa (wart. 4 sztuk złota)\r\n"},
        {kC, {{100, 30}, {50, 1}}, "Rzeźba (wart. 10 sztuk złota)\r\n"},
        {kC, {{100, 32}, {5, 5}}, "Płaskorzeźba (wart. 5 sztuk złota)\r\n"},
        {kC, {{100, 34}, {50, 50}}, "Statua (wart. 500 sztuk złota)\r\n"},
        {kC, {{100, 40}, {10, 3}}, "Statuetka (wart. 3 sztuk złota)\r\n"},
        {kC, {{100, 42}, {10, 4}}, "Lustro (wart. 4 sztuk złota)\r\n"},
        {kC, {{100, 44}, {20, 5}}, "Zwierciadło (wart. 5 sztuk złota)\r\n"},
        {kC, {{100, 55}, {100, 6}}, "Ornamentowany kielich (wart. 6 sztuk złota)\r\n"},
        {kC, {{100, 60}, {200, 7}}, "Ozdobny puchar (wart. 7 sztuk złota)\r\n"},
        {kC, {{100, 63}, {10, 8}}, "Ornamentowana czara (wart. 40 sztuk złota)\r\n"},
        {kC, {{100, 67}, {10, 9}}, "Ozdobiona rysunkami amfora (wart. 45 sztuk złota)\r\n"},
        {kC, {{100, 80}, {10, 10}}, "Ornamentowany dzban (wart. 10 sztuk złota)\r\n"},
        {kC, {{100, 84}, {10, 6}, {10, 7}}, "Ozdobna waza (wart. 13 sztuk złota)\r\n"},
        {kC, {{100, 95}, {5, 1}}, "Ozdobna misa (wart. 1 sztuk złota)\r\n"},
        {kC, {{100, 98}, {10, 2}}, "Kryształ (wart. 200 sztuk złota)\r\n"},
        {kC, {{100, 100}}, "Inne dzielo sztuki (wart. 0 sztuk złota)\r\n"},
        {kC, {{100, 15}, {20, 7}, {100, 35}}, "Skora Smocza - 70 kg (wart. 35 sztuk złota za 10 kg)\r\n"},
    });
}

// Type D weapon names: kind 1-75, the weapon, a second-name roll where the row
// has two names, then a make roll of 11-99 with a further 11-100: a blank.
TEST(TreasureTypeD, WeaponNames) {
    // Two-name rows take a pick D100. In the cases, 1-50 gives the first name and 51-100 the
    // second, so row 10 with 50 gives Kusza ciężka and with 51 its bolts.
    struct Case {
        int roll;
        int pick;  // 0: the row has one name
        std::string_view name;
    };
    // Rows spanning several rolls are hit at both ends across the cases: 11-15 is Kusza typowa,
    // 16-18 Łuk refleksyjny, 19-21 Łuk prosty, 49-51 Pika or Partyzana, 55-56 Rapier or Szpada,
    // and 86-93 Topór typowy or Siekiera bojowa.
    const std::vector<Case> names = {
        {1, 0, "Bicz"}, {3, 0, "Cep"}, {4, 0, "Dzida"}, {5, 0, "Gwiazdki"}, {6, 0, "Halabarda"},
        {7, 0, "Harpun"}, {9, 0, "Kopia"},
        {10, 50, "Kusza ciężka"}, {10, 51, "Pęk bełtów do kuszy ciężkiej"},
        {15, 1, "Kusza typowa"}, {11, 100, "Pęk bełtów do kuszy typowej"},
        {18, 50, "Łuk refleksyjny"}, {16, 51, "Pęk strzał"},
        {21, 50, "Łuk prosty"}, {19, 51, "Pęk strzał"},
        {23, 0, "Maczuga"}, {30, 0, "Miecz ciężki"}, {39, 0, "Miecz lżejszy"}, {43, 0, "Młot"},
        {45, 0, "Nóż"}, {46, 0, "Oskard"}, {48, 0, "Osczep"},
        {51, 50, "Pika"}, {49, 51, "Partyzana"},
        {52, 50, "Proca"}, {52, 51, "Mieszek kamieni"},
        {54, 0, "Półtalerz"},
        {56, 50, "Rapier"}, {55, 51, "Szpada"},
        {57, 0, "Sieć"}, {58, 0, "Sierp"}, {68, 0, "Szabla"}, {69, 0, "Szlapar"}, {79, 0, "Sztylet"},
        {81, 0, "Toporomiecz"}, {85, 0, "Topór obusieczny"},
        {93, 50, "Topór typowy"}, {86, 51, "Siekiera bojowa"},
        {94, 50, "Trójząb"}, {94, 51, "Widły"},
        {96, 0, "Tarsar"}, {98, 0, "Włócznia"}, {99, 0, "Broń rzadko używana"}, {100, 0, "Inna broń"},
    };
    // Every expected line ends in a blank before the CRLF. That blank is what a make roll of 50
    // followed by 11 adds.
    std::vector<std::string> lines;
    for (const Case& n : names) lines.push_back(std::string(n.name) + " \r\n");
    std::vector<LineCase> cases;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The dice go in this order: kind 75, the row, the pick only for two-name rows, then make
        // 50 and further 11.
        std::vector<Die> dice = {{100, 75}, {100, names[i].roll}};
        if (names[i].pick != 0) dice.push_back({100, names[i].pick});
        dice.push_back({100, 50});
        dice.push_back({100, 11});
        cases.push_back({kD, dice, lines[i]});
    }
    ExpectLines(cases);
}

// A make of 1 rolls a metal D100: 1 mithril, where a further 1-10 means white; 2-5 adamandyt,
// which alone has no trailing blank; 6-10 gold; 11-25 steel; 26-50 silver; 51-75 silvered; 76-99
// copper; 100 mixed. A make of 5 takes a note D100, where 60, 90, 99 and 100 differ. Makes 6-9
// take a D100 where low values mean masters or Uruk-hai. A make of 10 rolls for giants only for
// Maczuga and Łuk refleksyjny, while Miecz ciężki ends with no blank.
TEST(TreasureTypeD, MakeOfAWeapon) {
    // Miecz ciężki (metal mark yes) on D100 30; Maczuga (no) on 23; Łuk refleksyjny (no) on 18 with 1-50.
    ExpectLines({
        {kD, {{100, 1}, {100, 30}, {100, 1}, {100, 1}, {100, 10}}, "Miecz ciężki z białego mitrylu \r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 1}, {100, 1}, {100, 11}}, "Miecz ciężki z mitrylu \r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 1}, {100, 5}}, "Miecz ciężki z adamandytu\r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 1}, {100, 10}}, "Miecz ciężki ze złota \r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 1}, {100, 25}}, "Miecz ciężki z najlepszej stali \r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 1}, {100, 50}}, "Miecz ciężki ze srebra \r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 1}, {100, 75}}, "Miecz ciężki - posrebrzane \r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 1}, {100, 99}}, "Miecz ciężki - częściowo miedziany \r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 1}, {100, 100}}, "Miecz ciężki - skład mieszany \r\n"},
        {kD, {{100, 1}, {100, 23}, {100, 1}}, "Maczuga\r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 2}}, "Miecz ciężki wykonany przez bogów \r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 3}}, "Miecz ciężki -antyczna \r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 4}}, "Miecz ciężki wykonany przez bezimiennego wielkiego mistrza \r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 5}, {100, 60}}, "Miecz ciężki wykonany w gildii zabójców (zatruta)\r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 5}, {100, 90}}, "Miecz ciężki wykonany w gildii zabójców (odpryskowa)\r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 5}, {100, 99}},
         "Miecz ciężki wykonany w gildii zabójców (zatruta i odpryskowa)\r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 5}, {100, 100}},
         "Miecz ciężki wykonany w gildii zabójców (z łamliwym ostrzem)\r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 6}, {100, 10}},
         "Miecz ciężki wykonany przez wielkich mistrzów krasnoludzkich \r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 6}, {100, 11}}, "Miecz ciężki wykonany przez krasnoludów \r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 7}, {100, 1}}, "Miecz ciężki wykonany przez wielkich mistrzów elfich \r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 7}, {100, 100}}, "Miecz ciężki wykonany przez elfy \r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 8}, {100, 10}}, "Miecz ciężki wykonany przez trolle górskie \r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 8}, {100, 11}}, "Miecz ciężki wykonany przez trolle \r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 9}, {100, 5}}, "Miecz ciężki wykonany przez wielkich mistrzów orków \r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 9}, {100, 10}}, "Miecz ciężki wykonany przez Uruk-hai \r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 9}, {100, 11}}, "Miecz ciężki wykonany przez orki \r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 10}}, "Miecz ciężki\r\n"},
        {kD, {{100, 1}, {100, 18}, {100, 1}, {100, 10}, {100, 10}}, "Łuk refleksyjny wykonany przez gigantów \r\n"},
        {kD, {{100, 1}, {100, 23}, {100, 10}, {100, 11}}, "Maczuga wykonany przez olbrzymów \r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 11}, {100, 10}}, "Miecz ciężki wykonany przez mistrza \r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 99}, {100, 11}}, "Miecz ciężki \r\n"},
        {kD, {{100, 1}, {100, 30}, {100, 100}}, "Miecz ciężki - wykonanie mieszane\r\n"},
    });
}

// A first D100 of 76-85 gives armour. The second D100 picks it, and 31-40 share Pancerz and
// Półpancerz through a pick D100. The make roll follows, using the weapon codes with feminine
// endings, and 4 reads without "wielkiego". A make of 5 names Archipelag Pajęczy, and its next
// D100 of 60, 90, 99 or 100 picks the note in brackets. A make of 1 uses the weapon metal ranges,
// so 2 gives adamandyt and 76 gives copper.
TEST(TreasureTypeD, ArmourAndItsMake) {
    ExpectLines({
        {kD, {{100, 76}, {100, 10}, {100, 2}}, "Zbroja płytowa wykonana przez bogów \r\n"},
        {kD, {{100, 85}, {100, 20}, {100, 3}}, "Zbroja płaszczyznowa antyczna \r\n"},
        {kD, {{100, 80}, {100, 30}, {100, 4}}, "Półzbroja wykonana przez bezimiennego mistrza \r\n"},
        {kD, {{100, 80}, {100, 31}, {100, 50}, {100, 100}}, "Pancerz -wykonanie mieszane\r\n"},
        {kD, {{100, 80}, {100, 40}, {100, 51}, {100, 100}}, "Półpancerz -wykonanie mieszane\r\n"},
        {kD, {{100, 80}, {100, 60}, {100, 5}, {100, 60}}, "Kolczuga na Archipelagu Pajęczym (standardowa)\r\n"},
        {kD, {{100, 80}, {100, 70}, {100, 5}, {100, 90}},
         "Zbroja Łuskowa na Archipelagu Pajęczym (ogr SZ o klase mniejsze)\r\n"},
        {kD, {{100, 80}, {100, 80}, {100, 5}, {100, 99}},
         "Zbroja Kurtkowa na Archipelagu Pajęczym (ogr ZR o klase mniejsze)\r\n"},
        {kD, {{100, 80}, {100, 85}, {100, 5}, {100, 100}},
         "Skóra zwierzęca na Archipelagu Pajęczym (ogr SZ i ZR o klase mniejsze)\r\n"},
        {kD, {{100, 80}, {100, 100}, {100, 6}, {100, 10}},
         "Skóra smocza wykonana przez wielkich mistrzów krasnoludzkich \r\n"},
        {kD, {{100, 80}, {100, 86}, {100, 6}, {100, 11}}, "Skóra smocza wykonana przez krasnoludów \r\n"},
        {kD, {{100, 80}, {100, 41}, {100, 7}, {100, 10}}, "Kolczuga wykonana przez wielkich mistrzów elfich \r\n"},
        {kD, {{100, 80}, {100, 41}, {100, 7}, {100, 11}}, "Kolczuga wykonana przez elfy \r\n"},
        {kD, {{100, 80}, {100, 41}, {100, 8}, {100, 10}}, "Kolczuga wykonana przez trolle górskie \r\n"},
        {kD, {{100, 80}, {100, 41}, {100, 8}, {100, 11}}, "Kolczuga wykonana przez trolle \r\n"},
        {kD, {{100, 80}, {100, 41}, {100, 9}, {100, 1}}, "Kolczuga wykonana przez wielkich mistrzów orków \r\n"},
        {kD, {{100, 80}, {100, 41}, {100, 9}, {100, 6}}, "Kolczuga wykonana przez Uruk-hai \r\n"},
        {kD, {{100, 80}, {100, 41}, {100, 9}, {100, 100}}, "Kolczuga wykonana przez orki \r\n"},
        {kD, {{100, 80}, {100, 41}, {100, 10}, {100, 10}}, "Kolczuga wykonana przez gigantów \r\n"},
        {kD, {{100, 80}, {100, 41}, {100, 10}, {100, 11}}, "Kolczuga wykonana przez olbrzymów \r\n"},
        {kD, {{100, 80}, {100, 41}, {100, 11}, {100, 1}}, "Kolczuga wykonana przez mistrza \r\n"},
        {kD, {{100, 80}, {100, 41}, {100, 99}, {100, 100}}, "Kolczuga \r\n"},
        {kD, {{100, 80}, {100, 41}, {100, 1}, {100, 1}, {100, 1}}, "Kolczuga z białego mitrylu \r\n"},
        {kD, {{100, 80}, {100, 41}, {100, 1}, {100, 1}, {100, 50}}, "Kolczuga z mitrylu \r\n"},
        {kD, {{100, 80}, {100, 41}, {100, 1}, {100, 2}}, "Kolczuga z adamandytu\r\n"},
        {kD, {{100, 80}, {100, 41}, {100, 1}, {100, 6}}, "Kolczuga ze złota \r\n"},
        {kD, {{100, 80}, {100, 41}, {100, 1}, {100, 11}}, "Kolczuga z najlepszej stali \r\n"},
        {kD, {{100, 80}, {100, 41}, {100, 1}, {100, 26}}, "Kolczuga ze srebra \r\n"},
        {kD, {{100, 80}, {100, 41}, {100, 1}, {100, 51}}, "Kolczuga - posrebrzane \r\n"},
        {kD, {{100, 80}, {100, 41}, {100, 1}, {100, 76}}, "Kolczuga częściowo miedziana \r\n"},
        {kD, {{100, 80}, {100, 41}, {100, 1}, {100, 100}}, "Kolczuga - skład mieszany \r\n"},
    });
}

// A first D100 of 86-95 gives a shield by a second D100: up to 15 Pawęż with no further die, 16-50
// Tarcza rycerska, 51-85 metal, 86-100 wooden. A third D100 of 1-25 adds the coat of arms or the
// spike. A first roll of 96 gives a helmet or fittings by a second D100, and 97-99 are single
// items with no further dice. A first roll of 100 rolls a D5 over five extras.
TEST(TreasureTypeD, ShieldsHelmetsAndHorseGear) {
    ExpectLines({
        {kD, {{100, 86}, {100, 15}}, "Pawęż\r\n"},
        {kD, {{100, 95}, {100, 16}, {100, 25}}, "Tarcza rycerska z herbem\r\n"},
        {kD, {{100, 90}, {100, 50}, {100, 26}}, "Tarcza rycerska\r\n"},
        {kD, {{100, 90}, {100, 51}, {100, 1}}, "Tarcza typowa metalowa z kolcem\r\n"},
        {kD, {{100, 90}, {100, 85}, {100, 100}}, "Tarcza typowa metalowa\r\n"},
        {kD, {{100, 90}, {100, 86}, {100, 25}}, "Tarcza typowa drewniana z kolcem\r\n"},
        {kD, {{100, 90}, {100, 100}, {100, 26}}, "Tarcza typowa drewniana\r\n"},
        {kD, {{100, 96}, {100, 30}}, "Hełm ciężki\r\n"},
        {kD, {{100, 96}, {100, 50}}, "Inny hełm\r\n"},
        {kD, {{100, 96}, {100, 80}}, "Dodatki metalowe\r\n"},
        {kD, {{100, 96}, {100, 81}}, "Dodatki skórzane\r\n"},
        {kD, {{100, 97}}, "Zbroja końska\r\n"},
        {kD, {{100, 98}}, "Siodło\r\n"},
        {kD, {{100, 99}}, "Rydwan\r\n"},
        {kD, {{100, 100}, {5, 1}}, "Chorągiew\r\n"},
        {kD, {{100, 100}, {5, 2}}, "Proporzec\r\n"},
        {kD, {{100, 100}, {5, 3}}, "Pochwa\r\n"},
        {kD, {{100, 100}, {5, 4}}, "Kołczan\r\n"},
        {kD, {{100, 100}, {5, 5}}, "Specjalny skarb typu D: wybiera MG\r\n"},
    });
}

// A first D100 of 1-75 gives a book, and the cases show 1, 2 and 75 behaving alike. The second
// D100 picks the kind, and 100 sends the draw to the specialist table.
TEST(TreasureTypeE, Books) {
    ExpectLines({
        {kE, {{100, 1}, {100, 5}}, "Księga Historyczna\r\n"},
        {kE, {{100, 75}, {100, 10}}, "Pamiętnik\r\n"},
        {kE, {{100, 2}, {100, 15}}, "Księga o sztuce\r\n"},
        {kE, {{100, 2}, {100, 20}}, "Księga Przygodowa\r\n"},
        {kE, {{100, 2}, {100, 25}}, "Romans\r\n"},
        {kE, {{100, 2}, {100, 30}}, "Księga o wojnach\r\n"},
        {kE, {{100, 2}, {100, 35}}, "Księga o broniach\r\n"},
        {kE, {{100, 2}, {100, 40}}, "Księga o uzbrojeniu\r\n"},
        {kE, {{100, 2}, {100, 45}}, "Księga o morzu\r\n"},
        {kE, {{100, 2}, {100, 50}}, "Księga o zwierzętach\r\n"},
        {kE, {{100, 2}, {100, 55}}, "Księga o rolnictwie\r\n"},
        {kE, {{100, 2}, {100, 60}}, "Księga o religiach\r\n"},
        {kE, {{100, 2}, {100, 65}}, "Księga o magii\r\n"},
        {kE, {{100, 2}, {100, 70}}, "Księga o potworach\r\n"},
        {kE, {{100, 2}, {100, 75}}, "Doktryny Religijne\r\n"},
        {kE, {{100, 2}, {100, 80}}, "Doktryny Magiczne\r\n"},
        {kE, {{100, 2}, {100, 85}}, "Kodeks złodziejski\r\n"},
        {kE, {{100, 2}, {100, 90}}, "Słownik jakiegoś języka\r\n"},
        {kE, {{100, 2}, {100, 95}}, "Księga ogólna ( MG decyduje o czym)\r\n"},
        {kE, {{100, 2}, {100, 99}}, "Księga dezinformująca\r\n"},
    });
}

// After first 1-75 and second 100, a third D100 picks the subject, which is appended to the fixed
// prefix.
TEST(TreasureTypeE, SpecialistBooks) {
    ExpectLines({
        {kE, {{100, 3}, {100, 100}, {100, 5}}, "Księga specjalistyczna: Wstęp do golemologii\r\n"},
        {kE, {{100, 3}, {100, 100}, {100, 35}}, "Księga specjalistyczna: o zawodach\r\n"},
        {kE, {{100, 3}, {100, 100}, {100, 38}}, "Księga specjalistyczna: o umagicznianiu\r\n"},
        {kE, {{100, 3}, {100, 100}, {100, 40}}, "Księga specjalistyczna: o kupiectwie\r\n"},
        {kE, {{100, 3}, {100, 100}, {100, 43}}, "Księga specjalistyczna: o pentagramach\r\n"},
        {kE, {{100, 3}, {100, 100}, {100, 45}}, "Księga specjalistyczna: o znakach runicznych\r\n"},
        {kE, {{100, 3}, {100, 100}, {100, 50}}, "Księga specjalistyczna: o martwiakach\r\n"},
        {kE, {{100, 3}, {100, 100}, {100, 54}}, "Księga specjalistyczna: o magicznych potworach\r\n"},
        {kE, {{100, 3}, {100, 100}, {100, 55}}, "Księga specjalistyczna: o mistrzostwie w profesji\r\n"},
        {kE, {{100, 3}, {100, 100}, {100, 60}}, "Księga specjalistyczna: o wróżbiarstwie\r\n"},
        {kE, {{100, 3}, {100, 100}, {100, 75}}, "Księga specjalistyczna: o jednej broni\r\n"},
        {kE, {{100, 3}, {100, 100}, {100, 78}}, "Księga specjalistyczna: o jednej zbroi\r\n"},
        {kE, {{100, 3}, {100, 100}, {100, 81}}, "Księga specjalistyczna: o ziołach\r\n"},
        {kE, {{100, 3}, {100, 100}, {100, 84}}, "Księga specjalistyczna: o sile mikstur\r\n"},
        {kE, {{100, 3}, {100, 100}, {100, 85}}, "Księga specjalistyczna: o wielkiej żywotności\r\n"},
        {kE, {{100, 3}, {100, 100}, {100, 95}}, "Księga specjalistyczna: o pułapkach\r\n"},
        {kE, {{100, 3}, {100, 100}, {100, 99}}, "Księga specjalistyczna: inna księga ( ustala MG )\r\n"},
        {kE, {{100, 3}, {100, 100}, {100, 100}}, "Księga specjalistyczna: księga niespotykana (decyzja MG)\r\n"},
    });
}

// A first D100 of 76-99 gives parchments by a second D100. From 1 to 75 they are written sheets
// and from 76 to 95 blank ones, each counted by a third D100 taken as rolled and kept plural even
// for 1. A second roll of 96 gives maps with no count. A first roll of 100 ends the entry at once.
TEST(TreasureTypeE, ParchmentsAndTheUnusual) {
    ExpectLines({
        {kE, {{100, 76}, {100, 75}, {100, 42}}, "42 kartek zapisanych pergaminów i listów\r\n"},
        {kE, {{100, 99}, {100, 1}, {100, 100}}, "100 kartek zapisanych pergaminów i listów\r\n"},
        {kE, {{100, 80}, {100, 76}, {100, 3}}, "3 kartek czystych pergaminów\r\n"},
        {kE, {{100, 80}, {100, 95}, {100, 1}}, "1 kartek czystych pergaminów\r\n"},
        {kE, {{100, 80}, {100, 96}}, "Pergaminy z planami i mapami\r\n"},
        {kE, {{100, 100}}, "Coś nietypowego ze skarbu typu E\r\n"},
    });
}

// A first D100 of 1-75 gives a potion or vessel by a second D100, and 76-100 gives a magic item.
// Only the herbal vessel at 51-65 rolls a D5 for its portions. It keeps "porcjami" even for one,
// unlike the poisons below.
TEST(TreasureTypeF, PotionsVesselsAndMagicItems) {
    ExpectLines({
        {kF, {{100, 1}, {100, 25}}, "Flakonik z 1 porcja mikstury ziołowej\r\n"},
        {kF, {{100, 75}, {100, 45}}, "Naczynie z 1 porcja jakiegoś komponentu\r\n"},
        {kF, {{100, 10}, {100, 50}}, "Flakonik z wodą święconą\r\n"},
        {kF, {{100, 10}, {100, 51}, {5, 3}}, "Naczynie z 3 porcjami mikstury lub maści ziołowej\r\n"},
        {kF, {{100, 10}, {100, 65}, {5, 1}}, "Naczynie z 1 porcjami mikstury lub maści ziołowej\r\n"},
        {kF, {{100, 10}, {100, 75}}, "Bukłak lub dzban z dobrym winem\r\n"},
        {kF, {{100, 10}, {100, 80}}, "Bukłak lub dzban z bardzo silnym alkoholem\r\n"},
        {kF, {{100, 10}, {100, 85}}, "Dzban z oliwą\r\n"},
        {kF, {{100, 76}, {100, 10}}, "Różdżka czarodziejska\r\n"},
        {kF, {{100, 100}, {100, 20}}, "Laska czarodziejska lub klerycka\r\n"},
        {kF, {{100, 90}, {100, 30}}, "Berło królewskie lub kleryckie\r\n"},
        {kF, {{100, 90}, {100, 40}}, "Aparatura alchemiczna\r\n"},
        {kF, {{100, 90}, {100, 50}}, "Duży amulet PM\r\n"},
        {kF, {{100, 90}, {100, 75}}, "Rzeczy codziennego użytku. Decyduje MG\r\n"},
        {kF, {{100, 90}, {100, 100}}, "Różne przedmioty czarodziejów i kapłanów\r\n"},
    });
}

// The onset D100 sets the unit: 1-20 a D10 of segments, 21-40 a single round with no die and the
// singular form, 41-60 a D10 of rounds, 61-80 a D100 × 10 rounds (7 gives 70, 100 gives 1000),
// 81-100 a D10 of days. The way D100 gives blood up to 25 and drinking from 26 to 50. Samples 65,
// 80, 90 and 100 give body, breath, another way and several ways.
TEST(TreasureTypeF, Poisons) {
    // A poison vial (potion 86-95), then kind, way and onset.
    ExpectLines({
        {kF, {{100, 1}, {100, 95}, {100, 50}, {100, 50}, {100, 60}, {10, 3}},
         "Flakonik z 1 porcją nasennej trucizny działająca po wypiciu po 3 rundach\r\n"},
        {kF, {{100, 1}, {100, 86}, {100, 10}, {100, 25}, {100, 20}, {10, 7}},
         "Flakonik z 1 porcją zabójczej trucizny działająca w zetknięciu z krwią po 7 segmentach\r\n"},
        {kF, {{100, 1}, {100, 86}, {100, 20}, {100, 65}, {100, 40}},
         "Flakonik z 1 porcją osłabiającej trucizny działająca w zetknięciu z ciałem po 1 rundzie\r\n"},
        {kF, {{100, 1}, {100, 86}, {100, 30}, {100, 80}, {100, 80}, {100, 7}},
         "Flakonik z 1 porcją paraliżującej trucizny działająca po nabraniu oddechu np. jako gaz po 70 rundach\r\n"},
        {kF, {{100, 1}, {100, 86}, {100, 40}, {100, 90}, {100, 100}, {10, 2}},
         "Flakonik z 1 porcją letargicznej trucizny działająca w całkiem inny sposób po 2 dniach\r\n"},
        {kF, {{100, 1}, {100, 86}, {100, 60}, {100, 100}, {100, 21}},
         "Flakonik z 1 porcją powodującej ból trucizny działająca na kilka sposobów po 1 rundzie\r\n"},
        {kF, {{100, 1}, {100, 86}, {100, 70}, {100, 26}, {100, 41}, {10, 10}},
         "Flakonik z 1 porcją silnie raniącej trucizny działająca po wypiciu po 10 rundach\r\n"},
        {kF, {{100, 1}, {100, 86}, {100, 80}, {100, 26}, {100, 61}, {100, 100}},
         "Flakonik z 1 porcją raniącej trucizny działająca po wypiciu po 1000 rundach\r\n"},
        {kF, {{100, 1}, {100, 86}, {100, 95}, {100, 26}, {100, 81}, {10, 1}},
         "Flakonik z 1 porcją trucizny o efekcie mieszanym działająca po wypiciu po 1 dniach\r\n"},
        {kF, {{100, 1}, {100, 86}, {100, 99}, {100, 26}, {100, 1}, {10, 1}},
         "Flakonik z 1 porcją innej trucizny(działanie ustala MG) działająca po wypiciu po 1 segmentach\r\n"},
        {kF, {{100, 1}, {100, 86}, {100, 100}, {100, 26}, {100, 40}},
         "Flakonik z 1 porcją pseudotrucizny działająca po wypiciu po 1 rundzie\r\n"},
        // Potion 96-100: D5 portions, one portion in the singular.
        {kF, {{100, 1}, {100, 96}, {5, 1}, {100, 50}, {100, 50}, {100, 40}},
         "Flakonik z 1 porcją nasennej trucizny działająca po wypiciu po 1 rundzie\r\n"},
        {kF, {{100, 1}, {100, 100}, {5, 4}, {100, 50}, {100, 50}, {100, 40}},
         "Flakonik z 4 porcjami nasennej trucizny działająca po wypiciu po 1 rundzie\r\n"},
    });
}
