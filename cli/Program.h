#pragma once
// The program around the commands: the whole command line run with standard
// output checked and every escaping exception caught. tolvek-cli's main()
// and the sheet helper's both end here.

#include <functional>
#include <iosfwd>

#include "cli/CommandLine.h"

namespace tolvek::cli {

// Runs `run` and returns its status; an exception that escapes it is
// reported on `err` in Polish with its reason and gives kFailure, so that no
// command ends in an abort.
int RunGuarded(const std::function<int()>& run, std::ostream& err);

// Runs the command line with standard output going to `outFd`, then flushes
// it; a failed output is reported on `err` and turns a success into kFailure.
int RunWithCheckedOutput(const Args& args, int outFd, std::ostream& err);

// The program as main() runs it: the arguments from the system, standard
// output and standard error through the platform's terminal writer, any
// escaping exception a message and status 1. Returns the exit status.
int RunProgram(int argc, char** argv);

}  // namespace tolvek::cli
