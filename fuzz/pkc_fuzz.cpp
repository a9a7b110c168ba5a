// The character file reader: any bytes it accepts are saved again unchanged,
// and the saved record survives "show" and "import" to the same bytes. A
// monster catalogue, an INI text or a PDF is never taken for a character.
#include <algorithm>
#include <string>
#include <vector>

#include "character/Player.h"
#include "character/PlayerJson.h"
#include "core/Json.h"
#include "core/IniStore.h"
#include "fuzz/FuzzCheck.h"
#include "tools/MonsterFile.h"

using namespace tolvek;

namespace {

// Files of other kinds made from the input: each must be refused.
void CheckOtherKindsAreRefused(std::string_view bytes) {
    const std::string openings[] = {std::string("KCMONFILE\0", 10), "[defaults]\r\n", "; komentarz\n[s]\n", "%PDF-1.4\n",
                                    "\xEF\xBB\xBF[defaults]\r\n", std::string("\xFF\xFE[\0", 4)};
    for (const std::string& opening : openings) {
        CPlayer p;
        fuzz::Check(!p.Deserialize(opening + std::string(bytes)), "a file of another kind read as a character");
    }
    // Whatever the monster reader takes is a catalogue.
    std::vector<CMonster> monsters;
    if (ParseMonsterFile(bytes, monsters) == MonsterLoadResult::Loaded) {
        CPlayer p;
        fuzz::Check(!p.Deserialize(bytes), "a monster catalogue read as a character");
    }
    // An INI text as the store writes it, when it is plain text that opens
    // with a section header ("[" and "]" on the first line, as the store
    // reads a header: a line of "[-x  \r  \r" is not one).
    CIniStore ini;
    ini.AddText(bytes);
    const std::string text = ini.ToText();
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 || c == '\r' || c == '\n' || c == '\t';
    });
    std::string_view first = std::string_view(text).substr(0, text.find('\n'));
    if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
    if (plain && !first.empty() && first.front() == '[' && first.back() == ']') {
        CPlayer p;
        fuzz::Check(!p.Deserialize(text), "an INI text read as a character");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    CheckOtherKindsAreRefused(bytes);

    CPlayer player;
    if (!player.Deserialize(bytes)) return 0;
    const std::string saved = player.Serialize();

    CPlayer again;
    fuzz::Check(again.Deserialize(saved), "a saved character reads back");
    fuzz::Check(again.Serialize() == saved, "load, save, load, save gives the same bytes");
    CPlayer longer;
    fuzz::Check(!longer.Deserialize(saved + '\0'), "a byte after the record is refused");

    const JsonParseResult shown = ParseJson(WriteJson(PlayerToJson(again)));
    fuzz::Check(shown.value.has_value(), "what show prints is JSON");
    CPlayer imported;
    std::vector<std::string> errors;
    fuzz::Check(PlayerFromJson(*shown.value, imported, errors), "import takes what show prints", errors);
    fuzz::Check(imported.Serialize() == saved, "show then import gives the same bytes");
    return 0;
}
