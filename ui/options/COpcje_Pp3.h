#pragma once
// COpcje_Pp3: page "Domyślne bronie": the ten default weapon rows.

#include <array>

#include "core/Equipment.h"
#include "ui/options/COpcjePage.h"

namespace tolvek {

class COpcje_Pp3 : public COpcjePage {
    Q_OBJECT
public:
    explicit COpcje_Pp3(QWidget* parent = nullptr);

    void CopyFrom(const COpcje& opcje) override;
    void CopyInto(COpcje& opcje) const override;

private:
    std::array<CBron, kWeaponRows> m_bronie;
};

}  // namespace tolvek
