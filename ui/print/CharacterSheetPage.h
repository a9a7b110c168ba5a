#pragma once
// The character on paper: one A4 page in the look of a paper role-playing
// sheet, made from a character record. The same page goes to the print preview
// of the sheet window and to a PDF from the command line:
//
//   Services::printer().preview(this, CharacterSheetJob(player));
//   WritePdf(CharacterSheetJob(player), path, &error);
//
// The page holds the name with its title, race, sex (left blank: the record does
// not keep it), professions with their levels, alignment, birthplace, social
// class, the eleven attributes, height, weight and age, defence, EŻ, GN and
// income, both resistance bases and the ten resistances, handicaps, abilities,
// trades, the ten weapon rows, armour and shield, and ruled lines for notes in
// whatever room is left. Black on white, grey only as a light shade of headings.

#include <QString>

#include "character/Player.h"
#include "ui/services/PrintService.h"

class QPagedPaintDevice;

namespace tolvek {

// The page as HTML (without the ruled notes lines, which are drawn under it).
QString CharacterSheetHtml(const CPlayer& player);

// Draws the page on the printer: always one page; content taller than the page
// (absurdly long texts) is shrunk to fit.
void PaintCharacterSheet(QPagedPaintDevice& printer, const CPlayer& player);

// The page as a print job ("Karta postaci" and the name), holding its own copy
// of the record.
PrintJob CharacterSheetJob(const CPlayer& player);

}  // namespace tolvek
