/*
 * Passes the arguments through unchanged and writes with write() until every byte is out, retrying
 * after a signal interruption; a write of zero bytes is reported as EIO.
 */
#include "core/platform/Terminal.h"

#include <cerrno>

#include <unistd.h>

namespace tolvek::platform {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

int WriteOutput(int fd, std::string_view utf8) {
    while (!utf8.empty()) {
        const ssize_t n = ::write(fd, utf8.data(), utf8.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        utf8.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

}  // namespace tolvek::platform
