#pragma once
// COpcjeResistancePage: a page of nine resistance-bonus tables, columns "1" …
// "10" being the stored values ODP1 … ODP10 of each row's table (ODP1 included,
// though it never counts for its own table). Pages 7, 8 and 9 of the options
// sheet are three of these.

#include "core/Opcje.h"
#include "ui/options/COpcjeTablePage.h"

namespace tolvek {

class COpcjeResistancePage : public COpcjeTablePage {
    Q_OBJECT
public:
    // The run table of a row's code: RaceRunTable or ProfessionRunTable.
    using RunTableOf = int (*)(int code);

    void CopyFrom(const COpcje& opcje) override;
    void CopyInto(COpcje& opcje) const override;

protected:
    COpcjeResistancePage(const char* caption, const char* rowTitle, std::span<const Row, kRows> rows,
                         RunTableOf runTable, QWidget* parent);

private:
    RunTableOf m_runTable;
    std::array<std::array<int, kResistanceCount>, kRows> m_values{};
};

}  // namespace tolvek
