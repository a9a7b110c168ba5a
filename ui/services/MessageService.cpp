/*
 * The convenience methods each build a Message with a fixed icon and buttons and pass it to the
 * virtual show, which QtMessageService turns into a QMessageBox. That box is always application
 * modal; System modality only adds staying on top. The answer is mapped back from the pressed
 * button according to the buttons that were offered.
 */
#include "ui/services/MessageService.h"

#include <QApplication>
#include <QMessageBox>

namespace tolvek {

void MessageService::plain(QWidget* parent, const QString& text, Modality modality) {
    show(parent, {text, MessageIcon::None, MessageButtons::Ok, modality});
}

void MessageService::information(QWidget* parent, const QString& text, Modality modality) {
    show(parent, {text, MessageIcon::Information, MessageButtons::Ok, modality});
}

void MessageService::warning(QWidget* parent, const QString& text, Modality modality) {
    show(parent, {text, MessageIcon::Warning, MessageButtons::Ok, modality});
}

void MessageService::error(QWidget* parent, const QString& text, Modality modality) {
    show(parent, {text, MessageIcon::Error, MessageButtons::Ok, modality});
}

// The caller chooses the icon; only a Yes answer gives true.
bool MessageService::askYesNo(QWidget* parent, const QString& text, MessageIcon icon, Modality modality) {
    return show(parent, {text, icon, MessageButtons::YesNo, modality}) == MessageAnswer::Yes;
}

MessageAnswer MessageService::askYesNoCancel(QWidget* parent, const QString& text) {
    // Always the question icon and window modality, with no parameter to change either.
    return show(parent, {text, MessageIcon::Question, MessageButtons::YesNoCancel, Modality::Window});
}

namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::Warning: return QMessageBox::Warning;
        case MessageIcon::Error: return QMessageBox::Critical;
        case MessageIcon::Question: return QMessageBox::Question;
        case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

MessageAnswer QtMessageService::show(QWidget* parent, const Message& message) {
    // A null parent falls back to the active window, which can itself be null.
    if (!parent) parent = QApplication::activeWindow();
    QMessageBox box(ToQtIcon(message.icon), QString::fromLatin1(kMessageCaption), message.text,
                    QMessageBox::NoButton, parent);
    if (message.buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else if (message.buttons == MessageButtons::YesNoCancel) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        // Escape and closing the box choose Cancel, while Enter picks Yes.
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    if (message.selectable) box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Set for every message, whatever its modality.
    box.setWindowModality(Qt::ApplicationModal);
    if (message.modality == Modality::System)
        box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    const int result = box.exec();
    // Any result but Yes, such as the box being closed, counts as No.
    if (message.buttons == MessageButtons::YesNo)
        return result == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    if (message.buttons == MessageButtons::YesNoCancel)
        return result == QMessageBox::Yes ? MessageAnswer::Yes
               : result == QMessageBox::No ? MessageAnswer::No
                                           : MessageAnswer::Cancel;
    // A box with only Ok always answers Ok.
    return MessageAnswer::Ok;
}

}  // namespace tolvek
