#pragma once
// Windows code page 1250: the one codec of the program.
//
// Every text held by a record or written to a file is a byte string in code
// page 1250. Source files are UTF-8; Polish literals become CP1250 at compile
// time through the _cp suffix:   std::string_view race = "Człowiek"_cp;

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvek {

namespace cp1250_detail {

// Unicode code point of each byte 0x80..0xFF; 0 where the code page defines none.
inline constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

consteval int EncodeCodePoint(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    for (int i = 0; i < 128; ++i)
        if (kHigh[i] != 0 && kHigh[i] == cp) return 0x80 + i;
    return -1;
}

template <std::size_t N>
struct Utf8Literal {
    char text[N]{};
    consteval Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
};

template <std::size_t N>
struct Converted {
    std::array<char, N> bytes{};
    std::size_t size = 0;
};

template <std::size_t N>
consteval Converted<N> ConvertLiteral(const char (&s)[N]) {
    Converted<N> out;
    std::size_t i = 0;
    while (i + 1 < N) {  // the last char is the terminator
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        int extra = 0;
        if (c < 0x80) { cp = c; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
        else throw "invalid UTF-8 in a literal";
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += 1 + extra;
        int b = EncodeCodePoint(cp);
        if (b < 0) throw "character not in code page 1250";
        out.bytes[out.size++] = static_cast<char>(b);
    }
    out.bytes[out.size] = '\0';
    return out;
}

template <Utf8Literal L>
inline constexpr auto kConverted = ConvertLiteral(L.text);

}  // namespace cp1250_detail

// "Żyw"_cp: the literal as a CP1250 byte string, converted at compile time.
// The bytes are NUL-terminated, so .data() may be passed where a C string is wanted.
template <cp1250_detail::Utf8Literal L>
constexpr std::string_view operator""_cp() {
    return std::string_view(cp1250_detail::kConverted<L>.bytes.data(),
                            cp1250_detail::kConverted<L>.size);
}

// UTF-8 -> CP1250. Characters the code page cannot hold (and malformed UTF-8)
// make the result empty and set *bad to the offending position, when given.
std::optional<std::string> Utf8ToCp1250(std::string_view utf8, std::size_t* bad = nullptr);

// UTF-8 -> CP1250, replacing what the code page cannot hold with '?'.
std::string Utf8ToCp1250Lossy(std::string_view utf8);

// CP1250 -> UTF-8. Bytes the code page leaves undefined map to U+FFFD.
std::string Cp1250ToUtf8(std::string_view cp1250);

// Unicode code point of one CP1250 byte (0 for the five undefined bytes).
char32_t Cp1250ToUnicode(unsigned char byte);

// CP1250 byte of a code point, or -1 when the code page has none.
int UnicodeToCp1250(char32_t cp);

// Case folding that knows the Polish letters: lower case of a CP1250 byte string.
std::string Cp1250ToLower(std::string_view cp1250);

// True when text starts with prefix, ignoring case (Polish letters included).
bool Cp1250StartsWithNoCase(std::string_view text, std::string_view prefix);

}  // namespace tolvek
