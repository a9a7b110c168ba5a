#pragma once
// The recovery copies of the encounter window ("Walka"). After every change
// the window's encounter is copied, on a thread of its own, to a file of its
// own in the program's data folder: the encounter file (EncounterFile.h) with
// "plik_walki", the file the fight belongs to. The copy goes when the fight is
// saved or let go; a copy left behind by a program that stopped (killed, a
// crash, the power gone) is offered when the window next opens.
//
// Names and locks. A window's copy is "walka-odzysk-N.kcw" (N = 1, 2 …: the
// first name at which nothing is, claimed under the lock that stands for the
// folder's missing files when the window first writes a copy). The window
// holds the FileLock of its copy for as long as the copy is there (the lock
// passes across its own saves), so every running program keeps its own copy
// and a copy whose lock can be taken belongs to no running program. The one
// name of earlier versions, "walka-odzysk.kcw", is offered too.
//
// The copy is the program's own, private file: it is written with
// WriteMode::Private (0600 from its first instant, nothing followed). When
// what is at the copy's name is no longer a regular file (a symlink, a
// folder, a device put there, or nothing), the copy is claimed afresh under
// the first free name; nothing that is not a regular file is ever read,
// offered or removed through its link.
//
//   EncounterAutosaver saver(folder, [](bool ok, const std::string& message) { ... });
//   saver.Submit(encounter, "/home/mg/walka.kcw");  // after every change
//   saver.Discard();                                // saved or let go
//
//   for (LeftRecovery& copy : FindLeftRecoveries(folder)) ...  // at the window's opening

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/FileIO.h"
#include "tools/Encounter.h"
#include "tools/EncounterFile.h"

namespace tolvek {

// The name of the recovery copy of earlier versions (one for every program).
inline constexpr std::string_view kOldRecoveryName = "walka-odzysk.kcw";

// "walka-odzysk-N.kcw", N from 1.
std::string RecoveryFileName(int n);

// True for the names above: "walka-odzysk.kcw" and "walka-odzysk-N.kcw".
bool IsRecoveryFileName(std::string_view name);

// The message of a copy that cannot be written (CP1250): the file, the reason
// and that the program goes on trying.
std::string RecoveryWriteMessage(const std::string& path, std::string_view reason);

// Writes the latest of the encounters handed to it to its copy, on a thread
// of its own, so a change never waits for the disk. Encounters handed in
// faster than they are written are skipped but the last one always gets
// written.
class EncounterAutosaver {
public:
    // Called on the writer's thread after every write: true, or false with
    // the message (RecoveryWriteMessage) of the failure.
    using Report = std::function<void(bool ok, const std::string& message)>;

    // Copies go to `folder` (UTF-8; made when missing).
    explicit EncounterAutosaver(std::string folder, Report report = {});
    // Writes what is still waiting, then stops. The copy stays (it is offered
    // at the next opening of the window) and its lock goes.
    ~EncounterAutosaver();
    EncounterAutosaver(const EncounterAutosaver&) = delete;
    EncounterAutosaver& operator=(const EncounterAutosaver&) = delete;

    const std::string& Folder() const { return m_folder; }
    // The copy's file, "" while there is none.
    std::string Path() const;
    void Submit(Encounter encounter, std::optional<std::string> recoveryOf);
    // Waits until everything handed in is written; false when the last write failed.
    bool Flush();
    // Waits for the writes, then deletes the copy (the encounter was saved or
    // let go) and lets its lock go; a later change claims a copy again.
    void Discard();

private:
    void Run();
    bool Write(const std::string& text, std::string* message);
    bool ClaimAndWrite(const std::string& text, WriteError* error, std::string* tried);
    void Drop();

    const std::string m_folder;
    const Report m_report;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::optional<std::pair<Encounter, std::optional<std::string>>> m_pending;
    bool m_busy = false;
    bool m_stop = false;
    bool m_lastOk = true;
    // The copy and its lock: used by the writer's thread, or by Discard while it is idle.
    std::string m_path;
    std::optional<FileLock> m_lock;
    std::string m_shownPath;  // m_path after the last write, for Path()
    std::thread m_thread;
};

// A copy left behind in the folder by a program that no longer runs. It is
// held (its lock taken) from when it is found until this object goes, so
// that no other window offers it meanwhile.
class LeftRecovery {
public:
    LeftRecovery(std::string path, FileLock lock, EncounterRead read);
    LeftRecovery(LeftRecovery&& other) noexcept;
    LeftRecovery& operator=(LeftRecovery&& other) noexcept;
    ~LeftRecovery();

    const std::string& Path() const { return m_path; }
    // What it holds, or the message why it cannot be read.
    EncounterRead& Read() { return m_read; }
    // Deletes it (only the file at its name, never through a link); false
    // when it cannot. The lock goes with it.
    bool Remove();

private:
    void Release();
    std::string m_path;
    FileLock m_lock;
    EncounterRead m_read;
};

// Every copy in `folder` that no running program holds: regular files under
// a recovery name, the newest first. Copies of running programs (this one's
// included), symlinks, folders and other kinds of files are passed over.
std::vector<LeftRecovery> FindLeftRecoveries(const std::string& folder);

}  // namespace tolvek
