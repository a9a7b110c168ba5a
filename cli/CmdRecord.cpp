#include <ostream>

#include "cli/Commands.h"

namespace tolvek::cli {

int RunShow(const Args&, Streams io) {
    io.err << "To polecenie nie jest jeszcze dostępne.\n";
    return kFailure;
}

int RunImport(const Args&, Streams io) {
    io.err << "To polecenie nie jest jeszcze dostępne.\n";
    return kFailure;
}

int RunExport(const Args&, Streams io) {
    io.err << "To polecenie nie jest jeszcze dostępne.\n";
    return kFailure;
}

int RunLevel(const Args&, Streams io) {
    io.err << "To polecenie nie jest jeszcze dostępne.\n";
    return kFailure;
}

}  // namespace tolvek::cli
