// The command line's JSON: the parser and writer, and "import" and "monsters add"
// on any JSON; what they accept survives "show" / "monsters show" and back.
#include <string>
#include <vector>

#include "character/Player.h"
#include "character/PlayerJson.h"
#include "core/Json.h"
#include "fuzz/FuzzCheck.h"
#include "tools/MonsterFile.h"
#include "tools/MonsterJson.h"

using namespace tolvek;

// Parses the input as JSON; a refusal must give a message and a line and column of at least 1. An
// accepted value must read back equal from both writers and survive copying and rebuilding from
// its parts. The same value is then tried as a player import and as a monster add. Whichever
// accepts it must reach the same serialized bytes after "show" and a second import. The errors
// vector is shared by both steps and is cleared between them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const JsonParseResult parsed = ParseJson(fuzz::Bytes(data, size));
    if (!parsed.value) {
        fuzz::Check(!parsed.error.empty() && parsed.line >= 1 && parsed.column >= 1, "a refusal says where");
        return 0;
    }
    const JsonValue& value = *parsed.value;
    // Both writers are checked, and the re-read value is compared through WriteJson as well as by
    // equality.
    for (const std::string& text : {WriteJson(value), WriteJsonLine(value)}) {
        const JsonParseResult again = ParseJson(text);
        fuzz::Check(again.value.has_value() && *again.value == value, "written JSON reads back to the same value");
        fuzz::Check(WriteJson(*again.value) == WriteJson(value), "written JSON is written the same again");
    }
    // A copy of the document, and a value built from each of its parts, are the same value.
    const JsonValue copy = value;
    fuzz::Check(copy == value && WriteJson(copy) == WriteJson(value), "a copy of what was read is the same");
    // A scalar gets an empty Object here, but only arrays and objects are compared below.
    JsonValue rebuilt = value.IsArray() ? JsonValue::Array() : JsonValue::Object();
    for (const JsonValue& item : value.Items()) rebuilt.Push(item);
    for (const JsonValue::Member& m : value.Members()) rebuilt.Set(m.first, m.second);
    if (value.IsArray() || value.IsObject())
        fuzz::Check(WriteJson(rebuilt) == WriteJson(value), "the parts copied out of what was read build the same");

    CPlayer player;
    std::vector<std::string> errors;
    if (PlayerFromJson(value, player, errors)) {
        // The bytes saved straight after import are the reference that the show-and-import trip
        // must reproduce.
        const std::string saved = player.Serialize();
        const JsonParseResult shown = ParseJson(WriteJson(PlayerToJson(player)));
        fuzz::Check(shown.value.has_value(), "what show prints is JSON");
        CPlayer imported;
        // The errors are passed along so that a failing check can report why import refused.
        fuzz::Check(PlayerFromJson(*shown.value, imported, errors), "import takes what show prints", errors);
        fuzz::Check(imported.Serialize() == saved, "import, show, import gives the same bytes");
    }

    CMonster monster;
    std::vector<std::string> notes;
    // Cleared so that messages left by the player import do not mix with the monster's.
    errors.clear();
    if (MonsterFromJson(value, monster, errors, notes)) {
        // The added monster goes through the file writer and reader first, so "show" works on what
        // the catalogue reads back, not on the record straight from JSON.
        const std::string built = BuildMonsterFile({&monster, 1});
        std::vector<CMonster> list;
        fuzz::Check(ParseMonsterFile(built, list) == MonsterLoadResult::Loaded && list.size() == 1,
                    "an added monster reads back");
        const JsonParseResult shown = ParseJson(WriteJson(MonsterToJson(list[0])));
        fuzz::Check(shown.value.has_value(), "what monsters show prints is JSON");
        CMonster added;
        fuzz::Check(MonsterFromJson(*shown.value, added, errors, notes), "monsters add takes what show prints",
                    errors);
        // The whole one-entry file is compared, not the record fields.
        fuzz::Check(BuildMonsterFile({&added, 1}) == built, "add, show, add gives the same bytes");
    }
    return 0;
}
