#include "sheet/SheetFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/Cp1250.h"

namespace tolvek {

bool CanSaveOver(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(path), ec)) return false;
    // Opening for reading and writing neither creates nor shortens the file.
    std::fstream probe(path, std::ios::in | std::ios::out | std::ios::binary);
    return probe.is_open();
}

std::string CannotOpenFileMessage(const std::string& path) {
    return std::string("Nie można otworzyć pliku: "_cp) + Utf8ToCp1250Lossy(path);
}

std::string NoCurrentFileMessage() { return "kwas"; }

}  // namespace tolvek
