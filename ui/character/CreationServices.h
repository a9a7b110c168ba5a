#pragma once
// The creation window's way to the message boxes and the file dialogs.
//
// The character engine (character/CharacterForm.h) and the message service
// (ui/services/MessageService.h) each declare a tolvek::Message, so no source
// file can include both. The creation window includes the engine and reaches
// the services through these functions, whose source includes the services.
//
//   ShowCreationMessage(this, message.text, message.systemModal);
//   if (auto path = CreationFileDialogs().saveFileName(this, request)) ...

#include <string_view>

#include "ui/services/FileDialogService.h"

class QWidget;

namespace tolvek {

enum class CreationMessageIcon { Warning, Error };

// An OK box with a CP1250 text; system-modal when asked.
void ShowCreationMessage(QWidget* parent, std::string_view cp1250Text, bool systemModal,
                         CreationMessageIcon icon = CreationMessageIcon::Warning);

// Services::fileDialogs().
FileDialogService& CreationFileDialogs();

}  // namespace tolvek
