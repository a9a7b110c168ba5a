#include "core/platform/Process.h"

#include <unistd.h>

#include <cerrno>
#include <climits>

namespace tolvek::platform {

std::string OwnExecutable() {
    // Linux names it in /proc; elsewhere nothing is known and the caller says so.
    std::string path(PATH_MAX, '\0');
    const ssize_t size = readlink("/proc/self/exe", path.data(), path.size());
    if (size <= 0 || static_cast<std::size_t>(size) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(size));
    return path;
}

ProgramRun RunInstead(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    return {errno, 0};  // execv returns only when it failed
}

}  // namespace tolvek::platform
