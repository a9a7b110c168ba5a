/*
 * Keeps one encounter, its file path and an undo stack whose clean mark stands for the saved
 * state. New, Open and OpenRecent first pass MaybeSave. Replace then puts the new encounter in
 * place, clears the stack, calls the window back and calls Changed. Every path ends in Changed,
 * which submits a copy to the autosaver while the encounter is modified and discards it once the
 * stack is clean. The autosaver's answers are queued onto m_receiver so that OnRecoveryWritten
 * runs on the thread that built the document.
 */
#include "ui/encounter/EncounterDocument.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QStandardPaths>
#include <QUndoStack>

#include "tools/EncounterFile.h"
#include "tools/EncounterRecovery.h"
#include "ui/common/RecentFiles.h"
#include "ui/common/TextBridge.h"
#include "ui/services/Services.h"

namespace tolvek {

namespace {

constexpr const char* kEncounterFilter = "Walka (*.kcw)|*.kcw|Wszystkie pliki (*.*)|*.*||";

// Shared by Open and SaveAs. Each of them then sets initialName itself.
FileDialogRequest EncounterFileRequest() {
    FileDialogRequest request;
    request.filters = ParseFileFilter(QString::fromUtf8(kEncounterFilter));
    request.defaultExtension = QStringLiteral("kcw");
    return request;
}

}  // namespace

EncounterDocument::EncounterDocument(QWidget* window, std::function<void(Shown)> show)
    : m_window(window),
      m_show(std::move(show)),
      m_undo(std::make_unique<QUndoStack>()),
      m_receiver(std::make_unique<QObject>()) {
    // The autosaver answers on its own thread; the answer is taken on this one.
    m_autosaver = std::make_unique<EncounterAutosaver>(
        ToPath(RecoveryFolder()), [this, receiver = m_receiver.get()](bool ok, const std::string& message) {
            // QueuedConnection posts the call to receiver's thread, the one that constructed the
            // document, so OnRecoveryWritten never runs on the autosaver's thread.
            QMetaObject::invokeMethod(
                receiver, [this, ok, text = FromCp(message)] { OnRecoveryWritten(ok, text); },
                Qt::QueuedConnection);
        });
}

// The autosaver is reset first, while this and m_receiver still exist. Answers it queues while
// stopping are dropped together with the receiver.
EncounterDocument::~EncounterDocument() {
    // A document that goes without being saved or let go (the program ends)
    // keeps its recovery copy: the autosaver writes what is waiting before it stops.
    m_autosaver.reset();
    // The stack empties itself as it goes: nobody is told any more.
    QObject::disconnect(m_undo.get(), nullptr, nullptr, nullptr);
}

QString EncounterDocument::RecoveryFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Tolvek");
}

QString EncounterDocument::RecoveryPath() const { return FromPath(m_autosaver->Path()); }

QString EncounterDocument::FileName() const { return QFileInfo(m_path).fileName(); }

bool EncounterDocument::IsModified() const { return !m_undo->isClean(); }

void EncounterDocument::Show(Shown how) {
    if (m_show) m_show(how);
}

// The stack is cleared before the encounter is swapped, so no command outlives the encounter it
// acted on. clear() also marks the stack clean, so the Changed() below discards any recovery copy.
void EncounterDocument::Replace(Encounter encounter, const QString& path) {
    m_undo->clear();
    m_encounter = std::move(encounter);
    m_path = path;
    Show(Shown::Anew);
    Changed();
}

// ---- Files -----------------------------------------------------------------------

bool EncounterDocument::MaybeSave() {
    if (!IsModified()) return true;
    // The file name, in „ ” quotes, appears in the question only when the document has a file.
    const QString name = m_path.isEmpty() ? QString() : QString::fromUtf8(" „%1”").arg(FileName());
    switch (Services::messages().askYesNoCancel(m_window, QString::fromUtf8("Zapisać zmiany w walce%1?").arg(name))) {
    case MessageAnswer::Yes:
        Save();
        // After "Tak", a cancelled "Zapisz jako…" or a failed write leaves the stack modified, so
        // false keeps the user in the window. The default branch covers "Anuluj".
        return !IsModified();
    case MessageAnswer::No: return true;
    default: return false;
    }
}

void EncounterDocument::New() {
    if (!MaybeSave()) return;
    Replace(Encounter(), QString());
}

void EncounterDocument::Open() {
    if (!MaybeSave()) return;
    FileDialogRequest request = EncounterFileRequest();
    // Starts in the current file's place, or in the newest folder of the recent fights when there
    // is no file yet.
    request.initialName = !m_path.isEmpty() ? m_path : RecentFiles(SettingKey::RecentEncounters).NewestFolder();
    if (const std::optional<QString> chosen = Services::fileDialogs().openFileName(m_window, request))
        OpenFile(*chosen);
}

void EncounterDocument::OpenRecent(const QString& path) {
    if (MaybeSave()) OpenFile(path);
}

bool EncounterDocument::OpenFile(const QString& path) {
    EncounterRead read = LoadEncounterFile(ToPath(path));
    if (!read.encounter) {
        Services::messages().warning(m_window, FromCp(read.message));
        return false;
    }
    // Only a successful read replaces the encounter and enters the recent list.
    Replace(std::move(*read.encounter), path);
    RecentFiles(SettingKey::RecentEncounters).Add(path);
    return true;
}

bool EncounterDocument::SaveTo(const QString& path) {
    std::string message;
    if (!SaveEncounterFile(ToPath(path), m_encounter, &message)) {
        Services::messages().error(m_window, FromCp(message));
        return false;
    }
    // The path changes only after the write succeeded. setClean makes the following Changed()
    // discard the recovery copy.
    m_path = path;
    m_undo->setClean();
    RecentFiles(SettingKey::RecentEncounters).Add(path);
    Show(Shown::Again);
    Changed();
    return true;
}

void EncounterDocument::Save() {
    if (m_path.isEmpty())
        SaveAs();
    else
        SaveTo(m_path);
}

void EncounterDocument::SaveAs() {
    FileDialogRequest request = EncounterFileRequest();
    request.initialName = m_path.isEmpty() ? QStringLiteral("walka.kcw") : m_path;
    if (const std::optional<QString> chosen = Services::fileDialogs().saveFileName(m_window, request))
        SaveTo(*chosen);
}

// Marking the stack clean keeps a later MaybeSave from asking. A copy is discarded only if one was
// ever submitted.
void EncounterDocument::LetGo() {
    m_undo->setClean();
    if (m_recoveryWritten) m_autosaver->Discard();
    m_recoveryWritten = false;
}

// ---- The recovery copy -------------------------------------------------------------

void EncounterDocument::Changed() {
    if (!IsModified()) {
        if (m_recoveryWritten) m_autosaver->Discard();
        m_recoveryWritten = false;
        return;
    }
    m_recoveryWritten = true;
    // The fight's file with its folder, as the restore question names it.
    m_autosaver->Submit(m_encounter, m_path.isEmpty() ? std::nullopt
                                                      : std::optional<std::string>(
                                                            ToPath(QFileInfo(m_path).absoluteFilePath())));
}

void EncounterDocument::OnRecoveryWritten(bool ok, const QString& message) {
    if (ok) {
        m_recoveryFailing = false;
        return;
    }
    // The first failure warns and later failures stay silent. A success clears the flag, so the
    // next failure warns again.
    if (m_recoveryFailing) return;  // said once; the next changes try again
    m_recoveryFailing = true;
    Services::messages().warning(m_window, message);
}

bool EncounterDocument::FlushRecovery() { return m_autosaver->Flush(); }

// Copies are taken in the order FindLeftRecoveries gives. An unreadable copy is reported and left
// on disk. "Nie" deletes its copy and moves to the next one. The first "Tak" restores its copy and
// ends the loop.
void EncounterDocument::OfferRecovery() {
    std::vector<LeftRecovery> copies = FindLeftRecoveries(ToPath(RecoveryFolder()));
    for (std::size_t i = 0; i < copies.size(); ++i) {
        LeftRecovery& copy = copies[i];
        EncounterRead& read = copy.Read();
        if (!read.encounter) {  // kept as it is, for a look
            Services::messages().warning(m_window, FromCp(read.message));
            continue;
        }
        // A copy that records no file restores as a fight without a path, so "Zapisz" will ask
        // where to save.
        const QString file = read.recoveryOf ? FromPath(*read.recoveryOf) : QString();
        const QString of =
            file.isEmpty() ? QString() : QString::fromUtf8(" „%1”").arg(QDir::toNativeSeparators(file));
        const QString question = QString::fromUtf8("Przywrócić niezapisaną walkę%1 (runda %2, uczestników: %3)?")
                                     .arg(of)
                                     .arg(read.encounter->Round())
                                     .arg(read.encounter->Fighters().size());
        if (!Services::messages().askYesNo(m_window, question)) {
            copy.Remove();
            continue;
        }
        Replace(std::move(*read.encounter), file);
        // resetClean leaves the stack unable to become clean until the next save. The Changed()
        // below therefore submits a fresh copy instead of discarding it.
        m_undo->resetClean();  // restored, not saved
        Show(Shown::Again);
        Changed();
        // The document's own copy holds the fight now: the one left behind goes.
        if (m_autosaver->Flush()) copy.Remove();
        // Counts the copies after this one. With 3 copies and "Tak" at i = 0, 2 are still waiting.
        // Earlier copies that were reported or deleted are not counted.
        const std::size_t waiting = copies.size() - i - 1;
        if (waiting > 0)
            Services::messages().information(
                m_window, QString::fromUtf8("Zostały jeszcze inne niezapisane walki (%1). Okno „Walka” zaproponuje je "
                                            "przy następnym otwarciu.")
                              .arg(waiting));
        return;
    }
}

}  // namespace tolvek
