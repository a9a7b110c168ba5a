#include "cli/Program.h"

#include <exception>
#include <new>
#include <ostream>

#include "cli/Commands.h"
#include "cli/Output.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/platform/Terminal.h"

namespace tolvek::cli {

int RunGuarded(const std::function<int()>& run, std::ostream& err) {
    try {
        return run();
    } catch (const std::bad_alloc&) {
        err << "Polecenie przerwane: brak pamięci.\n";
    } catch (const std::exception& e) {
        err << "Polecenie przerwane przez nieoczekiwany błąd (" << e.what() << ").\n";
    } catch (...) {
        err << "Polecenie przerwane przez nieoczekiwany błąd.\n";
    }
    return kFailure;
}

int RunWithCheckedOutput(const Args& args, int outFd, std::ostream& err) {
    FdOutputBuffer buffer(outFd);
    std::ostream out(&buffer);
    int status = RunCommandLine(args, Streams{out, err});
    out.flush();
    if (buffer.Error() != 0) {
        err << "Błąd zapisu na standardowe wyjście (" << Cp1250ToUtf8(SystemReason(buffer.Error()))
            << "): wynik jest niepełny.\n";
        if (status == kOk) status = kFailure;
    }
    return status;
}

int RunProgram(int argc, char** argv) {
    // Standard error goes out as each message is complete, through the same
    // writer as standard output (a Windows console shows both as Unicode).
    FdOutputBuffer errBuffer(platform::kStandardError);
    std::ostream err(&errBuffer);
    err.setf(std::ios::unitbuf);
    // Whatever goes wrong ends with a message and status 1, never an abort.
    return RunGuarded([&] { return RunWithCheckedOutput(platform::ProgramArguments(argc, argv), platform::kStandardOutput, err); },
                      err);
}

}  // namespace tolvek::cli
