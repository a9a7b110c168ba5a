// Writes the starting corpora of the harnesses, made by the program's own
// writers:  fuzz_seeds DIR  fills DIR/pkc, DIR/monsters, DIR/ini, DIR/options,
// DIR/cp1250 and DIR/json.
#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "character/CharacterForm.h"
#include "character/Generation.h"
#include "character/Player.h"
#include "character/PlayerJson.h"
#include "core/Json.h"
#include "tools/EncounterFile.h"
#include "core/Cp1250.h"
#include "core/Dice.h"
#include "core/IniStore.h"
#include "core/Opcje.h"
#include "tools/MonsterFile.h"
#include "tools/MonsterJson.h"

using namespace tolvek;
namespace fs = std::filesystem;

namespace {

// Makes the folder as needed and overwrites any earlier file of that name in binary mode, so the
// bytes reach the corpus unchanged.
void Write(const fs::path& dir, const std::string& name, std::string_view bytes) {
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The same options feed character generation and the saved options file.
COpcje BuiltInOptions() {
    COpcje o;
    o.RestoreDefaults(true, true, true, true);
    return o;
}

// Characters as "Generuj" makes them, plus one with every odd value a record can hold.
std::vector<CPlayer> Characters() {
    std::vector<CPlayer> list;
    const COpcje opcje = BuiltInOptions();
    // Each of the four characters is generated after SeedReproducibly with its own number. Odd
    // numbers get no second profession, and even ones get profession 3.
    for (int seed = 1; seed <= 4; ++seed) {
        SeedReproducibly(seed);
        CharacterForm form = OpenCharacterForm(opcje);
        form.m_profesja2 = seed % 2 ? kNoSecondProfession : 3;
        form.m_player.m_imie = "Świętosława Żmija"_cp;
        PressGenerate(form, opcje);
        list.push_back(form.m_player);
    }
    // The odd character starts as a copy of the first generated one and then takes edge values:
    // infinity, negative zero and NaNs in the float limits, and the smallest and largest integers
    // in two numeric fields.
    CPlayer odd = list.front();
    // The explicit length keeps the embedded NUL and the bytes after it, which the constructor
    // that takes only a pointer would drop.
    odd.m_imie = std::string("Zn\x81k\x98 \0ukryty", 14);
    odd.m_zawody[9] = std::string(300, 'x');
    odd.m_zbroja.m_ogr_sz = std::numeric_limits<float>::infinity();
    odd.m_zbroja.m_ogr_zr = -0.0f;
    odd.m_tarcza.m_ogr_sz = std::numeric_limits<float>::quiet_NaN();
    odd.m_tarcza.m_ogr_zr = std::bit_cast<float>(0xFFC00001u);
    odd.m_odp[0] = std::numeric_limits<std::int32_t>::min();
    odd.m_poziom1 = std::numeric_limits<std::uint32_t>::max();
    list.push_back(odd);
    return list;
}

std::vector<CMonster> Monsters() {
    std::vector<CMonster> list(3);
    list[0].m_nazwa = "Wilk"_cp;
    list[0].m_wyglad = "Szary, duży, głodny."_cp;
    list[0].m_bronie[0].m_nazwa = "Kły"_cp;
    list[0].m_zbroja = {"Futro", 0.5f, 0.25f, 2, 1, 1, 0};
    list[0].m_ob = 40;
    list[0].m_odp = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // The name and the notes are filled to exactly kMonsterNameField and kMonsterNotesField
    // characters.
    list[1].m_nazwa = std::string(kMonsterNameField, 'S');
    list[1].m_uwagi = std::string(kMonsterNotesField, 'u');
    list[1].m_tarcza = {"Puklerz", std::numeric_limits<float>::infinity(), -1.0f, 3};
    list[1].m_charakter_int = kNoSelection;
    // CP1250 text followed by one more byte.
    list[2].m_nazwa = std::string("Zjawa "_cp) + "\x81";
    list[2].m_wielkosc_int = 2;
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Użycie: fuzz_seeds KATALOG\n");
        return 2;
    }
    const fs::path dir = argv[1];

    const std::vector<CPlayer> characters = Characters();
    for (std::size_t i = 0; i < characters.size(); ++i) {
        Write(dir / "pkc", "postac" + std::to_string(i) + ".pkc", characters[i].Serialize());
        Write(dir / "json", "postac" + std::to_string(i) + ".json", WriteJson(PlayerToJson(characters[i])));
    }

    const std::vector<CMonster> monsters = Monsters();
    // Writes both an empty monster file and one with all three monsters.
    Write(dir / "monsters", "pusty.pot", BuildMonsterFile({}));
    Write(dir / "monsters", "trzy.pot", BuildMonsterFile(monsters));
    for (std::size_t i = 0; i < monsters.size(); ++i)
        Write(dir / "json", "potwor" + std::to_string(i) + ".json", WriteJson(MonsterToJson(monsters[i])));
    Write(dir / "json", "odpornosci.json",
          WriteJsonLine(ParseJson(R"({"baza_psych": 4, "odp": [1, -2.5e3, null, true, "\u0105"]})").value.value()));

    // Encounters as the window and the command line write them.
    Encounter fight;
    std::vector<Fighter> fighters;
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        Fighter f = FighterFromMonster(monsters[i], monsters[i].m_nazwa);
        // The initiatives come out as -2, 1 and 4, and the EZ as 10, 11 and 12.
        f.initiative = static_cast<int>(i) * 3 - 2;
        f.ezMax = f.ez = 10 + static_cast<int>(i);
        fighters.push_back(f);
    }
    // The first row gets a condition, the turn advances and the row takes 4 damage, so the saved
    // fight holds more state than a fresh list.
    fight.Add(fighters);
    const std::size_t firstRow[] = {0};
    fight.AddCondition(firstRow, "Ogłuszony"_cp, 2);
    fight.Next();
    fight.Damage(firstRow, 4);
    Write(dir / "encounter", "pusta.kcw", EncounterFileText(Encounter()));
    Write(dir / "encounter", "walka.kcw", EncounterFileText(fight));
    Write(dir / "encounter", "odzysk.kcw", EncounterFileText(fight, std::string("/tmp/walka.kcw")));

    // The options file as the program writes it, and a few store forms.
    const fs::path optionsDir = fs::temp_directory_path() / "tolvek-fuzz-seeds";
    // The options are saved under a scratch folder in the system's temp folder and then read back
    // from tolvek.ini there. Any older copy is removed first so that the read cannot pick up a
    // stale file.
    fs::create_directories(optionsDir);
    COpcje options = BuiltInOptions();
    options.m_nazwa_pliku = (optionsDir / "tolvek").string();
    fs::remove(optionsDir / "tolvek.ini");
    std::string error;
    if (!options.Save(&error)) {
        std::fprintf(stderr, "%s\n", Cp1250ToUtf8(error).c_str());
        return 1;
    }
    std::ifstream in(optionsDir / "tolvek.ini", std::ios::binary);
    const std::string optionsText((std::istreambuf_iterator<char>(in)), {});
    // The scratch folder is removed once the text is read. The same text seeds both the options
    // corpus and the ini corpus.
    fs::remove_all(optionsDir);
    Write(dir / "options", "tolvek.ini", optionsText);
    Write(dir / "ini", "tolvek.ini", optionsText);
    CIniStore ini;
    // A small store with a text, a plain float, negative infinity, a ";"-led key in the empty
    // section, and an integer one above the int minimum.
    ini.SetText("a", "x", "1", true);
    ini.SetFloat("a", "f", 0.5, true);
    ini.SetFloat("a", "g", -std::numeric_limits<double>::infinity(), true);
    ini.SetText("", ";komentarz", "", true);
    ini.SetInt("b", "y", -2147483647, true);
    Write(dir / "ini", "maly.ini", ini.ToText());
    Write(dir / "ini", "liczba.txt", "  -1.25e-3x");

    // Code page text: Polish letters, every byte, and UTF-8.
    std::string everyByte;
    // Every byte value from 0 to 255 once, in order.
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    Write(dir / "cp1250", "bajty.bin", everyByte);
    Write(dir / "cp1250", "polski.txt", "Zażółć gęślą jaźń ŁÓDŹ"_cp);
    // The same Polish text converted to UTF-8, with two extra bytes after it.
    Write(dir / "cp1250", "utf8.txt", Cp1250ToUtf8(std::string("Zażółć gęślą jaźń ŁÓDŹ "_cp) + "\x81\x98"));
    return 0;
}
