#pragma once
// What other programs do to the files and streams a test uses, on either
// system (OtherProgramsPosix.cpp, OtherProgramsWindows.cpp).

#include <cstdint>
#include <string>

namespace tolvek::test {

// Another program in the middle of its own change of `file`: it holds the
// file's lock, the one FileLock takes, until destroyed (through a second
// opening of the file, which binds this program as another one would). For a
// folder, the lock that stands for the files not yet in it.
class HeldLock {
public:
    explicit HeldLock(const std::string& file);
    ~HeldLock();
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    bool Held() const { return m_held; }

private:
    std::intptr_t m_handle = -1;
    bool m_held = false;
};

// An output that refuses every write, as a descriptor for standard output,
// and the reason the program gives for it (UTF-8): /dev/full ("brak miejsca
// na dysku") on POSIX, a pipe whose reader has gone ("odbiorca danych
// zamknął potok") on Windows, which has no full device.
class FailingOutput {
public:
    FailingOutput();
    ~FailingOutput();
    FailingOutput(const FailingOutput&) = delete;
    FailingOutput& operator=(const FailingOutput&) = delete;
    int Descriptor() const { return m_fd; }
    static std::string Reason();

private:
    int m_fd = -1;
};

// A descriptor open for writing to an existing file, -1 when it cannot be
// opened; closed with CloseDescriptor.
int OpenDescriptorForWriting(const std::string& path);
void CloseDescriptor(int fd);

// Makes every write beyond `limit` bytes fail ("plik jest za duży") for the
// lifetime of the object, as a full disk would, whatever the user's rights.
// POSIX: the file size limit (RLIMIT_FSIZE). Windows has no such limit: a
// ScopedWriteFault (WriteFaults.h) fails every write of a save instead, so a
// test writes only files larger than the limit under it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t limit);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct State;
    State* m_state;
};

// Windows: another process holds the file at `path` open without sharing it
// (as an editor or a spreadsheet does) until destroyed; Held() says whether
// it does. POSIX has no such thing: nothing is held there.
class HeldOpenElsewhere {
public:
    explicit HeldOpenElsewhere(const std::string& path);
    ~HeldOpenElsewhere();
    HeldOpenElsewhere(const HeldOpenElsewhere&) = delete;
    HeldOpenElsewhere& operator=(const HeldOpenElsewhere&) = delete;
    bool Held() const { return m_held; }

private:
    std::intptr_t m_process = -1;
    std::intptr_t m_release = -1;
    bool m_held = false;
};

}  // namespace tolvek::test
