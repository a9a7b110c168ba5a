#pragma once
// The recovery copy of the encounter window: the encounter file (EncounterFile.h)
// with "plik_walki", written after every change on a thread of its own.

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "tools/Encounter.h"

namespace tolvek {

// Writes the latest of the encounters handed to it to one file, on a thread of
// its own, so a change never waits for the disk. Encounters handed in faster
// than they are written are skipped but the last one always gets written.
class EncounterAutosaver {
public:
    explicit EncounterAutosaver(std::string path);
    ~EncounterAutosaver();  // writes what is still waiting, then stops
    EncounterAutosaver(const EncounterAutosaver&) = delete;
    EncounterAutosaver& operator=(const EncounterAutosaver&) = delete;

    const std::string& Path() const { return m_path; }
    void Submit(Encounter encounter, std::optional<std::string> recoveryOf);
    // Waits until everything handed in is written; false when the last write failed.
    bool Flush();
    // Waits for the writes, then deletes the file (the encounter was saved or let go).
    void Discard();

private:
    void Run();

    std::string m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::optional<std::pair<Encounter, std::optional<std::string>>> m_pending;
    bool m_busy = false;
    bool m_stop = false;
    bool m_lastOk = true;
    std::thread m_thread;
};

}  // namespace tolvek
