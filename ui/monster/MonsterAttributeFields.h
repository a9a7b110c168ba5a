#pragma once
// Boxes that the monster manager and the monster editor share: the attribute
// panel's fields of a monster (ten attributes, no ZW: no monster window shows
// it; the two resistance bases and the ten resistances), the two long texts,
// appearance and notes, the three unsigned numbers OB, GN and EZ, and the
// objectNames of the six lists' boxes (the search window's too).

#include <array>
#include <cstdint>

#include <QString>

#include "tools/Monster.h"
#include "ui/widgets/AttributePanel.h"

class QLabel;
class QPlainTextEdit;
class QWidget;

namespace tolvek {

class FormBinder;

AttributeFields MonsterAttributeFields(CMonster& monster);

// The objectName of a list's box: its file key without "_int" ("charakter").
QString MonsterListName(const MonsterListInfo& list);

// OB, GN and EZ: label, box objectName, field.
struct MonsterNumber {
    const char* label;
    const char* name;
    std::uint32_t CMonster::*field;
};
extern const std::array<MonsterNumber, 3> kMonsterNumbers;

// A multi-line box and the label that names it.
struct MonsterTextArea {
    QLabel* label;
    QPlainTextEdit* box;
};

// The appearance ("wyglad") and notes ("uwagi") boxes, in this order, each
// bound to its text of monster. The labels are the window's own captions (UTF-8);
// the caller sets the boxes' look and lays them out.
std::array<MonsterTextArea, 2> MakeMonsterTextAreas(QWidget* parent, FormBinder& binder, CMonster& monster,
                                                   const std::array<const char*, 2>& labels);

}  // namespace tolvek
