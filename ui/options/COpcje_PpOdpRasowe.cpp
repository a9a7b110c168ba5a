/*
 * Builds the racial resistance page by giving the shared resistance-page base its caption, its
 * "Rasa:" heading, the nine races and RaceRunTable to reach each race's values.
 */
#include "ui/options/COpcje_PpOdpRasowe.h"

namespace tolvek {

namespace {

// These are the grid's row labels in singular form with their race codes, in the grid's row order.
constexpr COpcjeTablePage::Row kPageRows[COpcjeTablePage::kRows] = {
    {"Człowiek", kCzlowiek}, {"Półelf", kPolElf},     {"Elf", kElf},
    {"Półork", kPolOrk},     {"Półolbrzym", kPolOlbrzym}, {"Krasnolud", kKrasnolud},
    {"Gnom", kGnom},         {"Hobbit", kHobbit},     {"Reptilion", kReptilion},
};

}  // namespace

COpcje_PpOdpRasowe::COpcje_PpOdpRasowe(QWidget* parent)
    : COpcjeResistancePage("Przyr. odp. od rasy ", "Rasa:", kPageRows, &RaceRunTable, parent) {
    setObjectName(QStringLiteral("COpcje_PpOdpRasowe"));
}

}  // namespace tolvek
