// The command line gives the same bytes on every system: a character made
// with a given seed under a Polish file name, and the JSON `show` prints of
// it, are the same on Linux and on Windows (this test runs on both, against
// one fingerprint of each).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "cli/Commands.h"
#include "support/TempDir.h"

namespace tolvek::cli {
namespace {

using test::ScopedCurrentDir;
using test::TempDir;

// FNV-1a, 64 bits: a short fingerprint of a whole output.
std::uint64_t Fingerprint(const std::string& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    return hash;
}

struct CliOutcome {
    int status;
    std::string out, err;
};

CliOutcome Cli(const Args& args) {
    std::ostringstream out, err;
    const int status = RunCommandLine(args, Streams{out, err});
    return {status, out.str(), err.str()};
}

TEST(SameEverywhere, ACharacterAndItsJsonAreTheSameBytesOnEverySystem) {
    TempDir dir;
    const ScopedCurrentDir cd(dir.Path());
    ASSERT_EQ(Cli({"options", "init", "--starter"}).status, kOk);
    const CliOutcome made = Cli({"character", "-o", "Świętosław.pkc", "--seed", "5"});
    ASSERT_EQ(made.status, kOk) << made.err;
    // The file has its Polish name on the disk, not the bytes of another code page.
    ASSERT_TRUE(std::filesystem::exists(dir.Path() / std::filesystem::path(u8"Świętosław.pkc")));
    const std::string pkc = TempDir::ReadAll(dir.File("Świętosław.pkc"));
    EXPECT_EQ(pkc.size(), 844u);
    EXPECT_EQ(Fingerprint(pkc), 0x59b438ce61b665b1u);

    const CliOutcome shown = Cli({"show", "Świętosław.pkc", "--seed", "5"});
    ASSERT_EQ(shown.status, kOk) << shown.err;
    EXPECT_EQ(shown.out.rfind("{\n  \"imie\": \"Bohater\",\n  \"rasa\": \"Człowiek\",\n", 0), 0u);
    EXPECT_EQ(shown.out.find('\r'), std::string::npos);  // line feeds only, on every system
    EXPECT_EQ(shown.out.size(), 3220u);
    EXPECT_EQ(Fingerprint(shown.out), 0xb133aa21a6658a19u);
}

}  // namespace
}  // namespace tolvek::cli
