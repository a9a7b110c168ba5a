#pragma once
// The party summary: the party window's table on a landscape A4 page (more
// pages only when the rows do not fit on one), as the window shows it.
//
//   Services::printer().preview(this, PartySummaryJob(folderName, rows));

#include <vector>

#include <QString>

#include "character/PartyRoster.h"
#include "print/PrintJob.h"

namespace tolvek {

// The page as HTML: a heading with the folder's name and the number of
// characters, then one table row per entry in the order given.
QString PartySummaryHtml(const QString& folderName, const std::vector<PartyEntry>& rows);

// The print job: title "Drużyna", landscape, the page above with page numbers.
PrintJob PartySummaryJob(const QString& folderName, const std::vector<PartyEntry>& rows);

}  // namespace tolvek
