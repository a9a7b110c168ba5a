// tolvek-cli: the command-line companion of Tolvek.
#include <ostream>

#include "cli/Cli.h"
#include "core/platform/Terminal.h"

int main(int argc, char** argv) {
    namespace platform = tolvek::platform;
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
