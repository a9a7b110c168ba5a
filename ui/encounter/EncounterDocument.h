#pragma once
// EncounterDocument: the file side of the "Walka" window. It holds the
// encounter, the file it belongs to and its unsaved state (the undo stack's
// clean mark), and does what a document does: "Nowa walka", "Otwórz…",
// "Zapisz", "Zapisz jako…", the question about unsaved changes, the recent
// fights (ui/common/RecentFiles.h) and the recovery copy.
//
//   EncounterDocument document(window, [](EncounterDocument::Shown how) { ... show it again ... });
//   document.Current().Add(...);          // a change, with its entry on document.UndoStack()
//   document.Changed();                   // after every change: the recovery copy follows
//   document.Save();                      // to its file, or asks where first
//   if (document.MaybeSave()) document.LetGo();   // closing
//
// After every change the encounter is copied to the document's own recovery
// file in the program's data folder (tools/EncounterRecovery.h: written on a
// thread of its own, private to the user, locked while the document keeps it);
// the copy goes when the encounter is saved or let go, and stays when the
// document goes without either (the program ends or is killed), to be offered
// by OfferRecovery the next time. When the copy cannot be written the user is
// told once (a warning naming the file and the reason) and the next changes
// try again; after a write that works, a new failure is told again.
//
// The document asks and tells through Services (file dialogs, messages) with
// the window as their parent (none in tests), and calls the window back to
// show the encounter again after it changed it. It is no QObject: the recovery
// writer's answers come back to the thread that made the document through a
// QObject of its own.

#include <functional>
#include <memory>

#include <QString>

#include "tools/Encounter.h"

class QObject;
class QUndoStack;
class QWidget;

namespace tolvek {

class EncounterAutosaver;

class EncounterDocument {
public:
    // How the window shows the encounter after the document changed it:
    // Anew, another encounter (opened, new, restored: the log from its start,
    // the whole table); Again, the same one (saved, or marked unsaved).
    enum class Shown { Anew, Again };

    explicit EncounterDocument(QWidget* window, std::function<void(Shown)> show = {});
    ~EncounterDocument();
    EncounterDocument(const EncounterDocument&) = delete;
    EncounterDocument& operator=(const EncounterDocument&) = delete;

    // Where the recovery copies live: the program's data folder
    // ("walka-odzysk-N.kcw" there, and "walka-odzysk.kcw" of earlier versions).
    static QString RecoveryFolder();
    // This document's own copy, empty while it has none.
    QString RecoveryPath() const;

    Encounter& Current() { return m_encounter; }
    const Encounter& Current() const { return m_encounter; }
    // The encounter file, empty until saved or opened; its name ("walka.kcw").
    const QString& Path() const { return m_path; }
    QString FileName() const;
    // Every change of the encounter goes on it; its clean mark is the saved state.
    QUndoStack* UndoStack() const { return m_undo.get(); }
    bool IsModified() const;

    // "Nowa walka", "Otwórz…" and a recent fight: each asks about unsaved changes first.
    void New();
    void Open();
    void OpenRecent(const QString& path);
    // Opens an encounter file in place of the current one (no question asked);
    // a file that cannot be read is reported and nothing changes.
    bool OpenFile(const QString& path);
    // "Zapisz" (asks where while there is no file) and "Zapisz jako…".
    void Save();
    void SaveAs();
    // Saves to path, which the document then belongs to; a failure is reported
    // and nothing changes.
    bool SaveTo(const QString& path);
    // Asks whether to save unsaved changes ("Tak" saves); false when the user stays.
    bool MaybeSave();
    // The window closes, the encounter saved or let go: no recovery copy is wanted.
    void LetGo();

    // After every change of the encounter (made, undone, made again): the
    // recovery copy follows, or goes when the encounter is as saved.
    void Changed();
    // Waits until the recovery copy holds the latest change (tests, benchmarks).
    bool FlushRecovery();
    // Offers the recovery copies that programs no longer running left behind,
    // the newest first, one question each naming the fight's file with its
    // folder: "Tak" restores the copy exactly (unsaved, under the file it
    // belonged to) and the other copies wait for the next opening; "Nie" lets
    // the copy go (deleted).
    void OfferRecovery();

private:
    void Replace(Encounter encounter, const QString& path);
    void Show(Shown how);
    // The recovery writer's answer after a write (on the document's thread).
    void OnRecoveryWritten(bool ok, const QString& message);

    QWidget* m_window;
    std::function<void(Shown)> m_show;
    Encounter m_encounter;
    QString m_path;
    std::unique_ptr<QUndoStack> m_undo;
    std::unique_ptr<QObject> m_receiver;  // the recovery writer's answers arrive through it
    std::unique_ptr<EncounterAutosaver> m_autosaver;
    bool m_recoveryWritten = false;  // the recovery copy holds this document's changes
    bool m_recoveryFailing = false;  // the last write of the copy failed, and the user was told
};

}  // namespace tolvek
