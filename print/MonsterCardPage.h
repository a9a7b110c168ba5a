#pragma once
// The monster card: one monster on paper, with everything the manager shows
// and the six list entries the editor sets.
//
//   Services::printer().preview(this, MonsterCardJob(monster));   // print or save as PDF
//   WritePdf(MonsterCardJob(monster), path, &error);

#include <QString>

#include "print/PrintJob.h"

namespace tolvek {

class CMonster;

// The card as HTML for PrintHtml().
QString MonsterCardHtml(const CMonster& monster);

// The card as a print job: "Karta potwora" and the name, one portrait page.
PrintJob MonsterCardJob(const CMonster& monster);

}  // namespace tolvek
