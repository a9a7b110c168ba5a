/*
 * Reads the arguments from the UTF-16 command line and writes UTF-8 either as raw bytes or, on a
 * console, as UTF-16. Console writes go through WriteConsoleText. It holds back the bytes of a
 * character cut at the end of one call in g_pending, per descriptor and under a mutex, and puts
 * them in front of the next call's text.
 */
#include "core/platform/Terminal.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>

#include <windows.h>
#include <io.h>
#include <shellapi.h>

#include "core/platform/Win32Error.h"
#include "core/platform/WideText.h"

namespace tolvek::platform {

namespace {

// How many bytes at the end of `utf8` start a character that is not complete yet.
std::size_t IncompleteTail(std::string_view utf8) {
    const std::size_t look = std::min<std::size_t>(utf8.size(), 3);
    // Example: text ending in 0xE2 0x82 finds its lead byte at back 2, and length 3 > 2 gives a
    // tail of 2. A complete 0xE2 0x82 0xAC finds the lead at back 3 and returns 0.
    for (std::size_t back = 1; back <= look; ++back) {
        const auto c = static_cast<unsigned char>(utf8[utf8.size() - back]);
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

// A console shows UTF-16 characters; bytes of a character cut by the caller's
// buffer wait here for the rest.
std::mutex g_consoleMutex;
std::map<int, std::string> g_pending;

int WriteConsoleText(HANDLE console, int fd, std::string_view utf8) {
    std::lock_guard<std::mutex> guard(g_consoleMutex);
    std::string text = std::move(g_pending[fd]);
    text.append(utf8);
    const std::size_t tail = IncompleteTail(text);
    // The tail is stored before writing, so it waits for the next call even if this write fails.
    g_pending[fd] = text.substr(text.size() - tail);
    text.resize(text.size() - tail);
    const std::wstring converted = Utf8ToWide(text);
    std::wstring_view wide = converted;
    while (!wide.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size(), 8192));
        DWORD written = 0;
        if (!::WriteConsoleW(console, wide.data(), chunk, &written, nullptr)) return ErrnoFromWin32(::GetLastError());
        if (written == 0) return EIO;
        wide.remove_prefix(written);
    }
    return 0;
}

}  // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    // Falls back to argv when the system line cannot be split. Element 0 is the program and is
    // skipped.
    if (wide == nullptr) return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) args.push_back(WideToUtf8(wide[i]));
    ::LocalFree(wide);
    return args;
}

int WriteOutput(int fd, std::string_view utf8) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return EBADF;
    DWORD mode = 0;
    // GetConsoleMode succeeds only for a console; files and pipes get the bytes unchanged.
    if (::GetConsoleMode(handle, &mode)) return WriteConsoleText(handle, fd, utf8);
    while (!utf8.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(utf8.size(), 1u << 20));
        DWORD written = 0;
        if (!::WriteFile(handle, utf8.data(), chunk, &written, nullptr)) return ErrnoFromWin32(::GetLastError());
        if (written == 0) return EIO;
        utf8.remove_prefix(written);
    }
    return 0;
}

}  // namespace tolvek::platform
