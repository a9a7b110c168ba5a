/*
 * Keeps an INI text in memory and writes it back. Read loads the file's bytes, turning a UTF-8
 * file with a byte-order mark into CP1250, and AddText splits them into sections. Each section
 * holds three parallel parts: `entries` has the key-value pairs, `keys` maps a key to its position
 * in entries, and `lines` records the file's line order, naming an entry by index or keeping other
 * text verbatim. Because values live apart from their lines, SetText changes a value without
 * moving its line. ToText walks `lines` to rebuild the text with CRLF breaks. m_lastError is set
 * only by Read and GetText.
 */
#include "core/IniStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/NumberText.h"

namespace tolvek {

namespace {

// Texts stored in m_lastError. kErrorNoSection is the one GetText uses for a missing section and
// kErrorNoKey for a missing key in an existing section, whatever their wording suggests.
constexpr std::string_view kErrorOpen = "Unable to open ini file.";
constexpr std::string_view kErrorNoSection = "Unable to locate specified key.";
constexpr std::string_view kErrorNoKey = "Unable to locate specified value.";
constexpr std::string_view kLineBreak = "\r\n";

}  // namespace

// ---- Sections ----------------------------------------------------------------

const CIniStore::Section* CIniStore::FindSection(std::string_view name) const {
    // Lookup by string_view builds no std::string, because Index uses a transparent hash and
    // std::equal_to<>. The returned pointer goes into m_sections, so adding a section through
    // SectionNamed may move it.
    auto it = m_sectionIndex.find(name);
    return it == m_sectionIndex.end() ? nullptr : &m_sections[it->second];
}

CIniStore::Section* CIniStore::FindSection(std::string_view name) {
    auto it = m_sectionIndex.find(name);
    return it == m_sectionIndex.end() ? nullptr : &m_sections[it->second];
}

// False both when the section is missing and when the key is missing. LastError() is not touched.
bool CIniStore::HasKey(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    return s != nullptr && s->keys.find(key) != s->keys.end();
}

// Counts distinct keys only. Comments, blank lines and repeated keys from the file add nothing.
std::size_t CIniStore::EntryCount(std::string_view section) const {
    const Section* s = FindSection(section);
    return s != nullptr ? s->entries.size() : 0;
}

// ---- Reading -----------------------------------------------------------------

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsBlankLine(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

// A missing file returns before m_lastError or *reason is touched. On success the text is merged
// into whatever the store already holds, because AddText reuses existing sections by name.
bool CIniStore::Read(std::string* reason) {
    if (!FileExists(m_path)) return false;
    auto bytes = ReadWholeFile(m_path, kLargestTextFile, reason);
    if (!bytes) {
        m_lastError = kErrorOpen;
        return false;
    }
    std::string_view text = *bytes;
    // substr clamps, so text shorter than the mark simply fails to match.
    if (text.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
        // Saved as "UTF-8" by an editor: the same file in another encoding.
        std::size_t bad = 0;
        auto converted = Utf8ToCp1250(text.substr(kUtf8Mark.size()), &bad);
        if (!converted) {
            m_lastError = kErrorOpen;
            if (reason) {
                const std::string_view before = text.substr(kUtf8Mark.size(), bad);
                const auto line = 1 + std::count(before.begin(), before.end(), '\n');
                *reason = "plik w UTF-8 ma w wierszu " + std::to_string(line) +
                          std::string(" znak spoza strony kodowej 1250 albo błędny bajt"_cp);
            }
            return false;
        }
        // Set only after a successful conversion, so that Write turns the text back into UTF-8
        // with the mark.
        m_utf8 = true;
        AddText(*converted);
        return true;
    }
    AddText(text);
    return true;
}

// The index entry gets the position equal to the current size before push_back, so it names the
// section that is about to be appended. The reference stays valid only until the next section is
// added.
CIniStore::Section& CIniStore::SectionNamed(std::string_view name) {
    if (Section* s = FindSection(name)) return *s;
    m_sectionIndex.emplace(std::string(name), m_sections.size());
    m_sections.push_back(Section{std::string(name), {}, {}, {}, false});
    return m_sections.back();
}

// A header naming a section already met continues that section, so two "[a]" blocks end up as one.
// A last line without '\n' is still read, and a final '\n' yields no extra empty line.
void CIniStore::AddText(std::string_view bytes) {
    std::string current;  // entries before any header belong to the section with the empty name
    bool beforeFirstHeader = true;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(pos, end - pos);
        pos = next;
        // The carriage return of a CRLF break (or of a file's last line) is not part of the line.
        // Lines longer than the usual 2047 characters are kept whole.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        // Only a line whose first byte is '[' and whose last byte (after the CR is dropped) is ']'
        // counts as a header, so a header with leading blanks is kept as plain text. In "[[a]]",
        // `first` is 2, leaving "a]]", and `last` is 0, leaving "a". In "[]" nothing but ']'
        // remains, so `last` is npos and the name is empty.
        if (!line.empty() && line.front() == '[' && line.back() == ']') {
            // "[[name]]" names the same section as "[name]"; "[]" is the empty name.
            const std::size_t first = line.find_first_not_of('[');
            std::string_view name = line.substr(first);
            const std::size_t last = name.find_last_not_of(']');
            name = last == std::string_view::npos ? std::string_view{} : name.substr(0, last + 1);
            current.assign(name);
            beforeFirstHeader = false;
            continue;
        }
        // A section comes into being with its first line, not with its header.
        const bool isNew = FindSection(current) == nullptr;
        Section& section = SectionNamed(current);
        if (isNew) section.headerless = beforeFirstHeader;
        // The key is everything before the first '=' and the value everything after it, blanks and
        // later '=' included: "a = b=c" gives key "a " and value " b=c".
        const std::size_t eq = line.find('=');
        // A comment is recognised by the first byte only, so " ;x=1" is an entry with the key "
        // ;x".
        const bool comment = !line.empty() && (line.front() == ';' || line.front() == '#');
        if (comment || eq == std::string_view::npos) {
            section.lines.push_back(Line{0, false, std::string(line)});  // kept as it stands
            continue;
        }
        const std::string_view key = line.substr(0, eq);
        // The key index, the new Line and the entry all take entries.size() before emplace_back,
        // so the three agree. A repeated key adds no Line, so its later line is dropped when the
        // text is written back.
        if (section.keys.find(key) == section.keys.end()) {
            section.keys.emplace(std::string(key), section.entries.size());
            section.lines.push_back(Line{section.entries.size(), true, {}});
            section.entries.emplace_back(std::string(key), std::string(line.substr(eq + 1)));
        } else {
            // A key that comes again keeps its first place and takes the last value.
            SetText(current, key, line.substr(eq + 1), true);
        }
    }
}

// ---- Writing -----------------------------------------------------------------

std::string CIniStore::ToText() const {
    // Sections come out in the order they were created, each header followed by its lines.
    std::string out;
    for (const Section& s : m_sections) {
        // True when the section holds an entry or any kept line that is not blank.
        const bool anyText = std::any_of(s.lines.begin(), s.lines.end(),
                                         [](const Line& l) { return l.isEntry || !IsBlankLine(l.kept); });
        // A section read before any header is skipped only when it has no lines at all. Any other
        // section is skipped when it has no entry and only blank lines. So "[a]" followed by a
        // blank line vanishes, but "[a]" followed by "; note" is written.
        if (s.headerless ? s.lines.empty() : !anyText) continue;
        // For the section read before any header, a header is written only when it holds an entry.
        // That header is "[]", which reads back into the same empty-named section.
        const bool withHeader = !s.headerless || !s.entries.empty();
        if (withHeader) {
            out += '[';
            out += s.name;
            out += ']';
            out += kLineBreak;
        }
        for (const Line& line : s.lines) {
            if (line.isEntry) {
                const auto& [key, value] = s.entries[line.entry];
                out += key;
                out += '=';
                out += value;
            } else {
                out += line.kept;
            }
            out += kLineBreak;
        }
        // An empty line ends a section that ends with an entry.
        if (withHeader && (s.lines.empty() || s.lines.back().isEntry)) out += kLineBreak;
    }
    return out;
}

// m_lastError is left as it was, even on failure.
bool CIniStore::Write(std::string* reason, WriteMode mode) const {
    WriteError error;
    // ToText always yields CP1250. A store read from a UTF-8 file is converted back and the mark
    // is put in front.
    const std::string text = m_utf8 ? std::string(kUtf8Mark) + Cp1250ToUtf8(ToText()) : ToText();
    if (WriteWholeFile(m_path, text, &error, mode)) return true;
    if (reason) *reason = std::move(error.reason);
    return false;
}

// ---- Values ------------------------------------------------------------------

std::string CIniStore::GetText(std::string_view section, std::string_view key) {
    // A success does not clear m_lastError, so an earlier error stays visible.
    const Section* s = FindSection(section);
    if (s == nullptr) {
        m_lastError = kErrorNoSection;
        return {};
    }
    auto it = s->keys.find(key);
    if (it == s->keys.end()) {
        m_lastError = kErrorNoKey;
        return {};
    }
    return s->entries[it->second].second;
}

// A missing section or key still sets LastError() through GetText, and the empty text goes to
// IniWholeNumber.
std::int32_t CIniStore::GetInt(std::string_view section, std::string_view key) {
    return IniWholeNumber(GetText(section, key));
}

// Same lookup as GetInt, with the text read by LeadingDecimalNumber.
double CIniStore::GetFloat(std::string_view section, std::string_view key) {
    return LeadingDecimalNumber(GetText(section, key));
}

// AddText also calls this with create on, to give a repeated key its last value. A section created
// here goes to the end with headerless false.
bool CIniStore::SetText(std::string_view section, std::string_view key, std::string_view value, bool create) {
    Section* s = FindSection(section);
    if (s == nullptr) {
        if (!create) return false;
        s = &SectionNamed(section);
    }
    auto it = s->keys.find(key);
    if (it != s->keys.end()) {
        s->entries[it->second].second.assign(value);
        return true;
    }
    if (!create) return false;
    // A new key goes after the section's last entry (after its last line that
    // is not blank when it has no entry yet), so the comments and blank lines
    // that follow stay where they were.
    auto place = s->lines.end();
    while (place != s->lines.begin()) {
        const Line& before = *std::prev(place);
        if (before.isEntry || (s->entries.empty() && !IsBlankLine(before.kept))) break;
        --place;
    }
    // The new Line and the key index take entries.size() before emplace_back, matching the entry's
    // position.
    s->lines.insert(place, Line{s->entries.size(), true, {}});
    s->keys.emplace(std::string(key), s->entries.size());
    s->entries.emplace_back(std::string(key), std::string(value));
    return true;
}

bool CIniStore::SetInt(std::string_view section, std::string_view key, std::int32_t value, bool create) {
    return SetText(section, key, std::to_string(value), create);
}

bool CIniStore::SetFloat(std::string_view section, std::string_view key, double value, bool create) {
    return SetText(section, key, FormatFloat(value), create);
}

// ---- Number forms ------------------------------------------------------------

std::string CIniStore::FormatFloat(double value) {
    // Both special cases return before to_chars, so the output never depends on how the library
    // spells NaN or infinity.
    char buf[64];
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // Scientific form with six fraction digits, like "%e".
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 6);
    if (ec != std::errc()) return "0.000000e+000";
    std::string out(buf, end);
    // to_chars writes at least two exponent digits; the file form has at least three.
    const std::size_t e = out.find('e');
    if (e != std::string::npos && e + 2 < out.size()) {
        const std::size_t expDigits = out.size() - (e + 2);
        if (expDigits < 3) out.insert(e + 2, 3 - expDigits, '0');
    }
    return out;
}

}  // namespace tolvek
