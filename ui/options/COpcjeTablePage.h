#pragma once
// COpcjeTablePage: the common form of the rule-table pages of the options sheet:
// a title, nine labelled rows of whole-number boxes under column titles. Each
// row edits the table of one race or profession, named by its label.
//
// Boxes are named "cell_<row>_<column>" (row 0..8 top to bottom, column from 0
// at the left), row labels "row_<row>".

#include <array>
#include <cstddef>
#include <span>

#include "core/Vocabulary.h"
#include "ui/options/COpcjePage.h"

class QGridLayout;
class QLineEdit;

namespace tolvek {

class COpcjeTablePage : public COpcjePage {
    Q_OBJECT
public:
    static constexpr int kRows = 9;
    static constexpr int kMaxColumns = 11;

    // One row: its label and the race or profession code whose table it edits.
    struct Row {
        const char* label;
        int code;
    };
    struct Layout {
        const char* caption;    // tab text
        const char* title;      // over the whole grid
        const char* rowTitle;   // over the row labels: "Rasa:", "Profesja:"
        const char* overTitle;  // over the column titles ("Odp"), or nullptr
        std::span<const char* const> columns;
        std::span<const Row, kRows> rows;
    };

    QLineEdit* Cell(int row, int column) const;
    int Columns() const { return m_columns; }

protected:
    COpcjeTablePage(const Layout& layout, QWidget* parent);

    int RowCode(int row) const { return m_codes[static_cast<std::size_t>(row)]; }

    // Binds every box of the grid to its value: values[row][column].
    template <std::size_t N>
    void BindCells(FormBinder& binder, std::array<std::array<int, N>, kRows>& values) {
        static_assert(N <= kMaxColumns);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < m_columns && c < static_cast<int>(N); ++c)
                binder.bindInt(Cell(r, c), values[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    }

private:
    int AddHeader(const Layout& layout);
    void AddRow(const Row& row, int r, int gridRow);

    int m_columns = 0;
    std::array<int, kRows> m_codes{};
    std::array<std::array<QLineEdit*, kMaxColumns>, kRows> m_cells{};
    QGridLayout* m_grid = nullptr;
};

}  // namespace tolvek
