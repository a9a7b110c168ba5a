#include "core/platform/Process.h"

#include <windows.h>

#include <cerrno>

#include "core/platform/WideText.h"
#include "core/platform/Win32Error.h"

namespace tolvek::platform {

namespace {

// One argument on a command line as the C runtime's parser reads it back:
// quoted when it is empty or holds a blank or a quote; a quote escaped with a
// backslash, and the backslashes before a quote (or the closing one) doubled.
void AppendArgument(std::wstring& line, const std::wstring& argument) {
    if (!line.empty()) line += L' ';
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

std::string OwnExecutable() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (size == 0) return {};
        if (size < path.size()) {
            path.resize(size);
            return WideToUtf8(path);
        }
        path.resize(path.size() * 2);  // cut short: try a longer buffer
    }
}

ProgramRun RunInstead(const std::string& program, const std::vector<std::string>& arguments) {
    const std::wstring application = Utf8ToWide(program);
    std::wstring line;
    AppendArgument(line, application);
    for (const std::string& a : arguments) AppendArgument(line, Utf8ToWide(a));

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // The child shares the console and the standard handles; it is waited for,
    // and its exit status becomes this program's.
    if (!CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process))
        return {ErrnoFromWin32(GetLastError()), 0};
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    if (!GetExitCodeProcess(process.hProcess, &status)) status = 1;
    CloseHandle(process.hProcess);
    return {0, static_cast<int>(status)};
}

}  // namespace tolvek::platform
