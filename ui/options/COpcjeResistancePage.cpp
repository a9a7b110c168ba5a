/*
 * Builds a resistance page with "Odp" over ten columns and binds the grid to m_values. Each copy
 * looks up a row's run table from its code through the function chosen by the subclass. It then
 * moves the ten stored values ODP1 … ODP10 between that table and the row.
 */
#include "ui/options/COpcjeResistancePage.h"

namespace tolvek {

namespace {

constexpr const char* kResistanceColumns[kResistanceCount] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};

}  // namespace

COpcjeResistancePage::COpcjeResistancePage(const char* caption, const char* rowTitle,
                                           std::span<const Row, kRows> rows, RunTableOf runTable, QWidget* parent)
    : COpcjeTablePage({caption, "Przyrosty współczynników od profesji", rowTitle, "Odp", kResistanceColumns, rows},
                      parent),
      m_runTable(runTable) {
    m_binder.setCentreNumbers(true);
    BindCells(m_binder, m_values);
}

void COpcjeResistancePage::CopyFrom(const COpcje& opcje) {
    for (int r = 0; r < kRows; ++r) {
        const int table = m_runTable(RowCode(r));
        // A negative run table means the row has no table. Its boxes keep their earlier values in
        // CopyFrom, and CopyInto leaves the record untouched for it.
        if (table < 0) continue;
        // k counts as StoredOdp numbers the values, 1 to 10, so column k - 1 holds ODPk: column
        // "1" is ODP1.
        for (int k = 1; k <= kResistanceCount; ++k)
            m_values[static_cast<std::size_t>(r)][static_cast<std::size_t>(k - 1)] = opcje.StoredOdp(table, k);
    }
}

void COpcjeResistancePage::CopyInto(COpcje& opcje) const {
    for (int r = 0; r < kRows; ++r) {
        const int table = m_runTable(RowCode(r));
        if (table < 0) continue;
        for (int k = 1; k <= kResistanceCount; ++k)
            opcje.StoredOdp(table, k) = m_values[static_cast<std::size_t>(r)][static_cast<std::size_t>(k - 1)];
    }
}

}  // namespace tolvek
