#pragma once
// Every message box of the program goes through here, so tests can answer them.
//
//   Services::messages().error(this, "Nie można utworzyć pliku" + path);
//   if (Services::messages().askYesNo(this, text, MessageIcon::Warning)) ...
//   Services::messages().information(this, text, Modality::System);
//
// Tests install tolvek::test::FakeMessageService (tests/support/ui/FakeServices.h).

#include <QString>

class QWidget;

namespace tolvek {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };
// Window: modal to the application. System: also stays above every other window.
enum class Modality { Window, System };

struct Message {
    QString text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    Modality modality = Modality::Window;
    bool selectable = false;  // the text can be selected and copied (a path, say)
};

// Caption of every message box.
inline constexpr const char* kMessageCaption = "Tolvek";

class MessageService {
public:
    virtual ~MessageService() = default;

    // Shows the box and waits for the answer (Ok for an OK box; Yes or No otherwise).
    virtual MessageAnswer show(QWidget* parent, const Message& message) = 0;

    // Shorthands: an OK box with the named icon.
    void plain(QWidget* parent, const QString& text, Modality modality = Modality::Window);
    void information(QWidget* parent, const QString& text, Modality modality = Modality::Window);
    void warning(QWidget* parent, const QString& text, Modality modality = Modality::Window);
    void error(QWidget* parent, const QString& text, Modality modality = Modality::Window);
    // A Yes/No box; true on Yes.
    bool askYesNo(QWidget* parent, const QString& text, MessageIcon icon = MessageIcon::Question,
                  Modality modality = Modality::Window);
    // A Yes/No/Cancel box ("save before closing?"); Escape answers Cancel.
    MessageAnswer askYesNoCancel(QWidget* parent, const QString& text);
};

// The real boxes (QMessageBox, Polish standard buttons through Qt's translations).
class QtMessageService final : public MessageService {
public:
    MessageAnswer show(QWidget* parent, const Message& message) override;
};

}  // namespace tolvek
