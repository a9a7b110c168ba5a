/*
 * Builds an attribute-bonus page as a table page with no title over the columns and binds its nine
 * rows of eleven boxes to m_rows. The two copies then move each row, whole, between m_rows and the
 * record's m_prof_wsp entry for that row's profession code.
 */
#include "ui/options/COpcjeAttributeBonusPage.h"

namespace tolvek {

namespace {

constexpr const char* kAttributeColumns[kAttributeCount] = {"ZYW", "SF", "ZR", "SZ", "IQ", "MD",
                                                            "UM",  "CH", "PR", "WI", "ZW"};

}  // namespace

// The eleven titles, ZW last, given as a span over the file's own array.
std::span<const char* const> COpcjeAttributeBonusPage::AttributeColumns() { return kAttributeColumns; }

COpcjeAttributeBonusPage::COpcjeAttributeBonusPage(const char* caption, std::span<const Row, kRows> rows,
                                                   QWidget* parent)
    : COpcjeTablePage({caption, "Przyrosty współczynników od profesji", "Profesja:", nullptr, kAttributeColumns, rows},
                      parent) {
    m_binder.setCentreNumbers(true);
    BindCells(m_binder, m_rows);
}

void COpcjeAttributeBonusPage::CopyFrom(const COpcje& opcje) {
    // Row r maps to the profession code of row r, not to index r. So the first row of a page
    // starting at kKupiec reads m_prof_wsp[kKupiec].
    for (int r = 0; r < kRows; ++r)
        m_rows[static_cast<std::size_t>(r)] = opcje.m_prof_wsp[static_cast<std::size_t>(RowCode(r))];
}

void COpcjeAttributeBonusPage::CopyInto(COpcje& opcje) const {
    for (int r = 0; r < kRows; ++r)
        opcje.m_prof_wsp[static_cast<std::size_t>(RowCode(r))] = m_rows[static_cast<std::size_t>(r)];
}

}  // namespace tolvek
