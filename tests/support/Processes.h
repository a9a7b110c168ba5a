#pragma once
// Runs work in several processes at once, as several programs run side by
// side on one machine: each child runs `work(i)` and exits with its answer.
// All children start together (they wait at a gate until the last one is
// made). A child still running after `limit` is killed and counts as failed,
// so a hang fails the test instead of stopping it.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace tolvek::test {

// The exit status of each child, in order; -1 for a child that did not exit
// normally. POSIX only (it forks: a child goes on from where the test is):
// on Windows every child counts as failed, and the tests that use it say
// they need POSIX. (ProcessesPosix.cpp, ProcessesWindows.cpp)
std::vector<int> RunInParallel(int count, const std::function<int(int)>& work,
                               std::chrono::seconds limit = std::chrono::seconds(60));

// Another program running beside the test, as a second copy of the program
// would: a child process that runs `start` (which may leave a line for the
// test in `say`) and, when it returns 0, stays alive, doing nothing more,
// until Finish() (or the destructor) lets it end. It then ends at once, as a
// killed program does: nothing of it is tidied up, its locks go with it. A
// child still waiting after `limit` is killed. POSIX only (it forks: the child
// goes on from where the test is; start it before the test starts threads of
// its own); on Windows Running() is false.
class ProgramBeside {
public:
    explicit ProgramBeside(const std::function<int(std::string& say)>& start,
                           std::chrono::seconds limit = std::chrono::seconds(120));
    ~ProgramBeside();
    ProgramBeside(const ProgramBeside&) = delete;
    ProgramBeside& operator=(const ProgramBeside&) = delete;

    // `start` returned 0 and the child waits.
    bool Running() const { return m_running; }
    // What `start` left in `say`.
    const std::string& Said() const { return m_said; }
    // Lets the child end and waits for it: its exit status (`start`'s answer
    // when that was not 0), -1 when it did not exit normally.
    int Finish();

private:
    long m_pid = -1;
    int m_release = -1;
    bool m_running = false;
    std::string m_said;
};

}  // namespace tolvek::test
