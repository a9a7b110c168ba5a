/*
 * Starts other programs on Windows and reports how they ended. Start builds a command line that
 * the child's C runtime splits back into the same arguments, and launches the program with handle
 * inheritance on. RunAndWait lets the child share the console, while RunAndRead hands it a pipe as
 * standard output and polls that pipe against a size limit and a time limit. Ended reads the exit
 * status and closes the process handle, so it comes last and only once per run.
 */
#include "core/platform/Process.h"

#include <windows.h>

#include <cerrno>
#include <chrono>

#include "core/platform/WideText.h"
#include "core/platform/Win32Error.h"

namespace tolvek::platform {

namespace {

// One argument on a command line as the C runtime's parser reads it back:
// quoted when it is empty or holds a blank or a quote; a quote escaped with a
// backslash, and the backslashes before a quote (or the closing one) doubled.
void AppendArgument(std::wstring& line, const std::wstring& argument) {
    if (!line.empty()) line += L' ';
    // An empty argument takes the quoted path and comes out as two quotes. Backslashes need no
    // care unless a quote follows them.
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"') backslashes = backslashes * 2 + 1;
        line.append(backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

}  // namespace

std::string ProgramFileName(std::string_view name) { return std::string(name) + ".exe"; }

std::string OwnExecutable() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A path that is cut short comes back with the buffer's full size, so only a smaller size
        // means the whole path was copied. Zero is a failure and gives an empty string.
        const DWORD size = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (size == 0) return {};
        if (size < path.size()) {
            path.resize(size);
            return WideToUtf8(path);
        }
        path.resize(path.size() * 2);  // cut short: try a longer buffer
    }
}

namespace {

// The full form of a path as the system reads it (".." and "." taken out, "/" as "\").
std::wstring FullPath(const std::wstring& path) {
    // Asked with no buffer, the call returns the length needed including the terminator. Any
    // failure, or a second length that no longer fits, gives back the input unchanged.
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (written == 0 || written >= size) return path;
    full.resize(written);
    return full;
}

bool SameFolder(const std::wstring& a, const std::wstring& b) {
    // The comparison is ordinal with case ignored, so folders that differ only in letter case
    // match.
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

// Starts the program; `startup` says which handles it gets.
int Start(const std::string& program, const std::vector<std::string>& arguments, STARTUPINFOW& startup,
          PROCESS_INFORMATION& process) {
    const std::wstring application = Utf8ToWide(program);
    std::wstring line;
    // The program also opens the line as its first argument. CreateProcessW gets a writable buffer
    // because it may change the line.
    AppendArgument(line, application);
    for (const std::string& a : arguments) AppendArgument(line, Utf8ToWide(a));
    startup.cb = sizeof(startup);
    if (!CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process))
        return ErrnoFromWin32(GetLastError());
    CloseHandle(process.hThread);
    return 0;
}

ProgramRun Ended(HANDLE process) {
    DWORD status = 1;
    if (!GetExitCodeProcess(process, &status)) status = 1;
    CloseHandle(process);
    return {0, static_cast<int>(status), 0, false};
}

}  // namespace

ProgramCheck TrustProgram(const std::string& path) {
    const std::wstring wide = FullPath(Utf8ToWide(path));
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    // Full paths are compared, so relative parts and ".." are resolved first. A missing file or a
    // folder gives Missing, and an own path that cannot be read gives Failed.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return {ProgramTrust::Missing, {}, {}, 0};
    const std::string own = OwnExecutable();
    if (own.empty()) return {ProgramTrust::Failed, {}, {}, ENOENT};
    const std::string folder = WideToUtf8(wide.substr(0, wide.find_last_of(L'\\')));
    const std::wstring ownFull = FullPath(Utf8ToWide(own));
    if (!SameFolder(wide.substr(0, wide.find_last_of(L'\\')), ownFull.substr(0, ownFull.find_last_of(L'\\'))))
        return {ProgramTrust::NotBesideProgram, {}, folder, 0};
    return {ProgramTrust::Trusted, WideToUtf8(wide), {}, 0};
}

ProgramRun RunAndWait(const std::string& program, const std::vector<std::string>& arguments) {
    // The child shares the console and the standard handles.
    STARTUPINFOW startup{};
    PROCESS_INFORMATION process{};
    if (const int error = Start(program, arguments, startup, process)) return {error, 0, 0, false};
    WaitForSingleObject(process.hProcess, INFINITE);
    return Ended(process.hProcess);
}

ProgramRun RunAndRead(const std::string& program, const std::vector<std::string>& arguments, std::string& output,
                      std::size_t largest, std::chrono::milliseconds limit) {
    output.clear();
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherited, 0)) return {ErrnoFromWin32(GetLastError()), 0, 0, false};
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    HANDLE nothing = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                 OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nothing;
    startup.hStdOutput = writeEnd;
    startup.hStdError = nothing;
    PROCESS_INFORMATION process{};
    const int error = Start(program, arguments, startup, process);
    // The parent's copy of the write end is closed right after the start so that the pipe breaks
    // when the child exits. With it open, PeekNamedPipe would never fail, and only the deadline
    // would end the loop.
    CloseHandle(writeEnd);
    if (nothing != INVALID_HANDLE_VALUE) CloseHandle(nothing);
    if (error != 0) {
        CloseHandle(readEnd);
        return {error, 0, 0, false};
    }

    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(limit.count());
    bool cut = false;
    bool ended = false;
    for (;;) {
        DWORD waiting = 0;
        const bool open = PeekNamedPipe(readEnd, nullptr, 0, nullptr, &waiting, nullptr) != 0;
        // Waiting output is read before anything else, so data written just before the exit is
        // still taken. The output can end up as much as one buffer (4096 bytes) past largest
        // before the cut.
        if (open && waiting > 0) {
            char buffer[4096];
            DWORD got = 0;
            if (!ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr)) break;
            output.append(buffer, got);
            if (output.size() > largest) {
                cut = true;
                break;
            }
            continue;
        }
        // This is reached once nothing is waiting and the child has ended or the pipe is closed.
        // The rest of the time limit still applies.
        if (ended || !open) {
            // Everything it wrote is read: what is left is to wait for it.
            const ULONGLONG now = GetTickCount64();
            const DWORD rest = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
            cut = WaitForSingleObject(process.hProcess, rest) != WAIT_OBJECT_0;
            break;
        }
        // Polls every 5 ms. A true ended takes effect only on the next pass, after one more look
        // at the pipe.
        ended = WaitForSingleObject(process.hProcess, 5) == WAIT_OBJECT_0;
        if (!ended && GetTickCount64() >= deadline) {
            cut = true;
            break;
        }
    }
    CloseHandle(readEnd);
    // Both the size limit and the time limit end here. The child is killed with status 1 and
    // waited for, so Ended reads that status and timedOut is set.
    if (cut) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    ProgramRun run = Ended(process.hProcess);
    run.timedOut = cut;
    return run;
}

}  // namespace tolvek::platform
