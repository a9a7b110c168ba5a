#pragma once
// Starting another program of the installation: the command line hands its
// "sheet" command to a helper program that holds the drawing (the other
// commands then never load it). Before a program of the installation is run
// it is checked (TrustProgram): a program that another user could have put
// or changed there is never started. The two systems' versions are
// ProcessPosix.cpp and ProcessWindows.cpp (the build picks one).

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvek::platform {

// The running program's own executable file (an absolute UTF-8 path), or ""
// when the system does not say (Linux: /proc/self/exe, Windows:
// GetModuleFileNameW).
std::string OwnExecutable();

// The file name of the program `name` on this system: `name` itself (POSIX),
// `name` and ".exe" (Windows).
std::string ProgramFileName(std::string_view name);

// Whether a program file may be run as a part of this installation.
enum class ProgramTrust {
    Trusted,          // it may be run
    Missing,          // no regular file there (nothing, a folder, a device, a broken link)
    OwnedByOther,     // `culprit` (the file or a folder on its way) belongs to another user
    OpenToOthers,     // `culprit` (the file or a folder on its way) may be changed by other users
    NotBesideProgram, // (Windows) only a program in the running program's own folder is run
    Failed,           // the check itself failed: `error`
};

struct ProgramCheck {
    ProgramTrust trust = ProgramTrust::Missing;
    std::string path;     // Trusted: the program's path with every symlink resolved (run this one)
    std::string culprit;  // OwnedByOther, OpenToOthers: the file or folder at fault
    int error = 0;        // Failed: an errno number, for SystemReason
};

// Checks the program file at `path` (absolute):
// - POSIX: the path is walked from the root folder, following symlinks as the
//   system would. Every folder looked into must belong to the effective user
//   or to root and be writable by nobody else (no write bit for group or
//   others); a folder writable by others is accepted only when it is sticky
//   (as /tmp) and the entry taken from it belongs to the user or to root (a
//   sticky folder lets nobody else rename or remove that entry). The file
//   itself must be a regular file of the user or of root that neither group
//   nor others may write. A group write bit is accepted (on folders and on
//   the file) only when the group is the user's private group
//   (IsPrivateGroup): with umask 002 and a group of one's own (the Debian and
//   Ubuntu default) a user's builds and installations are group-writable, yet
//   nobody else may write them. For root no group is private. Then no other
//   user can have put the program there or change it, nor any folder on its
//   way. (Access control lists, group passwords and programs that run with a
//   user's private group are not looked at.)
// - Windows: the program must be a regular file in the running program's own
//   folder: it is then as safe as the running program itself, whatever the
//   folder's access rules (the installer and the zip put both there).
ProgramCheck TrustProgram(const std::string& path);

#ifndef _WIN32
// An entry of the account database (passwd).
struct AccountEntry {
    std::string name;
    unsigned uid = 0;
    unsigned group = 0;  // the primary group's id
};

// An entry of the group database.
struct GroupEntry {
    std::string name;
    unsigned id = 0;
    std::vector<std::string> members;  // the names listed as its members
};

// Whether `group` is the private group of `user`, so that a write bit for it
// lets nobody but the user write: the user is not root, the group is the
// user's primary group and bears the user's name, it lists no member but the
// user, and every account in `primaryOf` (the accounts of the database whose
// primary group it is) has the user's id. TrustProgram asks it about the
// effective user's entry; the database is read only when a group write bit
// is met.
bool IsPrivateGroup(const AccountEntry& user, const GroupEntry& group, const std::vector<AccountEntry>& primaryOf);
#endif

// How a program that was started ended.
struct ProgramRun {
    int error = 0;   // 0, or why the program did not start (an errno number, for SystemReason)
    int status = 0;  // the program's exit status, when it ended by itself
    int signal = 0;  // POSIX: the signal that ended it (status is then 0); 0 when it ended by itself
    bool timedOut = false;  // RunAndRead: it ran too long or wrote too much, and was ended
};

// Runs `program` (a path) with `arguments` (after its name; the program sees
// `program` as its name) and waits for it: the same standard streams,
// environment and current folder. Flush buffered output first.
ProgramRun RunAndWait(const std::string& program, const std::vector<std::string>& arguments);

// Runs `program` with `arguments` and nothing to read on its standard input,
// keeps what it writes to standard output in `output` (its standard error is
// thrown away) and waits for it. A program still running after `limit`, or
// writing more than `largest` bytes, is ended (timedOut; `output` then holds
// what came so far).
ProgramRun RunAndRead(const std::string& program, const std::vector<std::string>& arguments, std::string& output,
                      std::size_t largest, std::chrono::milliseconds limit);

}  // namespace tolvek::platform
