// The save calls of core/platform/Platform.h as the program makes them: each
// one is the system's own. This file holds nothing else, so that a program
// that defines these six calls itself (the tests, tests/support/WriteFaults.cpp)
// links without it.
#include "core/platform/Platform.h"

namespace tolvek::platform {

int ProbeWrite(const std::string& path) { return system::ProbeWrite(path); }

int OpenSpecial(const std::string& path, Handle& handle) { return system::OpenSpecial(path, handle); }

int WriteSome(Handle handle, const char* bytes, std::size_t size, std::size_t& put) {
    return system::WriteSome(handle, bytes, size, put);
}

int Sync(Handle handle) { return system::Sync(handle); }

int CreateTemporary(const std::string& folder, Handle& handle, std::string& name) {
    return system::CreateTemporary(folder, handle, name, true);
}

int Publish(Handle handle, const std::string& name, const std::string& target, bool replace) {
    return system::Publish(handle, name, target, replace);
}

}  // namespace tolvek::platform
