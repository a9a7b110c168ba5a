/*
 * Windows side of the other programs. A pipe whose reader is closed stands for a refusing output,
 * and a write fault for the file size limit. To hold a file open elsewhere, the test program
 * starts a copy of itself with a switch. In that copy the static g_otherProcessRole, built before
 * main, opens the file, answers on its output and exits when its input closes, so no tests run
 * there.
 */
#include "support/OtherPrograms.h"

#include <cstdlib>
#include <cwchar>
#include <string>

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include "core/FileIO.h"
#include "core/Utf8Path.h"
#include "support/WriteFaults.h"

namespace tolvek::test {

namespace {

std::wstring Wide(const std::string& utf8) { return PathFromUtf8(utf8).wstring(); }

constexpr wchar_t kHoldOpenSwitch[] = L"--tolvek-hold-open";

// A test program started with "--tolvek-hold-open PATH" is the other process
// of HeldOpenElsewhere: it opens PATH without sharing, says "1" (or "0" when
// it could not) on its output and keeps the file until its input closes.
struct OtherProcessRole {
    OtherProcessRole() {
        int count = 0;
        LPWSTR* args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
        // Any other command line than exactly program, switch and path leaves the normal test run
        // alone.
        if (args == nullptr) return;
        if (count != 3 || std::wcscmp(args[1], kHoldOpenSwitch) != 0) {
            ::LocalFree(args);
            return;
        }
        // Share mode 0: no other opening of the file succeeds while this handle lives.
        const HANDLE file =
            ::CreateFileW(args[2], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD n = 0;
        // The answer is written before waiting, so the parent's ReadFile in HeldOpenElsewhere
        // returns.
        const char ready = file != INVALID_HANDLE_VALUE ? '1' : '0';
        ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), &ready, 1, &n, nullptr);
        // ReadFile returns once the parent closes its release end; ExitProcess then lets the file
        // go.
        char c = 0;
        ::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), &c, 1, &n, nullptr);
        ::ExitProcess(0);
    }
} g_otherProcessRole;

}  // namespace

FailingOutput::FailingOutput() {
    int ends[2] = {-1, -1};
    // _O_NOINHERIT keeps both ends out of processes the test starts.
    if (::_pipe(ends, 4096, _O_BINARY | _O_NOINHERIT) != 0) return;
    ::_close(ends[0]);  // the reader is gone before anything is written
    m_fd = ends[1];
}
FailingOutput::~FailingOutput() {
    if (m_fd >= 0) ::_close(m_fd);
}
std::string FailingOutput::Reason() { return "odbiorca danych zamknął potok"; }

int OpenDescriptorForWriting(const std::string& path) {
    return ::_wopen(Wide(path).c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
}
void CloseDescriptor(int fd) { ::_close(fd); }

struct FileSizeLimit::State {
    // Every write of a save fails with EFBIG, whatever the limit, which is ignored.
    ScopedWriteFault fault{WriteStage::Write, EFBIG};
};

FileSizeLimit::FileSizeLimit(std::uint64_t /*limit*/) : m_state(new State) {}
FileSizeLimit::~FileSizeLimit() { delete m_state; }

HeldOpenElsewhere::HeldOpenElsewhere(const std::string& path) {
    // Both pipes are made inheritable. The parent's ends, release and ready, are then made
    // non-inheritable. Otherwise the child would hold a write end of its own input and never see
    // it close.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE childIn = nullptr, release = nullptr, ready = nullptr, childOut = nullptr;
    if (!::CreatePipe(&childIn, &release, &inherit, 0)) return;
    if (!::CreatePipe(&ready, &childOut, &inherit, 0)) {
        ::CloseHandle(childIn);
        ::CloseHandle(release);
        return;
    }
    ::SetHandleInformation(release, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(ready, HANDLE_FLAG_INHERIT, 0);

    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    // The quoted program, switch and path give the child exactly three arguments.
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\" " + kHoldOpenSwitch + L" \"" + Wide(path) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childIn;
    startup.hStdOutput = childOut;
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    // The child's ends are closed right after, so if the child dies before answering, ReadFile on
    // ready ends instead of blocking.
    const bool started = ::CreateProcessW(self, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                          nullptr, &startup, &process);
    ::CloseHandle(childIn);
    ::CloseHandle(childOut);
    if (!started) {
        ::CloseHandle(release);
        ::CloseHandle(ready);
        return;
    }
    ::CloseHandle(process.hThread);
    m_process = reinterpret_cast<std::intptr_t>(process.hProcess);
    m_release = reinterpret_cast<std::intptr_t>(release);
    char answer = 0;
    DWORD n = 0;
    // Held only on a single '1'; a '0', a short read or a failed read leave it false.
    m_held = ::ReadFile(ready, &answer, 1, &n, nullptr) && n == 1 && answer == '1';
    ::CloseHandle(ready);
}

// Closing release ends the child's wait; the child gets up to 10 seconds to exit and let the file
// go.
HeldOpenElsewhere::~HeldOpenElsewhere() {
    if (m_release != -1) ::CloseHandle(reinterpret_cast<HANDLE>(m_release));
    if (m_process != -1) {
        ::WaitForSingleObject(reinterpret_cast<HANDLE>(m_process), 10000);
        ::CloseHandle(reinterpret_cast<HANDLE>(m_process));
    }
}

}  // namespace tolvek::test
