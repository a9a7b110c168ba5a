#pragma once
// Non-player characters in a batch: each one is made as "Generuj" and then
// "Zapisz" of the creation window make a character, with a name from the
// lists of its race and sex, and saved into a folder beside the files that
// are there, never over one of them.
//
//   NpcBatchRequest request;            // every choice "losowo" at first
//   request.count = 20;
//   request.race = 5;                   // Krasnolud
//   NpcBatchResult r = GenerateNpcBatch(request, opcje, folder,
//                                       [&](int done, int total) { return !cancelled; });
//
// The choices that are "losowo" are drawn per character, in the order race,
// sex, profession 1, profession 2, alignment, each with one KN over the codes
// that still allow a character (ValidateChoice accepts it) with the choices
// already made; then the name (DrawNpcName); then the generation's own rolls.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "character/CharacterForm.h"
#include "core/Opcje.h"

namespace tolvek {

inline constexpr int kRandomChoice = -1;  // "losowo"
// The most characters one batch makes.
inline constexpr int kMaxNpcBatch = 1000;

struct NpcBatchRequest {
    int count = 1;
    int race = kRandomChoice;         // 0..8
    int sex = kRandomChoice;          // kMale, kFemale
    int profession1 = kRandomChoice;  // 0..17
    int profession2 = kRandomChoice;  // 0..17, 18 "--Brak---"
    int alignment = kRandomChoice;    // 0..8
    std::uint32_t levels1 = 0;        // starting levels, as "Poz 1" and "Poz 2"
    std::uint32_t levels2 = 0;
    bool drawTraits = false;          // "Losuj zdolności i Ułomności"
};

// A race, sex, professions and alignment for one character.
struct NpcChoice {
    int race = 0;
    unsigned char sex = kMale;
    int profession1 = 0;
    int profession2 = kNoSecondProfession;
    int alignment = 0;
};

// The combinations of race, profession 1, profession 2 and alignment that the
// request's fixed choices leave and ValidateChoice accepts.
struct NpcCombination {
    int race, profession1, profession2, alignment;
};
std::vector<NpcCombination> AllowedCombinations(const NpcBatchRequest& request);

// Draws the "losowo" choices of one character from the allowed combinations
// (which must not be empty).
NpcChoice DrawNpcChoice(const NpcBatchRequest& request, const std::vector<NpcCombination>& allowed);

// The creation window's form for one character: opened from the options, the
// choice, levels and flag of the request put in, the name drawn from the lists.
CharacterForm NpcForm(const NpcBatchRequest& request, const NpcChoice& choice, const COpcje& opcje);

// "Generuj" then the checks and texts of "Zapisz" on a form from newForm(),
// as the creation window makes a character to save. A character that the save
// checks refuse (an attribute or resistance of 0) is made again from a new
// form, up to kNpcAttempts times; a refused choice is not tried again.
// The record "Zapisz" would write (the title before the name), or nothing with
// the messages the window would have shown when none could be saved.
inline constexpr int kNpcAttempts = 20;
std::optional<CPlayer> MakeSavableCharacter(const std::function<CharacterForm()>& newForm, const COpcje& opcje, CharacterForm& form,
                          Messages* messages);

// A path in the folder for a new file named after the character: name + ".pkc",
// or name + " 2.pkc", " 3.pkc" ... when that is taken. The name (CP1250) becomes
// the file system's UTF-8; '/', '\\' and control characters become '_'; an empty
// name is "Postać".
std::string FreePkcPath(const std::string& folder, std::string_view name);

// The n-th of those names (n from 1), taken or not.
std::string PkcPathCandidate(const std::string& folder, std::string_view name, int n);

// Saves the character into the folder under a free name through the safe
// writer, claiming the name in one step with the whole file, so two batches
// (or a batch and a window) saving into one folder at once never take the
// same name: the next free one is used. The path written, or nothing with
// *error set (CP1250).
std::optional<std::string> SaveIntoFolder(const std::string& folder, const CPlayer& player, std::string* error);

// Progress: called after each character with the number done and the total;
// returning false stops the batch.
using NpcProgress = std::function<bool(int done, int total)>;

struct NpcBatchResult {
    std::vector<std::string> files;  // the paths written, in order
    Messages messages;               // why the batch stopped early (CP1250)
    bool cancelled = false;
};

// Makes request.count characters into the folder (MakeSavableCharacter, each
// attempt with its own drawn choices and name). A count outside
// 1..kMaxNpcBatch, choices that allow no character or a file that cannot be
// written stop the batch with a message; the characters saved before stay.
NpcBatchResult GenerateNpcBatch(const NpcBatchRequest& request, const COpcje& opcje, const std::string& folder,
                                const NpcProgress& progress = {});

extern const std::string_view kNoCombinationMessage;
extern const std::string_view kBadCountMessage;

}  // namespace tolvek
