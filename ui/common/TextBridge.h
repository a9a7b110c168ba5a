#pragma once
// The bridge between the records' CP1250 byte strings and the windows' QStrings.
//
//   box->setText(FromCp(player.m_imie));
//   if (auto cp = ToCpChecked(text, &bad)) ...    // refuses unknown characters: bad lists them
//   query.namePart = ToCp(box->text());           // a search term: unknown characters become '?'
//   WriteWholeFile(ToPath(chosenPath), bytes);

#include <optional>
#include <string>
#include <string_view>

#include <QString>

namespace tolvek {

// CP1250 bytes -> QString.
QString FromCp(std::string_view cp1250);

// QString -> CP1250 bytes; characters the code page cannot hold become '?'.
std::string ToCp(const QString& text);

// QString -> CP1250 bytes, or nothing when the text holds characters the code
// page cannot hold; those characters (each once, in order of appearance) go to
// *unsupported when given.
std::optional<std::string> ToCpChecked(const QString& text, QString* unsupported = nullptr);

// The message for a text that holds characters the code page cannot hold
// (the form binder refuses such a text, as the command line does):
// "Tekst zawiera znaki spoza strony kodowej 1250: Д р 🐉 ..."
QString UnsupportedCharactersMessage(const QString& characters);

// A path chosen in a dialog -> the rule layers' path (UTF-8) for core/FileIO.h, and back.
std::string ToPath(const QString& path);
QString FromPath(const std::string& path);

}  // namespace tolvek
