/*
 * Runs work in forked children. RunInParallel holds them behind a pipe gate and collects exit
 * statuses in order. ProgramBeside keeps one child alive until its release pipe closes. A ready
 * pipe carries the child's answer and line back.
 */
#include "support/Processes.h"

#include <cerrno>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvek::test {

std::vector<int> RunInParallel(int count, const std::function<int(int)>& work, std::chrono::seconds limit) {
    int gate[2];
    // Without the gate no child is started, and every one counts as failed.
    if (::pipe(gate) != 0) return std::vector<int>(static_cast<std::size_t>(count), -1);
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        const pid_t pid = ::fork();
        // The child closes its write end, so read returns only once the parent has closed its own
        // after the last fork. The alarm starts after the gate, so `limit` counts the work alone,
        // and SIGALRM's default action ends a hung child. _exit skips the exit handlers of the
        // test's copy.
        if (pid == 0) {
            ::close(gate[1]);
            char c;
            (void)!::read(gate[0], &c, 1);  // returns at the parent's close
            ::alarm(static_cast<unsigned>(limit.count()));
            ::_exit(work(i));
        }
        // A failed fork stores -1, which the loop below reports as -1.
        children.push_back(pid);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    std::vector<int> statuses;
    for (const pid_t pid : children) {
        int status = 0;
        if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
            statuses.push_back(-1);
        else
            statuses.push_back(WEXITSTATUS(status));
    }
    return statuses;
}

namespace {

// The release pipes of the programs beside still running: a later child must
// not keep them open, or the earlier ones would never see their end.
std::vector<int> g_openReleases;

}  // namespace

ProgramBeside::ProgramBeside(const std::function<int(std::string&)>& start, std::chrono::seconds limit) {
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0) return;
    if (::pipe(release) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Release ends of earlier programs beside, inherited through fork, are closed so their
        // Finish still ends them.
        for (const int fd : g_openReleases) ::close(fd);
        ::close(ready[0]);
        ::close(release[1]);
        ::alarm(static_cast<unsigned>(limit.count()));
        std::string say;
        const int status = start(say);
        // The report is a status flag followed by `say`: start returning 0 with say "x" gives
        // "1x", so Running() is true and Said() is "x".
        const std::string report = std::string(1, status == 0 ? '1' : '0') + say;
        (void)!::write(ready[1], report.data(), report.size());
        ::close(ready[1]);
        // A non-zero answer ends the child at once, and Finish() returns it.
        if (status != 0) ::_exit(status);
        char c;
        // Waits for end of input; EINTR is retried, and any other read error ends the child with
        // status 3.
        for (ssize_t n; (n = ::read(release[0], &c, 1)) != 0;)  // 0 at the test's Finish()
            if (n < 0 && errno != EINTR) ::_exit(3);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    if (pid < 0) {
        ::close(ready[0]);
        ::close(release[1]);
        return;
    }
    m_pid = pid;
    m_release = release[1];
    g_openReleases.push_back(m_release);
    std::string report;
    char buffer[256];
    // Reads until the child closes its ready end, so the constructor waits for `start` to return
    // or the child to die.
    for (ssize_t n; (n = ::read(ready[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
    ::close(ready[0]);
    m_running = !report.empty() && report[0] == '1';
    if (!report.empty()) m_said = report.substr(1);
}

ProgramBeside::~ProgramBeside() { Finish(); }

int ProgramBeside::Finish() {
    // After the first call m_pid is -1, so a second Finish or the destructor returns -1 and waits
    // for nothing.
    if (m_pid < 0) return -1;
    if (m_release >= 0) {
        // Taken out of g_openReleases before closing, so a later child does not close a reused
        // descriptor number.
        std::erase(g_openReleases, m_release);
        ::close(m_release);
    }
    m_release = -1;
    int status = 0;
    const pid_t pid = static_cast<pid_t>(m_pid);
    m_pid = -1;
    m_running = false;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace tolvek::test
