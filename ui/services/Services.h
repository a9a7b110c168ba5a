#pragma once
// The one place windows reach the message boxes, file dialogs and printer.
//
//   Services::messages().information(this, FromCp(text));
//   Services::fileDialogs().openFileName(this, request);
//   Services::printer().preview(this, job);
//
// By default these are the Qt implementations. Tests replace them for a scope:
//
//   tolvek::test::FakeServices fakes;   // tests/support/ui/FakeServices.h
//   fakes.messages.queueAnswer(MessageAnswer::No);
//
// or, with their own implementations, through ScopedServiceOverride below.

#include "ui/services/FileDialogService.h"
#include "ui/services/MessageService.h"
#include "ui/services/PrintService.h"

namespace tolvek {

class Services {
public:
    static MessageService& messages();
    static FileDialogService& fileDialogs();
    static PrintService& printer();

    // Install a replacement (nullptr restores the Qt one); returns the previous
    // replacement. The object must outlive its installation.
    static MessageService* setMessages(MessageService* service);
    static FileDialogService* setFileDialogs(FileDialogService* service);
    static PrintService* setPrinter(PrintService* service);
};

// Installs the given services (nullptr: keep the current one) until the end of
// the scope, then puts the previous ones back.
class ScopedServiceOverride {
public:
    ScopedServiceOverride(MessageService* messages, FileDialogService* fileDialogs, PrintService* printer);
    ~ScopedServiceOverride();
    ScopedServiceOverride(const ScopedServiceOverride&) = delete;
    ScopedServiceOverride& operator=(const ScopedServiceOverride&) = delete;

private:
    bool m_setMessages, m_setFileDialogs, m_setPrinter;
    MessageService* m_oldMessages = nullptr;
    FileDialogService* m_oldFileDialogs = nullptr;
    PrintService* m_oldPrinter = nullptr;
};

}  // namespace tolvek
