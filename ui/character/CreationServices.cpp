/*
 * Passes the creation window's CP1250 texts to the message service, mapping the icon and the
 * modality, and hands out the file dialog service.
 */
#include "ui/character/CreationServices.h"

#include "ui/common/TextBridge.h"
#include "ui/services/Services.h"

namespace tolvek {

void ShowCreationMessage(QWidget* parent, std::string_view cp1250Text, bool systemModal, CreationMessageIcon icon) {
    Message message;
    message.text = FromCp(cp1250Text);
    message.icon = icon == CreationMessageIcon::Error ? MessageIcon::Error : MessageIcon::Warning;
    message.modality = systemModal ? Modality::System : Modality::Window;
    Services::messages().show(parent, message);
}

FileDialogService& CreationFileDialogs() { return Services::fileDialogs(); }

}  // namespace tolvek
