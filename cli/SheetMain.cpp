// tolvek-cli-sheet: the sheet helper program, the command line of tolvek-cli
// with the drawing of the sheet installed (SheetProgram.cpp runs it).
#include <ostream>
#include <string_view>

#include "cli/Output.h"
#include "cli/Program.h"
#include "cli/SheetPdf.h"
#include "core/platform/Terminal.h"

int main(int argc, char** argv) {
    namespace cli = tolvek::cli;
    // The helper answers tolvek-cli's question what it is.
    if (argc == 2 && std::string_view(argv[1]) == cli::kSheetProgramQuery) {
        cli::FdOutputBuffer answerBuffer(tolvek::platform::kStandardOutput);
        std::ostream answer(&answerBuffer);
        answer << cli::kSheetProgramAnswer << std::flush;
        return answerBuffer.Error() == 0 ? cli::kOk : cli::kFailure;
    }
    cli::InstallSheetDrawing(&cli::DrawSheetPdf);
    return cli::RunProgram(argc, argv);
}
