/*
 * Opens the file or folder a second time and tries its lock there, as another program would.
 */
#include "support/OtherPrograms.h"

#include <cerrno>

#include "core/platform/Platform.h"

namespace tolvek::test {

HeldLock::HeldLock(const std::string& file) {
    platform::Handle handle = platform::kNoHandle;
    const std::string path = platform::Absolute(file);
    const int opened = platform::OpenToLock(path, handle);
    // EISDIR from OpenToLock means a folder, opened through OpenFolderToLock; any failure returns
    // early, leaving Held() false.
    if (opened == EISDIR ? platform::OpenFolderToLock(path, handle) != 0 : opened != 0) return;
    m_handle = handle;
    // The handle is kept even when TryLock refuses, so the destructor still closes it.
    m_held = platform::TryLock(handle) == 0;
}

HeldLock::~HeldLock() { platform::Close(m_handle); }

}  // namespace tolvek::test
