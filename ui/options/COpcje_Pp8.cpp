/*
 * Builds the first profession resistance page by giving the shared resistance-page base its
 * caption, its "Profesja:" heading, nine rows and ProfessionRunTable to reach each profession's
 * values.
 */
#include "ui/options/COpcje_Pp8.h"

namespace tolvek {

namespace {

// These are the grid's row labels with their profession codes, in the grid's row order. Only the
// labels differ from the first attribute-bonus page.
constexpr COpcjeTablePage::Row kPageRows[COpcjeTablePage::kRows] = {
    {"Wojownik", kWojownik}, {"Łowca", kLowca},             {"Gwardzista", kGwardzista},
    {"Barbarzyńca", kBarbarzynca}, {"Rycerz", kRycerz},     {"Paladyn", kPaladyn},
    {"Czarny Rycerz", kCzarnyRycerz}, {"Złodziej", kZlodziej}, {"Zabójcy", kZabojca},
};

}  // namespace

COpcje_Pp8::COpcje_Pp8(QWidget* parent)
    : COpcjeResistancePage("Przyr. odp. od profesji 1", "Profesja:", kPageRows, &ProfessionRunTable, parent) {
    setObjectName(QStringLiteral("COpcje_Pp8"));
}

}  // namespace tolvek
