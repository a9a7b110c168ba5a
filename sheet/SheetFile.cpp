/*
 * Checks whether a character file may be saved over, and builds the CP1250 cannot-open message
 * used when it may not.
 */
#include "sheet/SheetFile.h"

#include "core/Cp1250.h"
#include "core/FileIO.h"

namespace tolvek {

bool CanSaveOver(const std::string& path, std::string* message) {
    WriteError error;
    if (CanWriteFile(path, WriteMode::ReplaceExisting, &error)) return true;
    if (message) *message = WithReason(CannotOpenFileMessage(path), error.reason);
    return false;
}

// The path is converted from UTF-8 lossily.
std::string CannotOpenFileMessage(const std::string& path) {
    return std::string("Nie można otworzyć pliku: "_cp) + Utf8ToCp1250Lossy(path);
}


}  // namespace tolvek
