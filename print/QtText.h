#pragma once
// The records' CP1250 byte strings, file-system paths and fractions as
// QStrings: the conversions the printed pages and the windows share (the
// windows' form checks are in ui/common/TextBridge.h).
//
//   cell = FromCp(player.m_imie);
//   query.namePart = ToCp(box->text());           // a search term: unknown characters become '?'
//   WriteWholeFile(ToPath(chosenPath), bytes);

#include <string>
#include <string_view>

#include <QString>

namespace tolvek {

// CP1250 bytes -> QString.
QString FromCp(std::string_view cp1250);

// QString -> CP1250 bytes; characters the code page cannot hold become '?'.
std::string ToCp(const QString& text);

// A path chosen in a dialog -> the rule layers' path (UTF-8) for core/FileIO.h, and back.
std::string ToPath(const QString& path);
QString FromPath(const std::string& path);

// A fraction as the forms and the pages show it: with a point, at most six
// significant digits and no trailing zeros (0.33, 0.5, 1).
QString FormatFraction(float value);

}  // namespace tolvek
