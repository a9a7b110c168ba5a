#pragma once
// Runs the file operations of a test as an ordinary user (nobody/nogroup), so
// that permissions bind even when the tests run as root. Only the file-system
// identity of the process changes, and it is restored at the end of the scope.
// A test that is not run as root already is an ordinary user.

#include <sys/fsuid.h>
#include <unistd.h>

namespace tolvek::test {

inline constexpr uid_t kOrdinaryUid = 65534;
inline constexpr gid_t kOrdinaryGid = 65534;

class AsOrdinaryUser {
public:
    AsOrdinaryUser() {
        if (::geteuid() != 0) return;
        m_active = true;
        ::setfsgid(kOrdinaryGid);
        ::setfsuid(kOrdinaryUid);
    }
    ~AsOrdinaryUser() {
        if (!m_active) return;
        ::setfsuid(0);
        ::setfsgid(0);
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

    // The ordinary user's id, for files the test hands over to it.
    static uid_t Uid() { return ::geteuid() == 0 ? kOrdinaryUid : ::geteuid(); }
    static gid_t Gid() { return ::geteuid() == 0 ? kOrdinaryGid : ::getegid(); }

private:
    bool m_active = false;
};

}  // namespace tolvek::test
