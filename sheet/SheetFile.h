#pragma once
// The character sheet's file rules that are not the record's own.

#include <string>

namespace tolvek {

// "&Zapisz" writes only over a character file that is already there: true when
// the safe writer may replace `path` without creating it (core/FileIO.h).
// Nothing is changed by asking. Otherwise *message (when given) is
// "Nie można otworzyć pliku: " + path and the system's reason (CP1250).
bool CanSaveOver(const std::string& path, std::string* message = nullptr);

// "Nie można otworzyć pliku: " followed directly by the path (CP1250).
std::string CannotOpenFileMessage(const std::string& path);


}  // namespace tolvek
