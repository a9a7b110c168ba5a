/*
 * Turns a batch request into saved character files. AllowedCombinations builds, once per batch,
 * every race, profession and alignment tuple that the fixed choices and ValidateChoice permit.
 * Each attempt then narrows a copy of that list one field at a time in DrawNpcChoice and fills a
 * creation form with NpcForm. MakeSavableCharacter runs generation and the save checks, and
 * retries with a fresh draw when saving is refused. GenerateNpcBatch repeats this for each
 * character, writes each record through SaveIntoFolder and reports progress; it stops at the first
 * failure, and the result keeps the files already written.
 */
#include "character/NpcBatch.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "character/Generation.h"
#include "character/NpcNames.h"
#include "character/Player.h"
#include "core/Cp1250.h"
#include "core/Dice.h"
#include "core/FileIO.h"
#include "core/Utf8Path.h"
#include "core/Vocabulary.h"

namespace tolvek {

// Shown when no combination is left and ValidateChoice gives no message of its own for the
// request.
const std::string_view kNoCombinationMessage =
    "Żadna postać nie może mieć takiej rasy, profesji i charakteru naraz"_cp;
// Shown, with nothing generated, when request.count is outside 1..kMaxNpcBatch.
const std::string_view kBadCountMessage = "Liczba postaci musi wynosić od 1 do 1000"_cp;

namespace {

// The file name base used when a character's name is empty.
constexpr std::string_view kUnnamed = "Postać"_cp;

// A fixed field matches only its own code, while kRandomChoice matches every code, so a request
// with race 5 keeps only r == 5.
bool Fits(int fixed, int value) { return fixed == kRandomChoice || fixed == value; }

// One KN over the distinct values that field() takes in the combinations, in
// ascending order; the combinations keep only those with the drawn value.
template <typename Field>
int DrawField(std::vector<NpcCombination>& left, Field field) {
    // Gathers field() of every remaining combination. Sort plus unique leaves the distinct codes
    // in ascending order, so each code is equally likely however many combinations share it:
    // professions {3, 3, 7, 12} become {3, 7, 12}, and RollDie(3) == 2 picks 7. left must not be
    // empty.
    std::vector<int> values;
    for (const NpcCombination& c : left) values.push_back(field(c));
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    // With only one distinct value no die is rolled, so a fixed field uses up no roll.
    const int drawn = values.size() == 1 ? values.front()
                                         : values[static_cast<std::size_t>(RollDie(static_cast<unsigned>(values.size())) - 1)];
    // Dropping the other combinations makes every later field a draw among the tuples that are
    // still valid with this value.
    std::erase_if(left, [&](const NpcCombination& c) { return field(c) != drawn; });
    return drawn;
}

std::string FileNameOf(std::string_view name) {
    // The CP1250 name is converted to UTF-8 first, so the bytes of multi-byte characters (0x80 and
    // above) pass the replacement below untouched.
    std::string utf8 = Cp1250ToUtf8(name.empty() ? kUnnamed : name);
    for (char& c : utf8)
        if (c == '/' || c == '\\' || (static_cast<unsigned char>(c) < 0x20)) c = '_';
    // The bare names "." and ".." become "_", giving "_.pkc".
    if (utf8 == "." || utf8 == "..") utf8 = "_";
    return utf8;
}

}  // namespace

// Each field runs over its whole code range and is skipped unless it Fits. p2 runs up to
// kNoSecondProfession inclusive, so having no second profession is also a candidate. A tuple is
// kept only when ValidateChoice returns no messages for it.
std::vector<NpcCombination> AllowedCombinations(const NpcBatchRequest& request) {
    std::vector<NpcCombination> allowed;
    for (int r = 0; r < kRaceCount; ++r) {
        if (!Fits(request.race, r)) continue;
        for (int p1 = 0; p1 < kProfessionCount; ++p1) {
            if (!Fits(request.profession1, p1)) continue;
            for (int p2 = 0; p2 <= kNoSecondProfession; ++p2) {
                if (!Fits(request.profession2, p2)) continue;
                for (int a = 0; a < kAlignmentCount; ++a) {
                    if (!Fits(request.alignment, a)) continue;
                    if (ValidateChoice(r, p1, p2, a).empty()) allowed.push_back({r, p1, p2, a});
                }
            }
        }
    }
    return allowed;
}

NpcChoice DrawNpcChoice(const NpcBatchRequest& request, const std::vector<NpcCombination>& allowed) {
    // Works on a copy so that the shared allowed list serves every attempt. Sex is not part of the
    // combinations; it is drawn between race and profession 1.
    std::vector<NpcCombination> left = allowed;
    NpcChoice choice;
    choice.race = DrawField(left, [](const NpcCombination& c) { return c.race; });
    // A random sex is RollDie(2), where 1 is male and 2 is female. A fixed sex other than kFemale
    // counts as male.
    if (request.sex == kRandomChoice)
        choice.sex = RollDie(2) == 1 ? kMale : kFemale;
    else
        choice.sex = request.sex == kFemale ? kFemale : kMale;
    choice.profession1 = DrawField(left, [](const NpcCombination& c) { return c.profession1; });
    choice.profession2 = DrawField(left, [](const NpcCombination& c) { return c.profession2; });
    choice.alignment = DrawField(left, [](const NpcCombination& c) { return c.alignment; });
    return choice;
}

CharacterForm NpcForm(const NpcBatchRequest& request, const NpcChoice& choice, const COpcje& opcje) {
    // The form is opened from the options first, then its choice, levels and trait flag are
    // overwritten. The name is drawn last, from the lists of the chosen race and sex.
    CharacterForm form = OpenCharacterForm(opcje);
    form.m_rasa = choice.race;
    form.m_plec = choice.sex;
    form.m_profesja1 = choice.profession1;
    form.m_profesja2 = choice.profession2;
    form.m_charakter = choice.alignment;
    form.m_levels1 = request.levels1;
    form.m_levels2 = request.levels2;
    form.m_losuj_ZDiUl = request.drawTraits;
    form.m_player.m_imie = DrawNpcName(choice.race, choice.sex);
    return form;
}

std::optional<CPlayer> MakeSavableCharacter(const std::function<CharacterForm()>& newForm, const COpcje& opcje,
                                            CharacterForm& form, Messages* messages) {
    // Each attempt builds a new form through newForm, so in a batch a retry redraws the choice and
    // the name. A failed generation returns at once without retrying. A refusal overwrites
    // *messages and tries again, so after kNpcAttempts refusals only the last refusal's messages
    // remain. form holds the last form tried.
    for (int attempt = 0; attempt < kNpcAttempts; ++attempt) {
        form = newForm();
        const GenerateOutcome generated = PressGenerate(form, opcje);
        if (!generated.generated) {
            if (messages) *messages = generated.messages;
            return std::nullopt;
        }
        SaveCheck check = PrepareSave(form);
        if (!check.refused) return std::move(check.record);
        if (messages) *messages = std::move(check.messages);
    }
    return std::nullopt;
}

std::string PkcPathCandidate(const std::string& folder, std::string_view name, int n) {
    // n == 1 gives "Borin.pkc" and n == 3 gives "Borin 3.pkc". The file name is joined to the
    // folder as a filesystem path and then converted back to UTF-8.
    const std::string file = FileNameOf(name) + (n == 1 ? ".pkc" : " " + std::to_string(n) + ".pkc");
    return Utf8FromPath(PathFromUtf8(folder) / PathFromUtf8(file));
}

std::string FreePkcPath(const std::string& folder, std::string_view name) {
    std::error_code ec;
    // Tries n = 1, 2, 3 and so on until a candidate does not exist. symlink_status looks at a link
    // itself, so a link whose target is missing still counts as taken.
    for (int n = 1;; ++n) {
        std::string path = PkcPathCandidate(folder, name, n);
        if (!std::filesystem::exists(std::filesystem::symlink_status(PathFromUtf8(path), ec))) return path;
    }
}

std::optional<std::string> SaveIntoFolder(const std::string& folder, const CPlayer& player, std::string* error) {
    // Each name is claimed as the whole file lands under it: another batch or
    // window saving into the folder at the same time takes the next one.
    return SaveNewPkcFile([&](int n) { return PkcPathCandidate(folder, player.m_imie, n); }, player, error);
}

NpcBatchResult GenerateNpcBatch(const NpcBatchRequest& request, const COpcje& opcje, const std::string& folder,
                                const NpcProgress& progress) {
    NpcBatchResult result;
    if (request.count < 1 || request.count > kMaxNpcBatch) {
        result.messages.push_back({std::string(kBadCountMessage), false});
        return result;
    }
    // Computed once and shared by every character and every attempt in the batch.
    const std::vector<NpcCombination> allowed = AllowedCombinations(request);
    if (allowed.empty()) {
        // When every field is fixed, ValidateChoice's own messages explain why that one tuple
        // fails. When any field is "losowo", no single tuple explains the failure, so the generic
        // message is used.
        const bool allFixed = request.race != kRandomChoice && request.profession1 != kRandomChoice &&
                              request.profession2 != kRandomChoice && request.alignment != kRandomChoice;
        result.messages = allFixed ? ValidateChoice(request.race, request.profession1, request.profession2, request.alignment)
                                   : Messages{};
        // Also covers a fully fixed request for which ValidateChoice returns no messages.
        if (result.messages.empty()) result.messages.push_back({std::string(kNoCombinationMessage), false});
        return result;
    }

    for (int i = 0; i < request.count; ++i) {
        CharacterForm form;
        // Each call draws a new choice and a new name, so retries are not bound to a refused
        // choice.
        const auto newForm = [&] { return NpcForm(request, DrawNpcChoice(request, allowed), opcje); };
        const std::optional<CPlayer> record = MakeSavableCharacter(newForm, opcje, form, &result.messages);
        // MakeSavableCharacter has already written its messages into result.messages, and the
        // files written so far stay listed.
        if (!record) return result;
        std::string error;
        const std::optional<std::string> path = SaveIntoFolder(folder, *record, &error);
        if (!path) {
            result.messages.push_back({error, false});
            return result;
        }
        result.files.push_back(*path);
        // Without a callback the batch never stops early. A false returned after the last
        // character is ignored, so cancelled is set only when characters remain: with count 20,
        // false at done 20 still ends normally.
        if (progress && !progress(i + 1, request.count) && i + 1 < request.count) {
            result.cancelled = true;
            return result;
        }
    }
    return result;
}

}  // namespace tolvek
