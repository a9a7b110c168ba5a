// The options file: whatever a file holds, loading it and saving the record
// over a copy of it, then loading and saving that again, changes nothing more.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/Opcje.h"
#include "fuzz/FuzzCheck.h"

using namespace tolvek;

namespace {

// A folder of this process's own, removed at exit (the name outlives every
// destructor, so the exit handler can still use it).
const std::string& Folder() {
    static const std::string* const folder = [] {
        const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        const std::filesystem::path dir = base / ("tolvek-fuzz-options-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        return new std::string(dir.string());
    }();
    static const int cleanup = std::atexit([] { std::filesystem::remove_all(Folder()); });
    (void)cleanup;
    return *folder;
}

void Write(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Loads base.ini into a fresh record and saves it over the file next.ini,
// which starts as a copy of base.ini. A file that cannot be read (UTF-8 text
// holding a character the code page lacks) is never saved over: it stays.
std::string LoadAndSave(const std::string& base, const std::string& next) {
    COpcje options;
    options.m_nazwa_pliku = base;
    const bool loaded = options.Load();
    const std::string before = Read(base + ".ini");
    Write(next + ".ini", before);
    options.m_nazwa_pliku = next;
    std::string error;
    const bool saved = options.Save(&error);
    fuzz::Check(saved || !loaded, "the options file is saved");
    fuzz::Check(saved || Read(next + ".ini") == before, "a file that cannot be read is left as it was");
    return Read(next + ".ini");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string dir = Folder();
    Write(dir + "/a.ini", fuzz::Bytes(data, size));
    const std::string first = LoadAndSave(dir + "/a", dir + "/b");
    const std::string second = LoadAndSave(dir + "/b", dir + "/c");
    fuzz::Check(first == second, "load, save, load, save gives the same file");
    return 0;
}
