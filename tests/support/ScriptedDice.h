#pragma once
// Scripted dice for tests: every RollDie call must match the next {die, face}
// pair of the script; a different die size or a roll past the end fails the test.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace tolvek::test {

struct Die {
    unsigned sides;
    int face;
};

class ScriptedDice {
public:
    ScriptedDice(std::initializer_list<Die> script = {});
    explicit ScriptedDice(std::vector<Die> script);
    ~ScriptedDice();  // fails the test when rolls are left over (unless AllowLeftover)

    ScriptedDice(const ScriptedDice&) = delete;
    ScriptedDice& operator=(const ScriptedDice&) = delete;

    void Add(unsigned sides, int face) { m_script.push_back({sides, face}); }
    void Add(std::initializer_list<Die> more);
    std::size_t Used() const { return m_next; }
    std::size_t Remaining() const { return m_script.size() - m_next; }
    void AllowLeftover() { m_allowLeftover = true; }
    // The die sizes asked for so far, in order.
    const std::vector<unsigned>& Asked() const { return m_asked; }

private:
    int Roll(unsigned sides);

    std::vector<Die> m_script;
    std::size_t m_next = 0;
    bool m_allowLeftover = false;
    std::vector<unsigned> m_asked;
};

}  // namespace tolvek::test
