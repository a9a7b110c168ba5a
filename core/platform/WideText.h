#pragma once
// UTF-8 inside the program, UTF-16 at the Windows system's boundary (the wide
// "-W" calls). Used by the Windows implementations of the platform layer only.

#include <string>
#include <string_view>

namespace tolvek::platform {

// A malformed sequence becomes U+FFFD in either direction.
std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);

}  // namespace tolvek::platform
