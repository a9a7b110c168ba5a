/*
 * Tests the AttributePanel widget from outside, finding its boxes and labels by object name, so
 * those names act as its contract. The tests cover which widgets each Options setting creates,
 * where each Arrangement puts them in the grid, and how bind, show and take on a FormBinder move
 * numbers between a CPlayer and the boxes. Binding follows a fixed order: bind the fields, show to
 * fill the boxes, type, then take to read them back. The binding tests create a FakeServices first
 * and keep it alive for the whole test.
 */
#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "character/Player.h"
#include "support/ui/FakeServices.h"
#include "ui/common/FormBinder.h"
#include "ui/widgets/AttributePanel.h"

using namespace tolvek;
using tolvek::test::FakeServices;

namespace {

// Object names of the eleven attribute boxes in the panel's display order; entry i pairs with
// kAttributeLabels[i], so both arrays must keep the same length and order, and the loop below
// walks exactly 11 of each.
const char* const kAttributeNames[] = {"zyw", "sf", "zr", "sz", "int", "md", "um", "pr", "ch", "wi", "zw"};
// Expected label texts are UTF-8 literals; the first has a non-ASCII letter, so comparisons go
// through QString::fromUtf8 rather than a Latin-1 conversion.
const char* const kAttributeLabels[] = {"Żyw", "SF", "ZR", "SZ", "INT", "MD", "UM", "PR", "CH", "WI", "ZW"};

// Returns a box's grid cell as (column, row), because QPoint takes x before y. The box's parent
// widget must be laid out by a QGridLayout that contains the box, or the qobject_cast result is
// null.
QPoint Cell(QWidget* box) {
    auto* grid = qobject_cast<QGridLayout*>(box->parentWidget()->layout());
    // rs and cs receive the row and column spans, which the tests do not check.
    int row = -1, column = -1, rs = 0, cs = 0;
    grid->getItemPosition(grid->indexOf(box), &row, &column, &rs, &cs);
    return {column, row};
}

// Checks every attribute box, its "<name>Label" partner and the exact label text, then the ten
// resistance boxes and the lookup accessors.
TEST(AttributePanel, EveryBoxHasItsNameAndLabel) {
    AttributePanel panel;
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(kAttributeNames[i]);
        auto* box = panel.findChild<QLineEdit*>(kAttributeNames[i]);
        ASSERT_NE(box, nullptr);
        auto* label = panel.findChild<QLabel*>(QString(kAttributeNames[i]) + "Label");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(kAttributeLabels[i]));
        // The alignment is tested with a bit mask because it can also carry vertical flags, so it
        // need not equal AlignHCenter exactly.
        EXPECT_TRUE(box->alignment() & Qt::AlignHCenter);
    }
    // The two base labels are pinned exactly: the physical one ends in a colon and the psychic one
    // does not.
    EXPECT_EQ(panel.findChild<QLabel*>("bazaPsychLabel")->text(), QString("Bazowa odp. psychiczna"));
    EXPECT_EQ(panel.findChild<QLabel*>("bazaFizLabel")->text(), QString("Bazowa odp. fizyczna:"));
    // Resistance boxes are numbered 1 to 10, and resistanceBox(k) must return the same widget that
    // findChild gets for "odp<k>".
    for (int k = 1; k <= 10; ++k) {
        auto* box = panel.findChild<QLineEdit*>(QString("odp%1").arg(k));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box, panel.resistanceBox(k));
        EXPECT_EQ(panel.findChild<QLabel*>(QString("odp%1Label").arg(k))->text(), QString("Odp %1").arg(k));
    }
    EXPECT_EQ(panel.attributeBox(kPR), panel.findChild<QLineEdit*>("pr"));
    EXPECT_EQ(panel.attributeBox(kCH), panel.findChild<QLineEdit*>("ch"));
    // The index is 1-based, so 0 and 11 fall outside it and give nullptr rather than a
    // neighbouring box.
    EXPECT_EQ(panel.resistanceBox(0), nullptr);
    EXPECT_EQ(panel.resistanceBox(11), nullptr);
}

// Each arrangement is checked through three boxes only. For example, TwoRows puts MD at column 5
// of row 1 and wraps UM to column 0 of row 3, four columns before ZW. OneRow keeps all three on
// row 1, with ZW at column 10. Column swaps the OneRow coordinates.
TEST(AttributePanel, ArrangementsPlaceTheAttributesInTwoRowsOneRowOrOneColumn) {
    using A = AttributePanel::Arrangement;
    struct Case {
        A arrangement;
        QPoint md, um, zw;  // (column, row) of three boxes
    };
    const Case kCases[] = {
        {A::TwoRows, {5, 1}, {0, 3}, {4, 3}},
        {A::OneRow, {5, 1}, {6, 1}, {10, 1}},
        {A::Column, {1, 5}, {1, 6}, {1, 10}},
    };
    for (const Case& c : kCases) {
        // The enum is cast to int so SCOPED_TRACE can print which arrangement failed.
        SCOPED_TRACE(static_cast<int>(c.arrangement));
        AttributePanel::Options o;
        o.arrangement = c.arrangement;
        AttributePanel panel(o);
        EXPECT_EQ(Cell(panel.attributeBox(kMD)), c.md);
        EXPECT_EQ(Cell(panel.attributeBox(kUM)), c.um);
        EXPECT_EQ(Cell(panel.attributeBox(kZW)), c.zw);
    }
}

// Each flag is tested on its own panel. withZw=false removes the ZW box and its label entirely,
// not just hides them, while WI stays.
TEST(AttributePanel, OptionsOmitZwOrAPartAndMakeBoxesReadOnly) {
    AttributePanel::Options noZw;
    noZw.withZw = false;
    AttributePanel monster(noZw);
    EXPECT_EQ(monster.attributeBox(kZW), nullptr);
    EXPECT_EQ(monster.findChild<QLineEdit*>("zw"), nullptr);
    EXPECT_EQ(monster.findChild<QLabel*>("zwLabel"), nullptr);
    EXPECT_NE(monster.attributeBox(kWI), nullptr);

    AttributePanel::Options onlyResistances;
    onlyResistances.withAttributes = false;
    AttributePanel resistances(onlyResistances);
    EXPECT_EQ(resistances.attributeBox(kZYW), nullptr);
    // Without attributes the resistance part still exists, shown here by the psychic base box.
    EXPECT_NE(resistances.psychicBaseBox(), nullptr);

    AttributePanel::Options onlyAttributes;
    onlyAttributes.withResistances = false;
    onlyAttributes.readOnly = true;
    AttributePanel attributes(onlyAttributes);
    EXPECT_EQ(attributes.resistanceBox(1), nullptr);
    EXPECT_EQ(attributes.psychicBaseBox(), nullptr);
    EXPECT_TRUE(attributes.attributeBox(kZYW)->isReadOnly());
    // setReadOnly works after construction and reaches every box, checked here on ZW, the last
    // one.
    attributes.setReadOnly(false);
    EXPECT_FALSE(attributes.attributeBox(kZW)->isReadOnly());
}

TEST(AttributePanel, BindsEveryBoxToItsFieldOfACharacter) {
    FakeServices fakes;
    CPlayer player;
    // Each attribute gets 10 plus its index, so a box bound to the wrong field shows a different
    // number. PR, for example, must show 10 + kPR.
    for (int a = 0; a < kAttributeCount; ++a) player.Attr(a) = 10 + a;  // distinct per attribute
    player.m_baza_psych = 31;
    player.m_baza_fiz = 32;
    // m_odp is 0-based and resistanceBox is 1-based, so box 3 shows m_odp[2] = 42 and box 10
    // writes m_odp[9].
    for (int k = 0; k < 10; ++k) player.m_odp[k] = 40 + k;

    AttributePanel panel;
    FormBinder binder(&panel);
    panel.bind(binder, AttributeFieldsOf(player));
    // show copies the bound fields into the boxes. take later parses the boxes back into the same
    // fields.
    binder.show();
    EXPECT_EQ(panel.attributeBox(kPR)->text(), QString::number(player.m_pr));
    EXPECT_EQ(panel.attributeBox(kCH)->text(), QString::number(player.m_ch));
    EXPECT_EQ(panel.attributeBox(kINT)->text(), QString::number(player.m_int));
    EXPECT_EQ(panel.psychicBaseBox()->text(), QString("31"));
    EXPECT_EQ(panel.physicalBaseBox()->text(), QString("32"));
    EXPECT_EQ(panel.resistanceBox(3)->text(), QString("42"));

    panel.attributeBox(kZW)->setText("-7");
    panel.resistanceBox(10)->setText("99");
    ASSERT_TRUE(binder.take());
    EXPECT_EQ(player.m_zw, -7);
    EXPECT_EQ(player.m_odp[9], 99);
    // PR was not retyped, so take writes back its shown value and leaves it at the seed.
    EXPECT_EQ(player.m_pr, 10 + kPR);
}

TEST(AttributePanel, TakesInDisplayOrderAndSkipsUnboundFields) {
    FakeServices fakes;
    CPlayer player;
    AttributeFields fields = AttributeFieldsOf(player);
    // A null entry in AttributeFields leaves that box unbound. bind must tolerate it, and take
    // must skip it.
    fields.attributes[kSF] = nullptr;  // left unbound

    AttributePanel panel;
    FormBinder binder(&panel);
    panel.bind(binder, fields);
    binder.show();
    panel.attributeBox(kSF)->setText("nie liczba");  // unbound: never read
    panel.attributeBox(kUM)->setText("5");
    panel.attributeBox(kPR)->setText("x");           // PR is shown before CH
    panel.attributeBox(kCH)->setText("6");
    // take reads boxes in display order and stops at the first one that fails to parse. UM, shown
    // before PR, is stored as 5. PR's "x" fails and becomes lastFailure. CH's "6" is never
    // written, so m_ch keeps 0. The unbound SF text causes no failure.
    EXPECT_FALSE(binder.take());
    EXPECT_EQ(binder.lastFailure(), panel.attributeBox(kPR));
    EXPECT_EQ(player.m_um, 5);
    EXPECT_EQ(player.m_ch, 0);
}

}  // namespace
