#pragma once
// The monster file: a signature, a count and the records one after another.
//
//   offset 0   10 bytes  "KCMONFILE" and a zero byte
//   offset 10   4 bytes  number of records N, signed, little-endian
//   offset 14            N records of kMonsterRecordSize bytes, in list order
//
// The manager loads the whole file, appends one monster, or rewrites the whole
// file. Writes go through the safe writer of core/FileIO.h, so a failure never
// leaves a half-written catalogue, and hold the catalogue's lock (FileLock),
// so two programs changing one catalogue at once never lose a monster. Paths are
// passed to the system unchanged; messages are CP1250, ready for a message
// box, and a failed write names the system's reason after the path.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Cp1250.h"
#include "tools/Monster.h"

namespace tolvek {

inline constexpr std::string_view kMonsterFileSignature{"KCMONFILE\0", 10};
inline constexpr std::size_t kMonsterFileHeaderSize = 14;
// The largest catalogue read: 1 GiB, some 370 000 monsters, far beyond any
// real one. A header that claims more records is a damaged file.
inline constexpr std::uint64_t kLargestMonsterFile = 1ull << 30;

inline constexpr std::string_view kMonsterWrongKindMessage = "Zły typ pliku lub plik uszkodzony"_cp;
inline constexpr std::string_view kMonsterNoPathMessage = "Nie podano nazwy pliku z potworami."_cp;
inline constexpr std::string_view kMonsterCannotWritePrefix = "Nie można zapisać pliku potworów: "_cp;

enum class MonsterLoadResult {
    Loaded,     // the list now holds the file's monsters
    NotOpened,  // no such file (or unreadable): nothing to report, the list untouched
    WrongKind,  // not a monster file, or a damaged one: show message, the list untouched
};

struct MonsterLoadOutcome {
    MonsterLoadResult result;
    std::string message;  // kMonsterWrongKindMessage for WrongKind, empty otherwise
    std::string reason;   // NotOpened: why, in Polish (CP1250), for those who report it
};

// Reads the whole file into list. On Loaded the list is resized to the file's
// count: existing entries keep what the file does not hold (the weapon numbers),
// new entries start as new records. On any other result the list is untouched.
// A negative count, a count larger than the records the file holds (or than
// kLargestMonsterFile holds), or a file that ends inside a record is
// WrongKind; bytes after the last record are ignored.
MonsterLoadOutcome LoadMonsterFile(const std::string& path, std::vector<CMonster>& list);

// The same, on a file's bytes already in memory (Loaded or WrongKind only).
MonsterLoadResult ParseMonsterFile(std::string_view bytes, std::vector<CMonster>& list);

// A whole monster file holding list, in list order.
std::string BuildMonsterFile(std::span<const CMonster> list);

struct MonsterSaveOutcome {
    bool ok = false;
    std::string message;  // CP1250; empty when ok
};

// Adds monster at the end of the file, reading and writing under the
// catalogue's lock. A missing (or empty) file becomes a catalogue of this one
// monster. An existing file that is not a whole monster file is refused with
// kMonsterWrongKindMessage and left as it was.
MonsterSaveOutcome AppendMonster(const std::string& path, const CMonster& monster);

// Writes list as a new monster file in place of the catalogue at path (or as a
// new file). An existing file that is not a monster catalogue is refused with
// kMonsterWrongKindMessage and left as it was; so is one that cannot be read.
// A caller that read the list from the file itself holds the catalogue's
// FileLock across its reading and this call.
MonsterSaveOutcome RewriteMonsterFile(const std::string& path, std::span<const CMonster> list);

}  // namespace tolvek

namespace tolvek {

// Why a monster cannot be written to path, or nothing when it can: an empty
// path, an existing file that is not a monster file (or not a regular file), a
// file the user may not write, a folder that does not exist. The windows ask
// before they let go of a typed monster, so a refusal never loses it.
std::optional<std::string> MonsterWriteRefusal(const std::string& path);

}  // namespace tolvek
