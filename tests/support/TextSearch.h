#pragma once
// Plain text checks that need no Qt: a command's output, a PDF's text.
//
//   EXPECT_TRUE(Holds(PdfText(pdf), "Karta postaci")) << PdfText(pdf);

#include <string>

namespace tolvek::test {

// True when `what` occurs anywhere in `text`.
inline bool Holds(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

}  // namespace tolvek::test
