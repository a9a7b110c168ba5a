#pragma once
// What tolvek-cli prints: texts of the records (CP1250) as UTF-8, texts from
// outside (names, file contents) escaped so that they cannot drive the
// terminal, and the buffer behind standard output and standard error, which
// remembers a failed write.

#include <iosfwd>
#include <streambuf>
#include <string>
#include <string_view>

namespace tolvek::cli {

// Prints a CP1250 text as UTF-8.
void PrintCp(std::ostream& os, std::string_view cp1250);

// A text for one line of the terminal: control characters (C0, DEL and C1)
// shown escaped, as \n, \r, \t or \xHH (HH the byte in hexadecimal; a C1
// character by its CP1250 byte), and a backslash doubled, so that the text
// cannot break the line or drive the terminal and reads back unambiguously.
// Other bytes pass unchanged.
std::string ShownOnOneLine(std::string_view utf8);

// A text laid out in lines and tab stops for the terminal: every piece
// between them as ShownOnOneLine shows it, the line feeds and tabs kept.
std::string ShownLines(std::string_view utf8);

// A path, or a message that names one, for one line: as ShownOnOneLine, except
// that where the backslash separates folders (Windows) it passes unchanged,
// so that C:\Gry\a.pot reads as the user typed it. No name there can hold a
// backslash or a control character, so the text still reads back.
std::string ShownPathOnOneLine(std::string_view utf8);

// "Nie można otworzyć pliku: PATH (reason)" and a line break; the path as
// typed (its control characters escaped), the reason CP1250 (none when empty).
void PrintCannotOpen(std::ostream& os, const std::string& path, std::string_view reason);

// A stream buffer writing to a file descriptor (through the platform's
// terminal writer) that remembers the first failed write (a full disk, a
// closed pipe): standard output of the program, which must never fail silently.
class FdOutputBuffer : public std::streambuf {
public:
    explicit FdOutputBuffer(int fd) : m_fd(fd) { setp(m_buffer, m_buffer + sizeof m_buffer); }
    ~FdOutputBuffer() override { sync(); }

    int Error() const { return m_error; }  // errno of the first failure, 0 when none

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool Flush();
    int m_fd;
    int m_error = 0;
    char m_buffer[16384];
};

}  // namespace tolvek::cli
