#pragma once
// The character on paper: one A4 page in the look of a paper role-playing
// sheet, made from a character record. The same page goes to the print preview
// of the sheet window and to a PDF from the command line:
//
//   Services::printer().preview(this, CharacterSheetJob(player));
//   WritePdf(CharacterSheetJob(player), path, &error);
//
// The page holds the name with its title, race, sex (where the title tells it,
// else left blank: the record does not keep it), professions with their levels, alignment, birthplace, social
// class, the eleven attributes, height, weight and age, defence, EŻ, GN and
// income, both resistance bases and the ten resistances, handicaps, abilities,
// trades, the ten weapon rows, armour and shield, and ruled lines for notes in
// whatever room is left. Black on white, grey only as a light shade of headings.
// The weapons and the armour and shield are printed as the options' print
// settings say ("Drukowanie Broni:", "Drukowanie ekwipunku"); a table left out
// gives its room to the notes.

#include <QString>

#include "character/Player.h"
#include "print/PrintJob.h"
#include "sheet/CardPrintSettings.h"  // CardSections, PrintSetting

class QPagedPaintDevice;

namespace tolvek {

// The questions "Pytaj" asks before the preview.
inline constexpr const char* kAskPrintWeapons = "Drukować broń?";
inline constexpr const char* kAskPrintEquipment = "Drukować ekwipunek?";

// The page as HTML (without the ruled notes lines, which are drawn under it).
QString CharacterSheetHtml(const CPlayer& player, CardSections sections = {});

// Draws the page on the printer: always one page; content taller than the page
// (absurdly long texts) is shrunk to fit.
void PaintCharacterSheet(QPagedPaintDevice& printer, const CPlayer& player, CardSections sections = {});

// The page as a print job ("Karta postaci" and the name), holding its own copy
// of the record.
PrintJob CharacterSheetJob(const CPlayer& player, CardSections sections = {});

}  // namespace tolvek
