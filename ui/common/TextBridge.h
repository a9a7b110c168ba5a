#pragma once
// The bridge between the records' CP1250 byte strings and the windows' QStrings:
// the plain conversions (FromCp, ToCp, ToPath, FromPath, shared with the printed
// pages: print/QtText.h) and the forms' check of a typed text.
//
//   box->setText(FromCp(player.m_imie));
//   if (auto cp = ToCpChecked(text, &bad)) ...    // refuses unknown characters: bad lists them

#include <optional>
#include <string>

#include <QString>

#include "print/QtText.h"

namespace tolvek {

// QString -> CP1250 bytes, or nothing when the text holds characters the code
// page cannot hold; those characters (each once, in order of appearance) go to
// *unsupported when given.
std::optional<std::string> ToCpChecked(const QString& text, QString* unsupported = nullptr);

// The message for a text that holds characters the code page cannot hold
// (the form binder refuses such a text, as the command line does):
// "Tekst zawiera znaki spoza strony kodowej 1250: Д р 🐉 ..."
QString UnsupportedCharactersMessage(const QString& characters);

}  // namespace tolvek
