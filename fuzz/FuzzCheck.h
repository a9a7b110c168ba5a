#pragma once
// What the harnesses share: the input as bytes, and a check that stops the run
// (libFuzzer then keeps the input) when a round trip changes something.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace tolvek::fuzz {

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

inline void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "round trip broken: %s\n", what);
    std::abort();
}

// The same, printing the messages that explain the failure.
inline void Check(bool ok, const char* what, const std::vector<std::string>& messages) {
    if (!ok)
        for (const std::string& m : messages) std::fprintf(stderr, "%s\n", m.c_str());
    Check(ok, what);
}

}  // namespace tolvek::fuzz
