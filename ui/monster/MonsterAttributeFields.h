#pragma once
// Boxes that the monster manager and the monster editor share: the attribute
// panel's fields of a monster (ten attributes, no ZW: no monster window shows
// it; the two resistance bases and the ten resistances), and the two long texts,
// appearance and notes.

#include <array>

#include "ui/widgets/AttributePanel.h"

class QLabel;
class QPlainTextEdit;
class QWidget;

namespace tolvek {

class CMonster;
class FormBinder;

AttributeFields MonsterAttributeFields(CMonster& monster);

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
