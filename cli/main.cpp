// tolvek-cli: the command-line companion of Tolvek.
#include "cli/Program.h"

int main(int argc, char** argv) { return tolvek::cli::RunProgram(argc, argv); }
