#pragma once
// Running a shell command line from a test and reading what it prints
// (POSIX shells: the tests that call poppler's tools, ldd or bash).
//
//   const ShellRun run = RunShell("pdfinfo " + ShellQuoted(path) + " 2>&1");
//   EXPECT_EQ(run.status, 0) << run.out;

#include <cstdio>
#include <string>

namespace tolvek::test {

// One shell word holding text exactly, whatever it holds ('…', a quote as '\'').
inline std::string ShellQuoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

struct ShellRun {
    int status = -1;  // as pclose() reports it: 0 when the command succeeded; -1 when it did not start
    std::string out;  // its standard output
};

inline ShellRun RunShell(const std::string& command) {
    ShellRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    run.status = pclose(pipe);
    return run;
}

}  // namespace tolvek::test
