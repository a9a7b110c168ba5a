#include <ostream>

#include "cli/Commands.h"

namespace tolvek::cli {

int RunTreasure(const Args&, Streams io) {
    io.err << "To polecenie nie jest jeszcze dostępne.\n";
    return kFailure;
}

}  // namespace tolvek::cli
