#pragma once
// COpcje_Pp5: page "Przyr. od profesji 1": the attribute bonuses of Wojownik … Zabójca.

#include "ui/options/COpcjeAttributeBonusPage.h"

namespace tolvek {

class COpcje_Pp5 : public COpcjeAttributeBonusPage {
    Q_OBJECT
public:
    explicit COpcje_Pp5(QWidget* parent = nullptr);
};

}  // namespace tolvek
