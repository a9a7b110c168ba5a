#pragma once
// Runs work in several processes at once, as several programs run side by
// side on one machine: each child runs `work(i)` and exits with its answer.
// All children start together (they wait at a gate until the last one is
// made). A child still running after `limit` is killed and counts as failed,
// so a hang fails the test instead of stopping it.

#include <chrono>
#include <functional>
#include <vector>

namespace tolvek::test {

// The exit status of each child, in order; -1 for a child that did not exit
// normally. POSIX only (it forks: a child goes on from where the test is):
// on Windows every child counts as failed, and the tests that use it say
// they need POSIX. (ProcessesPosix.cpp, ProcessesWindows.cpp)
std::vector<int> RunInParallel(int count, const std::function<int(int)>& work,
                               std::chrono::seconds limit = std::chrono::seconds(60));

}  // namespace tolvek::test
