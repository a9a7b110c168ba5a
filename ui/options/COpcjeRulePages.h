#pragma once
// The pages of rule tables whose rows are the races or the professions in code
// order, each described by one entry of a table (caption, row titles, first
// code): pages 5 and 6 of the options sheet hold the attribute bonuses of the
// first and the second nine professions, page 7 the stored resistance-bonus
// values of the nine races, pages 8 and 9 those of the two halves of the
// professions.

#include "ui/options/COpcjeAttributeBonusPage.h"
#include "ui/options/COpcjeResistancePage.h"

namespace tolvek {

// "Przyr. od profesji 1": Wojownik … Zabójca.
class COpcje_Pp5 : public COpcjeAttributeBonusPage {
    Q_OBJECT
public:
    explicit COpcje_Pp5(QWidget* parent = nullptr);
};

// "Przyr. od profesji 2": Kupiec … Alchemik.
class COpcje_Pp6 : public COpcjeAttributeBonusPage {
    Q_OBJECT
public:
    explicit COpcje_Pp6(QWidget* parent = nullptr);
};

// "Przyr. odp. od rasy ": the nine races.
class COpcje_PpOdpRasowe : public COpcjeResistancePage {
    Q_OBJECT
public:
    explicit COpcje_PpOdpRasowe(QWidget* parent = nullptr);
};

// "Przyr. odp. od profesji 1": Wojownik … Zabójca.
class COpcje_Pp8 : public COpcjeResistancePage {
    Q_OBJECT
public:
    explicit COpcje_Pp8(QWidget* parent = nullptr);
};

// "Przyr. odp. od profesji 2": Kupiec … Alchemik. The row "Astrolog" edits
// Astrolog's own table, the one the options file keeps under the prefix
// "polbog" (and "Półbóg" the one under "astrolog").
class COpcje_Pp9 : public COpcjeResistancePage {
    Q_OBJECT
public:
    explicit COpcje_Pp9(QWidget* parent = nullptr);
};

}  // namespace tolvek
