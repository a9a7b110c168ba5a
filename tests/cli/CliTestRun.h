#pragma once
// One run of a tolvek-cli command with its output caught: the exit status and
// what it wrote to standard output and to standard error.

#include <sstream>
#include <string>

#include "cli/Cli.h"

namespace tolvek::cli::test {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

inline CliRun RunCommand(CommandFn command, const Args& args) {
    std::ostringstream out, err;
    const int status = command(args, Streams{out, err});
    return {status, out.str(), err.str()};
}

}  // namespace tolvek::cli::test
