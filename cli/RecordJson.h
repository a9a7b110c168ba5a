#pragma once
// The record types as JSON: the character for "show" and "import", the monster
// for "monsters show" and "monsters add". One binding of each record's fields
// serves both directions, and the weapon, armour and shield fields are bound
// once for both records.
//
// Every stored field appears under its member name without "m_" ("imie",
// "rasa_int", "odp", "bronie", ...); texts are UTF-8. The 32-bit floating
// point limits are written as the shortest decimal that reads back to the
// same value; the non-finite ones (which JSON numbers cannot hold) as texts:
// "inf", "-inf", "nan" for the usual quiet NaN and "nan(0x7fc00001)" (the
// value's bits) for any other NaN, so that a record written and read back is
// the same to the bit.

#include <optional>
#include <string>
#include <vector>

#include "character/Player.h"
#include "core/Json.h"
#include "tools/Monster.h"

namespace tolvek::cli {

// A 32-bit limit as JSON, and back; nothing when the value is neither a number
// within the float range nor one of the texts above.
JsonValue FloatToJson(float value);
std::optional<float> FloatFromJson(const JsonValue& value);

// The stored fields, then "pochodne": {"ob", "ez", "gn", "dochod"} as the
// record holds them (the caller works them out first).
JsonValue PlayerToJson(const CPlayer& player);

// Reads every stored field from `json`. Each field must be present with the
// right type and within the range of its field; texts must fit code page 1250;
// unknown keys are refused. "pochodne" may be present and is ignored (the
// values are worked out from the record). On any fault `player` is left as it
// was and `errors` lists every fault found (Polish, UTF-8), naming the key.
bool PlayerFromJson(const JsonValue& json, CPlayer& player, std::vector<std::string>& errors);

// The monster's fields, then "linie": the manager's display lines.
JsonValue MonsterToJson(const CMonster& monster);

// Reads a monster from `json`. A key left out keeps the value `monster` has;
// unknown keys, wrong types, numbers out of range and texts the code page
// cannot hold (or holding a NUL, which the file's fixed fields cannot keep) are
// faults. "linie" may be present and is ignored. `notes` gets a warning for
// each text longer than its field in the file and for each list code outside
// its list (the file keeps any 32-bit code, so such a code, which a damaged or
// foreign file may hold, is stored as given). On any fault `monster` is left as
// it was and `errors` lists every fault found.
bool MonsterFromJson(const JsonValue& json, CMonster& monster, std::vector<std::string>& errors,
                     std::vector<std::string>& notes);

}  // namespace tolvek::cli
