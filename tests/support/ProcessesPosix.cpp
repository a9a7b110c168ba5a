#include "support/Processes.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvek::test {

std::vector<int> RunInParallel(int count, const std::function<int(int)>& work, std::chrono::seconds limit) {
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
