#pragma once
// Printed pages written out and read back (Qt Gui and print/): a print job's
// PDF in a test's folder, and the lines of a PDF's text as support/PdfText.h
// reads it, with or without the page's heading.
//
//   const std::string pdf = WriteJobPdf(dir, CharacterSheetJob(player), "karta.pdf");
//   const std::vector<std::string> lines = TextLines(PdfText(pdf));

#include <cstddef>
#include <string>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "print/PrintJob.h"
#include "print/QtText.h"
#include "support/TempDir.h"
#include "support/TextSearch.h"

namespace tolvek::test {

// Writes the job's pages as the PDF `name` in `dir` and gives its path; a
// failure of the test when it cannot.
inline std::string WriteJobPdf(const TempDir& dir, const PrintJob& job, const char* name) {
    const std::string path = dir.File(name);
    QString error;
    EXPECT_TRUE(WritePdf(job, FromPath(path), &error)) << error.toStdString();
    return path;
}

// The lines of a PDF's text without the empty ones and the page breaks.
inline std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (const char c : text + "\n") {
        if (c == '\n' || c == '\f') {
            if (!line.empty()) lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    return lines;
}

// The lines under a page's heading, which is checked: the heading is the
// first line or the first two, and holds every one of `parts`.
inline std::vector<std::string> UnderHeading(const std::vector<std::string>& lines,
                                             const std::vector<std::string>& parts) {
    const auto whole = [&](const std::string& heading) {
        for (const std::string& part : parts)
            if (!Holds(heading, part)) return false;
        return true;
    };
    std::string heading;
    std::size_t i = 0;
    while (i < lines.size() && !whole(heading)) heading += lines[i++] + " ";
    EXPECT_TRUE(whole(heading)) << heading;
    EXPECT_LE(i, 2u) << "the heading is the first thing on the page";
    return {lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end()};
}

}  // namespace tolvek::test
