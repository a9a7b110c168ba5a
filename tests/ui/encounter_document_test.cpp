// The file side of "Walka" without its window: opening, saving, "Zapisz
// jako…", the question about unsaved changes, the recent fights and the
// recovery copy.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUndoStack>

#include "support/TempDir.h"
#include "support/ui/FakeServices.h"
#include "support/ui/GuiTestHelpers.h"
#include "support/ui/RecoveryCopies.h"
#include "tools/EncounterFile.h"
#include "tools/EncounterRecovery.h"
#include "ui/common/RecentFiles.h"
#include "ui/common/TextBridge.h"
#include "ui/encounter/EncounterDocument.h"

namespace tolvek {
namespace {

using test::FakeServices;
using test::TempDir;
using test::U;
using Shown = EncounterDocument::Shown;

namespace fs = std::filesystem;

// Builds the fighter used by every test, with ez and ezMax both set to 14.
Fighter Wolf() {
    Fighter wilk;
    wilk.name = "Wilk";
    wilk.ez = wilk.ezMax = 14;
    return wilk;
}

class Document : public ::testing::Test {
protected:
    // Clears the settings so that the recent fights list starts empty, and removes recovery copies
    // left over from earlier runs.
    void SetUp() override {
        QSettings().clear();
        RemoveCopies();
    }
    // Removes recovery copies again, so that no test sees a copy left by another.
    void TearDown() override { RemoveCopies(); }

    static fs::path Folder() { return test::RecoveryCopiesFolder(); }
    static QStringList Copies() { return test::RecoveryCopies(); }
    static void RemoveCopies() { test::RemoveRecoveryCopies(); }

    // A document whose window records how it was asked to show the encounter.
    std::unique_ptr<EncounterDocument> Make() {
        // The document has no parent window; its callback records each Shown value, so tests can
        // check whether the encounter was shown Anew or Again.
        return std::make_unique<EncounterDocument>(nullptr, [this](Shown how) { m_shown.push_back(how); });
    }
    // A change as the window makes one: the encounter changed, its entry on the stack.
    static void AddWolf(EncounterDocument& doc) {
        doc.Current().Add({Wolf()});
        // The pushed command has no undo or redo of its own; it only puts an entry on the stack,
        // as a real change would.
        doc.UndoStack()->push(new QUndoCommand(QStringLiteral("Dodaj")));
        doc.Changed();
    }
    // Writes a fight with the given number of wolves into the temporary folder, expects the save
    // to succeed and returns its path.
    std::string SavedFight(const char* name, int wolves) const {
        Encounter fight;
        for (int i = 0; i < wolves; ++i) fight.Add({Wolf()});
        const std::string path = m_dir.File(name);
        EXPECT_TRUE(SaveEncounterFile(path, fight));
        return path;
    }
    // The absolute form that the recent fights list is compared against.
    static QString Full(const std::string& path) { return QFileInfo(FromPath(path)).absoluteFilePath(); }

    TempDir m_dir;
    std::vector<Shown> m_shown;
};

TEST_F(Document, OpenAsksForAFightInTheFolderOfTheLastAndTheDocumentThenBelongsToIt) {
    FakeServices fakes;
    const std::string two = SavedFight("dwa.kcw", 2);
    const std::string three = SavedFight("trzy.kcw", 3);
    RecentFiles(SettingKey::RecentEncounters).Add(FromPath(three));
    auto doc = Make();
    EXPECT_EQ(doc->Path(), QString());
    EXPECT_FALSE(doc->IsModified());

    fakes.files.queuePath(two);
    doc->Open();
    ASSERT_EQ(fakes.files.count(), 1u);
    const FileDialogRequest& request = fakes.files.last().request;
    EXPECT_FALSE(fakes.files.last().save);
    EXPECT_EQ(request.filters, (std::vector<FileFilter>{{U("Walka (*.kcw)"), "*.kcw"},
                                                        {U("Wszystkie pliki (*.*)"), "*.*"}}));
    EXPECT_EQ(request.defaultExtension, "kcw");
    // A document without a file starts the dialog in the folder of the most recent fight.
    EXPECT_EQ(request.initialName, QFileInfo(Full(three)).path());
    EXPECT_EQ(doc->Current().Fighters().size(), 2u);
    EXPECT_EQ(doc->Path(), FromPath(two));
    EXPECT_EQ(doc->FileName(), "dwa.kcw");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(m_shown, std::vector<Shown>{Shown::Anew});
    // The recent list puts the fight opened last first.
    EXPECT_EQ(RecentFiles(SettingKey::RecentEncounters).Paths(), (QStringList{Full(two), Full(three)}));

    // The next "Otwórz…" starts at the document's own file; cancelled, nothing changes.
    fakes.files.queueCancel();
    doc->Open();
    // Once the document has a file, "Otwórz…" starts at that file.
    EXPECT_EQ(fakes.files.last().request.initialName, FromPath(two));
    EXPECT_EQ(doc->Path(), FromPath(two));
    EXPECT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST_F(Document, AFileThatIsNotAFightIsRefusedAndNothingChanges) {
    FakeServices fakes;
    const std::string two = SavedFight("dwa.kcw", 2);
    auto doc = Make();
    ASSERT_TRUE(doc->OpenFile(FromPath(two)));
    AddWolf(*doc);
    const std::string bad = m_dir.File("obca.kcw");
    // Valid JSON that the loader still refuses as a fight file.
    TempDir::WriteAll(bad, R"({"wersja": 7, "runda": 1})");
    m_shown.clear();
    EXPECT_FALSE(doc->OpenFile(FromPath(bad)));
    ASSERT_EQ(fakes.messages.count(), 1u);
    EXPECT_EQ(fakes.messages.last().icon, MessageIcon::Warning);
    EXPECT_TRUE(fakes.messages.last().text.contains(U("nie jest plikiem walki")))
        << fakes.messages.last().text.toStdString();
    // Two loaded fighters plus the added wolf: the refused file replaced nothing, and the document
    // stays modified.
    EXPECT_EQ(doc->Current().Fighters().size(), 3u);
    EXPECT_EQ(doc->Path(), FromPath(two));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(m_shown.empty());
    EXPECT_EQ(RecentFiles(SettingKey::RecentEncounters).Paths(), QStringList{Full(two)});
}

TEST_F(Document, SaveAsksWhereOnceAndSaveAsMovesTheDocumentToTheNewFile) {
    FakeServices fakes;
    auto doc = Make();
    AddWolf(*doc);
    const std::string first = m_dir.File("pierwsza.kcw");
    fakes.files.queuePath(first);
    doc->Save();
    ASSERT_EQ(fakes.files.count(), 1u);
    EXPECT_TRUE(fakes.files.last().save);
    // Without a file, "Zapisz" asks, offering "walka.kcw" with the extension "kcw".
    EXPECT_EQ(fakes.files.last().request.initialName, "walka.kcw");
    EXPECT_EQ(fakes.files.last().request.defaultExtension, "kcw");
    EXPECT_EQ(doc->Path(), FromPath(first));
    EXPECT_FALSE(doc->IsModified());
    // The file holds exactly EncounterFileText of the current encounter.
    EXPECT_EQ(TempDir::ReadAll(first), EncounterFileText(doc->Current()));
    EXPECT_EQ(m_shown, std::vector<Shown>{Shown::Again});

    // "Zapisz" again: to its file, without asking.
    AddWolf(*doc);
    doc->Save();
    // The dialog count stays at one, so the second save did not ask.
    EXPECT_EQ(fakes.files.count(), 1u);
    EXPECT_EQ(LoadEncounterFile(first).encounter->Fighters().size(), 2u);

    // "Zapisz jako…": offered its file; cancelled, nothing changes.
    AddWolf(*doc);
    fakes.files.queueCancel();
    doc->SaveAs();
    // "Zapisz jako…" offers the document's current file; cancelling keeps its path and its
    // modified state.
    EXPECT_EQ(fakes.files.last().request.initialName, FromPath(first));
    EXPECT_EQ(doc->Path(), FromPath(first));
    EXPECT_TRUE(doc->IsModified());

    // Saved under a new name: the document belongs to it, the first file stays as it was.
    const std::string second = m_dir.File("druga.kcw");
    fakes.files.queuePath(second);
    doc->SaveAs();
    EXPECT_EQ(doc->Path(), FromPath(second));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(LoadEncounterFile(second).encounter->Fighters().size(), 3u);
    // The first file keeps the two fighters saved earlier.
    EXPECT_EQ(LoadEncounterFile(first).encounter->Fighters().size(), 2u);
    EXPECT_EQ(RecentFiles(SettingKey::RecentEncounters).Paths(), (QStringList{Full(second), Full(first)}));
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST_F(Document, ASaveThatFailsIsReportedAndTheDocumentStaysUnsaved) {
    FakeServices fakes;
    auto doc = Make();
    AddWolf(*doc);
    const std::string nowhere = m_dir.File("nie-ma/walka.kcw");
    // The folder "nie-ma" does not exist, so writing the file fails.
    EXPECT_FALSE(doc->SaveTo(FromPath(nowhere)));
    ASSERT_EQ(fakes.messages.count(), 1u);
    EXPECT_EQ(fakes.messages.last().icon, MessageIcon::Error);
    EXPECT_TRUE(fakes.messages.last().text.startsWith(U("Nie można zapisać pliku walki: ")))
        << fakes.messages.last().text.toStdString();
    // After a failed save the path stays empty, the change stays unsaved, no file appears and the
    // recent list stays empty.
    EXPECT_EQ(doc->Path(), QString());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(fs::exists(nowhere));
    EXPECT_EQ(RecentFiles(SettingKey::RecentEncounters).Paths(), QStringList{});
}

// The question before an unsaved fight is let go, for each answer.
TEST_F(Document, UnsavedChangesAreAskedAboutFirst) {
    struct Case {
        const char* what;
        MessageAnswer answer;
        bool goesOn;     // MaybeSave's result
        bool saved;      // the file holds the change
        bool modified;   // after the answer
    };
    const Case kCases[] = {
        {"Tak saves", MessageAnswer::Yes, true, true, false},
        {"Nie lets it go", MessageAnswer::No, true, false, true},
        {"Anuluj stays", MessageAnswer::Cancel, false, false, true},
    };
    // Each case writes a fresh one-wolf "walka.kcw", so the fighter count starts at one every
    // time.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        FakeServices fakes;
        const std::string file = SavedFight("walka.kcw", 1);
        auto doc = Make();
        // An unmodified document returns true without asking.
        EXPECT_TRUE(doc->MaybeSave());  // nothing to ask
        ASSERT_TRUE(doc->OpenFile(FromPath(file)));
        AddWolf(*doc);
        fakes.messages.queueAnswer(c.answer);
        EXPECT_EQ(doc->MaybeSave(), c.goesOn);
        EXPECT_EQ(fakes.messages.texts(), QStringList{U("Zapisać zmiany w walce „walka.kcw”?")});
        // Only "Tak" writes the second wolf to the file.
        EXPECT_EQ(LoadEncounterFile(file).encounter->Fighters().size(), c.saved ? 2u : 1u);
        EXPECT_EQ(doc->IsModified(), c.modified);
    }
    // A fight without a file is asked about without a name; "Nowa walka" after "Nie".
    FakeServices fakes;
    auto doc = Make();
    AddWolf(*doc);
    fakes.messages.queueAnswer(MessageAnswer::No);
    // "Nowa walka" asks first; after "Nie" the encounter is empty and unmodified.
    doc->New();
    EXPECT_EQ(fakes.messages.texts(), QStringList{U("Zapisać zmiany w walce?")});
    EXPECT_TRUE(doc->Current().Fighters().empty());
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(Document, TheRecoveryCopyFollowsTheChangesAndGoesWhenSavedOrLetGo) {
    FakeServices fakes;
    auto doc = Make();
    EXPECT_EQ(Copies(), QStringList{});
    AddWolf(*doc);
    // Each check of the folder flushes first, so the copy on disk reflects the last change.
    ASSERT_TRUE(doc->FlushRecovery());
    ASSERT_EQ(Copies(), QStringList{QFileInfo(doc->RecoveryPath()).fileName()});
    const EncounterRead copy = LoadEncounterFile(ToPath(doc->RecoveryPath()));
    ASSERT_TRUE(copy.encounter) << copy.message;
    // The copy holds the same file text as the current encounter.
    EXPECT_EQ(EncounterFileText(*copy.encounter), EncounterFileText(doc->Current()));

    // Saved: the copy goes.
    fakes.files.queuePath(m_dir.File("walka.kcw"));
    doc->Save();
    ASSERT_TRUE(doc->FlushRecovery());
    EXPECT_EQ(Copies(), QStringList{});

    // Changed again and let go (the window closes after "Nie"): the copy goes too.
    AddWolf(*doc);
    ASSERT_TRUE(doc->FlushRecovery());
    EXPECT_EQ(Copies().size(), 1);
    // Letting the fight go deletes the copy and clears the modified state without asking.
    doc->LetGo();
    ASSERT_TRUE(doc->FlushRecovery());
    EXPECT_EQ(Copies(), QStringList{});
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST_F(Document, ADocumentGoneUnsavedIsOfferedAndRestoredExactlyUnderItsFile) {
    FakeServices fakes;
    const std::string file = SavedFight("walka.kcw", 1);
    std::string lost;
    {
        auto doc = Make();
        ASSERT_TRUE(doc->OpenFile(FromPath(file)));
        AddWolf(*doc);
        lost = EncounterFileText(doc->Current());
    }  // the program ended: the copy stays
    ASSERT_EQ(Copies().size(), 1);

    m_shown.clear();
    auto again = Make();
    fakes.messages.queueAnswer(MessageAnswer::Yes);
    again->OfferRecovery();
    // The question names the native absolute path, the round and the participant count of the
    // copy.
    EXPECT_EQ(fakes.messages.texts(),
              QStringList{U("Przywrócić niezapisaną walkę „") + QDir::toNativeSeparators(Full(file)) +
                          U("” (runda 1, uczestników: 2)?")});
    EXPECT_EQ(EncounterFileText(again->Current()), lost);
    // The restored fight is bound to its original file but stays modified, since the file itself
    // was not updated.
    EXPECT_EQ(again->Path(), Full(file));
    EXPECT_TRUE(again->IsModified());
    // The window is shown Anew for the new document, then Again for the restored fight.
    EXPECT_EQ(m_shown, (std::vector<Shown>{Shown::Anew, Shown::Again}));
    // Its own copy holds the fight now; the one left behind went.
    ASSERT_TRUE(again->FlushRecovery());
    // Only the new document's copy remains; the copy it was restored from is gone.
    EXPECT_EQ(Copies(), QStringList{QFileInfo(again->RecoveryPath()).fileName()});
    EXPECT_EQ(LoadEncounterFile(file).encounter->Fighters().size(), 1u);  // the file untouched

    // "Zapisz" writes that very file.
    again->Save();
    // Saving writes to the restored path without opening a file dialog.
    EXPECT_EQ(fakes.files.count(), 0u);
    EXPECT_EQ(LoadEncounterFile(file).encounter->Fighters().size(), 2u);
}

TEST_F(Document, ACopyRefusedAtTheQuestionIsDeleted) {
    FakeServices fakes;
    {
        auto doc = Make();
        AddWolf(*doc);
        ASSERT_TRUE(doc->FlushRecovery());
    }
    ASSERT_EQ(Copies().size(), 1);
    auto again = Make();
    fakes.messages.queueAnswer(MessageAnswer::No);
    again->OfferRecovery();
    // A copy without a file is asked about without a name.
    EXPECT_EQ(fakes.messages.texts(), QStringList{U("Przywrócić niezapisaną walkę (runda 1, uczestników: 1)?")});
    // Answering "Nie" deletes the copy; the document stays empty and unmodified, and nothing is
    // shown.
    EXPECT_EQ(Copies(), QStringList{});
    EXPECT_TRUE(again->Current().Fighters().empty());
    EXPECT_FALSE(again->IsModified());
    EXPECT_TRUE(m_shown.empty());
}

}  // namespace
}  // namespace tolvek
