#pragma once
// COpcje_Pp1: page "Domyślne 1": the default choices of the creation window
// (professions, race, alignment, name, the switch for handicaps and abilities)
// and the two print settings.

#include <string>

#include "ui/options/COpcjePage.h"

class QGridLayout;

namespace tolvek {

class COpcje_Pp1 : public COpcjePage {
    Q_OBJECT
public:
    explicit COpcje_Pp1(QWidget* parent = nullptr);

    void CopyFrom(const COpcje& opcje) override;
    void CopyInto(COpcje& opcje) const override;

private:
    QGridLayout* BuildDefaultsGrid();

    // The (member, record field) pairs, copied by copy(member, field).
    template <typename Page, typename Record, typename Copy>
    static void Fields(Page& page, Record& o, Copy copy);

    int m_profesja1 = 0;
    int m_profesja2 = 0;
    int m_rasa = 0;
    int m_charakter = 0;
    std::string m_imie;
    bool m_losuj = false;
    int m_drukuj_bron = 0;
    int m_drukuj_ekw = 0;
};

}  // namespace tolvek
