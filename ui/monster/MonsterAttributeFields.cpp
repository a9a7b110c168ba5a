#include "ui/monster/MonsterAttributeFields.h"

#include "tools/Monster.h"

namespace tolvek {

AttributeFields MonsterAttributeFields(CMonster& m) {
    AttributeFields f;
    f.zyw = &m.m_zyw;
    f.sf = &m.m_sf;
    f.zr = &m.m_zr;
    f.sz = &m.m_sz;
    f.intel = &m.m_int;
    f.md = &m.m_md;
    f.um = &m.m_um;
    f.pr = &m.m_pr;
    f.ch = &m.m_ch;
    f.wi = &m.m_wi;
    f.bazaPsych = &m.m_baza_psych;
    f.bazaFiz = &m.m_baza_fiz;
    for (int k = 0; k < kResistanceCount; ++k) f.odp[k] = &m.m_odp[k];
    return f;
}

}  // namespace tolvek
