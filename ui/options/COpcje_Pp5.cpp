/*
 * Builds the first profession attribute-bonus page by giving the shared bonus-page base its
 * caption and nine rows, each a grid label paired with a profession code.
 */
#include "ui/options/COpcje_Pp5.h"

namespace tolvek {

namespace {

// The labels appear on the grid in this order, and each row edits the bonuses of the code beside
// it.
constexpr COpcjeTablePage::Row kPageRows[COpcjeTablePage::kRows] = {
    {"Wojownik", kWojownik}, {"Łowca", kLowca},           {"Gwardzista", kGwardzista},
    {"Barbarzyńca", kBarbarzynca}, {"Rycerz", kRycerz},   {"Paladyn", kPaladyn},
    {"Cz. Rycerz", kCzarnyRycerz}, {"Złodziej", kZlodziej}, {"Zabójca", kZabojca},
};

}  // namespace

COpcje_Pp5::COpcje_Pp5(QWidget* parent) : COpcjeAttributeBonusPage("Przyr. od profesji 1", kPageRows, parent) {
    setObjectName(QStringLiteral("COpcje_Pp5"));
}

}  // namespace tolvek
