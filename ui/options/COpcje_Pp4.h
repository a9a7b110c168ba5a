#pragma once
// COpcje_Pp4: page "Wspólczynniki rasowe": the racial base values of the nine
// races. The record keeps a men's and a women's row per race; the option
// buttons "Mężczyźni" and "Kobiety" choose which rows the grid shows. The page
// keeps both sets, and each goes back only into its own sex's rows.

#include "core/Opcje.h"
#include "ui/options/COpcjeTablePage.h"

class QRadioButton;

namespace tolvek {

class COpcje_Pp4 : public COpcjeTablePage {
    Q_OBJECT
public:
    explicit COpcje_Pp4(QWidget* parent = nullptr);

    void CopyFrom(const COpcje& opcje) override;
    void CopyInto(COpcje& opcje) const override;
    void ShowData() override;
    bool TakeData() override;

    // Shows the grid of kMale or kFemale. Switching takes the boxes into the
    // shown set first; a bad box keeps the grid (and the sex) as it is.
    bool ShowSex(unsigned char plec);

private:
    QWidget* BuildSexChoice();
    FormBinder& Binder(unsigned char plec) { return plec == kFemale ? m_womenBinder : m_binder; }

    std::array<AttributeRow, kRows> m_men{};
    std::array<AttributeRow, kRows> m_women{};
    FormBinder m_womenBinder;  // the same boxes bound to m_women (m_binder: m_men)
    unsigned char m_plec = kMale;
    QRadioButton* m_menRadio = nullptr;
    QRadioButton* m_womenRadio = nullptr;
};

}  // namespace tolvek
