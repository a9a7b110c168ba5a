// The encounter file reader: an encounter it accepts is written again
// unchanged, and every change made on it is undone back to the same file.
#include <string>

#include "fuzz/FuzzCheck.h"
#include "tools/EncounterFile.h"

using namespace tolvek;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EncounterRead read = ParseEncounter(fuzz::Bytes(data, size), "fuzz.kcw");
    fuzz::Check(read.encounter.has_value() != !read.message.empty(), "either an encounter or a message");
    if (!read.encounter) return 0;
    Encounter& e = *read.encounter;
    const std::string written = EncounterFileText(e, read.recoveryOf);
    const EncounterRead again = ParseEncounter(written, "fuzz.kcw");
    fuzz::Check(again.encounter.has_value(), "a written encounter reads back");
    fuzz::Check(EncounterFileText(*again.encounter, again.recoveryOf) == written, "read, write, read, write is stable");

    // Read as the file at a place: the character paths found from its folder
    // and kept from it again come back the same.
    const std::string place = "/walki/fuzz.kcw";
    const EncounterRead placed = ParseEncounter(fuzz::Bytes(data, size), "fuzz.kcw", place);
    fuzz::Check(placed.encounter.has_value(), "a file read as text reads at a place");
    const std::string kept = EncounterFileText(*placed.encounter, placed.recoveryOf, place);
    const EncounterRead back = ParseEncounter(kept, "fuzz.kcw", place);
    fuzz::Check(back.encounter.has_value(), "a file written at a place reads back");
    fuzz::Check(EncounterFileText(*back.encounter, back.recoveryOf, place) == kept, "the paths come back the same");

    // Turns, damage and a condition on what was read, then everything undone.
    const std::string before = EncounterFileText(e);
    const std::size_t first[] = {0};
    const EncounterChange changes[] = {e.Next(), e.Damage(first, 3), e.AddCondition(first, "Stan", 1), e.Next(),
                                       e.Move(0, 1), e.Remove(first)};
    for (std::size_t i = std::size(changes); i-- > 0;) e.Undo(changes[i]);
    fuzz::Check(EncounterFileText(e) == before, "every change undone gives the file back");
    return 0;
}
