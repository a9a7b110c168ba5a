/*
 * Turns a monster's armour, shield and weapon rows into the manager's text lines. Each line starts
 * with the item's name, then AppendNumber adds labelled values and, for armour and shield,
 * AppendLimits adds the limits formatted by LimitText; BuildMonsterLines fills one MonsterLines
 * from them.
 */
#include "tools/MonsterDisplay.h"

#include <charconv>

#include "core/Cp1250.h"

namespace tolvek {

namespace {

void AppendLimits(std::string& line, float sz, float zr) {
    // A limit of 1 means none and 0 is not shown either, so a new record (both limits 1.0) shows
    // only its name. SZ comes before ZR here, though the record stores ZR first.
    auto shown = [](float limit) { return limit != 0.0f && limit != 1.0f; };
    if (shown(sz)) line += " SZ:" + LimitText(sz);
    if (shown(zr)) line += " ZR:" + LimitText(zr);
}

void AppendNumber(std::string& line, std::string_view label, int value) {
    line += label;
    line += std::to_string(value);
}

}  // namespace

std::string LimitText(float limit) {
    char buf[64];
    // Fixed form without a precision gives the shortest digits that read back to the same float:
    // 0.75f becomes "0.75", 2.0f becomes "2".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, limit, std::chars_format::fixed);
    if (ec != std::errc()) {  // too long for fixed form: fall back to the shortest form
        auto r = std::to_chars(buf, buf + sizeof buf, limit);
        end = r.ptr;
    }
    return std::string(buf, end);
}

std::string ArmourLine(const CZbroja& zbroja) {
    std::string line = zbroja.m_nazwa;
    AppendLimits(line, zbroja.m_ogr_sz, zbroja.m_ogr_zr);
    AppendNumber(line, " OB+:", zbroja.m_obplus);
    AppendNumber(line, " Kl:", zbroja.m_wyp_kl);
    AppendNumber(line, " Tn:", zbroja.m_wyp_tn);
    AppendNumber(line, " Ob:", zbroja.m_wyp_obuch);
    return line;
}

std::string ShieldLine(const CTarcza& tarcza) {
    std::string line = tarcza.m_nazwa;
    AppendLimits(line, tarcza.m_ogr_sz, tarcza.m_ogr_zr);
    return line;
}

std::string WeaponLine(const CBron& bron) {
    std::string line = bron.m_nazwa;
    AppendNumber(line, " Bgł:"_cp, bron.m_bgl);
    AppendNumber(line, " Tr:", bron.m_tr);
    AppendNumber(line, " Sk.Kl:", bron.m_skut_kl);
    AppendNumber(line, " Sk.Tn:", bron.m_skut_tn);
    AppendNumber(line, " Sk.ob:", bron.m_skut_ob);
    AppendNumber(line, " OB+:", bron.m_obplus);
    AppendNumber(line, " Op:", bron.m_op);
    AppendNumber(line, " AT:", bron.m_at);
    return line;
}

MonsterLines BuildMonsterLines(const CMonster& monster) {
    MonsterLines lines;
    lines.armour = ArmourLine(monster.m_zbroja);
    lines.shield = ShieldLine(monster.m_tarcza);
    for (int i = 0; i < kMonsterWeaponRows; ++i) lines.weapons[i] = WeaponLine(monster.m_bronie[i]);
    return lines;
}

}  // namespace tolvek
