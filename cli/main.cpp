// tolvek-cli: the command-line companion of Tolvek.
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/Cli.h"

int main(int argc, char** argv) {
    const tolvek::cli::Args args(argv + 1, argv + argc);
    return tolvek::cli::RunWithCheckedOutput(args, STDOUT_FILENO, std::cerr);
}
