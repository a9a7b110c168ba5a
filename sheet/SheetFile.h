#pragma once
// The character sheet's file rules that are not the record's own.

#include <string>

namespace tolvek {

// "&Zapisz" writes only over a character file that is already there: true when
// `path` names an existing regular file that may be opened for writing. Such a
// file is never created here, and nothing is changed by asking.
bool CanSaveOver(const std::string& path);

// "Nie można otworzyć pliku: " followed directly by the path (CP1250).
std::string CannotOpenFileMessage(const std::string& path);

// "kwas": "&Zapisz" before any file was chosen.
std::string NoCurrentFileMessage();

}  // namespace tolvek
