#include "tools/EncounterRecovery.h"

#include <filesystem>
#include <system_error>

#include "tools/EncounterFile.h"

namespace tolvek {

EncounterAutosaver::EncounterAutosaver(std::string path) : m_path(std::move(path)), m_thread([this] { Run(); }) {}

EncounterAutosaver::~EncounterAutosaver() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void EncounterAutosaver::Submit(Encounter encounter, std::optional<std::string> recoveryOf) {
    {
        std::lock_guard lock(m_mutex);
        m_pending.emplace(std::move(encounter), std::move(recoveryOf));
    }
    m_wake.notify_all();
}

bool EncounterAutosaver::Flush() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_pending && !m_busy; });
    return m_lastOk;
}

void EncounterAutosaver::Discard() {
    Flush();
    std::error_code ec;
    std::filesystem::remove(m_path, ec);
}

void EncounterAutosaver::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || m_pending; });
        if (!m_pending) return;  // stopping, nothing left
        auto job = std::move(*m_pending);
        m_pending.reset();
        m_busy = true;
        lock.unlock();
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(m_path).parent_path(), ec);
        const bool ok = SaveEncounterFile(m_path, job.first, nullptr, job.second);
        lock.lock();
        m_busy = false;
        m_lastOk = ok;
        if (!m_pending) m_idle.notify_all();
    }
}

}  // namespace tolvek
