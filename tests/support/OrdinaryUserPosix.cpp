/*
 * Switches only the file-system identity to the ordinary user's ids while the process runs as
 * root, and chowns files to those ids; for any other user nothing is switched.
 */
#include "support/OrdinaryUser.h"

#include <sys/fsuid.h>
#include <unistd.h>

namespace tolvek::test {

namespace {
constexpr uid_t kOrdinaryUid = 65534;
constexpr gid_t kOrdinaryGid = 65534;
}  // namespace

AsOrdinaryUser::AsOrdinaryUser() {
    // Not root: m_active stays false, so the destructor touches nothing and Uid() gives the
    // process's own ids.
    if (::geteuid() != 0) return;
    m_active = true;
    ::setfsgid(kOrdinaryGid);
    ::setfsuid(kOrdinaryUid);
}

AsOrdinaryUser::~AsOrdinaryUser() {
    if (!m_active) return;
    ::setfsuid(0);
    ::setfsgid(0);
}

unsigned AsOrdinaryUser::Uid() { return ::geteuid() == 0 ? kOrdinaryUid : ::geteuid(); }
unsigned AsOrdinaryUser::Gid() { return ::geteuid() == 0 ? kOrdinaryGid : ::getegid(); }

bool GiveToOrdinaryUser(const std::string& path) {
    return ::chown(path.c_str(), AsOrdinaryUser::Uid(), AsOrdinaryUser::Gid()) == 0;
}

}  // namespace tolvek::test
