#pragma once
// Fakes of the user-interaction services for GUI tests.
//
//   tolvek::test::FakeServices fakes;          // installed until the end of the scope
//   fakes.messages.queueAnswer(MessageAnswer::Yes);
//   fakes.files.queuePath(dir.File("a.pkc"));  // or queueCancel()
//   window.someCommand();
//   ASSERT_EQ(fakes.messages.count(), 1u);
//   EXPECT_EQ(fakes.messages.last().text, QString("Nie można utworzyć pliku..."));
//   EXPECT_EQ(fakes.printer.previews().size(), 1u);               // a print preview was asked for
//
// Nothing is shown. A Yes/No box or a file dialog with no queued answer fails
// the test (and answers No / cancel); answers still queued when the fake is
// destroyed fail it too.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "ui/services/Services.h"

namespace tolvek::test {

struct RecordedMessage {
    QString text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    Modality modality = Modality::Window;
    QWidget* parent = nullptr;
    bool selectable = false;
};

class FakeMessageService final : public MessageService {
public:
    ~FakeMessageService() override;
    MessageAnswer show(QWidget* parent, const Message& message) override;

    // Answer of the next Yes/No box (OK boxes need none).
    void queueAnswer(MessageAnswer answer) { m_answers.push_back(answer); }

    const std::vector<RecordedMessage>& messages() const { return m_messages; }
    std::size_t count() const { return m_messages.size(); }
    const RecordedMessage& last() const { return m_messages.back(); }
    QStringList texts() const;
    void clear() { m_messages.clear(); }

private:
    std::vector<RecordedMessage> m_messages;
    std::deque<MessageAnswer> m_answers;
};

struct RecordedFileDialog {
    bool save = false;  // false: open dialog
    FileDialogRequest request;
    QWidget* parent = nullptr;
    bool folder = false;  // a folder dialog: its request is in folderRequest
    FolderDialogRequest folderRequest;
};

class FakeFileDialogService final : public FileDialogService {
public:
    ~FakeFileDialogService() override;
    std::optional<QString> openFileName(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QString> existingFolder(QWidget* parent, const FolderDialogRequest& request) override;

    // What the next dialog (open, save or folder) returns, exactly as given;
    // filter: the position of the filter the user chose (the first by default).
    void queuePath(const QString& path, int filter = 0) { m_answers.push_back({false, path, filter}); }
    void queuePath(const std::string& path, int filter = 0) {
        m_answers.push_back({false, QString::fromStdString(path), filter});
    }
    void queueCancel() { m_answers.push_back({true, QString(), 0}); }

    const std::vector<RecordedFileDialog>& requests() const { return m_requests; }
    std::size_t count() const { return m_requests.size(); }
    const RecordedFileDialog& last() const { return m_requests.back(); }

private:
    std::optional<QString> answer(bool save, QWidget* parent, const FileDialogRequest& request);
    std::optional<QString> nextAnswer(const char* kind, const FileDialogRequest* request = nullptr);
    std::vector<RecordedFileDialog> m_requests;
    struct Answer {
        bool cancel;
        QString path;
        int filter;
    };
    std::deque<Answer> m_answers;
};

class FakePrintService final : public PrintService {
public:
    // Records the job instead of showing the preview; a test draws it with
    // WritePdf(fakes.printer.previews().back(), path) to read what it shows.
    void preview(QWidget* parent, const PrintJob& job) override;

    const std::vector<PrintJob>& previews() const { return m_previews; }

private:
    std::vector<PrintJob> m_previews;
};

// All three fakes, installed for the lifetime of the object.
struct FakeServices {
    FakeMessageService messages;
    FakeFileDialogService files;
    FakePrintService printer;

private:
    ScopedServiceOverride m_guard{&messages, &files, &printer};
};

}  // namespace tolvek::test
