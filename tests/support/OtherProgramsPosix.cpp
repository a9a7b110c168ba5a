/*
 * POSIX side of the other programs: /dev/full for a refusing output, RLIMIT_FSIZE for a full disk,
 * and nothing held open.
 */
#include "support/OtherPrograms.h"

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

namespace tolvek::test {

// Writes to /dev/full fail with ENOSPC, which Reason() words.
FailingOutput::FailingOutput() : m_fd(::open("/dev/full", O_WRONLY | O_CLOEXEC)) {}
FailingOutput::~FailingOutput() {
    if (m_fd >= 0) ::close(m_fd);
}
std::string FailingOutput::Reason() { return "brak miejsca na dysku"; }

int OpenDescriptorForWriting(const std::string& path) { return ::open(path.c_str(), O_WRONLY | O_CLOEXEC); }
void CloseDescriptor(int fd) { ::close(fd); }

struct FileSizeLimit::State {
    rlimit old{};
    void (*oldHandler)(int) = nullptr;
};

FileSizeLimit::FileSizeLimit(std::uint64_t limit) : m_state(new State) {
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the test
    // process.
    m_state->oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &m_state->old);
    // Only the soft limit changes; the hard limit stays, so the destructor may raise it back.
    rlimit l = m_state->old;
    l.rlim_cur = static_cast<rlim_t>(limit);
    ::setrlimit(RLIMIT_FSIZE, &l);
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_state->old);
    // The limit is restored before the handler, so no over-limit write meets the default action.
    std::signal(SIGXFSZ, m_state->oldHandler);
    delete m_state;
}

// Nothing is held on POSIX: Held() stays false.
HeldOpenElsewhere::HeldOpenElsewhere(const std::string& /*path*/) {}
HeldOpenElsewhere::~HeldOpenElsewhere() = default;

}  // namespace tolvek::test
