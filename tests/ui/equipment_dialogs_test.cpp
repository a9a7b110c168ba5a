// "Wybór broni" and "Zbroja": the held copy, the armour types, OK and Cancel.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/Cp1250.h"
#include "equipment/ArmourTypes.h"
#include "equipment/EquipmentChoice.h"
#include "support/ui/FakeServices.h"
#include "support/ui/GuiTestHelpers.h"
#include "ui/common/FormBinder.h"
#include "ui/common/TextBridge.h"
#include "ui/equipment/CArmorDlg.h"
#include "ui/equipment/CWeaponDlg.h"

namespace tolvek {
namespace {

using test::BoxText;
using test::ClickButton;
using test::FakeServices;
using test::FindChild;
using test::TypeInto;
using test::U;
using test::WhenModalShown;

// Builds kWeaponRows rows whose values all follow from the row index, so any box can be checked by
// arithmetic. Row r (counting from 0) holds "Stara r+1", then r, 10+r, 20+r and so on up to 70+r;
// for the window's row 7 (r = 6) that is "Stara 7", 6, 16, 26, 36, 46, 56, 66, 76.
std::array<CBron, kWeaponRows> OldRows() {
    std::array<CBron, kWeaponRows> rows;
    for (int r = 0; r < kWeaponRows; ++r)
        rows[r] = CBron{"Stara " + std::to_string(r + 1), r, 10 + r, 20 + r, 30 + r, 40 + r, 50 + r, 60 + r, 70 + r};
    return rows;
}

// ---- Weapons -------------------------------------------------------------------

TEST(CWeaponDlg, ShowsTheTenRowsUnderTheColumnHeads) {
    CWeaponDlg dlg(OldRows());
    EXPECT_EQ(dlg.windowTitle(), U("Wybór broni"));
    // Gathers every label text in the window, so only the presence of each head and row number is
    // checked, not where it sits.
    QStringList labels;
    for (QLabel* l : dlg.findChildren<QLabel*>()) labels << l->text();
    for (const char* head : {"Nazwa", "BGŁ", "TR", "Op", "Skut TN  /    KŁ     /     OB", "OB+", "AT", "1.", "9.", "10"})
        EXPECT_TRUE(labels.contains(U(head))) << head;

    // Row 7 in the column order of the window: TN before KŁ.
    const char* names[] = {"nazwa7", "bgl7", "tr7", "op7", "skutTn7", "skutKl7", "skutOb7", "obPlus7", "at7"};
    const char* expected[] = {"Stara 7", "6", "16", "26", "36", "46", "56", "66", "76"};
    // OldRows sets m_skut_kl before m_skut_tn (the struct's order): KŁ 36, TN 46.
    expected[4] = "46";
    expected[5] = "36";
    // For each of the nine columns, the box found by object name must hold the expected text, and
    // Box(7, c) must return that same box, which ties the row and column lookup to the naming
    // scheme.
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(BoxText(&dlg, names[c]), U(expected[c])) << names[c];
        EXPECT_EQ(dlg.Box(7, c)->objectName(), QString::fromLatin1(names[c]));
    }
    // Checks horizontal centring on the BGŁ box of row 7.
    EXPECT_EQ(dlg.Box(7, 1)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    auto* ok = FindChild<QPushButton>(&dlg, "ok");
    // ASSERT ends the test before a missing button is used; being the default button is what lets
    // Enter in a line edit accept, as the keyboard test at the end shows.
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(FindChild<QPushButton>(&dlg, "cancel")->text(), U("Cancel"));
}

TEST(CWeaponDlg, OkTakesTheRowsAndTheCopyBackStopsAtTheFirstEmptyName) {
    FakeServices fakes;
    const auto old = OldRows();
    // record is the copy the dialog starts from and the one copy-back writes into; old stays
    // untouched so each row can be compared afterwards.
    auto record = old;
    CWeaponDlg dlg(record);
    // The lambda runs once exec() has shown the dialog, and it ends by pressing a button so that
    // exec() can return.
    WhenModalShown([](QWidget* d) {
        for (const char* r : {"1", "2", "3"}) {
            TypeInto(d, QStringLiteral("nazwa") + r, U("Topór bojowy ") + r);
            TypeInto(d, QStringLiteral("skutTn") + r, QStringLiteral("-") + r);
        }
        // Row 4 gets an empty name but a BGŁ of 99, and row 5 a name after the gap. The dialog
        // keeps both, but copy-back stops at the empty name, so neither reaches record.
        TypeInto(d, "nazwa4", "");
        TypeInto(d, "bgl4", "99");
        TypeInto(d, "nazwa5", U("Za pustym"));
        ClickButton(d, "OK");
    });
    ASSERT_EQ(dlg.exec(), QDialog::Accepted);
    // Weapons()[3] is row 4: the dialog's own copy holds the 99 even though the row is never
    // copied back.
    EXPECT_EQ(dlg.Weapons()[3].m_bgl, 99);

    // The return value counts the rows copied: rows 1 to 3, stopping at the empty name in row 4.
    EXPECT_EQ(CopyBackWeapons(record, dlg.Weapons()), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(record[r].m_nazwa, "Topór bojowy "_cp.data() + std::to_string(r + 1));
        EXPECT_EQ(record[r].m_skut_tn, -(r + 1));
        // Only typed boxes change. KŁ was not typed in rows 1 to 3, so row 1 still holds its old
        // 30, while its TN became -1 from the typed "-1".
        EXPECT_EQ(record[r].m_skut_kl, old[r].m_skut_kl);
    }
    // Every row from 4 on equals the old row in every field, including row 4's BGŁ and row 5's
    // name.
    for (int r = 3; r < kWeaponRows; ++r) EXPECT_EQ(record[r], old[r]) << "row " << r + 1;
    EXPECT_EQ(fakes.messages.count(), 0u);
}

// "dwa" is not a whole number, so OK refuses. The dialog stays open, kWholeNumberMessage is shown
// once and the at2 box gets the focus; Cancel then closes it with Rejected.
TEST(CWeaponDlg, AMalformedNumberKeepsTheDialogOpenWithTheBoxFocused) {
    FakeServices fakes;
    CWeaponDlg dlg(OldRows());
    WhenModalShown([&fakes](QWidget* d) {
        TypeInto(d, "at2", "dwa");
        ClickButton(d, "OK");
        EXPECT_TRUE(d->isVisible());
        ASSERT_EQ(fakes.messages.count(), 1u);
        EXPECT_EQ(fakes.messages.last().text, U(kWholeNumberMessage));
        EXPECT_EQ(d->focusWidget(), d->findChild<QWidget*>("at2"));
        ClickButton(d, "Cancel");
    });
    EXPECT_EQ(dlg.exec(), QDialog::Rejected);
}

// ---- Armour --------------------------------------------------------------------

const CZbroja kOldArmour{"Kirys", 0.33f, 0.5f, 31, 70, 115, 85};
const CTarcza kOldShield{"Puklerz", 0.25f, 0.5f, 4};

// The user picks a list entry with the arrow key (one step down from the one above).
void ChooseType(QWidget* dialog, int position) {
    auto* combo = FindChild<QComboBox>(dialog, "typZbroi");
    ASSERT_NE(combo, nullptr);
    // Selecting position - 1 and then pressing Down makes the list land on index position through
    // a key press, the way a user would pick it. ChooseType(d, 21) ends on index 21.
    combo->setCurrentIndex(position - 1);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
}

// The type list starts with no current entry (-1), is editable and holds 32 entries, while the
// boxes show the held armour and shield.
TEST(CArmorDlg, ShowsArmourShieldAndThe32TypesWithNothingChosen) {
    CArmorDlg dlg(kOldArmour, kOldShield);
    EXPECT_EQ(dlg.windowTitle(), U("Zbroja"));
    QComboBox* types = dlg.TypeList();
    ASSERT_EQ(types->count(), 32);
    EXPECT_EQ(types->currentIndex(), -1);
    EXPECT_TRUE(types->isEditable());
    EXPECT_EQ(types->itemText(0), U("Płytowa odlewana"));
    EXPECT_EQ(types->itemText(31), U("Skóra smocza pojedyńcza"));

    const std::pair<const char*, const char*> shown[] = {
        {"zbrojaNazwa", "Kirys"}, {"zbrojaOgrSz", "0.33"}, {"zbrojaOgrZr", "0.5"}, {"zbrojaObPlus", "31"},
        {"zbrojaWypKl", "70"},    {"zbrojaWypTn", "115"},  {"zbrojaWypObuch", "85"}, {"tarczaNazwa", "Puklerz"},
        {"tarczaOgrSz", "0.25"},  {"tarczaOgrZr", "0.5"},  {"tarczaObPlus", "4"},
    };
    for (const auto& [name, text] : shown) EXPECT_EQ(BoxText(&dlg, name), U(text)) << name;
}

TEST(CArmorDlg, ChoosingATypeFillsTheArmourAndShowsTheHeldValuesAgain) {
    FakeServices fakes;
    CArmorDlg dlg(kOldArmour, kOldShield);
    WhenModalShown([](QWidget* d) {
        TypeInto(d, "tarczaObPlus", "99");   // not taken: put back by the choice
        TypeInto(d, "zbrojaWypKl", "1");
        // Choosing index 21 writes that type's values into the armour boxes, and every box is then
        // shown again from the held copy. The typed 99 goes back to 4, and the typed 1 is replaced
        // by the type's 20.
        ChooseType(d, 21);
        const std::pair<const char*, const char*> shown[] = {
            {"zbrojaNazwa", "Kolczuga lekka"}, {"zbrojaOgrSz", "0.5"}, {"zbrojaOgrZr", "1"},
            {"zbrojaObPlus", "10"}, {"zbrojaWypKl", "20"}, {"zbrojaWypTn", "70"}, {"zbrojaWypObuch", "30"},
            {"tarczaNazwa", "Puklerz"}, {"tarczaObPlus", "4"},
        };
        for (const auto& [name, text] : shown) EXPECT_EQ(BoxText(d, name), U(text)) << name;
        // A name typed after the choice stays, with the type's numbers.
        TypeInto(d, "zbrojaNazwa", U("Kolczuga po dziadku"));
        ClickButton(d, "OK");
    });
    ASSERT_EQ(dlg.exec(), QDialog::Accepted);
    // The armour handed back pairs the name typed last with the numbers of index 21. The shield
    // equals the old one because the typed 99 was overwritten before OK.
    EXPECT_EQ(dlg.Armour(), (CZbroja{"Kolczuga po dziadku", 0.5f, 1.0f, 10, 20, 70, 30}));
    EXPECT_EQ(dlg.Shield(), kOldShield);
}

// Text that matches an entry does not select it when typed: the index stays -1 and the name box
// keeps "Kirys".
TEST(CArmorDlg, TypingIntoTheTypeFieldChoosesNothing) {
    FakeServices fakes;
    CArmorDlg dlg(kOldArmour, kOldShield);
    WhenModalShown([](QWidget* d) {
        auto* combo = FindChild<QComboBox>(d, "typZbroi");
        combo->setFocus();
        QTest::keyClicks(combo, QStringLiteral("Kolczuga lekka"));
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_EQ(BoxText(d, "zbrojaNazwa"), U("Kirys"));
        QTest::keyClick(combo, Qt::Key_Return);  // Enter is OK: the armour stays as it was
    });
    ASSERT_EQ(dlg.exec(), QDialog::Accepted);
    // With nothing chosen, Accepted hands back the armour unchanged.
    EXPECT_EQ(dlg.Armour(), kOldArmour);
}

TEST(CArmorDlg, MalformedNumbersAndFractionsAreRefused) {
    struct Case {
        const char* box;
        const char* text;
        const char* message;
    };
    // Five kinds of refused text: letters, a decimal point in a whole-number box, two commas, an
    // empty fraction box and a doubled sign. Each case builds its own FakeServices and dialog, so
    // the message count starts at zero.
    const Case cases[] = {
        {"zbrojaObPlus", "abc", kWholeNumberMessage},
        {"zbrojaWypObuch", "1.5", kWholeNumberMessage},
        {"zbrojaOgrSz", "0,5,", kFractionMessage},
        {"tarczaOgrZr", "", kFractionMessage},
        {"tarczaObPlus", "++1", kWholeNumberMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        FakeServices fakes;
        CArmorDlg dlg(kOldArmour, kOldShield);
        WhenModalShown([&](QWidget* d) {
            TypeInto(d, c.box, QString::fromUtf8(c.text));
            ClickButton(d, "OK");
            EXPECT_TRUE(d->isVisible());
            ASSERT_EQ(fakes.messages.count(), 1u);
            EXPECT_EQ(fakes.messages.last().text, U(c.message));
            EXPECT_EQ(d->focusWidget(), d->findChild<QWidget*>(c.box));
            ClickButton(d, "Cancel");
        });
        EXPECT_EQ(dlg.exec(), QDialog::Rejected);
    }
}

TEST(CArmorDlg, CancelAndEscapeHandBackNothing) {
    // Runs twice, once closing by Cancel and once by Escape.
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        FakeServices fakes;
        CPlayer player;
        player.m_zr = 20;
        player.m_zbroja = kOldArmour;
        player.m_tarcza = kOldShield;
        player.UpdateDefence();
        // before is taken after UpdateDefence, so the m_ob check compares against the value
        // computed from the old armour and shield.
        const CPlayer before = player;

        CArmorDlg dlg(player.m_zbroja, player.m_tarcza);
        WhenModalShown([escape](QWidget* d) {
            // Changes the type and the shield name, so a hand-back would show up in player.
            ChooseType(d, 0 + 1);
            TypeInto(d, "tarczaNazwa", "Pawęż");
            if (escape)
                QTest::keyClick(d, Qt::Key_Escape);
            else
                ClickButton(d, "Cancel");
        });
        // CopyBackArmour runs only on Accepted; both closing paths give Rejected, so player must
        // stay equal to before.
        if (dlg.exec() == QDialog::Accepted) CopyBackArmour(player, dlg.Armour(), dlg.Shield());
        EXPECT_TRUE(player.SameStoredFields(before));
        EXPECT_EQ(player.m_ob, before.m_ob);
    }
}

// ---- Keyboard ------------------------------------------------------------------

TEST(EquipmentDialogs, TabFollowsTheLayout) {
    CWeaponDlg weapons(OldRows());
    // The dialogs are shown before their tab chains are walked, starting at each dialog's first
    // box.
    weapons.show();
    // The expected order runs row by row, nine columns each with TN before KŁ, and then ok and
    // cancel.
    QStringList rows;
    for (int r = 1; r <= kWeaponRows; ++r)
        for (const char* column : {"nazwa", "bgl", "tr", "op", "skutTn", "skutKl", "skutOb", "obPlus", "at"})
            rows << QString::fromLatin1(column) + QString::number(r);
    rows << "ok" << "cancel";
    EXPECT_EQ(test::TabChain(FindChild<QWidget>(&weapons, "nazwa1")), rows);

    CArmorDlg armour(kOldArmour, kOldShield);
    armour.show();
    // For the armour dialog: the type list, the seven armour boxes, the four shield boxes, then
    // the two buttons.
    const QStringList expected = {"typZbroi",    "zbrojaNazwa", "zbrojaOgrSz", "zbrojaOgrZr", "zbrojaObPlus",
                                  "zbrojaWypKl", "zbrojaWypTn", "zbrojaWypObuch", "tarczaNazwa", "tarczaOgrSz",
                                  "tarczaOgrZr", "tarczaObPlus", "ok",          "cancel"};
    EXPECT_EQ(test::TabChain(FindChild<QWidget>(&armour, "typZbroi")), expected);
}

TEST(EquipmentDialogs, EnterOnAFocusedButtonPressesItAndElsewhereIsOk) {
    struct Case {
        const char* focus;
        int result;
    };
    // Enter on a focused Cancel rejects and on OK accepts. In a line edit, the default OK button
    // takes the Enter.
    for (const Case& c : {Case{"cancel", QDialog::Rejected}, Case{"ok", QDialog::Accepted},
                          Case{"zbrojaNazwa", QDialog::Accepted}}) {
        SCOPED_TRACE(c.focus);
        CArmorDlg armour(kOldArmour, kOldShield);
        WhenModalShown([&c](QWidget* d) {
            QWidget* focus = FindChild<QWidget>(d, c.focus);
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_Return);
        });
        EXPECT_EQ(armour.exec(), c.result);
    }
    CWeaponDlg weapons(OldRows());
    WhenModalShown([](QWidget* d) {
        FindChild<QWidget>(d, "cancel")->setFocus();
        // Keypad Enter on the focused Cancel button rejects the weapon dialog just as Return does.
        QTest::keyClick(FindChild<QWidget>(d, "cancel"), Qt::Key_Enter, Qt::KeypadModifier);
    });
    EXPECT_EQ(weapons.exec(), QDialog::Rejected);
}

}  // namespace
}  // namespace tolvek
