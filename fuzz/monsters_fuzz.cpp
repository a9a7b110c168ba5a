// The monster file reader: a catalogue it accepts is written again unchanged,
// and each monster survives "monsters show" and "monsters add" to the same bytes.
#include <algorithm>
#include <string>
#include <vector>

#include "core/Json.h"
#include "fuzz/FuzzCheck.h"
#include "tools/MonsterFile.h"
#include "tools/MonsterJson.h"

using namespace tolvek;

// Reads the input as a monster catalogue and goes on only when it loads. The written catalogue
// must read back and write to the same bytes. Then up to four monsters from the re-read list go
// through "monsters show" as JSON and back through "monsters add". Each must give the same
// one-entry file as the monster it came from.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<CMonster> list;
    if (ParseMonsterFile(fuzz::Bytes(data, size), list) != MonsterLoadResult::Loaded) return 0;
    const std::string built = BuildMonsterFile(list);

    std::vector<CMonster> again;
    fuzz::Check(ParseMonsterFile(built, again) == MonsterLoadResult::Loaded, "a written catalogue reads back");
    fuzz::Check(BuildMonsterFile(again) == built, "load, save, load, save gives the same bytes");

    // The cap holds the JSON trip to four monsters even for a catalogue of, say, 100 entries.
    for (std::size_t i = 0; i < std::min<std::size_t>(again.size(), 4); ++i) {
        const JsonParseResult shown = ParseJson(WriteJson(MonsterToJson(again[i])));
        fuzz::Check(shown.value.has_value(), "what monsters show prints is JSON");
        CMonster added;
        std::vector<std::string> errors, notes;
        fuzz::Check(MonsterFromJson(*shown.value, added, errors, notes), "monsters add takes what show prints",
                    errors);
        // Compared as one-entry files, so only the single monster's bytes matter, not its place in
        // the catalogue.
        fuzz::Check(BuildMonsterFile({&added, 1}) == BuildMonsterFile({&again[i], 1}),
                    "show then add gives the same bytes");
    }
    return 0;
}
