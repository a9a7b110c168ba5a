#include "tools/MonsterFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>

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
    // Both bounds are checked before anything is allocated for the records.
    const std::uint64_t room = std::min(size, kLargestMonsterFile) - kMonsterFileHeaderSize;
    if (static_cast<std::uint64_t>(count) > room / kMonsterRecordSize) return -1;
    return count;
}

enum class Raw { Ok, Missing, NotOpened, WrongKind, Empty };

// Reads the header and, with `records`, the records the header counts, and
// nothing past them, so a large file of another kind costs only its first
// bytes. `Empty` is a file of no bytes, or of the signature alone. For
// NotOpened, *reason says why (CP1250).
Raw ReadCatalogue(const std::string& path, std::string& bytes, std::int64_t& count, std::string* reason,
                  bool records = true) {
    if (path.empty()) return Raw::NotOpened;
    // Folders, pipes and devices are not catalogues (and a pipe could block the reader).
    FileReader in;
    if (!in.Open(path, reason)) return in.Missing() ? Raw::Missing : Raw::NotOpened;
    const std::uint64_t size = in.Size();
    if (size == 0) return Raw::Empty;

    std::string header;
    if (!in.Read(kMonsterFileHeaderSize, header, reason)) return Raw::NotOpened;
    if (header.size() == kMonsterFileSignature.size() && size == header.size() && header == kMonsterFileSignature)
        return Raw::Empty;
    if (size < kMonsterFileHeaderSize || header.size() < kMonsterFileHeaderSize) return Raw::WrongKind;
    count = CheckedCount(header, size);
    if (count < 0) return Raw::WrongKind;
    if (!records) return Raw::Ok;

    bytes = std::move(header);
    const std::uint64_t length = static_cast<std::uint64_t>(count) * kMonsterRecordSize;
    bytes.reserve(kMonsterFileHeaderSize + static_cast<std::size_t>(length));
    if (!in.Read(length, bytes, reason)) return Raw::NotOpened;
    if (bytes.size() != kMonsterFileHeaderSize + length) {  // the file shrank under us
        *reason = SystemReason(EIO);
        return Raw::NotOpened;
    }
    return Raw::Ok;
}

std::string CannotWrite(const std::string& path, std::string_view reason = {}) {
    return WithReason(std::string(kMonsterCannotWritePrefix) + Utf8ToCp1250Lossy(path), reason);
}

MonsterSaveOutcome Store(const std::string& path, std::string_view bytes) {
    WriteError error;
    if (!WriteWholeFile(path, bytes, &error)) return {false, CannotWrite(path, error.reason)};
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
    std::string reason;
    switch (ReadCatalogue(path, bytes, count, &reason)) {
        case Raw::Ok:
            ParseMonsterFile(bytes, list);
            return {MonsterLoadResult::Loaded, {}, {}};
        case Raw::Missing:
            return {MonsterLoadResult::NotOpened, {}, SystemReason(ENOENT)};
        case Raw::NotOpened:
            return {MonsterLoadResult::NotOpened, {}, std::move(reason)};
        case Raw::Empty:
        case Raw::WrongKind:
            break;
    }
    return {MonsterLoadResult::WrongKind, std::string(kMonsterWrongKindMessage), {}};
}

std::string BuildMonsterFile(std::span<const CMonster> list) {
    std::string out = Header(static_cast<std::int32_t>(list.size()));
    out.reserve(kMonsterFileHeaderSize + list.size() * kMonsterRecordSize);
    for (const CMonster& m : list) m.WriteToFile(out);
    return out;
}

MonsterSaveOutcome AppendMonster(const std::string& path, const CMonster& monster) {
    if (path.empty()) return {false, std::string(kMonsterNoPathMessage)};
    std::string reason;
    const auto lock = FileLock::Acquire(path, &reason);
    if (!lock) return {false, CannotWrite(path, reason)};
    std::string bytes;
    std::int64_t count = 0;
    switch (ReadCatalogue(path, bytes, count, &reason)) {
        case Raw::Ok:
            break;
        case Raw::Missing:
        case Raw::Empty:
            count = 0;
            bytes = Header(0);
            break;
        case Raw::NotOpened:
            return {false, CannotWrite(path, reason)};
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
    std::string reason;
    const auto lock = FileLock::Acquire(path, &reason);
    if (!lock) return {false, CannotWrite(path, reason)};
    // Only a catalogue (or nothing yet) is rewritten: a character, an options
    // file or a text typed in by mistake stays as it is, as with appending.
    std::string header;
    std::int64_t count = 0;
    switch (ReadCatalogue(path, header, count, &reason, false)) {
        case Raw::Ok:
        case Raw::Missing:
        case Raw::Empty:
            break;
        case Raw::NotOpened:
            return {false, CannotWrite(path, reason)};
        case Raw::WrongKind:
            return {false, std::string(kMonsterWrongKindMessage)};
    }
    return Store(path, BuildMonsterFile(list));
}

}  // namespace tolvek

namespace tolvek {

std::optional<std::string> MonsterWriteRefusal(const std::string& path) {
    if (path.empty()) return std::string(kMonsterNoPathMessage);
    std::string reason;
    const std::optional<PathKind> kind = KindOfPath(path, &reason);
    if (!kind) return CannotWrite(path, reason);
    if (*kind == PathKind::Missing) {
        // A new file: its folder must exist and take new files.
        const std::string folder = FolderOfPath(path);
        if (KindOfPath(folder) != PathKind::Folder) return CannotWrite(path, SystemReason(ENOENT));
        if (auto refusal = WriteAccessRefusal(folder)) return CannotWrite(path, *refusal);
        return std::nullopt;
    }
    if (*kind == PathKind::Folder) return CannotWrite(path, SystemReason(EISDIR));
    if (*kind != PathKind::File) return CannotWrite(path, NotRegularFileReason());
    if (auto refusal = WriteAccessRefusal(path)) return CannotWrite(path, *refusal);
    std::string header;
    std::int64_t count = 0;
    switch (ReadCatalogue(path, header, count, &reason, false)) {
        case Raw::Ok:
        case Raw::Empty:
        case Raw::Missing:
            return std::nullopt;
        case Raw::NotOpened:
            return CannotWrite(path, reason);
        case Raw::WrongKind:
            break;
    }
    return std::string(kMonsterWrongKindMessage);
}

}  // namespace tolvek
