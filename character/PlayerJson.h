#pragma once
// The character record as JSON, for "show", "import" and "party --json" of
// tolvek-cli: every stored field under its member name without "m_"
// (character/RecordJson.h tells the format of the values).

#include <string>
#include <vector>

#include "character/Player.h"
#include "core/Json.h"

namespace tolvek {

// The stored fields, then "pochodne": {"ob", "ez", "gn", "dochod"} as the
// record holds them (the caller works them out first).
JsonValue PlayerToJson(const CPlayer& player);

// Reads every stored field from `json`. Each field must be present with the
// right type and within the range of its field; texts must fit code page 1250;
// unknown keys are refused. "pochodne" may be present and is ignored (the
// values are worked out from the record). On any fault `player` is left as it
// was and `errors` lists every fault found (Polish, UTF-8), naming the key.
bool PlayerFromJson(const JsonValue& json, CPlayer& player, std::vector<std::string>& errors);

}  // namespace tolvek
