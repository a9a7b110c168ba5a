#pragma once
// What a PDF shows, read back through poppler's command-line tools
// (package poppler-utils): its text, and the number of its pages.
//
//   const std::string text = PdfText(path);          // UTF-8, pages end in '\f'
//   EXPECT_NE(text.find("Karta postaci"), std::string::npos);
//   EXPECT_EQ(PdfPageCount(path), 1);

#include <string>

#include <gtest/gtest.h>

#include "support/ShellCommand.h"

namespace tolvek::test {

namespace pdf_detail {

// What the command prints; a failure of the test when it does not succeed.
inline std::string Run(const std::string& command) {
    const ShellRun run = RunShell(command);
    if (run.status != 0) ADD_FAILURE() << command << " ended with status " << run.status << ": " << run.out;
    return run.out;
}

}  // namespace pdf_detail

// The PDF's text; `layout` keeps the columns of the page as pdftotext -layout does.
// The print fonts join some letter pairs into one glyph ("fl"): they are read
// back as the two letters.
inline std::string PdfText(const std::string& path, bool layout = false) {
    std::string text = pdf_detail::Run(std::string("pdftotext -enc UTF-8 ") + (layout ? "-layout " : "") +
                                       ShellQuoted(path) + " - 2>&1");
    const struct {
        const char* ligature;
        const char* letters;
    } ligatures[] = {{"\uFB00", "ff"}, {"\uFB01", "fi"}, {"\uFB02", "fl"}, {"\uFB03", "ffi"}, {"\uFB04", "ffl"}};
    for (const auto& l : ligatures) {
        const std::string from = l.ligature;
        for (std::size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), l.letters);
    }
    return text;
}

inline int PdfPageCount(const std::string& path) {
    const std::string info = pdf_detail::Run("pdfinfo " + ShellQuoted(path) + " 2>&1");
    const std::size_t at = info.find("Pages:");
    if (at == std::string::npos) {
        ADD_FAILURE() << "no page count in: " << info;
        return -1;
    }
    return std::stoi(info.substr(at + 6));
}

}  // namespace tolvek::test
