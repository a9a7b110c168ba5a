#pragma once
// The character record as JSON, for "show" and "import".
//
// Every stored field appears under its member name without "m_" ("imie",
// "rasa_int", "odp", "bronie", ...); texts are UTF-8. The 32-bit floating
// point limits are written as the shortest decimal that reads back to the
// same value; the non-finite ones (which JSON numbers cannot hold) as the
// texts "nan", "inf" and "-inf".

#include <string>
#include <vector>

#include "character/Player.h"
#include "cli/Json.h"

namespace tolvek::cli {

// The stored fields, then "pochodne": {"ob", "ez", "gn", "dochod"} as the
// record holds them (the caller works them out first).
JsonValue PlayerToJson(const CPlayer& player);

// Reads every stored field from `json`. Each field must be present with the
// right type and within the range of its field; texts must fit code page 1250;
// unknown keys are refused. "pochodne" may be present and is ignored (the
// values are worked out from the record). On any fault `player` is left as it
// was and `errors` lists every fault found (Polish, UTF-8), naming the key.
bool PlayerFromJson(const JsonValue& json, CPlayer& player, std::vector<std::string>& errors);

}  // namespace tolvek::cli
