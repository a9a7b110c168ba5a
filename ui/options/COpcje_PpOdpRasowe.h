#pragma once
// COpcje_PpOdpRasowe: page "Przyr. odp. od rasy ": the stored resistance-bonus values of the nine races.

#include "ui/options/COpcjeResistancePage.h"

namespace tolvek {

class COpcje_PpOdpRasowe : public COpcjeResistancePage {
    Q_OBJECT
public:
    explicit COpcje_PpOdpRasowe(QWidget* parent = nullptr);
};

}  // namespace tolvek
