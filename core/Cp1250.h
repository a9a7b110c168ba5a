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

// Unicode code point of each byte 0x80..0xFF. The five bytes the code page
// leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98) stand for the C1 control
// characters of the same number, so that every byte string goes to UTF-8 and
// back unchanged.
inline constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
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

// Code page 1250 byte of a code point, or -1 when the code page has none.
constexpr int EncodeCodePoint(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    for (int i = 0; i < 128; ++i)
        if (kHigh[static_cast<std::size_t>(i)] == cp) return 0x80 + i;
    return -1;
}

// Decodes the UTF-8 sequence at s[i] and moves i past it. Only well-formed
// UTF-8 is taken: no cut or stray continuation bytes, no overlong forms
// ("C0 80" for NUL), no surrogates, nothing beyond U+10FFFF.
constexpr bool DecodeUtf8(std::string_view s, std::size_t& i, char32_t& cp) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t extra = 0;
    if (c < 0x80) { cp = c; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
    else return false;
    if (extra >= s.size() - i) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
        const unsigned char n = static_cast<unsigned char>(s[i + k]);
        if ((n & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (n & 0x3F);
    }
    constexpr char32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kShortest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += 1 + extra;
    return true;
}

template <std::size_t N>
struct Utf8Literal {
    char text[N]{};
    constexpr Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
};

template <std::size_t N>
struct Converted {
    std::array<char, N> bytes{};
    std::size_t size = 0;
};

// Only ever evaluated as a constant (kConverted below), so a literal the code
// page cannot hold stops the build at the throw.
template <std::size_t N>
constexpr Converted<N> ConvertLiteral(const char (&s)[N]) {
    Converted<N> out;
    const std::string_view text(s, N - 1);  // without the terminator
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        if (!DecodeUtf8(text, i, cp)) throw "invalid UTF-8 in a literal";
        const int b = EncodeCodePoint(cp);
        if (b < 0) throw "character not in code page 1250";
        out.bytes[out.size++] = static_cast<char>(b);
    }
    out.bytes[out.size] = '\0';
    return out;
}

template <Utf8Literal L>
inline constexpr Converted<sizeof(L.text)> kConverted = ConvertLiteral(L.text);

}  // namespace cp1250_detail

// "Żyw"_cp: the literal as a CP1250 byte string, converted at compile time.
// The bytes are NUL-terminated, so .data() may be passed where a C string is wanted.
template <cp1250_detail::Utf8Literal L>
constexpr std::string_view operator""_cp() {
    return std::string_view(cp1250_detail::kConverted<L>.bytes.data(),
                            cp1250_detail::kConverted<L>.size);
}

// Strict UTF-8 decoding of one character, shared by every reader of UTF-8.
using cp1250_detail::DecodeUtf8;

// Appends a code point as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

// UTF-8 -> CP1250. Characters the code page cannot hold (and malformed UTF-8,
// see DecodeUtf8) make the result empty and set *bad to the offending position, when given.
std::optional<std::string> Utf8ToCp1250(std::string_view utf8, std::size_t* bad = nullptr);

// UTF-8 -> CP1250, replacing what the code page cannot hold with '?'.
std::string Utf8ToCp1250Lossy(std::string_view utf8);

// CP1250 -> UTF-8. Bytes the code page leaves undefined become the C1 controls
// U+0081, U+0083, U+0088, U+0090 and U+0098, which Utf8ToCp1250 takes back.
std::string Cp1250ToUtf8(std::string_view cp1250);

// Unicode code point of one CP1250 byte.
char32_t Cp1250ToUnicode(unsigned char byte);

// CP1250 byte of a code point, or -1 when the code page has none.
int UnicodeToCp1250(char32_t cp);

// Case folding that knows the Polish letters: lower case of a CP1250 byte string.
std::string Cp1250ToLower(std::string_view cp1250);

// The search form of a CP1250 text: small letters without diacritics ("Łowca
// Ślązak" -> "lowca slazak", "Šťúr" -> "stur"), so that a search ignores both;
// other bytes stay as they are. FoldByteForSearch folds one byte.
std::string FoldForSearch(std::string_view cp1250);
char FoldByteForSearch(char cp1250);

// True when text starts with prefix, ignoring case (Polish letters included).
bool Cp1250StartsWithNoCase(std::string_view text, std::string_view prefix);

}  // namespace tolvek
