/*
 * Converts record texts from CP1250 to UTF-8 and escapes outside texts for the terminal. All the
 * one-line forms share EscapedForOneLine and differ only in whether a backslash is doubled.
 * FdOutputBuffer collects output in a fixed buffer and passes it to the platform writer on
 * overflow, sync and destruction. It keeps the errno of the first failed write and drops
 * everything after it, so the caller checks Error() once at the end.
 */
#include "cli/Output.h"

#include <filesystem>
#include <ostream>

#include "core/Cp1250.h"
#include "core/platform/Terminal.h"

namespace tolvek::cli {

void PrintCp(std::ostream& os, std::string_view cp1250) { os << Cp1250ToUtf8(cp1250); }

namespace {

std::string EscapedForOneLine(std::string_view utf8, bool doubleBackslashes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(utf8.size());
    auto hex = [&out](unsigned char b) {
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    };
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c == '\\') out += doubleBackslashes ? "\\\\" : "\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7F) hex(c);
        else if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                 static_cast<unsigned char>(utf8[i + 1]) <= 0x9F)
            hex(static_cast<unsigned char>(utf8[++i]));  // U+0080..U+009F
        else out += static_cast<char>(c);
    }
    return out;
}

}  // namespace

std::string ShownOnOneLine(std::string_view utf8) { return EscapedForOneLine(utf8, true); }

std::string ShownLines(std::string_view utf8) {
    std::string out;
    while (true) {
        // Each piece before a line feed or tab is escaped, and the separator is copied as it is;
        // once neither is left, end is npos and substr takes the remainder.
        const std::size_t end = utf8.find_first_of("\n\t");
        out += ShownOnOneLine(utf8.substr(0, end));
        if (end == std::string_view::npos) return out;
        out += utf8[end];
        utf8.remove_prefix(end + 1);
    }
}

std::string ShownPathOnOneLine(std::string_view utf8) {
    return EscapedForOneLine(utf8, std::filesystem::path::preferred_separator != '\\');
}

void PrintCannotOpen(std::ostream& os, const std::string& path, std::string_view reason) {
    os << "Nie można otworzyć pliku: " << ShownPathOnOneLine(path);
    if (!reason.empty()) os << " (" << Cp1250ToUtf8(reason) << ")";
    os << "\n";
}

// ---- Standard output -----------------------------------------------------------

bool FdOutputBuffer::Flush() {
    const std::string_view bytes(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // The buffer is emptied before the error check, so after a failure later writes keep filling
    // and discarding it instead of stalling.
    setp(m_buffer, m_buffer + sizeof m_buffer);
    if (m_error != 0) return false;  // after a failure the rest is dropped
    m_error = platform::WriteOutput(m_fd, bytes);
    return m_error == 0;
}

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type c) {
    if (!Flush()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int FdOutputBuffer::sync() { return Flush() ? 0 : -1; }

}  // namespace tolvek::cli
