/*
 * Tests the program's service layer: how pipe-separated file filters are parsed and how a default
 * extension is added, and how FakeServices swaps in recording fakes for the message, file-dialog
 * and printer services for one scope, answering from queues. It then drives the Qt message and
 * file-dialog services through real modal dialogs, each closed by an action that WhenModalShown
 * registers before the blocking call. Last, it checks the GUI helpers themselves: a modal dialog
 * nobody closes ends with a recorded failure rather than a hang, and a screenshot is written as a
 * PNG of the widget's size.
 */
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

#include "support/TempDir.h"
#include "support/ui/FakeServices.h"
#include "support/ui/GuiTestHelpers.h"
#include "ui/services/Services.h"

using namespace tolvek;
using namespace tolvek::test;

namespace {

// The string alternates label and pattern, separated by "|". Each label/pattern pair becomes one
// FileFilter, a trailing "|" or "||" adds no empty filter, and an empty string gives no filters at
// all.
TEST(FileFilter, ParsesTheClassicFilterString) {
    EXPECT_EQ(ParseFileFilter(QString::fromUtf8("Postać Kryształów Czasu (*.pkc)|*.pkc|")),
              (std::vector<FileFilter>{{QString::fromUtf8("Postać Kryształów Czasu (*.pkc)"), "*.pkc"}}));
    EXPECT_EQ(ParseFileFilter("Plik tekstowy (*.txt)|*.txt|Wszystkie pliki(*.*)|*.*||"),
              (std::vector<FileFilter>{{"Plik tekstowy (*.txt)", "*.txt"}, {"Wszystkie pliki(*.*)", "*.*"}}));
    EXPECT_TRUE(ParseFileFilter("").empty());
}

TEST(FileFilter, DefaultExtensionIsAddedOnlyToANameWithoutOne) {
    struct Case {
        const char* path;
        const char* extension;
        const char* result;
    };
    // A dot in a folder name ("v1.2", "gry.d") is not an extension, so the name still gets one; an
    // existing extension is kept even if it differs; an empty extension leaves the path unchanged.
    constexpr Case kCases[] = {
        {"/tmp/Borin", "pkc", "/tmp/Borin.pkc"},
        {"/tmp/Borin.pkc", "pkc", "/tmp/Borin.pkc"},
        {"/tmp/skarb.dat", "txt", "/tmp/skarb.dat"},
        {"/tmp/v1.2/skarb", "txt", "/tmp/v1.2/skarb.txt"},
        {"C:\\gry.d\\skarb", "txt", "C:\\gry.d\\skarb.txt"},
        {"/tmp/Borin", "", "/tmp/Borin"},
    };
    for (const Case& c : kCases) EXPECT_EQ(WithDefaultExtension(c.path, c.extension), QString(c.result)) << c.path;
}

// The real service is taken before the scope so the check after it can show that destroying the
// fakes puts it back.
TEST(Services, FakesReplaceTheQtServicesForAScopeOnly) {
    MessageService* before = &Services::messages();
    {
        FakeServices fakes;
        EXPECT_EQ(&Services::messages(), &fakes.messages);
        EXPECT_EQ(&Services::fileDialogs(), &fakes.files);
        EXPECT_EQ(&Services::printer(), &fakes.printer);

        // Answers are consumed in order: the first askYesNo gets No and returns false. The error
        // in between is recorded but still leaves Yes for the second askYesNo.
        fakes.messages.queueAnswer(MessageAnswer::No);
        fakes.messages.queueAnswer(MessageAnswer::Yes);
        EXPECT_FALSE(Services::messages().askYesNo(nullptr, "a?", MessageIcon::Warning));
        Services::messages().error(nullptr, "b", Modality::System);
        EXPECT_TRUE(Services::messages().askYesNo(nullptr, "c?"));
        // The error counts too: every call is recorded with its icon, buttons and modality,
        // whether or not it takes an answer.
        ASSERT_EQ(fakes.messages.count(), 3u);
        EXPECT_EQ(fakes.messages.messages()[0].icon, MessageIcon::Warning);
        EXPECT_EQ(fakes.messages.messages()[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(fakes.messages.messages()[1].modality, Modality::System);
        EXPECT_EQ(fakes.messages.messages()[1].icon, MessageIcon::Error);
        EXPECT_EQ(fakes.messages.texts(), (QStringList{"a?", "b", "c?"}));

        // The open dialog gets the queued path; the save dialog gets the cancel, which reaches the
        // caller as std::nullopt.
        fakes.files.queuePath(QString("/x/a.pkc"));
        fakes.files.queueCancel();
        FileDialogRequest request;
        request.defaultExtension = "pkc";
        EXPECT_EQ(Services::fileDialogs().openFileName(nullptr, request), QString("/x/a.pkc"));
        EXPECT_EQ(Services::fileDialogs().saveFileName(nullptr, request), std::nullopt);
        ASSERT_EQ(fakes.files.count(), 2u);
        EXPECT_FALSE(fakes.files.requests()[0].save);
        EXPECT_TRUE(fakes.files.last().save);
        EXPECT_EQ(fakes.files.last().request.defaultExtension, QString("pkc"));
    }
    EXPECT_EQ(&Services::messages(), before);
}

// ---- The Qt implementations, driven as a user would ------------------------------

TEST(QtServices, MessageBoxShowsTextCaptionIconAndAnswersYesNo) {
    // The action must be registered before show(), because show() blocks in the dialog's own event
    // loop until a button ends it.
    QtMessageService service;
    WhenModalShown([](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromUtf8("Czy na pewno chcesz drukować?"));
        EXPECT_EQ(box->windowTitle(), QString("Tolvek"));
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        // Modality::System is what puts the box on top; the second box, shown with the default
        // modality, has no such flag.
        EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        ClickStandardButton(box, QDialogButtonBox::No);
    });
    EXPECT_EQ(service.show(nullptr, {QString::fromUtf8("Czy na pewno chcesz drukować?"), MessageIcon::Warning,
                                     MessageButtons::YesNo, Modality::System}),
              MessageAnswer::No);

    WhenModalShown([](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        ClickStandardButton(box, QDialogButtonBox::Ok);
    });
    // Only text and icon are given, so the defaults apply: a single OK button and no stay-on-top
    // flag.
    EXPECT_EQ(service.show(nullptr, {"Ok", MessageIcon::Information}), MessageAnswer::Ok);
}

TEST(QtServices, SaveDialogAddsTheDefaultExtensionAndAsksBeforeOverwriting) {
    TempDir dir;
    QtFileDialogService service;
    FileDialogRequest request;
    request.filters = ParseFileFilter("Plik tekstowy (*.txt)|*.txt|Wszystkie pliki(*.*)|*.*||");
    request.defaultExtension = "txt";
    // The initial name is a full path, but the name field shows only "skarb", as the action
    // checks.
    request.initialName = QString::fromStdString(dir.File("skarb"));

    WhenModalShown([](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), QString("skarb"));
        ClickStandardButton(dialog, QDialogButtonBox::Save);
    });
    // Saving "skarb" with the "txt" default returns the same folder with ".txt" added.
    EXPECT_EQ(service.saveFileName(nullptr, request), QString::fromStdString(dir.File("skarb.txt")));

    // The file now exists: the dialog asks, and No keeps the dialog open.
    TempDir::WriteAll(dir.File("skarb.txt"), "x");
    bool asked = false;
    // The inner action must be registered before Save is pressed so that it catches the overwrite
    // question. Answering No returns to the file dialog, so a zero-delay timer clicks Cancel once
    // its event loop runs again, and saveFileName yields nullopt.
    WhenModalShown([&](QWidget* dialog) {
        WhenModalShown([&](QWidget* question) {
            asked = qobject_cast<QMessageBox*>(question) != nullptr;
            ClickStandardButton(question, QDialogButtonBox::No);
            QTimer::singleShot(0, dialog, [dialog] { ClickStandardButton(dialog, QDialogButtonBox::Cancel); });
        });
        ClickStandardButton(dialog, QDialogButtonBox::Save);
    });
    EXPECT_EQ(service.saveFileName(nullptr, request), std::nullopt);
    EXPECT_TRUE(asked);
}

TEST(QtServices, EveryFilterShowsItsTextOnceAndStillFilters) {
    TempDir dir;
    for (const char* name : {"a.txt", "b.pot", "c.dat"}) TempDir::WriteAll(dir.File(name), "x");
    QtFileDialogService service;
    FileDialogRequest request;
    // The third filter's label names no patterns and it has two, separated by ";", which the
    // dialog shows space-separated after the label.
    request.filters = ParseFileFilter("Plik tekstowy (*.txt)|*.txt|Wszystkie pliki(*.*)|*.*|Potwory|*.pot;*.dat||");
    request.initialName = QString::fromStdString(dir.File("a.txt"));
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        WhenModalShown([](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            ASSERT_NE(files, nullptr);
            auto* types = files->findChild<QComboBox*>("fileTypeCombo");
            ASSERT_NE(types, nullptr);
            QStringList shown;
            for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
            // A label that names its patterns shows as it is; one that does not gets them once.
            EXPECT_EQ(shown, (QStringList{"Plik tekstowy (*.txt)", "Wszystkie pliki(*.*)", "Potwory (*.pot *.dat)"}));
            EXPECT_EQ(files->selectedNameFilter(), "Plik tekstowy (*.txt)");
            // Rejecting ends the dialog, so both the open and the save call must return nullopt.
            files->reject();
        });
        EXPECT_EQ(save ? service.saveFileName(nullptr, request) : service.openFileName(nullptr, request), std::nullopt);
    }
}


// Runs body with failures recorded instead of reported; returns their messages.
std::vector<std::string> FailuresOf(const std::function<void()>& body) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // Failures raised in body on this thread are stored in results, not reported; leaving the
        // scope restores normal reporting before the messages are read.
        body();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i) messages.push_back(results.GetTestPartResult(i).message());
    return messages;
}

// What a test's action does to end a plain dialog with OK.
void AcceptDialog(QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); }

// A substring test, so an expected failure only needs a distinctive fragment of the message.
bool Mentions(const std::string& message, const char* part) { return message.find(part) != std::string::npos; }

TEST(GuiTestHelpers, AModalDialogNobodyAttendsIsClosedWithAFailureInsteadOfHanging) {
    constexpr int kTimeoutMs = 50;
    struct Case {
        const char* what;
        std::function<int()> run;  // the dialog's exec() result
        std::vector<const char*> failures;
        int result;
    };
    // When the action leaves a dialog open, the helper fails with "stayed open" and the dialog
    // ends Rejected. If the wait ran out before the dialog showed, both failures appear. An
    // unattended inner dialog fails and is closed, after which the action still accepts the outer
    // one, giving Accepted.
    const Case kCases[] = {
        {"its action closes it",
         [] {
             QDialog dialog;
             WhenModalShown([](QWidget* d) { AcceptDialog(d); }, kTimeoutMs);
             return dialog.exec();
         },
         {},
         QDialog::Accepted},
        {"its action leaves it open",
         [] {
             QDialog dialog;
             WhenModalShown([](QWidget*) {}, kTimeoutMs);
             return dialog.exec();
         },
         {"stayed open"},
         QDialog::Rejected},
        {"it shows after the wait ran out",
         [] {
             QDialog dialog;
             WhenModalShown([](QWidget* d) { AcceptDialog(d); }, kTimeoutMs);
             QTest::qWait(4 * kTimeoutMs);
             return dialog.exec();
         },
         {"no modal dialog appeared", "stayed open"},
         QDialog::Rejected},
        {"its action opens another that nobody drives",
         [] {
             QDialog dialog;
             WhenModalShown(
                 [](QWidget* d) {
                     QDialog inner(d);
                     inner.exec();
                     AcceptDialog(d);
                 },
                 kTimeoutMs);
             return dialog.exec();
         },
         {"stayed open"},
         QDialog::Accepted},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Starts at -1 so a run that never returned a result cannot pass as a real exec() code.
        int result = -1;
        const std::vector<std::string> failures = FailuresOf([&] { result = c.run(); });
        // The sizes are asserted first because the loop below indexes c.failures with the actual
        // count; the first message explains a mismatch.
        ASSERT_EQ(failures.size(), c.failures.size()) << (failures.empty() ? std::string() : failures.front());
        for (std::size_t i = 0; i < failures.size(); ++i) EXPECT_TRUE(Mentions(failures[i], c.failures[i])) << failures[i];
        EXPECT_EQ(result, c.result);
    }
}

TEST(GuiTestHelpers, ScreenshotIsAPngOfTheWidget) {
    TempDir dir;
    QLineEdit widget;
    widget.resize(120, 30);
    const QString png = QString::fromStdString(dir.File("shot.png"));
    // The widget is never shown; the check is only that the saved PNG matches the 120 by 30 size
    // it was given.
    ASSERT_TRUE(SaveScreenshot(&widget, png));
    QImage image(png);
    EXPECT_EQ(image.size(), QSize(120, 30));
}

}  // namespace
