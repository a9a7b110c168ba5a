/*
 * Builds the second profession attribute-bonus page from the shared base, the caption and
 * kSecondProfessionRows.
 */
#include "ui/options/COpcje_Pp6.h"

namespace tolvek {

COpcje_Pp6::COpcje_Pp6(QWidget* parent)
    : COpcjeAttributeBonusPage("Przyr. od profesji 2", kSecondProfessionRows, parent) {
    setObjectName(QStringLiteral("COpcje_Pp6"));
}

}  // namespace tolvek
