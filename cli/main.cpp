// tolvek-cli: the command-line companion of Tolvek.
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/Cli.h"

int main(int argc, char** argv) {
    // Whatever goes wrong ends with a message and status 1, never an abort.
    return tolvek::cli::RunGuarded(
        [&] {
            const tolvek::cli::Args args(argv + 1, argv + argc);
            return tolvek::cli::RunWithCheckedOutput(args, STDOUT_FILENO, std::cerr);
        },
        std::cerr);
}
