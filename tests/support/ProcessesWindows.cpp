/*
 * Gives the process helpers bodies that run nothing: RunInParallel reports -1 for each of count
 * jobs, and ProgramBeside's Finish returns -1.
 */
#include "support/Processes.h"

namespace tolvek::test {

std::vector<int> RunInParallel(int count, const std::function<int(int)>& /*work*/, std::chrono::seconds /*limit*/) {
    return std::vector<int>(static_cast<std::size_t>(count), -1);
}

ProgramBeside::ProgramBeside(const std::function<int(std::string&)>& /*start*/, std::chrono::seconds /*limit*/) {}
ProgramBeside::~ProgramBeside() = default;
int ProgramBeside::Finish() { return -1; }

}  // namespace tolvek::test
