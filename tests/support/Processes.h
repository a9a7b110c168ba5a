#pragma once
// Runs work in several processes at once, as several programs run side by
// side on one machine: each child runs `work(i)` and exits with its answer.
// All children start together (they wait at a gate until the last one is
// made). A child still running after `limit` is killed and counts as failed,
// so a hang fails the test instead of stopping it.

#include <chrono>
#include <functional>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvek::test {

// The exit status of each child, in order; -1 for a child that did not exit
// normally.
inline std::vector<int> RunInParallel(int count, const std::function<int(int)>& work,
                                      std::chrono::seconds limit = std::chrono::seconds(60)) {
    int gate[2];
    if (::pipe(gate) != 0) return std::vector<int>(static_cast<std::size_t>(count), -1);
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(gate[1]);
            char c;
            (void)!::read(gate[0], &c, 1);  // returns at the parent's close
            ::alarm(static_cast<unsigned>(limit.count()));
            ::_exit(work(i));
        }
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

}  // namespace tolvek::test
