#pragma once
// Runs the file operations of a test as an ordinary user (nobody/nogroup), so
// that permissions bind even when the tests run as root. Only the file-system
// identity of the process changes, and it is restored at the end of the scope.
// A test that is not run as root already is an ordinary user.
//
// On Windows nothing changes hands: a read-only attribute binds every user,
// so the same tests stop a save there through the attribute that
// std::filesystem::permissions sets when the write permission goes.
// (OrdinaryUserPosix.cpp, OrdinaryUserWindows.cpp)

#include <string>

namespace tolvek::test {

class AsOrdinaryUser {
public:
    AsOrdinaryUser();
    ~AsOrdinaryUser();
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

    // The ordinary user's id, for files the test hands over to it.
    static unsigned Uid();
    static unsigned Gid();

private:
    bool m_active = false;
};

// Hands the file or folder over to the ordinary user (a no-op on Windows);
// false when that fails.
bool GiveToOrdinaryUser(const std::string& path);

}  // namespace tolvek::test
