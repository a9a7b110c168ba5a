/*
 * Stands in for the message, file dialog and print services during tests: each call is recorded,
 * and Yes/No and file answers come from first-in, first-out queues that the test fills in advance.
 * Open, save and folder dialogs all draw from one shared queue, so answers are used in call order
 * whatever the dialog kind. A missing answer records a failure and gives No or no path, and
 * answers left over fail in the destructors.
 */
#include "support/ui/FakeServices.h"

#include <gtest/gtest.h>

#include <QFile>

namespace tolvek::test {

FakeMessageService::~FakeMessageService() {
    // A leftover answer means the test expected a dialog that was never asked for.
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " queued Yes/No answer(s) never asked for";
}

MessageAnswer FakeMessageService::show(QWidget* parent, const Message& message) {
    m_messages.push_back({message.text, message.icon, message.buttons, message.modality, parent, message.selectable});
    // OK boxes take nothing from the queue: with Yes queued, then an OK box followed by a Yes/No
    // box, the Yes goes to the second box.
    if (message.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    if (m_answers.empty()) {
        ADD_FAILURE() << "Yes/No box without a queued answer: " << message.text.toStdString();
        return MessageAnswer::No;
    }
    const MessageAnswer a = m_answers.front();
    m_answers.pop_front();
    return a;
}

QStringList FakeMessageService::texts() const {
    QStringList out;
    for (const RecordedMessage& m : m_messages) out << m.text;
    return out;
}

FakeFileDialogService::~FakeFileDialogService() {
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " queued file dialog answer(s) never asked for";
}

std::optional<QString> FakeFileDialogService::answer(bool save, QWidget* parent, const FileDialogRequest& request) {
    m_requests.push_back({save, request, parent, false, {}});
    return nextAnswer(save ? "save" : "open", &request);
}

std::optional<QString> FakeFileDialogService::existingFolder(QWidget* parent, const FolderDialogRequest& request) {
    RecordedFileDialog recorded;
    recorded.parent = parent;
    recorded.folder = true;
    recorded.folderRequest = request;
    m_requests.push_back(recorded);
    return nextAnswer("folder");
}

std::optional<QString> FakeFileDialogService::nextAnswer(const char* kind, const FileDialogRequest* request) {
    if (m_answers.empty()) {
        ADD_FAILURE() << kind << " dialog without a queued answer";
        return std::nullopt;
    }
    const Answer a = m_answers.front();
    m_answers.pop_front();
    if (a.cancel) return std::nullopt;
    // Only open and save pass their request, so a folder answer never writes a filter, and a
    // cancel leaves chosenFilter untouched.
    if (request && request->chosenFilter) *request->chosenFilter = a.filter;
    return a.path;
}

std::optional<QString> FakeFileDialogService::openFileName(QWidget* parent, const FileDialogRequest& request) {
    return answer(false, parent, request);
}

std::optional<QString> FakeFileDialogService::saveFileName(QWidget* parent, const FileDialogRequest& request) {
    return answer(true, parent, request);
}

void FakePrintService::preview(QWidget*, const PrintJob& job) {
    m_previews.push_back(job);
}

}  // namespace tolvek::test
