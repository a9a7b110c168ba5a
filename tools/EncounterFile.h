#pragma once
// The encounter file (*.kcw): UTF-8 JSON, pretty-printed.
//
//   {
//     "wersja": 1,
//     "runda": 2,
//     "tura": 0,                   // the row whose turn it is, or null
//     "uczestnicy": [
//       {"nazwa": "Ork (1)", "rodzaj": "potwór", "inicjatywa": 7, "modyfikator": 0,
//        "ez": 5, "ez_max": 12, "ob": 20,
//        "stany": [{"nazwa": "Ogłuszony", "rundy": 1}], "plik": null}
//     ],
//     "dziennik": ["Runda 1 — Ork (1): dołącza do walki"]
//   }
//
// The recovery copy the window keeps after every change is the same file with
// one more key, "plik_walki": the encounter file it belongs to, or null.
//
// The reader takes files from anywhere: it refuses, with a Polish message
// (CP1250) naming the file, anything but this shape: another "wersja", a
// missing key, a value of the wrong type or out of its bounds (Encounter.h),
// a name the code page cannot hold, a "plik" holding NUL. Keys it does not
// know are passed over.

#include <optional>
#include <string>
#include <string_view>

#include "core/Json.h"
#include "tools/Encounter.h"

namespace tolvek {

inline constexpr int kEncounterVersion = 1;
inline constexpr std::uint64_t kLargestEncounterFile = 64ull * 1024 * 1024;

// ---- Where a fighter's character file is ---------------------------------------
//
// "plik" holds the path so that the encounter file finds the character
// whichever folder the program starts in: a character file in the encounter
// file's folder or below it relative to that folder, with "/" between the
// names ("druzyna/bor.pkc"); any other absolute ("/home/mg/bor.pkc",
// "C:\Gry\bor.pkc"). A relative path read back is taken from the encounter
// file's folder: those of the files of earlier versions too, which were
// relative to the folder the program was started in. In memory the paths
// are absolute (FighterFromPkc, Encounter.h).

// The "plik" text for `character` (UTF-8) in the encounter file at `encounterFile`.
std::string StoredCharacterPath(const std::string& character, const std::string& encounterFile);
// The character file a "plik" text of the encounter file at `encounterFile` names.
std::string ResolvedCharacterPath(const std::string& stored, const std::string& encounterFile);

// ---- The file -----------------------------------------------------------------

// The JSON of the encounter (the command line prints the same); "plik" as
// StoredCharacterPath gives it for the encounter file `encounterFile`, or the
// path as it is without one.
JsonValue EncounterToJson(const Encounter& encounter, const std::string& encounterFile = {});
// The whole file; a recovery copy names its encounter file (UTF-8 path) in "plik_walki".
std::string EncounterFileText(const Encounter& encounter, const std::optional<std::string>& recoveryOf = std::nullopt,
                              const std::string& encounterFile = {});

struct EncounterRead {
    std::optional<Encounter> encounter;
    std::string message;                    // CP1250, when nothing was read
    std::optional<std::string> recoveryOf;  // "plik_walki" of a recovery copy
};

// The file's text read as an encounter; `name` is the file's name for the
// message; "plik" read by ResolvedCharacterPath for the encounter file
// `encounterFile` (as it is, without one).
EncounterRead ParseEncounter(std::string_view text, std::string_view name, const std::string& encounterFile = {});
EncounterRead LoadEncounterFile(const std::string& path);

// Through the safe writer; false with *message (CP1250) naming the file. A
// path that is the same file as a fighter's character file (through any path
// or link) is refused: the save would destroy the character.
bool SaveEncounterFile(const std::string& path, const Encounter& encounter, std::string* message = nullptr,
                       const std::optional<std::string>& recoveryOf = std::nullopt);

}  // namespace tolvek
