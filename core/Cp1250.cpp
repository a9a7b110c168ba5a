/*
 * Converts texts between UTF-8 and code page 1250 through the kHigh table and EncodeCodePoint, and
 * derives the lower-case and search forms of CP1250 texts. Lower-casing goes from byte to code
 * point, folds the code point and goes back to a byte, so a text's length never changes. The
 * search fold runs that lower-casing once per byte value to fill a 256-entry table, then maps
 * letters with diacritics to their base letters.
 */
#include "core/Cp1250.h"

#include <algorithm>
#include <array>

namespace tolvek {

char32_t Cp1250ToUnicode(unsigned char byte) {
    if (byte < 0x80) return byte;
    return cp1250_detail::kHigh[byte - 0x80];
}

int UnicodeToCp1250(char32_t cp) { return cp1250_detail::EncodeCodePoint(cp); }

void AppendUtf8(std::string& out, char32_t cp) {
    // The byte count grows with the code point: 0x20AC needs three bytes, 0xE0|0x02, 0x80|0x02 and
    // 0x80|0x2C, giving E2 82 AC.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::optional<std::string> Utf8ToCp1250(std::string_view utf8, std::size_t* bad) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        // DecodeUtf8 leaves i unmoved on failure, so at marks the first byte of the faulty
        // sequence, and the whole conversion stops there instead of skipping it.
        std::size_t at = i;
        char32_t cp = 0;
        int b = -1;
        if (DecodeUtf8(utf8, i, cp)) b = UnicodeToCp1250(cp);
        if (b < 0) {
            if (bad) *bad = at;
            return std::nullopt;
        }
        out += static_cast<char>(b);
    }
    return out;
}

std::string Utf8ToCp1250Lossy(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        if (!DecodeUtf8(utf8, i, cp)) {
            out += '?';
            ++i;
            continue;
        }
        int b = UnicodeToCp1250(cp);
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

std::string Cp1250ToUtf8(std::string_view cp1250) {
    std::string out;
    // Bytes below 0x80 stay one byte and the others take two or three, so the extra quarter is
    // only a guess and the string grows past it when needed.
    out.reserve(cp1250.size() + cp1250.size() / 4);
    for (char c : cp1250) AppendUtf8(out, Cp1250ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

namespace {

char32_t ToLowerCodePoint(char32_t cp) {
    if (cp >= U'A' && cp <= U'Z') return cp + 32;
    // Latin-1 capitals of the code page (except the multiplication sign).
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
    // Latin Extended-A pairs: capital at the even (or odd) code point, small right after.
    switch (cp) {
        case 0x0141: case 0x0143: case 0x0147: case 0x0139: case 0x013D: return cp + 1;
        case 0x0178: return 0xFF;
        default: break;
    }
    // These ranges put the capital on the even code point, so 0x0104 becomes 0x0105; the switch
    // above handles the pairs whose capital is odd.
    if (cp >= 0x0100 && cp <= 0x0137 && (cp % 2) == 0) return cp + 1;
    if (cp >= 0x014A && cp <= 0x0177 && (cp % 2) == 0) return cp + 1;
    if (cp == 0x0179 || cp == 0x017B || cp == 0x017D) return cp + 1;
    return cp;
}

}  // namespace

std::string Cp1250ToLower(std::string_view cp1250) {
    std::string out;
    out.reserve(cp1250.size());
    for (char c : cp1250) {
        unsigned char b = static_cast<unsigned char>(c);
        char32_t cp = Cp1250ToUnicode(b);
        // A small letter the code page lacks gives -1, and the byte is then kept as it is.
        int lower = UnicodeToCp1250(ToLowerCodePoint(cp));
        out += lower < 0 ? c : static_cast<char>(lower);
    }
    return out;
}

bool Cp1250StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // Lower-casing works byte for byte, so the prefix is compared with exactly as many leading
    // bytes of the text.
    if (prefix.size() > text.size()) return false;
    return Cp1250ToLower(text.substr(0, prefix.size())) == Cp1250ToLower(prefix);
}

namespace {

// Letters of the code page with diacritics and the plain letter each is found by.
struct BaseLetter {
    char32_t letter;  // small letter
    char base;
};
constexpr BaseLetter kBaseLetters[] = {
    {U'ą', 'a'}, {U'á', 'a'}, {U'â', 'a'}, {U'ă', 'a'}, {U'ä', 'a'}, {U'ć', 'c'}, {U'č', 'c'}, {U'ç', 'c'},
    {U'ď', 'd'}, {U'đ', 'd'}, {U'ę', 'e'}, {U'é', 'e'}, {U'ë', 'e'}, {U'ě', 'e'}, {U'í', 'i'}, {U'î', 'i'},
    {U'ł', 'l'}, {U'ĺ', 'l'}, {U'ľ', 'l'}, {U'ń', 'n'}, {U'ň', 'n'}, {U'ó', 'o'}, {U'ô', 'o'}, {U'ő', 'o'},
    {U'ö', 'o'}, {U'ŕ', 'r'}, {U'ř', 'r'}, {U'ś', 's'}, {U'š', 's'}, {U'ş', 's'}, {U'ť', 't'}, {U'ţ', 't'},
    {U'ú', 'u'}, {U'ů', 'u'}, {U'ű', 'u'}, {U'ü', 'u'}, {U'ý', 'y'}, {U'ź', 'z'}, {U'ż', 'z'}, {U'ž', 'z'},
};

// Every byte's folded byte, worked out once.
struct FoldTable {
    std::array<char, 256> to{};
    // Each byte is lower-cased first, so a capital with a diacritic is found in kBaseLetters by
    // its small form; a byte whose small form is not listed keeps that small form.
    FoldTable() {
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const char lower = Cp1250ToLower(std::string_view(&byte, 1)).front();
            to[static_cast<std::size_t>(b)] = lower;
            const char32_t cp = Cp1250ToUnicode(static_cast<unsigned char>(lower));
            for (const BaseLetter& l : kBaseLetters)
                if (l.letter == cp) to[static_cast<std::size_t>(b)] = l.base;
        }
    }
};

// Built on first use; a function-local static is initialised only once, even with several threads.
const FoldTable& Fold() {
    static const FoldTable table;
    return table;
}

}  // namespace

char FoldByteForSearch(char cp1250) { return Fold().to[static_cast<unsigned char>(cp1250)]; }

std::string FoldForSearch(std::string_view cp1250) {
    std::string out(cp1250.size(), '\0');
    std::transform(cp1250.begin(), cp1250.end(), out.begin(), FoldByteForSearch);
    return out;
}

}  // namespace tolvek
