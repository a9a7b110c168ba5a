/*
 * Creates a randomly named folder under the system temporary folder and removes it, with its
 * contents, on destruction. File, ReadAll and WriteAll take UTF-8 texts and convert them through
 * PathFromUtf8. ScopedCurrentDir saves the current folder, switches to another one and switches
 * back when destroyed.
 */
#include "support/TempDir.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "core/Utf8Path.h"

namespace tolvek::test {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("tolvek-test-" + std::to_string(rd()));
        // create_directory returns false when the name already exists, so a clash tries a new
        // random name. The constructor throws only after 100 clashes.
        if (std::filesystem::create_directory(candidate)) {
            m_path = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    // The folder itself is opened up first, so that the walk below can enter it.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    // Files made read-only (on Windows: the read-only attribute) cannot be removed otherwise.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code ignored;
        if (it->is_symlink(ignored)) continue;  // never what a link points to
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
    }
    // Every step uses error codes, so a failed cleanup leaves files behind but never throws from
    // the destructor.
    std::filesystem::remove_all(m_path, ec);
}

std::string TempDir::File(const std::string& name) const { return Utf8FromPath(m_path / PathFromUtf8(name)); }

std::string TempDir::ReadAll(const std::string& path) {
    // Binary mode keeps the bytes exactly as stored, with no newline translation on either side.
    std::ifstream in(PathFromUtf8(path), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void TempDir::WriteAll(const std::string& path, const std::string& bytes) {
    // trunc replaces any existing contents rather than writing over the start of them.
    std::ofstream out(PathFromUtf8(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// m_old is taken before the change, so if the change throws there is nothing to restore.
ScopedCurrentDir::ScopedCurrentDir(const std::filesystem::path& dir) : m_old(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
}

ScopedCurrentDir::~ScopedCurrentDir() {
    std::error_code ec;
    // The error-code overload keeps a failed return from throwing out of the destructor.
    std::filesystem::current_path(m_old, ec);
}

}  // namespace tolvek::test
