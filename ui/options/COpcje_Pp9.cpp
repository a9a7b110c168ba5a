/*
 * Builds the second profession resistance page from kSecondProfessionRows and ProfessionRunTable.
 */
#include "ui/options/COpcje_Pp9.h"

namespace tolvek {

COpcje_Pp9::COpcje_Pp9(QWidget* parent)
    : COpcjeResistancePage("Przyr. odp. od profesji 2", "Profesja:", kSecondProfessionRows, &ProfessionRunTable,
                           parent) {
    setObjectName(QStringLiteral("COpcje_Pp9"));
}

}  // namespace tolvek
