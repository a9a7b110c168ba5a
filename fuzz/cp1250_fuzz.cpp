// Code page 1250 text: every byte string goes to UTF-8 and back unchanged, and
// what the strict conversion takes from UTF-8 goes back to the same UTF-8.
#include <string>

#include "core/Cp1250.h"
#include "fuzz/FuzzCheck.h"

using namespace tolvek;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);

    const auto back = Utf8ToCp1250(Cp1250ToUtf8(bytes));
    fuzz::Check(back.has_value() && *back == bytes, "code page text through UTF-8 and back");

    std::size_t bad = 0;
    if (const auto cp = Utf8ToCp1250(bytes, &bad))
        fuzz::Check(Cp1250ToUtf8(*cp) == bytes, "accepted UTF-8 through the code page and back");
    else
        fuzz::Check(bad < bytes.size(), "a refusal names a place inside the text");

    const std::string lossy = Utf8ToCp1250Lossy(bytes);
    fuzz::Check(lossy.size() <= bytes.size(), "the lossy conversion never grows the text");
    fuzz::Check(Cp1250ToLower(bytes).size() == bytes.size(), "lower case keeps the length");
    (void)Cp1250StartsWithNoCase(bytes, bytes.substr(0, bytes.size() / 2));
    return 0;
}
