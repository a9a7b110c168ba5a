// The character file reader: any bytes it accepts are saved again unchanged,
// and the saved record survives "show" and "import" to the same bytes.
#include <string>
#include <vector>

#include "character/Player.h"
#include "core/Json.h"
#include "cli/RecordJson.h"
#include "fuzz/FuzzCheck.h"

using namespace tolvek;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CPlayer player;
    if (!player.Deserialize(fuzz::Bytes(data, size))) return 0;
    const std::string saved = player.Serialize();

    CPlayer again;
    fuzz::Check(again.Deserialize(saved), "a saved character reads back");
    fuzz::Check(again.Serialize() == saved, "load, save, load, save gives the same bytes");

    const JsonParseResult shown = ParseJson(WriteJson(cli::PlayerToJson(again)));
    fuzz::Check(shown.value.has_value(), "what show prints is JSON");
    CPlayer imported;
    std::vector<std::string> errors;
    fuzz::Check(cli::PlayerFromJson(*shown.value, imported, errors), "import takes what show prints", errors);
    fuzz::Check(imported.Serialize() == saved, "show then import gives the same bytes");
    return 0;
}
