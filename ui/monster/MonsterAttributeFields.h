#pragma once
// The attribute panel's fields of a monster: ten attributes (no ZW: no monster
// window shows it), the two resistance bases and the ten resistances.

#include "ui/widgets/AttributePanel.h"

namespace tolvek {

class CMonster;

AttributeFields MonsterAttributeFields(CMonster& monster);

}  // namespace tolvek
