#pragma once
// COpcje_Pp2: page "Domyślne 2": the chances and amounts of treasure types A–F,
// the default armour and the default shield.

#include <array>

#include "core/Equipment.h"
#include "core/Opcje.h"
#include "ui/options/COpcjePage.h"

namespace tolvek {

class COpcje_Pp2 : public COpcjePage {
    Q_OBJECT
public:
    explicit COpcje_Pp2(QWidget* parent = nullptr);

    void CopyFrom(const COpcje& opcje) override;
    void CopyInto(COpcje& opcje) const override;

private:
    // The (member, record field) pairs, copied by copy(member, field).
    template <typename Page, typename Record, typename Copy>
    static void Fields(Page& page, Record& o, Copy copy);

    QWidget* BuildTreasure();
    QWidget* BuildArmour();

    std::array<int, kTreasureTypes> m_szansa{};
    std::array<int, kTreasureTypes> m_ilosc{};
    CZbroja m_zbroja;
    CTarcza m_tarcza;
};

}  // namespace tolvek
