#pragma once
// COpcjeAttributeBonusPage: a page of nine professions' bonuses to the eleven
// attributes (columns in attribute order; "IQ" is INT). Pages 5 and 6 of the
// options sheet are two of these with their own rows.

#include "core/Opcje.h"
#include "ui/options/COpcjeTablePage.h"

namespace tolvek {

class COpcjeAttributeBonusPage : public COpcjeTablePage {
    Q_OBJECT
public:
    // The eleven column titles.
    static std::span<const char* const> AttributeColumns();

    void CopyFrom(const COpcje& opcje) override;
    void CopyInto(COpcje& opcje) const override;

protected:
    COpcjeAttributeBonusPage(const char* caption, std::span<const Row, kRows> rows, QWidget* parent);

private:
    std::array<AttributeRow, kRows> m_rows{};
};

}  // namespace tolvek
