/*
 * Keeps one process-wide pointer per service, null until a replacement is installed. Each accessor
 * returns that replacement or, failing it, a function-local Qt implementation. The setters swap
 * the pointer and return the previous one. ScopedServiceOverride keeps that returned value and
 * puts it back on destruction, so overrides nest when they end in reverse order.
 */
#include "ui/services/Services.h"

namespace tolvek {

namespace {

MessageService* g_messages = nullptr;
FileDialogService* g_fileDialogs = nullptr;
PrintService* g_printer = nullptr;

}  // namespace

MessageService& Services::messages() {
    // Built on the first call, even when a replacement is installed, and kept until the program
    // ends.
    static QtMessageService qt;
    return g_messages ? *g_messages : qt;
}

FileDialogService& Services::fileDialogs() {
    static QtFileDialogService qt;
    return g_fileDialogs ? *g_fileDialogs : qt;
}

PrintService& Services::printer() {
    static QtPrintService qt;
    return g_printer ? *g_printer : qt;
}

MessageService* Services::setMessages(MessageService* service) {
    MessageService* old = g_messages;
    g_messages = service;
    return old;
}

FileDialogService* Services::setFileDialogs(FileDialogService* service) {
    FileDialogService* old = g_fileDialogs;
    g_fileDialogs = service;
    return old;
}

PrintService* Services::setPrinter(PrintService* service) {
    PrintService* old = g_printer;
    g_printer = service;
    return old;
}

// A null argument clears its flag, so the destructor leaves that service alone. A non-null one
// records whatever was installed before, null included, so the destructor can put it back.
ScopedServiceOverride::ScopedServiceOverride(MessageService* messages, FileDialogService* fileDialogs,
                                             PrintService* printer)
    : m_setMessages(messages != nullptr), m_setFileDialogs(fileDialogs != nullptr), m_setPrinter(printer != nullptr) {
    if (m_setMessages) m_oldMessages = Services::setMessages(messages);
    if (m_setFileDialogs) m_oldFileDialogs = Services::setFileDialogs(fileDialogs);
    if (m_setPrinter) m_oldPrinter = Services::setPrinter(printer);
}

ScopedServiceOverride::~ScopedServiceOverride() {
    if (m_setMessages) Services::setMessages(m_oldMessages);
    if (m_setFileDialogs) Services::setFileDialogs(m_oldFileDialogs);
    if (m_setPrinter) Services::setPrinter(m_oldPrinter);
}

}  // namespace tolvek
