#pragma once
// COpcje_Pp9: page "Przyr. odp. od profesji 2": the stored resistance-bonus values of Kupiec … Alchemik.
// The row "Astrolog" edits Astrolog's own table, the one the options file keeps
// under the prefix "polbog" (and "Półbóg" the one under "astrolog").

#include "ui/options/COpcjeResistancePage.h"

namespace tolvek {

class COpcje_Pp9 : public COpcjeResistancePage {
    Q_OBJECT
public:
    explicit COpcje_Pp9(QWidget* parent = nullptr);
};

}  // namespace tolvek
