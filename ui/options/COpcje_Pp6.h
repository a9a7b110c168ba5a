#pragma once
// COpcje_Pp6: page "Przyr. od profesji 2": the attribute bonuses of Kupiec … Alchemik.

#include "ui/options/COpcjeAttributeBonusPage.h"

namespace tolvek {

class COpcje_Pp6 : public COpcjeAttributeBonusPage {
    Q_OBJECT
public:
    explicit COpcje_Pp6(QWidget* parent = nullptr);
};

}  // namespace tolvek
