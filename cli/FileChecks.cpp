/*
 * Checks whether an output path names the command's input file. If so, it prints both paths on the
 * error stream, escaped for one line, and returns true so that nothing is written.
 */
#include "cli/FileChecks.h"

#include <ostream>

#include "cli/Output.h"
#include "core/FileIO.h"

namespace tolvek::cli {

bool RefuseOutputOverInput(const std::string& input, const std::string& output, std::ostream& err) {
    if (!IsSameFile(input, output)) return false;
    err << "Plik wyjściowy " << ShownPathOnOneLine(output) << " to ten sam plik co wejściowy "
        << ShownPathOnOneLine(input) << ": nic nie zapisano.\n";
    return true;
}

}  // namespace tolvek::cli
