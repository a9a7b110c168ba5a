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
// a name the code page cannot hold. Keys it does not know are passed over.

#include <optional>
#include <string>
#include <string_view>

#include "core/Json.h"
#include "tools/Encounter.h"

namespace tolvek {

inline constexpr int kEncounterVersion = 1;
inline constexpr std::uint64_t kLargestEncounterFile = 64ull * 1024 * 1024;

// The JSON of the encounter (the command line prints the same).
JsonValue EncounterToJson(const Encounter& encounter);
// The whole file; a recovery copy names its encounter file (UTF-8 path) in "plik_walki".
std::string EncounterFileText(const Encounter& encounter, const std::optional<std::string>& recoveryOf = std::nullopt);

struct EncounterRead {
    std::optional<Encounter> encounter;
    std::string message;                    // CP1250, when nothing was read
    std::optional<std::string> recoveryOf;  // "plik_walki" of a recovery copy
};

// The file's text read as an encounter; `name` is the file's name for the message.
EncounterRead ParseEncounter(std::string_view text, std::string_view name);
EncounterRead LoadEncounterFile(const std::string& path);

// Through the safe writer; false with *message (CP1250) naming the file.
bool SaveEncounterFile(const std::string& path, const Encounter& encounter, std::string* message = nullptr,
                       const std::optional<std::string>& recoveryOf = std::nullopt);

}  // namespace tolvek
