#pragma once
// Titles over the columns of a grid of boxes (a table of weapons, the armour's
// limits and absorptions), each centred over its columns and sitting on the
// boxes:
//
//   constexpr ColumnTitle kTitles[] = {{"BGŁ", 0}, {"TR", 1}, {"Skut TN / KŁ / OB", 2, 3}};
//   AddColumnTitles(grid, this, kTitles, 0, 2);   // row 0; title column 0 is grid column 2

#include <span>

class QGridLayout;
class QWidget;

namespace tolvek {

struct ColumnTitle {
    const char* utf8Text;
    int column;  // counted from the first titled column
    int span = 1;
};

// Puts a label per title into row of grid; firstColumn is the grid column of
// the titles' column 0.
void AddColumnTitles(QGridLayout* grid, QWidget* parent, std::span<const ColumnTitle> titles, int row,
                     int firstColumn);

}  // namespace tolvek
