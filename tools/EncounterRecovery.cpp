#include "tools/EncounterRecovery.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "core/Cp1250.h"
#include "core/Utf8Path.h"

namespace tolvek {

namespace {

constexpr std::string_view kRecoveryStem = "walka-odzysk-";
constexpr std::string_view kRecoveryExtension = ".kcw";
// Far more copies than programs that ever ran at once.
constexpr int kMostCopies = 1000;

// The copies this process holds (its windows' own and the left ones being
// offered): a lock of this process would be taken again by the process
// itself, so they are passed over by name. Absolute paths.
std::mutex g_inUseMutex;
std::set<std::string> g_inUse;

// One claim of a new name at a time in this process: two claims at once would
// share the lock that stands for the folder's missing files.
std::mutex g_claimMutex;

std::string Key(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(PathFromUtf8(path), ec);
    return Utf8FromPath((ec ? PathFromUtf8(path) : absolute).lexically_normal());
}

bool InUse(const std::string& path) {
    std::lock_guard guard(g_inUseMutex);
    return g_inUse.count(Key(path)) > 0;
}

void MarkInUse(const std::string& path) {
    std::lock_guard guard(g_inUseMutex);
    g_inUse.insert(Key(path));
}

void UnmarkInUse(const std::string& path) {
    std::lock_guard guard(g_inUseMutex);
    g_inUse.erase(Key(path));
}

std::filesystem::file_type TypeAt(const std::string& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(PathFromUtf8(path), ec);
    if (ec && status.type() != std::filesystem::file_type::not_found) return std::filesystem::file_type::unknown;
    return status.type();
}

std::string Join(const std::string& folder, std::string_view name) {
    return Utf8FromPath(PathFromUtf8(folder) / PathFromUtf8(std::string(name)));
}

// Removes the regular file at `path` itself (a symlink put there is not followed).
bool RemoveRegularFile(const std::string& path) {
    if (TypeAt(path) != std::filesystem::file_type::regular) return TypeAt(path) == std::filesystem::file_type::not_found;
    std::error_code ec;
    return std::filesystem::remove(PathFromUtf8(path), ec) && !ec;
}

}  // namespace

std::string RecoveryFileName(int n) {
    return std::string(kRecoveryStem) + std::to_string(n) + std::string(kRecoveryExtension);
}

bool IsRecoveryFileName(std::string_view name) {
    if (name == kOldRecoveryName) return true;
    if (name.size() <= kRecoveryStem.size() + kRecoveryExtension.size()) return false;
    if (name.substr(0, kRecoveryStem.size()) != kRecoveryStem) return false;
    if (name.substr(name.size() - kRecoveryExtension.size()) != kRecoveryExtension) return false;
    const std::string_view number =
        name.substr(kRecoveryStem.size(), name.size() - kRecoveryStem.size() - kRecoveryExtension.size());
    return number.size() <= 9 && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string RecoveryWriteMessage(const std::string& path, std::string_view reason) {
    return WithReason(std::string("Nie można zapisać kopii zapasowej walki: "_cp) + Utf8ToCp1250Lossy(path), reason) +
           std::string(". Program spróbuje ponownie przy następnej zmianie; zapisz walkę (Ctrl+S), żeby jej nie "
                       "stracić."_cp);
}

// ---- The window's own copy -------------------------------------------------------

EncounterAutosaver::EncounterAutosaver(std::string folder, Report report)
    : m_folder(std::move(folder)), m_report(std::move(report)), m_thread([this] { Run(); }) {}

EncounterAutosaver::~EncounterAutosaver() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
    Drop();  // the copy stays for the next opening; its lock goes
}

std::string EncounterAutosaver::Path() const {
    std::lock_guard lock(m_mutex);
    return m_shownPath;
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
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_pending && !m_busy; });
    // The writer waits for the mutex before it takes another job. The copy
    // goes while it is still locked, so that no other window offers it
    // meanwhile (a system that keeps a locked file is asked again after).
    const std::string path = m_path;
    const bool removed = path.empty() || RemoveRegularFile(path);
    Drop();
    if (!removed) RemoveRegularFile(path);
    m_shownPath.clear();
    m_lastOk = true;
}

void EncounterAutosaver::Drop() {
    m_lock.reset();
    if (!m_path.empty()) UnmarkInUse(m_path);
    m_path.clear();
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
        std::string message;
        const bool ok = Write(EncounterFileText(job.first, job.second), &message);
        if (m_report) m_report(ok, message);
        lock.lock();
        m_busy = false;
        m_lastOk = ok;
        m_shownPath = m_path;
        if (!m_pending) m_idle.notify_all();
    }
}

bool EncounterAutosaver::Write(const std::string& text, std::string* message) {
    if (!m_path.empty()) {
        // The copy's own file: its lock passes to the new one.
        if (TypeAt(m_path) == std::filesystem::file_type::regular) {
            WriteError error;
            if (WriteWholeFile(m_path, text, &error, WriteMode::Private)) return true;
            *message = RecoveryWriteMessage(m_path, error.reason);
            return false;
        }
        // Gone, or something else put at its name: a copy of its own again.
        Drop();
    }
    WriteError error;
    std::string tried;
    if (ClaimAndWrite(text, &error, &tried)) return true;
    *message = RecoveryWriteMessage(tried, error.reason);
    return false;
}

bool EncounterAutosaver::ClaimAndWrite(const std::string& text, WriteError* error, std::string* tried) {
    std::lock_guard claiming(g_claimMutex);
    std::error_code ec;
    std::filesystem::create_directories(PathFromUtf8(m_folder), ec);
    *tried = Join(m_folder, RecoveryFileName(1));
    for (int n = 1; n <= kMostCopies; ++n) {
        const std::string path = Join(m_folder, RecoveryFileName(n));
        if (TypeAt(path) != std::filesystem::file_type::not_found || InUse(path)) continue;
        *tried = path;
        // The lock of a missing file stands for the folder: no other program
        // claims a name while this one checks and writes it.
        std::string reason;
        std::optional<FileLock> claim = FileLock::Acquire(path, &reason, WriteMode::Private);
        if (!claim) {
            if (reason == FileBusyReason()) continue;  // another program took this name meanwhile
            error->reason = reason;
            return false;
        }
        if (TypeAt(path) != std::filesystem::file_type::not_found) continue;
        if (!WriteWholeFile(path, text, error, WriteMode::Private)) return false;
        // The claim's lock passed to the new file; the same lock, taken again,
        // is the copy's from now on (and is taken afresh, should it not have passed).
        std::optional<FileLock> own = FileLock::TryAcquire(path);
        if (!own || !own->Held()) continue;  // another program holds it already: its own now
        m_lock = std::move(own);
        m_path = path;
        MarkInUse(path);
        return true;
    }
    error->reason = SystemReason(EEXIST);
    return false;
}

// ---- Copies left behind ----------------------------------------------------------------

LeftRecovery::LeftRecovery(std::string path, FileLock lock, EncounterRead read)
    : m_path(std::move(path)), m_lock(std::move(lock)), m_read(std::move(read)) {
    MarkInUse(m_path);
}

LeftRecovery::LeftRecovery(LeftRecovery&& other) noexcept
    : m_path(std::exchange(other.m_path, {})), m_lock(std::move(other.m_lock)), m_read(std::move(other.m_read)) {}

LeftRecovery& LeftRecovery::operator=(LeftRecovery&& other) noexcept {
    if (this != &other) {
        Release();
        m_path = std::exchange(other.m_path, {});
        m_lock = std::move(other.m_lock);
        m_read = std::move(other.m_read);
    }
    return *this;
}

LeftRecovery::~LeftRecovery() { Release(); }

void LeftRecovery::Release() {
    m_lock = FileLock();
    if (!m_path.empty()) UnmarkInUse(m_path);
}

bool LeftRecovery::Remove() {
    if (m_path.empty()) return false;
    bool removed = RemoveRegularFile(m_path);
    Release();
    if (!removed) removed = RemoveRegularFile(m_path);  // a system that keeps a locked file
    m_path.clear();
    return removed;
}

std::vector<LeftRecovery> FindLeftRecoveries(const std::string& folder) {
    struct Found {
        std::filesystem::file_time_type time;
        std::string name;
        LeftRecovery copy;
    };
    std::vector<Found> found;
    std::error_code ec;
    std::filesystem::directory_iterator it(PathFromUtf8(folder), ec);
    for (const std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string name = Utf8FromPath(it->path().filename());
        if (!IsRecoveryFileName(name)) continue;
        const std::string path = Join(folder, name);
        if (TypeAt(path) != std::filesystem::file_type::regular || InUse(path)) continue;
        // Taken only when no running program holds it.
        std::optional<FileLock> lock = FileLock::TryAcquire(path);
        if (!lock || !lock->Held()) continue;
        std::error_code timeError;
        const std::filesystem::file_time_type time = std::filesystem::last_write_time(PathFromUtf8(path), timeError);
        found.push_back({time, name, LeftRecovery(path, std::move(*lock), LoadEncounterFile(path))});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.time != b.time ? a.time > b.time : a.name < b.name;
    });
    std::vector<LeftRecovery> copies;
    copies.reserve(found.size());
    for (Found& f : found) copies.push_back(std::move(f.copy));
    return copies;
}

}  // namespace tolvek
