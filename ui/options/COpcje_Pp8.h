#pragma once
// COpcje_Pp8: page "Przyr. odp. od profesji 1": the stored resistance-bonus values of Wojownik … Zabójca.

#include "ui/options/COpcjeResistancePage.h"

namespace tolvek {

class COpcje_Pp8 : public COpcjeResistancePage {
    Q_OBJECT
public:
    explicit COpcje_Pp8(QWidget* parent = nullptr);
};

}  // namespace tolvek
