#pragma once
// One run of a tolvek-cli command with its output caught: the exit status and
// what it wrote to standard output and to standard error.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/CommandLine.h"
#include "support/ScriptedDice.h"

namespace tolvek::cli::test {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

inline CliRun RunCommand(CommandFn command, const Args& args) {
    std::ostringstream out, err;
    const int status = command(args, Streams{out, err});
    return {status, out.str(), err.str()};
}

// A command line a command refuses, and the whole of what it writes to standard error.
struct RefusedCase {
    Args args;
    std::string err;
};

// Each case ends with status kUsage, nothing on standard output, exactly its
// text on standard error, and no die rolled.
inline void ExpectRefused(CommandFn command, const std::vector<RefusedCase>& cases) {
    for (const RefusedCase& c : cases) {
        std::string shown;
        for (const auto& a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        tolvek::test::ScriptedDice dice;  // nothing is rolled
        const CliRun r = RunCommand(command, c.args);
        EXPECT_EQ(r.status, kUsage);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
}

}  // namespace tolvek::cli::test
