#pragma once
// "Eksportuj do txt...": the character as a short plain-text summary.

#include <string>
#include <string_view>

#include "character/Player.h"

namespace tolvek {

// The summary in CP1250, lines ending in a bare line feed. Holds identity,
// origin, body, handicaps, abilities, alignment, attributes, resistance
// bases, resistances and trades; no equipment and no derived values.
std::string BuildTextExport(const CPlayer& player);

// Writes the text as it is (no terminator, no byte order mark), replacing the
// file whole through the safe writer. On failure *error (when given) is
// "Nie można utworzyć pliku" followed directly by the path and the system's
// reason (CP1250), and nothing is written.
bool WriteTextExport(const std::string& path, std::string_view text, std::string* error = nullptr);

}  // namespace tolvek
