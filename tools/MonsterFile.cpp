#include "tools/MonsterFile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "core/FileIO.h"

namespace tolvek {

namespace {

std::uint32_t ReadWord(std::string_view bytes, std::size_t at) {
    std::uint32_t w = 0;
    for (std::size_t i = 0; i < 4; ++i)
        w |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return w;
}

void AppendWord(std::string& out, std::uint32_t w) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((w >> (8 * i)) & 0xFF));
}

std::string Header(std::int32_t count) {
    std::string out(kMonsterFileSignature);
    AppendWord(out, static_cast<std::uint32_t>(count));
    return out;
}

// The number of records a file of `size` bytes with this header holds, or -1
// when the header is not a monster file's or promises more than the file holds.
std::int64_t CheckedCount(std::string_view header, std::uint64_t size) {
    if (header.size() < kMonsterFileHeaderSize || header.substr(0, kMonsterFileSignature.size()) != kMonsterFileSignature)
        return -1;
    const auto count = static_cast<std::int32_t>(ReadWord(header, kMonsterFileSignature.size()));
    if (count < 0) return -1;
    if (static_cast<std::uint64_t>(count) > (size - kMonsterFileHeaderSize) / kMonsterRecordSize) return -1;
    return count;
}

enum class Raw { Ok, Missing, NotOpened, WrongKind, Empty };

// Reads the header and the records the header counts, and nothing past them,
// so a large file of another kind costs only its first bytes. `Empty` is a file
// of no bytes, or of the signature alone.
Raw ReadCatalogue(const std::string& path, std::string& bytes, std::int64_t& count) {
    std::error_code ec;
    const std::filesystem::path p(path);
    if (path.empty()) return Raw::NotOpened;
    if (!std::filesystem::exists(p, ec)) return ec ? Raw::NotOpened : Raw::Missing;
    // Folders, pipes and devices are not catalogues (and a pipe could block the reader).
    if (!std::filesystem::is_regular_file(p, ec)) return Raw::NotOpened;
    std::ifstream in(p, std::ios::binary);
    if (!in) return Raw::NotOpened;
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    in.seekg(0, std::ios::beg);
    if (end < 0 || !in) return Raw::NotOpened;
    const auto size = static_cast<std::uint64_t>(end);
    if (size == 0) return Raw::Empty;

    std::string header(kMonsterFileHeaderSize, '\0');
    in.read(header.data(), static_cast<std::streamsize>(std::min<std::uint64_t>(size, header.size())));
    if (size == kMonsterFileSignature.size() && header.substr(0, size) == kMonsterFileSignature) return Raw::Empty;
    if (size < kMonsterFileHeaderSize || !in) return Raw::WrongKind;
    count = CheckedCount(header, size);
    if (count < 0) return Raw::WrongKind;

    bytes = std::move(header);
    bytes.resize(kMonsterFileHeaderSize + static_cast<std::size_t>(count) * kMonsterRecordSize);
    in.read(bytes.data() + kMonsterFileHeaderSize, static_cast<std::streamsize>(bytes.size() - kMonsterFileHeaderSize));
    if (!in) return Raw::NotOpened;  // the file shrank or failed under us
    return Raw::Ok;
}

std::string CannotWrite(const std::string& path) {
    return std::string(kMonsterCannotWritePrefix) + Utf8ToCp1250Lossy(path);
}

// Only a regular file (or a new one) may be replaced, and a read-only catalogue
// stays read-only: the rename would replace either regardless.
bool MayReplace(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return true;
    if (ec || status.type() != std::filesystem::file_type::regular) return false;
    return ::access(path.c_str(), W_OK) == 0;
}

MonsterSaveOutcome Store(const std::string& path, std::string_view bytes) {
    if (!MayReplace(path) || !WriteFileAtomically(path, bytes)) return {false, CannotWrite(path)};
    return {true, {}};
}

}  // namespace

MonsterLoadResult ParseMonsterFile(std::string_view bytes, std::vector<CMonster>& list) {
    const std::int64_t count = CheckedCount(bytes, bytes.size());
    if (count < 0) return MonsterLoadResult::WrongKind;
    // Resizing keeps the entries that exist, so their weapon numbers survive.
    list.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i].ReadFromFile(bytes.substr(kMonsterFileHeaderSize + i * kMonsterRecordSize, kMonsterRecordSize));
    return MonsterLoadResult::Loaded;
}

MonsterLoadOutcome LoadMonsterFile(const std::string& path, std::vector<CMonster>& list) {
    std::string bytes;
    std::int64_t count = 0;
    switch (ReadCatalogue(path, bytes, count)) {
        case Raw::Ok:
            ParseMonsterFile(bytes, list);
            return {MonsterLoadResult::Loaded, {}};
        case Raw::Missing:
        case Raw::NotOpened:
            return {MonsterLoadResult::NotOpened, {}};
        case Raw::Empty:
        case Raw::WrongKind:
            break;
    }
    return {MonsterLoadResult::WrongKind, std::string(kMonsterWrongKindMessage)};
}

std::string BuildMonsterFile(std::span<const CMonster> list) {
    std::string out = Header(static_cast<std::int32_t>(list.size()));
    out.reserve(kMonsterFileHeaderSize + list.size() * kMonsterRecordSize);
    for (const CMonster& m : list) m.WriteToFile(out);
    return out;
}

MonsterSaveOutcome AppendMonster(const std::string& path, const CMonster& monster) {
    if (path.empty()) return {false, std::string(kMonsterNoPathMessage)};
    std::string bytes;
    std::int64_t count = 0;
    switch (ReadCatalogue(path, bytes, count)) {
        case Raw::Ok:
            break;
        case Raw::Missing:
        case Raw::Empty:
            count = 0;
            bytes = Header(0);
            break;
        case Raw::NotOpened:
            return {false, CannotWrite(path)};
        case Raw::WrongKind:
            return {false, std::string(kMonsterWrongKindMessage)};
    }
    if (count >= std::numeric_limits<std::int32_t>::max()) return {false, CannotWrite(path)};
    // The old records stay byte for byte; only the count changes and one record follows.
    bytes.replace(0, kMonsterFileHeaderSize, Header(static_cast<std::int32_t>(count + 1)));
    monster.WriteToFile(bytes);
    return Store(path, bytes);
}

MonsterSaveOutcome RewriteMonsterFile(const std::string& path, std::span<const CMonster> list) {
    if (path.empty()) return {false, std::string(kMonsterNoPathMessage)};
    if (list.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return {false, CannotWrite(path)};
    return Store(path, BuildMonsterFile(list));
}

}  // namespace tolvek

namespace tolvek {

std::optional<std::string> MonsterWriteRefusal(const std::string& path) {
    if (path.empty()) return std::string(kMonsterNoPathMessage);
    std::error_code ec;
    const std::filesystem::path p(path);
    const auto status = std::filesystem::status(p, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        // A new file: its folder must exist and take new files.
        const std::filesystem::path folder = p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
        if (!std::filesystem::is_directory(folder, ec) || ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
            return CannotWrite(path);
        return std::nullopt;
    }
    if (ec || status.type() != std::filesystem::file_type::regular ||
        ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return CannotWrite(path);
    std::string bytes;
    std::int64_t count = 0;
    switch (ReadCatalogue(path, bytes, count)) {
        case Raw::Ok:
        case Raw::Empty:
        case Raw::Missing:
            return std::nullopt;
        case Raw::NotOpened:
            return CannotWrite(path);
        case Raw::WrongKind:
            break;
    }
    return std::string(kMonsterWrongKindMessage);
}

}  // namespace tolvek
