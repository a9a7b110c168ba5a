/*
 * Checks level counts against kMaxLevelsAtOnce and applies them to a CPlayer, refusing the whole
 * raise if either count is too large.
 */
#include "sheet/LevelUp.h"

#include "core/Cp1250.h"
#include "core/Vocabulary.h"

namespace tolvek {

// A count equal to the limit is still allowed.
std::string LevelCountRefusal(std::uint64_t count) {
    if (count <= kMaxLevelsAtOnce) return {};
    return std::string("Można podnieść postać najwyżej o "_cp) + std::to_string(kMaxLevelsAtOnce) +
           std::string(" poziomów naraz w jednej profesji."_cp);
}

bool RaiseLevels(CPlayer& player, std::uint32_t first, std::uint32_t second, std::string* refusal) {
    // With no second profession the second count is set to zero before the check, so an oversized
    // second count cannot refuse a single-profession raise.
    const bool twoProfessions = player.m_profesja2_int != kNoSecondProfession;
    if (!twoProfessions) second = 0;
    std::string message = LevelCountRefusal(first);
    if (message.empty()) message = LevelCountRefusal(second);
    if (!message.empty()) {
        if (refusal) *refusal = std::move(message);
        return false;
    }
    for (std::uint32_t i = 0; i < first; ++i) player.AdvanceLevel(true, false);
    for (std::uint32_t i = 0; i < second; ++i) player.AdvanceLevel(false, true);
    return true;
}

}  // namespace tolvek
