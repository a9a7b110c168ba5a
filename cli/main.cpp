// tolvek-cli: the command-line companion of Tolvek.
#include <ostream>
#include <string_view>

#include "cli/Output.h"
#include "cli/Program.h"
#ifdef TOLVEK_SHEET_HELPER
#include "cli/SheetPdf.h"
#endif
#include "core/platform/Terminal.h"

int main(int argc, char** argv) {
    namespace platform = tolvek::platform;
#ifdef TOLVEK_SHEET_HELPER
    // The sheet helper answers tolvek-cli's question what it is (SheetProgram.cpp).
    if (argc == 2 && std::string_view(argv[1]) == tolvek::cli::kSheetProgramQuery) {
        tolvek::cli::FdOutputBuffer answerBuffer(platform::kStandardOutput);
        std::ostream answer(&answerBuffer);
        answer << tolvek::cli::kSheetProgramAnswer << std::flush;
        return answerBuffer.Error() == 0 ? tolvek::cli::kOk : tolvek::cli::kFailure;
    }
#endif
    return tolvek::cli::RunProgram(argc, argv);
}
