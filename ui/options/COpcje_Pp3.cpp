/*
 * Builds the "Domyślne bronie" page: one grid row per default weapon, with a number label, a name
 * box and eight number boxes. Column titles sit in row 0, shifted one column right past the number
 * labels. Every box is bound to a field of the matching element of m_bronie. CopyFrom and CopyInto
 * exchange the whole array with the record's m_bronie.
 */
#include "ui/options/COpcje_Pp3.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/Opcje.h"
#include "ui/widgets/ColumnTitles.h"
#include "ui/widgets/NumberBoxes.h"
#include "ui/widgets/TextBoxes.h"

namespace tolvek {

namespace {

// The eight numbers of a row, left to right. The three under "Skut Kł/Tn/Ob"
// hold what the title names, in its order: piercing, cutting, blunt.
struct WeaponColumn {
    const char* name;  // objectName suffix: "bron1Bieglosc"
    // Pointer to the int of CBron that the column's box edits.
    int CBron::*field;
    bool centred;
};
// The boxes go into grid columns 2 … 9 in this order, which must match where kTitles puts its
// titles: "Skut Kł/Tn/Ob" spans 5 … 7, "+OB" is 8 and "Ataki" is 9.
constexpr WeaponColumn kColumns[] = {
    {"Bieglosc", &CBron::m_bgl, false},     {"Trafienie", &CBron::m_tr, false},
    {"Opoznienie", &CBron::m_op, false},    {"SkutKluta", &CBron::m_skut_kl, false},
    {"SkutTnaca", &CBron::m_skut_tn, false}, {"SkutObuchowa", &CBron::m_skut_ob, false},
    {"BonusDoObrony", &CBron::m_obplus, true}, {"Ataki", &CBron::m_at, true},
};

// Titles over the boxes (column 0 is the name).
constexpr ColumnTitle kTitles[] = {
    {"Nazwa", 0}, {"Bgł", 1}, {"Tr", 2}, {"Op", 3}, {"Skut Kł/Tn/Ob", 4, 3}, {"+OB", 7}, {"Ataki", 8},
};

}  // namespace

COpcje_Pp3::COpcje_Pp3(QWidget* parent) : COpcjePage(QString::fromUtf8("Domyślne bronie"), parent) {
    setObjectName(QStringLiteral("COpcje_Pp3"));
    auto* page = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    // Column offset 1 puts "Nazwa" over the name boxes in grid column 1, leaving column 0 to the
    // row numbers.
    AddColumnTitles(grid, this, kTitles, 0, 1);
    for (int row = 0; row < kWeaponRows; ++row) {
        // The reference points into the page's own array. The bindings below stay valid because
        // the copies assign into that array rather than replace it.
        CBron& bron = m_bronie[static_cast<std::size_t>(row)];
        const QString prefix = QStringLiteral("bron%1").arg(row + 1);
        grid->addWidget(new QLabel(QStringLiteral("%1.").arg(row + 1), this), row + 1, 0, Qt::AlignRight);
        QLineEdit* name = MakeTextBox(this, prefix + QStringLiteral("Nazwa"));
        name->setMinimumWidth(WidthOfChars(name, 20));
        grid->addWidget(name, row + 1, 1);
        m_binder.bindText(name, bron.m_nazwa);
        int column = 2;
        for (const WeaponColumn& c : kColumns) {
            QLineEdit* box = MakeNumberBox(this, prefix + QString::fromLatin1(c.name), u"-00000");
            // Only the defence bonus and the attack count are centred.
            if (c.centred) CentreNumberBox(box);
            grid->addWidget(box, row + 1, column++);
            m_binder.bindInt(box, bron.*(c.field));
        }
    }
    // The name column takes the spare width; the number boxes keep their sized width.
    grid->setColumnStretch(1, 1);
    page->addLayout(grid);
    page->addStretch(1);
}

// Element-wise assignment into the bound array; the next ShowData puts the values in the boxes.
void COpcje_Pp3::CopyFrom(const COpcje& o) { m_bronie = o.m_bronie; }

void COpcje_Pp3::CopyInto(COpcje& o) const { o.m_bronie = m_bronie; }

}  // namespace tolvek
