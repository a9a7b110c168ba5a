#pragma once
// The monster record as JSON, for "monsters show" and "monsters add" of
// tolvek-cli: the fields under their member names without "m_"
// (character/RecordJson.h tells the format of the values).

#include <string>
#include <vector>

#include "core/Json.h"
#include "tools/Monster.h"

namespace tolvek {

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

}  // namespace tolvek
