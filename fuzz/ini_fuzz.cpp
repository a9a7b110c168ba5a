// The INI store's reading and writing, and its number forms.
#include <cmath>
#include <string>

#include "core/IniStore.h"
#include "core/NumberText.h"
#include "fuzz/FuzzCheck.h"

using namespace tolvek;

// Feeds the input as INI text to one store, writes it, reads that output into a fresh store and
// checks it writes the same. It then reads a leading decimal from the same bytes, formats it, and
// checks that the formatted text reads back to a value with the same text, NaN state and sign.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    CIniStore ini;
    ini.AddText(bytes);
    const std::string written = ini.ToText();
    CIniStore again;
    again.AddText(written);
    // The raw input is never compared with the written text; only the second write must equal the
    // first.
    fuzz::Check(again.ToText() == written, "read, write, read, write gives the same text");

    (void)IniWholeNumber(bytes);
    const double value = LeadingDecimalNumber(bytes);
    const std::string text = CIniStore::FormatFloat(value);
    const double back = LeadingDecimalNumber(text);
    fuzz::Check(CIniStore::FormatFloat(back) == text, "a written number reads back to the same text");
    // The sign bit separates -0.0 from 0.0, which compare equal as doubles.
    fuzz::Check(std::isnan(back) == std::isnan(value) && std::signbit(back) == std::signbit(value),
                "a written number keeps its kind and sign");
    return 0;
}
