// tolvek-cli: the command-line companion of Tolvek.
#include <ostream>
#include <string_view>

#include "cli/Cli.h"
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
    // Standard error goes out as each message is complete, through the same
    // writer as standard output (a Windows console shows both as Unicode).
    tolvek::cli::FdOutputBuffer errBuffer(platform::kStandardError);
    std::ostream err(&errBuffer);
    err.setf(std::ios::unitbuf);
    // Whatever goes wrong ends with a message and status 1, never an abort.
    return tolvek::cli::RunGuarded(
        [&] {
            return tolvek::cli::RunWithCheckedOutput(platform::ProgramArguments(argc, argv), platform::kStandardOutput,
                                                     err);
        },
        err);
}
