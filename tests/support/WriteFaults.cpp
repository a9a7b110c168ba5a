// The test programs' save calls of the platform layer (see WriteFaults.h):
// linked in place of core/platform/SaveCalls.cpp, they fail as the tests
// ask and otherwise are the system's.
#include "support/WriteFaults.h"

#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

#include "core/platform/Platform.h"

namespace tolvek::test {

namespace {

// Requests holds at most one of these, so only one stage fails at a time.
struct Fault {
    WriteStage step;
    int error;
};

// What the tests asked for; saves may run on any thread.
struct Requests {
    std::mutex mutex;
    std::optional<Fault> fault;
    std::function<void(const std::string&, std::intptr_t)> watch;
    // True by default, so saves make unnamed temporaries wherever the system allows until a test
    // says otherwise.
    bool unnamed = true;
};

// A function-local static is built on first use, which makes it ready for any test however static
// initialisation is ordered across files.
Requests& Asked() {
    static Requests requests;
    return requests;
}

// The error `step` is to fail with, or 0.
int FaultAt(WriteStage step) {
    Requests& r = Asked();
    std::lock_guard<std::mutex> guard(r.mutex);
    // Returns 0 when no fault is set, so each caller can use the result directly as its condition.
    return r.fault && r.fault->step == step ? r.fault->error : 0;
}

}  // namespace

ScopedWriteFault::ScopedWriteFault(WriteStage step, int error) {
    Requests& r = Asked();
    std::lock_guard<std::mutex> guard(r.mutex);
    // A second fault replaces the first, and either destructor clears whichever fault is current.
    r.fault = Fault{step, error};
}

ScopedWriteFault::~ScopedWriteFault() {
    Requests& r = Asked();
    std::lock_guard<std::mutex> guard(r.mutex);
    r.fault.reset();
}

ScopedTemporaryWatch::ScopedTemporaryWatch(std::function<void(const std::string&, std::intptr_t)> watch) {
    Requests& r = Asked();
    std::lock_guard<std::mutex> guard(r.mutex);
    r.watch = std::move(watch);
}

ScopedTemporaryWatch::~ScopedTemporaryWatch() {
    Requests& r = Asked();
    std::lock_guard<std::mutex> guard(r.mutex);
    r.watch = nullptr;
}

void AllowUnnamedTemporaries(bool allowed) {
    Requests& r = Asked();
    std::lock_guard<std::mutex> guard(r.mutex);
    r.unnamed = allowed;
}

}  // namespace tolvek::test

namespace tolvek::platform {

using test::FaultAt;

int ProbeWrite(const std::string& path) {
    if (const int error = FaultAt(WriteStage::Open)) return error;
    return system::ProbeWrite(path);
}

int OpenSpecial(const std::string& path, Handle& handle) {
    // The handle is reset before any early return, so a failed call never leaves the caller a
    // stale handle.
    handle = kNoHandle;
    if (const int error = FaultAt(WriteStage::Open)) return error;
    return system::OpenSpecial(path, handle);
}

int WriteSome(Handle handle, const char* bytes, std::size_t size, std::size_t& put) {
    put = 0;
    if (const int error = FaultAt(WriteStage::Write)) {
        // A failing device takes part of the data before it gives up.
        std::string_view part(bytes, size / 2);
        std::size_t some = 0;
        while (!part.empty() && system::WriteSome(handle, part.data(), part.size(), some) == 0) {
            part.remove_prefix(some);
            put += some;
        }
        return error;
    }
    return system::WriteSome(handle, bytes, size, put);
}

int Sync(Handle handle) {
    if (const int error = FaultAt(WriteStage::Sync)) return error;
    return system::Sync(handle);
}

int CreateTemporary(const std::string& folder, Handle& handle, std::string& name) {
    handle = kNoHandle;
    name.clear();
    if (const int error = FaultAt(WriteStage::Open)) return error;
    // The settings are copied under the lock, and the system call and the watch then run without
    // holding it. The mutex is not recursive, so a watch that called into these functions would
    // otherwise block.
    test::Requests& r = test::Asked();
    bool unnamed = true;
    std::function<void(const std::string&, std::intptr_t)> watch;
    {
        std::lock_guard<std::mutex> guard(r.mutex);
        unnamed = r.unnamed;
        watch = r.watch;
    }
    if (const int error = system::CreateTemporary(folder, handle, name, unnamed)) return error;
    // The watch sees only temporaries that were actually created, and the name is empty for an
    // unnamed file.
    if (watch) watch(name, handle);
    return 0;
}

int Publish(Handle handle, const std::string& name, const std::string& target, bool replace) {
    if (const int error = FaultAt(WriteStage::Rename)) return error;
    return system::Publish(handle, name, target, replace);
}

}  // namespace tolvek::platform
