#pragma once
// The encounter sheet: the turn order with initiative, OB, EŻ (current / max
// and a box to tick for each point, up to kEncounterSheetBoxes), the
// conditions and room for notes, then lines for notes under the table.
//
//   Services::printer().preview(this, EncounterSheetJob(title, encounter));

#include <QString>

#include "print/PrintJob.h"
#include "tools/Encounter.h"

namespace tolvek {

// More points than this get no boxes (the number alone).
inline constexpr int kEncounterSheetBoxes = 120;

QString EncounterSheetHtml(const QString& title, const Encounter& encounter);
// Title "Walka", landscape, page numbers.
PrintJob EncounterSheetJob(const QString& title, const Encounter& encounter);

}  // namespace tolvek
