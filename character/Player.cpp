#include "character/Player.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>

#include "core/Clamp.h"
#include "core/Cp1250.h"
#include "core/Dice.h"
#include "core/FileIO.h"

namespace tolvek {

namespace {

// ---------------------------------------------------------------- byte writer

class PkcWriter {
public:
    explicit PkcWriter(std::string& out) : m_out(out) {}

    void U8(std::uint8_t v) { m_out += static_cast<char>(v); }
    void U16(std::uint16_t v) {
        U8(static_cast<std::uint8_t>(v & 0xFF));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v) {
        U16(static_cast<std::uint16_t>(v & 0xFFFF));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    void I8(std::int8_t v) { U8(static_cast<std::uint8_t>(v)); }
    void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        U32(bits);
    }

    // The length prefix: one byte below 255; 0xFF and a 16-bit length up to
    // 65533; 0xFF, 0xFFFF and a 32-bit length above (0xFFFE would read as the
    // marker of the two-bytes-per-character form).
    void Text(std::string_view s) {
        const std::size_t n = s.size();
        if (n < 0xFF) {
            U8(static_cast<std::uint8_t>(n));
        } else if (n < 0xFFFE) {
            U8(0xFF);
            U16(static_cast<std::uint16_t>(n));
        } else {
            U8(0xFF);
            U16(0xFFFF);
            // A text beyond 4 GiB cannot be described by the layout; its
            // excess is not written, so the file stays readable.
            const std::size_t kept = std::min<std::size_t>(n, std::numeric_limits<std::uint32_t>::max());
            U32(static_cast<std::uint32_t>(kept));
            m_out.append(s.substr(0, kept));
            return;
        }
        m_out.append(s);
    }

private:
    std::string& m_out;
};

// ---------------------------------------------------------------- what a file is

std::string WrongKind(std::string_view reason) {
    return std::string(kPkcWrongKindPrefix) + std::string(reason) + ").";
}

// "1 bajt", "3 bajty", "12 bajtów", "22 bajty".
std::string CountOfBytes(std::size_t n) {
    const std::size_t tens = n % 100, units = n % 10;
    std::string out = std::to_string(n);
    if (n == 1) out += " bajt";
    else if (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) out += " bajty";
    else out += " bajtów"_cp;
    return out;
}

bool IsLineText(unsigned char c) { return c >= 0x20 || c == '\t' || c == '\r'; }

// Text made of lines of printable bytes whose first line that is neither blank
// nor a comment is a section header: an options file or another INI file.
bool LooksLikeIniText(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(pos, end - pos);
        pos = end + 1;
        if (!std::all_of(line.begin(), line.end(), [](char c) { return IsLineText(static_cast<unsigned char>(c)); }))
            return false;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos) continue;  // a blank line
        line.remove_prefix(first);
        if (line.front() == ';' || line.front() == '#') continue;
        return line.front() == '[' && line.back() == ']';
    }
    return false;
}

// The opening bytes of files of other kinds that get opened by mistake. Each
// would be a character whose ŻYW no one has ever typed: "KCMO" is 1330463563,
// "%PDF" 1178882085, an INI header's "[def" 1717920859; a byte-order mark
// needs a text character after it (for ŻYW -257 or -2, whose bytes start the
// same way, the next two bytes are 0xFF 0xFF, no character).
struct Signature {
    std::string_view opening;
    std::string_view kind;
};
constexpr Signature kSignatures[] = {
    {std::string_view("KCMONFILE\0", 10), "to plik potworów"_cp},
    {"%PDF-", "to dokument PDF"},
    {"PK\x03\x04", "to archiwum ZIP"},
};

std::optional<std::string> OtherKindOfFile(std::string_view bytes) {
    for (const Signature& s : kSignatures)
        if (bytes.substr(0, s.opening.size()) == s.opening) return std::string(s.kind);
    auto byte = [&bytes](std::size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : -1; };
    if (byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
        // A UTF-8 text goes on with a character (or nothing at all).
        const int next = byte(3);
        if (next == -1 || (next >= 0x09 && next < 0x80) || (next >= 0xC2 && next <= 0xF4)) return std::string("to tekst UTF-8");
    }
    const bool littleEndian = byte(0) == 0xFF && byte(1) == 0xFE, bigEndian = byte(0) == 0xFE && byte(1) == 0xFF;
    if ((littleEndian || bigEndian) && bytes.size() >= 4) {
        const int unit = littleEndian ? byte(2) | (byte(3) << 8) : (byte(2) << 8) | byte(3);
        if (unit >= 0x09 && unit < 0xFFFE) return std::string("to tekst UTF-16");
    }
    if (LooksLikeIniText(bytes)) return std::string("to plik opcji lub inny plik INI");
    return std::nullopt;
}

// ---------------------------------------------------------------- byte reader

// Reads little-endian values and length-prefixed texts. After the first
// failure every later read does nothing, so a field is only ever replaced by a
// complete value and the fields after the fault keep their old values.
class PkcReader {
public:
    explicit PkcReader(std::string_view bytes) : m_bytes(bytes) {}

    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }

    void Read(std::int32_t& v) { Assign(v, Raw<std::uint32_t>()); }
    void Read(std::uint32_t& v) { Assign(v, Raw<std::uint32_t>()); }
    void Read(std::int16_t& v) { Assign(v, Raw<std::uint16_t>()); }
    void Read(std::int8_t& v) { Assign(v, Raw<std::uint8_t>()); }
    void Read(float& v) {
        auto bits = Raw<std::uint32_t>();
        if (!bits) return;
        std::memcpy(&v, &*bits, sizeof v);
    }
    void Read(std::string& s) {
        auto t = Text();
        if (t) s = std::move(*t);
    }
    void Skip() { (void)Text(); }

private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
    std::string m_error;

    void Fail(std::string_view message) {
        if (m_error.empty()) m_error = std::string(message);
    }
    void FailShort() { Fail(kPkcShortMessage); }

    std::size_t Left() const { return m_bytes.size() - m_pos; }

    template <typename U>
    std::optional<U> Raw() {
        if (!Ok()) return std::nullopt;
        if (Left() < sizeof(U)) {
            FailShort();
            return std::nullopt;
        }
        U v = 0;
        for (std::size_t i = 0; i < sizeof(U); ++i)
            v = static_cast<U>(v | static_cast<U>(static_cast<U>(static_cast<unsigned char>(m_bytes[m_pos + i])) << (8 * i)));
        m_pos += sizeof(U);
        return v;
    }

    template <typename T, typename U>
    static void Assign(T& field, std::optional<U> raw) {
        if (raw) field = static_cast<T>(*raw);
    }

    // The length of the prefix forms; `unicode` is set when the 0xFF 0xFFFE
    // marker announced two bytes per character.
    std::optional<std::uint32_t> Length(bool& unicode) {
        auto b = Raw<std::uint8_t>();
        if (!b) return std::nullopt;
        if (*b < 0xFF) return *b;
        auto w = Raw<std::uint16_t>();
        if (!w) return std::nullopt;
        if (*w == 0xFFFE) {
            if (unicode) {  // the marker twice makes no sense
                FailShort();
                return std::nullopt;
            }
            unicode = true;
            return Length(unicode);
        }
        if (*w < 0xFFFF) return *w;
        return Raw<std::uint32_t>();
    }

    std::optional<std::string> Text() {
        if (!Ok()) return std::nullopt;
        bool unicode = false;
        auto n = Length(unicode);
        if (!n) return std::nullopt;
        // Never believe a length beyond what the file holds.
        const std::uint64_t bytes = unicode ? std::uint64_t{*n} * 2 : *n;
        if (bytes > Left()) {
            FailShort();
            return std::nullopt;
        }
        std::string_view raw = m_bytes.substr(m_pos, static_cast<std::size_t>(bytes));
        m_pos += static_cast<std::size_t>(bytes);
        std::optional<std::string> text = unicode ? FromUtf16(raw) : std::string(raw);
        // No window, command or earlier version of the program can put a zero
        // byte into a text (they hold what was typed, and an edit box cannot
        // hold one), while binary data of other kinds is full of them.
        if (text && text->find('\0') != std::string::npos) {
            Fail(WrongKind("jeden z tekstów zawiera bajt o kodzie 0"_cp));
            return std::nullopt;
        }
        return text;
    }

public:
    // The bytes left after the record.
    std::size_t Rest() const { return Left(); }
    void FailTrailing() {
        Fail(WrongKind(std::string("po danych postaci zostało jeszcze "_cp) + CountOfBytes(Left())));
    }

private:

    // Two bytes per character, little-endian, into code page 1250.
    std::optional<std::string> FromUtf16(std::string_view raw) {
        std::string out;
        out.reserve(raw.size() / 2);
        for (std::size_t i = 0; i + 1 < raw.size(); i += 2) {
            const char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(raw[i]) |
                                                        (static_cast<unsigned char>(raw[i + 1]) << 8));
            const int b = UnicodeToCp1250(unit);  // surrogates and the rest have no byte
            if (b < 0) {
                Fail("Błąd odczytu pliku: tekst zawiera znak, którego nie ma w stronie kodowej 1250."_cp);
                return std::nullopt;
            }
            out += static_cast<char>(b);
        }
        return out;
    }
};

// ---------------------------------------------------------------- the layout

// The stored fields in file order, for both directions. Items 45 and 53 (the
// second copies of the first ability and the first trade) are written and
// skipped on reading.
struct WriteStep {
    PkcWriter& w;
    template <typename T>
    void operator()(const T& v) {
        if constexpr (std::is_same_v<T, std::string>) w.Text(v);
        else if constexpr (std::is_same_v<T, float>) w.F32(v);
        else if constexpr (std::is_same_v<T, std::int8_t>) w.I8(v);
        else if constexpr (std::is_same_v<T, std::int16_t>) w.I16(v);
        else if constexpr (std::is_same_v<T, std::uint32_t>) w.U32(v);
        else w.I32(static_cast<std::int32_t>(v));
    }
    void Copy(const std::string& v) { w.Text(v); }
};

struct ReadStep {
    PkcReader& r;
    template <typename T>
    void operator()(T& v) {
        if constexpr (std::is_same_v<T, int> && !std::is_same_v<int, std::int32_t>) {
            std::int32_t x = v;
            r.Read(x);
            v = x;
        } else {
            r.Read(v);
        }
    }
    void Copy(const std::string&) { r.Skip(); }
};

// The file's own order of the attributes: MD before INT, PR before CH, UM after CH.
constexpr std::array<Attribute, kAttributeCount> kPkcAttributeOrder = {kZYW, kSF, kZR, kSZ, kMD, kINT,
                                                                       kPR,  kCH, kUM, kWI, kZW};

template <typename P, typename Step>
void Layout(P& p, Step&& f) {
    for (Attribute a : kPkcAttributeOrder) f(p.*kPlayerAttributes[static_cast<std::size_t>(a)]);
    f(p.m_imie);
    f(p.m_profesja);
    f(p.m_profesja1_int);
    f(p.m_profesja2_int);
    f(p.m_poziom1);
    f(p.m_poziom2);
    f(p.m_charakter);
    f(p.m_charakter_int);
    f(p.m_miejsce_ur);
    f(p.m_ksp);
    f(p.m_ksp_int);
    f(p.m_rasa);
    f(p.m_rasa_int);
    f(p.m_wzrost);
    f(p.m_waga);
    f(p.m_wiek);
    for (auto& t : p.m_zawody) f(t);
    for (auto& t : p.m_ulomnosci) f(t);
    f.Copy(p.m_zdolnosci[0]);
    for (auto& t : p.m_zdolnosci) f(t);
    f.Copy(p.m_zawody[0]);
    f(p.m_baza_fiz);
    f(p.m_baza_psych);
    for (auto& o : p.m_odp) f(o);
    f(p.m_tarcza.m_nazwa);
    f(p.m_tarcza.m_obplus);
    f(p.m_tarcza.m_ogr_sz);
    f(p.m_tarcza.m_ogr_zr);
    f(p.m_zbroja.m_nazwa);
    f(p.m_zbroja.m_obplus);
    f(p.m_zbroja.m_ogr_sz);
    f(p.m_zbroja.m_ogr_zr);
    f(p.m_zbroja.m_wyp_kl);
    f(p.m_zbroja.m_wyp_tn);
    f(p.m_zbroja.m_wyp_obuch);
    for (auto& b : p.m_bronie) {
        f(b.m_nazwa);
        f(b.m_bgl);
        f(b.m_tr);
        f(b.m_op);
        f(b.m_skut_tn);  // TN before KŁ, as the weapon window's columns
        f(b.m_skut_kl);
        f(b.m_skut_ob);
        f(b.m_obplus);
        f(b.m_at);
    }
}

// ---------------------------------------------------------------- rule tables

// Income by social class code: open-ended K`die`, times `times`.
struct IncomeRule {
    unsigned die;
    std::uint32_t times;
};
constexpr std::array<IncomeRule, kSocialClassCount> kIncome = {{
    {10, 1},    // Niższa Klasa Niższa
    {10, 2},    // Srednia Klasa Niższa
    {10, 5},    // Wyższa Klasa Niższa
    {50, 1},    // Niższa Klasa Średnia
    {100, 1},   // Średnia Klasa Średnia
    {100, 2},   // Wyższa Klasa Średnia
    {100, 1},   // Niższa Klasa Wyższa
    {100, 2},   // Średnia Klasa Wyższa
    {100, 5},   // Wyższa Klasa Wyższa
    {100, 10},  // Elita Władzy
}};

// What one level in a profession adds to the attributes, in attribute order
// (ŻYW, SF, ZR, SZ, INT, MD, UM, CH, PR, WI, ZW). Built in, not an option.
constexpr std::array<std::array<std::int8_t, kAttributeCount>, kProfessionCount> kLevelIncrements = {{
    {4, 5, 3, 3, 1, 2, 1, 1, 1, 0, 0},  // Wojownik
    {4, 4, 3, 3, 1, 3, 2, 1, 0, 2, 1},  // Łowca
    {3, 4, 3, 5, 2, 1, 0, 2, 1, 0, 0},  // Gwardzista
    {5, 5, 4, 4, 0, 1, 0, 1, 1, 0, 0},  // Barbarzyńca
    {4, 4, 3, 3, 1, 2, 0, 2, 1, 2, 1},  // Rycerz
    {4, 4, 2, 2, 2, 3, 2, 3, 1, 2, 2},  // Paladyn
    {4, 4, 2, 2, 3, 2, 2, 2, 1, 2, 1},  // Czarny Rycerz
    {2, 2, 5, 4, 3, 3, 1, 0, 1, 1, 0},  // Złodziej
    {2, 3, 5, 4, 0, 3, 0, 3, 1, 1, 0},  // Zabójca
    {2, 1, 1, 2, 5, 5, 0, 3, 2, 0, 0},  // Kupiec
    {3, 3, 2, 2, 1, 5, 4, 1, 0, 3, 2},  // Kapłan
    {3, 2, 2, 1, 1, 5, 4, 3, 0, 3, 2},  // Druid
    {2, 0, 2, 1, 3, 5, 4, 3, 0, 3, 2},  // Astrolog
    {3, 3, 2, 1, 2, 5, 4, 1, 0, 3, 2},  // Półbóg
    {2, 0, 3, 3, 5, 3, 4, 1, 0, 0, 0},  // Mag
    {2, 1, 3, 2, 5, 3, 4, 1, 0, 1, 1},  // Czarnoksiężnik
    {1, 0, 5, 4, 5, 2, 4, 0, 2, 0, 0},  // Iluzjonista
    {1, 0, 2, 2, 5, 4, 5, 2, 0, 0, 0},  // Alchemik
}};

// Additions that stop at the ends of the 32-bit range instead of wrapping.
std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
    return Clamp32(std::int64_t{a} + b);
}

// Messages name the path; the path is shown in the same code page as the rest.
std::string WithPath(std::string_view message, const std::string& path) {
    return std::string(message) + Utf8ToCp1250Lossy(path);
}

}  // namespace

// ---------------------------------------------------------------- CPlayer

std::string CPlayer::Serialize() const {
    std::string out;
    out.reserve(600);
    PkcWriter w(out);
    Layout(*this, WriteStep{w});
    return out;
}

bool CPlayer::Deserialize(std::string_view bytes, std::string* error) {
    // The file has no signature of its own: a file of another kind is told by
    // its own opening, and the record must fill the file exactly.
    if (auto kind = OtherKindOfFile(bytes)) {
        if (error) *error = WrongKind(*kind);
        return false;
    }
    PkcReader r(bytes);
    Layout(*this, ReadStep{r});
    if (r.Ok() && r.Rest() > 0) r.FailTrailing();
    if (!r.Ok()) {
        if (error) *error = r.Error();
        return false;
    }
    // A save writes every text in the one-byte form with the shortest length
    // prefix. A record that reads only because its texts are stored otherwise
    // (two bytes per character, a long prefix for a short text) could come
    // out looking like a file of another kind, which this reader would then
    // refuse: such a record is refused now, so that whatever loads also loads
    // again after a save.
    const std::string saved = Serialize();
    if (saved != bytes) {
        if (auto kind = OtherKindOfFile(saved)) {
            if (error) *error = WrongKind(*kind);
            return false;
        }
    }
    return true;
}

bool CPlayer::SameStoredFields(const CPlayer& o) const {
    // The layout holds every stored field once (the second copies repeat
    // fields already in it) and the floats as their bits, so equal bytes mean
    // equal stored fields, the limits compared bit for bit.
    return Serialize() == o.Serialize();
}

void CPlayer::UpdateDefence() {
    // Base defence from ZR: ZR - 30 below 50, ZR - 50 from 50 on.
    const std::int64_t zr = m_zr;
    const std::int64_t base = zr < 50 ? zr - 30 : zr - 50;
    const std::int64_t ob = base + m_zbroja.m_obplus + m_tarcza.m_obplus;
    m_ob = Clamp32(ob);
}

void CPlayer::UpdateDerived() {
    // Each term divided separately, the fraction dropped (toward zero).
    const std::int64_t ez = std::int64_t{m_zyw} / 10 + m_sf / 10 + m_sz / 10 + m_zr / 10 + m_int / 10 + m_md / 10 +
                            m_ch / 10 + m_pr / 10 + m_wi / 10 + m_um / 10;
    const std::int64_t gn = std::int64_t{m_int} / 10 + m_md / 10 + m_ch / 10 + m_wi / 10 + m_um / 10;
    // Both are unsigned: a negative sum shows as 0, not as a wrapped huge number.
    m_ez = static_cast<std::uint32_t>(std::max<std::int64_t>(ez, 0));
    m_gn = static_cast<std::uint32_t>(std::max<std::int64_t>(gn, 0));

    if (m_ksp_int < 0 || m_ksp_int >= kSocialClassCount) return;  // unknown class: income unchanged
    const IncomeRule& rule = kIncome[static_cast<std::size_t>(m_ksp_int)];
    const std::uint64_t income = std::uint64_t{static_cast<std::uint32_t>(RollOpenEnded(rule.die))} * rule.times;
    m_dochod = static_cast<std::uint32_t>(std::min<std::uint64_t>(income, std::numeric_limits<std::uint32_t>::max()));
}

void CPlayer::AdvanceLevel(bool first, bool second) {
    // One profession's advance: its row and a K10 for one base only when its
    // new level is strictly above the other profession's level; the level
    // itself always grows. From an even level the psychic base grows, from
    // an odd one the physical base.
    auto advance = [this](std::int16_t profession, std::uint32_t& level, std::uint32_t other) {
        if (level == std::numeric_limits<std::uint32_t>::max()) return;  // levels never wrap round to 0
        const bool known = profession >= 0 && profession < kProfessionCount;
        if (known && std::uint64_t{level} + 1 > other) {
            const auto& row = kLevelIncrements[static_cast<std::size_t>(profession)];
            for (int a = 0; a < kAttributeCount; ++a) Attr(a) = SaturatingAdd(Attr(a), row[static_cast<std::size_t>(a)]);
            std::int32_t& base = (level % 2 == 1) ? m_baza_fiz : m_baza_psych;
            base = SaturatingAdd(base, RollDie(10));
        }
        ++level;
    };
    if (first) advance(m_profesja1_int, m_poziom1, m_poziom2);
    if (second) advance(m_profesja2_int, m_poziom2, m_poziom1);
}

// ---------------------------------------------------------------- files

PkcLoadResult LoadPkcFile(const std::string& path, CPlayer& player, std::string* error) {
    std::string reason;
    auto bytes = ReadWholeFile(path, kLargestPkcFile, &reason);
    if (!bytes) {
        if (error) *error = WithReason(WithPath("Nie można otworzyć pliku: "_cp, path), reason);
        return PkcLoadResult::CannotOpen;
    }
    if (!player.Deserialize(*bytes, error)) return PkcLoadResult::ReadError;
    return PkcLoadResult::Loaded;
}

bool SavePkcFile(const std::string& path, const CPlayer& player, std::string* error) {
    WriteError failure;
    if (WriteWholeFile(path, player.Serialize(), &failure)) return true;
    if (error) *error = WithReason(WithPath("Nie można utworzyć pliku"_cp, path), failure.reason);
    return false;
}

std::optional<std::string> SaveNewPkcFile(const std::function<std::string(int n)>& candidate, const CPlayer& player,
                                          std::string* error) {
    WriteError failure;
    auto saved = WriteNewFile(candidate, player.Serialize(), &failure);
    if (!saved && error) *error = WithReason(WithPath("Nie można utworzyć pliku"_cp, candidate(1)), failure.reason);
    return saved;
}

bool SaveExistingPkcFile(const std::string& path, const CPlayer& player, std::string* error) {
    WriteError failure;
    if (WriteWholeFile(path, player.Serialize(), &failure, WriteMode::ReplaceExisting)) return true;
    // The opening worked when a later step failed: that is no "cannot open".
    const std::string_view message =
        failure.stage == WriteStage::Open ? "Nie można otworzyć pliku: "_cp : kPkcWriteErrorPrefix;
    if (error) *error = WithReason(WithPath(message, path), failure.reason);
    return false;
}

}  // namespace tolvek
