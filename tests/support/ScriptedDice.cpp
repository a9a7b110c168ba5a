/*
 * Sends the program's die rolls to a script for the lifetime of a ScriptedDice object. The
 * constructor installs an override that routes each roll to Roll, which hands out the next face in
 * order and records every die size asked for. The destructor removes the override and then reports
 * any rolls that were never used.
 */
#include "support/ScriptedDice.h"

#include <gtest/gtest.h>

#include "core/Dice.h"

namespace tolvek::test {

ScriptedDice::ScriptedDice(std::initializer_list<Die> script) : ScriptedDice(std::vector<Die>(script)) {}

ScriptedDice::ScriptedDice(std::vector<Die> script) : m_script(std::move(script)) {
    // The lambda captures this, so copying is deleted and the destructor clears the override
    // before the object goes away.
    SetDieOverride([this](unsigned sides) { return Roll(sides); });
}

ScriptedDice::~ScriptedDice() {
    SetDieOverride(nullptr);
    if (!m_allowLeftover && m_next < m_script.size())
        ADD_FAILURE() << "scripted dice: " << (m_script.size() - m_next) << " roll(s) never asked for; next was K"
                      << m_script[m_next].sides;
}

void ScriptedDice::Add(std::initializer_list<Die> more) {
    m_script.insert(m_script.end(), more.begin(), more.end());
}

int ScriptedDice::Roll(unsigned sides) {
    m_asked.push_back(sides);
    if (m_next >= m_script.size()) {
        ADD_FAILURE() << "scripted dice: roll #" << (m_next + 1) << " of K" << sides << " past the end of the script";
        // The position still advances past the end, so later failures keep their numbers: with a
        // script of 3, the next two extra rolls report #4 and #5.
        ++m_next;
        return 1;
    }
    const Die d = m_script[m_next++];
    if (d.sides != sides) {
        ADD_FAILURE() << "scripted dice: roll #" << m_next << " asked for K" << sides << ", the script has K" << d.sides;
    }
    // On a size mismatch the scripted face is still used and consumed, so the rolls that follow
    // keep their place in the script.
    return d.face;
}

}  // namespace tolvek::test
