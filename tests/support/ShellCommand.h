#pragma once
// Running a shell command line from a test and reading what it prints
// (POSIX shells: the tests that call poppler's tools, ldd or bash), and a
// program of the build with what it prints to either stream.
//
//   const ShellRun run = RunShell("pdfinfo " + ShellQuoted(path) + " 2>&1");
//   EXPECT_EQ(run.status, 0) << run.out;
//   const ProgramRun cli = RunProgram(dir.Path().string(), TOLVEK_CLI_PROGRAM, "show hero.pkc");
//   EXPECT_EQ(cli.status, 0) << cli.err;

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#ifndef _WIN32
#include <sys/wait.h>
#endif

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

// What a program wrote and how it ended.
struct ProgramRun {
    int status = -1;  // its exit status; -1 when it did not end by itself (killed, or never started)
    std::string out;  // its standard output
    std::string err;  // its standard error
};

// Runs `program` with `arguments` (shell words) in the folder `folder`, and
// kills it after `limit` seconds (a program that starts itself again and
// again). Its standard error passes through the file ".stderr" in the folder,
// which is removed again.
inline ProgramRun RunProgram(const std::string& folder, const std::string& program, const std::string& arguments,
                             int limit = 30) {
    const std::string err = folder + "/.stderr";
    const ShellRun run = RunShell("cd " + ShellQuoted(folder) + " && timeout -s KILL " + std::to_string(limit) + " " +
                                  ShellQuoted(program) + " " + arguments + " 2>" + ShellQuoted(err));
    ProgramRun result;
#ifdef _WIN32
    result.status = run.status;
#else
    result.status = run.status != -1 && WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1;
#endif
    result.out = run.out;
    std::ifstream errors(err, std::ios::binary);
    result.err.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
    errors.close();
    std::remove(err.c_str());
    return result;
}

}  // namespace tolvek::test
