#pragma once
// The system underneath the file layer of core/FileIO.h: the few calls that
// differ from one operating system to another. core/platform/FileIOPosix.cpp
// implements them for Linux and other POSIX systems, and
// core/platform/FileIOWindows.cpp for Windows; the build compiles the one for
// the system it builds on. The rules of the file layer
// (what is refused, how a save stays whole, how locks wait) live in
// core/FileIO.cpp on top of these calls and are the same everywhere.
//
// Conventions for every function here:
// - Paths are passed to the system as they are (the program's paths are
//   UTF-8; on POSIX bytes go through unchanged).
// - A function that can fail returns 0 on success and otherwise an error
//   number of <cerrno> (ENOENT, EACCES, ENOSPC, EEXIST ...). A system with
//   its own error codes translates them to the nearest of these numbers, so
//   that SystemReason (core/FileIO.h) says why in Polish.
// - Interrupted calls (EINTR) are retried inside; callers never see EINTR.
// - A Handle is an open file of the system (a descriptor on POSIX). Every
//   handle given out is closed with Close, and is not inherited by programs
//   the process starts.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tolvek::platform {

using Handle = std::intptr_t;
inline constexpr Handle kNoHandle = -1;

// ---- Looking at files ------------------------------------------------------------

enum class Kind {
    Regular,  // an ordinary file
    Folder,
    Special,  // a device, a pipe, a socket: written in place, never replaced
};

// Which file a path names: two paths name the same file exactly when their
// identities are equal (POSIX: device and inode number).
struct FileId {
    std::uint64_t device = 0;
    std::uint64_t node = 0;
    friend bool operator==(const FileId&, const FileId&) = default;
};

struct Info {
    Kind kind = Kind::Regular;
    std::uint64_t size = 0;  // bytes, for a regular file
    FileId id;
    // The access a replacement keeps (SetFinalAccess): POSIX permission bits
    // (07777) and owner; another system may leave them 0 and ignore them.
    std::uint32_t mode = 0;
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
};

// The reason (CP1250) this system gives an error number its own way (a quota,
// a file open in another program, a system's own code), or nothing: the
// reasons every system shares are the file layer's own (SystemReason), which
// asks this first.
std::optional<std::string> SystemOnlyReason(int error);

// What is at `path`, following symlinks. ENOENT when nothing is there (also
// for a dangling symlink).
int Look(const std::string& path, Info& info);

// What an open handle refers to.
int LookAt(Handle handle, Info& info);

// What is at `path` itself, a final symlink not followed: `link` says whether
// it is one (its Info then is the link's own, of kind Special). ENOENT when
// nothing is there.
int LookHere(const std::string& path, Info& info, bool& link);

// `path` with its symlinks followed, one after another, to the file they
// finally name; that file need not exist yet (a dangling link gives the path
// it points to). A path that is no symlink comes back as it is. ELOOP after
// too many links. A system without symlinks gives the path back unchanged.
int FollowLinks(const std::string& path, std::string& target);

// `path` made absolute against the current folder (unchanged when it is
// absolute already). No symlinks are followed and nothing need exist.
std::string Absolute(const std::string& path);

// The folder part of `path`, as the system separates it: "." for a bare
// name, the root folder for a file in the root.
std::string FolderOf(const std::string& path);

// 0 when the program may write `path`: an existing file to change, or, for a
// folder, new files to create in it (POSIX: access for the effective user).
// EACCES, EROFS ... otherwise. Nothing is changed by asking.
int MayWrite(const std::string& path);

// ---- Reading ---------------------------------------------------------------------

// Opens an existing file for reading. The opening itself never waits (a pipe
// without a writer does not block it) and never makes a terminal the
// program's own. The caller checks the kind with LookAt before reading.
int OpenToRead(const std::string& path, Handle& handle);

// Reads up to `size` bytes at the handle's position; `got` is 0 at the end.
int ReadSome(Handle handle, char* buffer, std::size_t size, std::size_t& got);

// ---- Writing ---------------------------------------------------------------------

// The six calls of this part that a save makes (the save calls: ProbeWrite,
// OpenSpecial, WriteSome, Sync, CreateTemporary, Publish) are defined in
// core/platform/SaveCalls.cpp, which hands each one to the system's own of the
// same name (namespace `system`, at the end of this file) and holds nothing
// else, so that a program that defines the six itself links without it. The
// test programs do (tests/support/WriteFaults.cpp): theirs fail a save at any
// step as a full disk or a failing device would, and otherwise pass each call
// on to the system's.

// Opens an existing regular file for writing, without truncating or
// otherwise changing it, and closes it again: whether the program may write it.
int ProbeWrite(const std::string& path);

// Opens an existing special file (device, pipe) for writing in place. The
// opening does not wait: a pipe nobody reads is refused (ENXIO); later writes
// wait for the reader as usual.
int OpenSpecial(const std::string& path, Handle& handle);

// Writes up to `size` bytes; `put` says how many went out (0 < put unless an
// error is returned).
int WriteSome(Handle handle, const char* bytes, std::size_t size, std::size_t& put);

// Flushes what was written to the device (fsync). The caller decides whether
// EINVAL, EROFS or ENOTSUP (a pipe or device that cannot be synced) count.
int Sync(Handle handle);

// Closes the handle, letting go of any lock taken through it. 0 also when the
// close was interrupted; otherwise the error of the last, delayed write.
int Close(Handle handle);

// A new, empty file of the program's own in `folder`, open for writing, to be
// filled and then given its name with Publish:
// - where the system allows it the file has no name at all (Linux O_TMPFILE):
//   `name` comes back empty, and a program killed before Publish leaves
//   nothing behind;
// - otherwise it gets a hidden name of the program's own form
//   (TemporaryNames.h), never an existing file's; `name` is the full path.
// From its first instant no other user has any access to it, and it carries
// the mark that RemoveStaleTemporaries looks for (POSIX: the permissions
// 0200, which no file of a person has, and on Linux the extended attribute
// "user.tolvek.temporary" where the file system keeps one; Windows: the
// system attribute). It keeps the permissions (Windows: the attribute) until
// SetFinalAccess, the extended attribute until Publish.
int CreateTemporary(const std::string& folder, Handle& handle, std::string& name);

// Gives the temporary file of CreateTemporary (still open as `handle`, its
// data synced) the path `target` in the same folder, atomically:
// - with `replace`, an existing file at `target` is replaced in one step
//   (readers see the whole old or the whole new file);
// - without it, a `target` that exists is never touched: EEXIST, and the
//   temporary file stays unpublished, so another name can be tried.
// On success the temporary name (if any) is gone, and so is the mark's
// attribute; `handle` stays open and now refers to the file at `target` (a
// lock taken through it stays). On
// failure nothing at `target` changed. (POSIX cannot replace a file with an
// unnamed one in one call: it gets a name of CreateTemporary's form for the
// instant before the renaming.)
int Publish(Handle handle, const std::string& name, const std::string& target, bool replace);

// Removes the file at `path` (a name only; an open handle stays usable).
int Remove(const std::string& path);

// Makes the newest changes of the folder's names durable (POSIX: fsync of the
// folder). Folders that cannot be synced are no failure.
void SyncFolder(const std::string& folder);

// Gives the filled temporary file its final permissions, just before
// Publish: with `replaced`, the permission bits of the file it replaces, and
// its owner and group where the system allows (a failure to change the owner
// is silently accepted; a failure to set the permissions is returned); a
// private file (`privateFile`) 0600; otherwise those of a new file (0666
// less the umask).
int SetFinalAccess(Handle handle, const Info* replaced, bool privateFile);

// True when `error` (ENOSPC) came from a file system in `folder` that has
// room left but no free file entries (inodes).
bool OutOfFileEntries(int error, const std::string& folder);

// Removes the temporary files of CreateTemporary that a program killed
// while saving left in `folder`: only regular files named as described there
// that still carry its mark, owned by the user the program runs as, and
// unchanged for at least `age`. Files of other programs and of other users,
// and any file without the mark, are never touched. Failures are ignored.
void RemoveStaleTemporaries(const std::string& folder, std::chrono::seconds age);

// ---- Locks -----------------------------------------------------------------------

// Opens the existing file at `path` (symlinks already followed by the
// caller; a final symlink is refused with ELOOP) to take a lock on it, for
// writing (POSIX; without truncating or changing anything), so that only
// users who may change the file can hold its lock, and one who may only read
// it cannot keep its owner from saving. EACCES (EROFS...) when the file may
// not be written; ENOENT when nothing is there; EISDIR for a folder; EINVAL
// for a special file (pipe, device), which is not opened at all. Windows,
// whose range locks need no writing, opens for reading (or, for a file that
// may only be written, for writing).
int OpenToLock(const std::string& path, Handle& handle);

// Opens a folder to take a lock on it that stands for the files not yet in
// it (FileLock of a missing file), with the least access that needs (POSIX:
// reading). ENOTDIR when `folder` is no folder.
int OpenFolderToLock(const std::string& folder, Handle& handle);

// Takes an exclusive lock on the open file (or folder) without waiting: 0 when taken,
// EWOULDBLOCK while another open of the file (in this program or another)
// holds a lock on it. The lock belongs to this handle and ends with Close; it
// binds only programs that take it too (an advisory lock). POSIX: a file's
// lock is an open file description lock (fcntl F_OFD_SETLK, for writing):
// the locks of flock(2), which anyone who may read a file can take, do not
// stand in its way; a folder, which cannot be opened for writing, is locked
// with flock(2).
int TryLock(Handle handle);

// After TryLock gave EWOULDBLOCK: true when what stands in the way is a
// shared lock only (a program reading the file or folder, or holding it open
// locked for reading), not a change of another writer. Nothing is taken.
bool LockedForReading(Handle handle);

// ---- The system's save calls -------------------------------------------------------

// The save calls as the system makes them, with the contracts above; FileIO.cpp
// reaches them only through the save calls of SaveCalls.cpp (see Writing).
namespace system {

int ProbeWrite(const std::string& path);
int OpenSpecial(const std::string& path, Handle& handle);
int WriteSome(Handle handle, const char* bytes, std::size_t size, std::size_t& put);
int Sync(Handle handle);
// With `unnamed` false the file always gets a short name, also where the
// system has unnamed files (the tests run that way too); a system without
// unnamed files ignores it.
int CreateTemporary(const std::string& folder, Handle& handle, std::string& name, bool unnamed);
int Publish(Handle handle, const std::string& name, const std::string& target, bool replace);

}  // namespace system

}  // namespace tolvek::platform
