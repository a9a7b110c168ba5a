#include "support/OtherPrograms.h"

#include "core/platform/Platform.h"

namespace tolvek::test {

HeldLock::HeldLock(const std::string& file) {
    platform::Handle handle = platform::kNoHandle;
    if (platform::OpenToLock(platform::Absolute(file), handle) != 0) return;
    m_handle = handle;
    m_held = platform::TryLock(handle) == 0;
}

HeldLock::~HeldLock() { platform::Close(m_handle); }

}  // namespace tolvek::test
