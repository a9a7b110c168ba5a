#pragma once
// CIniStore: an INI text file held in memory as ordered sections of ordered
// key-value entries. Read it, ask and change values by section and key, write
// the whole content back.
//
// Names and values are byte strings (CP1250 in this program's files), matched
// byte for byte: case counts and blanks are part of a name. Nothing is trimmed.
// Lines that hold no entry (comments starting with ';' or '#', blank lines,
// lines without '=') are kept in their place and written back byte for byte,
// as are entries the program never changes; only the line breaks become CRLF
// and a header is written as "[name]".
// A file that starts with the UTF-8 byte-order mark is read as UTF-8 into the
// code page and written back as UTF-8 with the mark.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/FileIO.h"

namespace tolvek {

class CIniStore {
public:
    // The file name, used unchanged (a bare name lives in the current folder).
    void SetFilePath(std::string path) { m_path = std::move(path); }

    // Adds the file's content to the store. False without any change when the
    // file does not exist; false with LastError() "Unable to open ini file."
    // when it exists but cannot be read (also when it is not a regular file or
    // is larger than kLargestTextFile, or is UTF-8 text holding a character
    // the code page lacks), then with the Polish reason (CP1250) in *reason
    // when given.
    bool Read(std::string* reason = nullptr);

    // Replaces the file with the whole store (CRLF line breaks, an empty line
    // after each section, sections without entries left out). The file is
    // written through the safe writer of core/FileIO.h, so a failure leaves the
    // old file as it was. False when it cannot be written, with the system's
    // reason in Polish (CP1250) in *reason when given. LastError() is not touched.
    // `mode` as WriteWholeFile takes it.
    bool Write(std::string* reason = nullptr, WriteMode mode = WriteMode::CreateOrReplace) const;

    // The value, or the empty text when missing; a missing section sets
    // LastError() to "Unable to locate specified key.", a missing key in an
    // existing section to "Unable to locate specified value.".
    std::string GetText(std::string_view section, std::string_view key);
    // The value read as a decimal integer (leading blanks, optional sign, digits
    // up to the first other character; none gives 0). Out-of-range numbers
    // stop at the nearest 32-bit limit.
    std::int32_t GetInt(std::string_view section, std::string_view key);
    // The value read as a decimal number (leading blanks, the longest valid
    // prefix; none gives 0.0): LeadingDecimalNumber, core/NumberText.h.
    double GetFloat(std::string_view section, std::string_view key);

    // Stores a value. With create on, a missing section goes to the end of the
    // sections and a missing key to the end of its section; with create off a
    // missing section or key gives false and changes nothing. An existing key
    // keeps its place.
    bool SetText(std::string_view section, std::string_view key, std::string_view value, bool create);
    bool SetInt(std::string_view section, std::string_view key, std::int32_t value, bool create);  // "%d"
    // "%e" with three exponent digits on every platform: 5.000000e-001.
    bool SetFloat(std::string_view section, std::string_view key, double value, bool create);

    const std::string& LastError() const { return m_lastError; }

    // ---- Beyond the file operations ----------------------------------------
    bool HasSection(std::string_view section) const { return FindSection(section) != nullptr; }
    bool HasKey(std::string_view section, std::string_view key) const;
    // Entries of a section (0 when it does not exist).
    std::size_t EntryCount(std::string_view section) const;
    std::size_t SectionCount() const { return m_sections.size(); }

    // The parsing and formatting of Read and Write, on text instead of a file
    // (the byte-order mark is handled by Read and Write alone).
    void AddText(std::string_view bytes);
    std::string ToText() const;
    // Whether the file read was UTF-8 text with the byte-order mark.
    bool IsUtf8File() const { return m_utf8; }

    // The form SetFloat writes (numbers are read by IniWholeNumber and
    // LeadingDecimalNumber, core/NumberText.h).
    static std::string FormatFloat(double value);

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Index = std::unordered_map<std::string, std::size_t, StringHash, std::equal_to<>>;

    // One line of a section as the file holds it: an entry (by its position in
    // entries) or a line kept as it was read.
    struct Line {
        std::size_t entry = 0;
        bool isEntry = false;
        std::string kept;
    };
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;
        Index keys;  // key -> position in entries
        std::vector<Line> lines;
        bool headerless = false;  // the lines before the file's first header
    };

    Section& SectionNamed(std::string_view name);

    const Section* FindSection(std::string_view name) const;
    Section* FindSection(std::string_view name);

    std::string m_path;
    std::vector<Section> m_sections;
    Index m_sectionIndex;  // name -> position in m_sections
    std::string m_lastError;
    bool m_utf8 = false;
};

}  // namespace tolvek
