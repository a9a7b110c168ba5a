/*
 * Tests for the options sheet, a nine-page tabbed dialog that shows a COpcje record and writes it
 * back on OK. Most tests start from an OptionsFolder, which saves Sample() as tolvek.ini in a
 * temporary current directory and loads it back, so the sheet sees values that went through the
 * file. RunSheet registers an action for the modal dialog and then runs it; the action types into
 * boxes, switches tabs and clicks OK or Cancel. The checks cover the record, the file and the
 * messages caught by FakeServices. GridOf and Cell locate a widget's grid position, so the tests
 * can check which title stands over which box.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "core/Cp1250.h"
#include "core/IniStore.h"
#include "core/Opcje.h"
#include "support/SampleRecords.h"
#include "support/TempDir.h"
#include "support/ui/FakeServices.h"
#include "support/ui/GuiTestHelpers.h"
#include "ui/common/FormBinder.h"
#include "ui/options/COpcjePage.h"
#include "ui/options/COpcje_Pp4.h"
#include "ui/options/COpcje_PropSheet.h"

using namespace tolvek;
using namespace tolvek::test;

namespace {

// Turns the string_view from a _cp literal into the std::string that name fields take.
std::string S(std::string_view cp) { return std::string(cp); }

// A record with every group of fields away from zero, negative chance included.
COpcje Sample() {
    // Starting from the built-in options keeps the rule tables at their built-in values, which the
    // later tests read (for example 80 and 65 on page four, and 20 on page nine).
    COpcje o = BuiltInOptions();
    o.m_domyslna_profesja1 = 3;
    // Shows as "--Brak---" in the profesja2 list.
    o.m_domyslna_profesja2 = kNoSecondProfession;
    o.m_rasa = kHobbit;
    o.m_charakter = 4;
    // The last chance is -5, so a box that shows it as unsigned reads 2^32 - 5 = 4294967291.
    o.m_szansa = {10, 20, 30, 40, 50, -5};
    o.m_ilosc = {1, 2, 3, 4, 5, 6};
    // 1.2345678f comes back from the file and shows with six significant digits as "1.23457".
    o.m_tarcza = {"Puklerz", 0.9f, 1.2345678f, 2};
    o.m_zbroja = {"Kolczuga", 0.75f, 0.5f, 3, 1, 2, 4};
    o.m_bronie[0] = {"Miecz", 10, 4, 1, 3, 5, 0, 1, 2};
    // Index 9 is the tenth weapon, whose boxes are named bron10*.
    o.m_bronie[9] = {S("Łuk"_cp), 8, 2, 3, 0, 0, 0, 0, 1};
    // With these codes drukujEkwNie and drukujBronTak start checked; a later test writes 0 for
    // drukujEkwPytaj, so the codes run 0 Pytaj, 1 Tak, 2 Nie.
    o.m_drukuj_ekw_pytaj = 2;
    o.m_drukuj_bron_pytaj = 1;
    o.m_imie = S("Borin Żelazny"_cp);
    o.m_losuj_ZDiUl = true;
    return o;
}

// Compares the listed fields one by one, including m_nazwa_pliku, so a stray write to any of them
// fails the test.
bool SameRecord(const COpcje& a, const COpcje& b) {
    return a.m_potwory == b.m_potwory && a.m_domyslna_profesja1 == b.m_domyslna_profesja1 &&
           a.m_domyslna_profesja2 == b.m_domyslna_profesja2 && a.m_rasa == b.m_rasa &&
           a.m_charakter == b.m_charakter && a.m_szansa == b.m_szansa && a.m_ilosc == b.m_ilosc &&
           a.m_tarcza == b.m_tarcza && a.m_zbroja == b.m_zbroja && a.m_bronie == b.m_bronie &&
           a.m_drukuj_ekw_pytaj == b.m_drukuj_ekw_pytaj && a.m_drukuj_bron_pytaj == b.m_drukuj_bron_pytaj &&
           a.m_imie == b.m_imie && a.m_rasowe_m == b.m_rasowe_m && a.m_rasowe_k == b.m_rasowe_k &&
           a.m_prof_wsp == b.m_prof_wsp && a.m_odp == b.m_odp && a.m_losuj_ZDiUl == b.m_losuj_ZDiUl &&
           a.m_nazwa_pliku == b.m_nazwa_pliku;
}

// A folder of its own with tolvek.ini written from a record, and that record loaded.
struct OptionsFolder {
    // Member order matters: dir is built first and cd then switches into it before the constructor
    // body saves. On destruction cd restores the old directory before dir is removed.
    TempDir dir;
    ScopedCurrentDir cd{dir.Path()};
    COpcje opcje;
    // Save writes the record and Load reads it back into opcje. A test can pass a changed copy of
    // Sample() to start from odd codes.
    explicit OptionsFolder(const COpcje& written = Sample()) {
        EXPECT_TRUE(written.Save());
        EXPECT_TRUE(opcje.Load());
    }
    // Raw bytes of the file, for byte-for-byte comparisons before and after the sheet runs.
    std::string File() const { return TempDir::ReadAll(dir.File("tolvek.ini")); }
};

// qobject_cast yields null when the modal dialog is not the options sheet. The failure is recorded
// and null is returned, so the caller can close the dialog instead.
COpcje_PropSheet* Sheet(QWidget* dialog) {
    auto* sheet = qobject_cast<COpcje_PropSheet*>(dialog);
    if (!sheet) ADD_FAILURE() << "the options sheet did not open";
    return sheet;
}

// Shows page `index` the way a click on its tab does.
COpcjePage* Go(COpcje_PropSheet* sheet, int index) {
    // Goes through the tab widget rather than showing the page directly, so the sheet's checks on
    // leaving a page run exactly as on a click.
    sheet->Tabs()->setCurrentIndex(index);
    return sheet->Page(index);
}

QLineEdit* Box(QWidget* page, const QString& name) { return FindChild<QLineEdit>(page, name); }

// Runs the sheet on the record with `action` done to it once it shows.
bool RunSheet(COpcje& opcje, std::function<void(COpcje_PropSheet*)> action) {
    // Registered before RunOpcjeSheet because that call blocks in the modal loop. Closing a dialog
    // that is not the sheet ends that loop, so the test cannot hang.
    WhenModalShown([action](QWidget* dialog) {
        if (COpcje_PropSheet* sheet = Sheet(dialog)) action(sheet);
        else dialog->close();
    });
    // The tests expect true after OK and false after Cancel. With a null parent the sheet has no
    // owner window.
    return RunOpcjeSheet(opcje, nullptr);
}

void Ok(COpcje_PropSheet* sheet) { ClickStandardButton(sheet, QDialogButtonBox::Ok); }
void Cancel(COpcje_PropSheet* sheet) { ClickStandardButton(sheet, QDialogButtonBox::Cancel); }

// The grid a box stands in, and its (column, row) there.
QGridLayout* GridOf(QWidget* box) {
    // Searches every grid under the box's parent widget and takes the first one that holds the
    // box.
    for (QGridLayout* g : box->parentWidget()->findChildren<QGridLayout*>())
        if (g->indexOf(box) >= 0) return g;
    ADD_FAILURE() << "no grid holds " << box->objectName().toStdString();
    return nullptr;
}

QPoint Cell(QWidget* box) {
    // With the -1 defaults, a box found in no grid yields (-1, -1). The span outputs are not used.
    int row = -1, column = -1, rs = 0, cs = 0;
    if (QGridLayout* grid = GridOf(box)) grid->getItemPosition(grid->indexOf(box), &row, &column, &rs, &cs);
    // x is the grid column and y the grid row.
    return {column, row};
}

// ---- The sheet ----------------------------------------------------------------

TEST(OptionsSheet, NinePagesInOrderUnderTheirCaptionsInOneScrollingRowOfTabs) {
    // Built directly without a record, since this test only looks at its structure.
    COpcje_PropSheet sheet;
    EXPECT_EQ(sheet.windowTitle(), QString("Opcje"));
    struct Page {
        const char* cls;
        const char* caption;
    };
    constexpr Page kPages[] = {
        {"COpcje_Pp1", "Domyślne 1"},
        {"COpcje_Pp2", "Domyślne 2"},
        {"COpcje_Pp3", "Domyślne bronie"},
        {"COpcje_Pp4", "Wspólczynniki rasowe"},
        {"COpcje_Pp5", "Przyr. od profesji 1"},
        {"COpcje_Pp6", "Przyr. od profesji 2"},
        {"COpcje_PpOdpRasowe", "Przyr. odp. od rasy "},
        {"COpcje_Pp8", "Przyr. odp. od profesji 1"},
        {"COpcje_Pp9", "Przyr. odp. od profesji 2"},
    };
    QTabWidget* tabs = sheet.Tabs();
    // ASSERT stops here if the count is wrong, before the loop indexes pages 0 to 8.
    ASSERT_EQ(tabs->count(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(QString(sheet.Page(i)->metaObject()->className()), QString("tolvek::") + kPages[i].cls);
        EXPECT_EQ(tabs->widget(i), sheet.Page(i));
        EXPECT_EQ(tabs->tabText(i), QString::fromUtf8(kPages[i].caption));
    }
    // Scroll buttons and no eliding keep all nine captions whole in a single row of tabs.
    EXPECT_TRUE(tabs->usesScrollButtons());
    EXPECT_EQ(tabs->elideMode(), Qt::ElideNone);
    EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST(OptionsSheet, TableRowsAndColumnsCarryTheirLabels) {
    COpcje_PropSheet sheet;
    struct Page {
        int index;
        const char* rows[9];
        const char* firstColumn;
        const char* fifthColumn;
        const char* lastColumn;
    };
    const Page kPages[] = {
        {3, {"Ludzie", "Półelfy", "Elfy", "Półorki", "Półolbrzymy", "Krasnoludy", "Gnomy", "Hobbici", "Reptilioni"},
         "ZYW", "IQ", "ZW"},
        {4, {"Wojownik", "Łowca", "Gwardzista", "Barbarzyńca", "Rycerz", "Paladyn", "Cz. Rycerz", "Złodziej", "Zabójca"},
         "ZYW", "IQ", "ZW"},
        {5, {"Kupiec", "Kapłan", "Druid", "Astrolog", "Półbóg", "Mag", "Czarnoks.", "Iluzjonista", "Alchemik"},
         "ZYW", "IQ", "ZW"},
        {6, {"Człowiek", "Półelf", "Elf", "Półork", "Półolbrzym", "Krasnolud", "Gnom", "Hobbit", "Reptilion"},
         "1", "5", "10"},
        {7, {"Wojownik", "Łowca", "Gwardzista", "Barbarzyńca", "Rycerz", "Paladyn", "Czarny Rycerz", "Złodziej",
             "Zabójcy"},
         "1", "5", "10"},
        {8, {"Kupiec", "Kapłan", "Druid", "Astrolog", "Półbóg", "Mag", "Czarnoks.", "Iluzjonista", "Alchemik"},
         "1", "5", "10"},
    };
    for (const Page& p : kPages) {
        SCOPED_TRACE(p.index);
        QWidget* page = sheet.Page(p.index);
        for (int r = 0; r < 9; ++r)
            EXPECT_EQ(FindChild<QLabel>(page, QString("row_%1").arg(r))->text(), QString::fromUtf8(p.rows[r]));
        // The column title stands over its column of boxes.
        const int lastColumn = p.lastColumn[0] == 'Z' ? 10 : 9;
        QStringList titlesAboveBoxes;
        // Pages whose last column title starts with 'Z' ("ZW") have eleven columns, 0 to 10, and
        // the "1" to "10" pages have ten, 0 to 9. Row-0 boxes in the first, fifth and last columns
        // are checked.
        for (int c : {0, 4, lastColumn}) {
            QLineEdit* box = Box(page, QString("cell_0_%1").arg(c));
            ASSERT_NE(box, nullptr);
            const QPoint cell = Cell(box);
            // The title is whatever label sits in the grid cell one row above the row-0 box.
            QLayoutItem* above = GridOf(box)->itemAtPosition(cell.y() - 1, cell.x());
            auto* title = above ? qobject_cast<QLabel*>(above->widget()) : nullptr;
            ASSERT_NE(title, nullptr);
            titlesAboveBoxes << title->text();
        }
        EXPECT_EQ(titlesAboveBoxes, (QStringList{p.firstColumn, p.fifthColumn, p.lastColumn}));
        // In row 8 there is no box past the last column, so the grid ends where its titles do.
        EXPECT_EQ(page->findChild<QLineEdit*>(QString("cell_8_%1").arg(lastColumn + 1)), nullptr);
    }
}

TEST(OptionsSheet, RecordValuesShowInTheirBoxes) {
    // The values reach the sheet only after a save and a load, so the checks below also cover the
    // file format.
    OptionsFolder f;
    COpcje_PropSheet sheet;
    sheet.CopyFrom(f.opcje);
    QWidget* p1 = sheet.Page(0);
    EXPECT_EQ(FindChild<QComboBox>(p1, "profesja1")->currentText(), QString::fromUtf8("Barbarzyńca"));
    // The first profession list has 18 entries.
    EXPECT_EQ(FindChild<QComboBox>(p1, "profesja1")->count(), 18);
    EXPECT_EQ(FindChild<QComboBox>(p1, "profesja2")->currentText(), QString("--Brak---"));
    EXPECT_EQ(FindChild<QComboBox>(p1, "rasa")->currentText(), QString("Hobbit"));
    // For charakter the combo index equals the stored code, here 4.
    EXPECT_EQ(FindChild<QComboBox>(p1, "charakter")->currentIndex(), 4);
    EXPECT_EQ(Box(p1, "imie")->text(), QString::fromUtf8("Borin Żelazny"));
    EXPECT_TRUE(FindChild<QCheckBox>(p1, "losujZDiUl")->isChecked());
    EXPECT_TRUE(FindChild<QRadioButton>(p1, "drukujBronTak")->isChecked());
    EXPECT_TRUE(FindChild<QRadioButton>(p1, "drukujEkwNie")->isChecked());

    struct Case {
        int page;
        const char* box;
        const char* shown;
    };
    // Boxes named cell_R_C are in row R and column C of a rule table, with rows labelled row_R;
    // for example, cell_6_4 on page index 4 is row "Cz. Rycerz", column "IQ".
    constexpr Case kCases[] = {
        {1, "szansa_a", "10"},        {1, "ilosc_c", "3"},          {1, "szansa_c", "30"},
        {1, "szansa_f", "4294967291"},  // a negative chance shows as its unsigned form
        {1, "zbrojaOgrSz", "0.75"},   {1, "zbrojaWypTnace", "2"},   {1, "tarczaOgrZr", "1.23457"},
        {2, "bron1Nazwa", "Miecz"},   {2, "bron1SkutTnaca", "5"},   {2, "bron1SkutKluta", "3"},
        {2, "bron10Nazwa", "Łuk"},    {2, "bron10Ataki", "1"},
        {3, "cell_0_0", "100"},       {3, "cell_8_0", "180"},       {3, "cell_7_10", "-1"},  // men's rows
        {4, "cell_6_4", "10"},        {5, "cell_4_7", "20"},        // Czarny Rycerz INT, Półbóg CH
        {6, "cell_0_1", "10"},        {6, "cell_6_5", "10"},        // Człowiek ODP2, Gnom ODP6
        {7, "cell_6_4", "20"},        {7, "cell_4_9", "10"},        {7, "cell_5_9", "0"},
        {8, "cell_3_1", "20"},        {8, "cell_4_5", "20"},        {8, "cell_3_9", "20"},
    };
    // Page and box name are streamed so a failing case identifies itself.
    for (const Case& c : kCases)
        EXPECT_EQ(Box(sheet.Page(c.page), c.box)->text(), QString::fromUtf8(c.shown)) << c.page << " " << c.box;
}

TEST(OptionsSheet, TreasureRowsAndEffectColumnsHoldWhatTheirTitlesSay) {
    COpcje_PropSheet sheet;
    QWidget* p2 = sheet.Page(1);
    // Every row, "C" included, holds the chance left of its letter and the
    // amount right of it, under the column titles "Szansa" and "Ilość".
    for (const char* t : {"a", "b", "c", "d", "e", "f"})
        EXPECT_LT(Cell(Box(p2, QStringLiteral("szansa_") + t)).x(), Cell(Box(p2, QStringLiteral("ilosc_") + t)).x()) << t;
    // The d row shares its grid row with the a row and stands to the right of the c amount, so the
    // treasure rows form two side-by-side groups, a–c and d–f.
    EXPECT_EQ(Cell(Box(p2, "szansa_d")).y(), Cell(Box(p2, "szansa_a")).y());
    EXPECT_GT(Cell(Box(p2, "szansa_d")).x(), Cell(Box(p2, "ilosc_c")).x());
    // Each title must label exactly two columns in the treasure grid: the chance or amount columns
    // of the a group and the d group.
    for (const auto& [title, boxes] : {std::pair{"Szansa", QStringList{"szansa_a", "szansa_d"}},
                                       std::pair{"Ilość", QStringList{"ilosc_a", "ilosc_d"}}}) {
        QList<int> titled;
        for (QLabel* label : p2->findChildren<QLabel*>())
            if (label->text() == QString::fromUtf8(title) && GridOf(label) == GridOf(Box(p2, "szansa_a")))
                titled << Cell(label).x();
        // Sorted because findChildren returns the labels in no particular column order.
        std::sort(titled.begin(), titled.end());
        EXPECT_EQ(titled, (QList<int>{Cell(Box(p2, boxes[0])).x(), Cell(Box(p2, boxes[1])).x()})) << title;
    }
    // Under "Skut Kł/Tn/Ob": piercing, cutting, blunt, left to right.
    QWidget* p3 = sheet.Page(2);
    // The three effect columns are adjacent, in the order Kluta, Tnaca, Obuchowa.
    EXPECT_EQ(Cell(Box(p3, "bron4SkutKluta")).x() + 1, Cell(Box(p3, "bron4SkutTnaca")).x());
    EXPECT_EQ(Cell(Box(p3, "bron4SkutTnaca")).x() + 1, Cell(Box(p3, "bron4SkutObuchowa")).x());
    // The attacks box is centred; the proficiency box keeps a non-centred alignment.
    EXPECT_TRUE(Box(p3, "bron4Ataki")->alignment() & Qt::AlignHCenter);
    EXPECT_FALSE(Box(p3, "bron4Bieglosc")->alignment() & Qt::AlignHCenter);
}

// ---- OK and Cancel ------------------------------------------------------------

TEST(OptionsSheet, OkWithoutChangesRewritesTheFileWithTheLoadedValues) {
    OptionsFolder f;
    const std::string before = f.File();
    const COpcje loaded = f.opcje;
    FakeServices fakes;
    EXPECT_TRUE(RunSheet(f.opcje, [](COpcje_PropSheet* sheet) {
        for (int i : {1, 3, 8}) Go(sheet, i);  // visiting pages takes their boxes too
        Ok(sheet);
    }));
    // OK still writes the file, and with unchanged values the bytes come out identical.
    EXPECT_EQ(f.File(), before);
    EXPECT_TRUE(SameRecord(f.opcje, loaded));
    // A clean OK raises no message box.
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST(OptionsSheet, CancelAfterEditsChangesNeitherRecordNorFile) {
    OptionsFolder f;
    const std::string before = f.File();
    const COpcje loaded = f.opcje;
    FakeServices fakes;
    // false means the dialog was cancelled.
    EXPECT_FALSE(RunSheet(f.opcje, [](COpcje_PropSheet* sheet) {
        TypeInto(sheet->Page(0), "imie", "Inny");
        FindChild<QComboBox>(sheet->Page(0), "rasa")->setCurrentIndex(2);
        TypeInto(Go(sheet, 1), "szansa_a", "99");
        TypeInto(Go(sheet, 3), "cell_0_0", "1");
        TypeInto(Go(sheet, 8), "cell_3_0", "1");
        // Every edit above was valid and passed through a page change before Cancel, yet none of
        // them may reach the record or the file.
        Go(sheet, 0);
        Cancel(sheet);
    }));
    EXPECT_TRUE(SameRecord(f.opcje, loaded));
    EXPECT_EQ(f.File(), before);
}

TEST(OptionsSheet, EveryEditedBoxReachesItsKeyInTheFile) {
    struct Case {
        int page;
        const char* box;
        const char* typed;
        const char* section;
        const char* key;
        const char* stored;  // UTF-8; the file holds it in CP1250
    };
    // Fractions are stored in exponent form with a three-digit exponent: 0.25 is written as
    // 2.500000e-001 and 2 as 2.000000e+000.
    constexpr Case kCases[] = {
        {0, "imie", "Dorin", "defaults", "imie", "Dorin"},
        {1, "szansa_a", "11", "skarby", "szansa_a", "11"},
        {1, "ilosc_a", "12", "skarby", "ilosc_a", "12"},
        {1, "ilosc_c", "13", "skarby", "ilosc_c", "13"},
        {1, "szansa_c", "14", "skarby", "szansa_c", "14"},
        {1, "szansa_f", "15", "skarby", "szansa_f", "15"},
        {1, "ilosc_f", "16", "skarby", "ilosc_f", "16"},
        {1, "zbrojaNazwa", "Zbroja płytowa", "zbroja", "nazwa", "Zbroja płytowa"},
        {1, "zbrojaOgrSz", "0.25", "zbroja", "ogr_sz", "2.500000e-001"},
        {1, "zbrojaOgrZr", "0.125", "zbroja", "ogr_zr", "1.250000e-001"},
        {1, "zbrojaBonusObrona", "7", "zbroja", "bonus_obrona", "7"},
        {1, "zbrojaWypKlute", "4", "zbroja", "wyparowania_klute", "4"},
        {1, "zbrojaWypTnace", "5", "zbroja", "wyparowania_tnace", "5"},
        {1, "zbrojaWypObuchowe", "6", "zbroja", "wyparowania_obuchowe", "6"},
        {1, "tarczaNazwa", "Pawęż", "tarcza", "nazwa", "Pawęż"},
        {1, "tarczaOgrSz", "0.5", "tarcza", "ogr_sz", "5.000000e-001"},
        {1, "tarczaOgrZr", "2", "tarcza", "ogr_zr", "2.000000e+000"},
        {1, "tarczaBonusObrona", "8", "tarcza", "bonus_obrona", "8"},
        {2, "bron2Nazwa", "Topór", "Bron 2", "nazwa", "Topór"},
        {2, "bron2Bieglosc", "21", "Bron 2", "bieglosc", "21"},
        {2, "bron2Trafienie", "22", "Bron 2", "trafienie", "22"},
        {2, "bron2Opoznienie", "23", "Bron 2", "opoznienie", "23"},
        {2, "bron2SkutTnaca", "24", "Bron 2", "skut_tnaca", "24"},
        {2, "bron2SkutKluta", "25", "Bron 2", "skut_kluta", "25"},
        {2, "bron2SkutObuchowa", "26", "Bron 2", "skut_obuchowa", "26"},
        {2, "bron2BonusDoObrony", "-27", "Bron 2", "bonus_do_obrony", "-27"},
        {2, "bron2Ataki", "28", "Bron 2", "ataki", "28"},
        {2, "bron10Nazwa", "Kusza", "Bron 10", "nazwa", "Kusza"},
        {4, "cell_6_4", "15", "bonusy_prof_do_wspolczynnikow", "czrycerz_INT", "15"},
        {4, "cell_8_10", "3", "bonusy_prof_do_wspolczynnikow", "zabojca_ZW", "3"},
        {5, "cell_4_8", "5", "bonusy_prof_do_wspolczynnikow", "polbog_PR", "5"},
        {5, "cell_0_7", "-4", "bonusy_prof_do_wspolczynnikow", "kupiec_CH", "-4"},
        {6, "cell_8_9", "9", "reptilion", "ODP10", "9"},
        {6, "cell_1_0", "6", "polelf", "ODP1", "6"},
        {7, "cell_8_0", "4", "bonusy_prof_do_odpornosci", "zabojca_ODP1", "4"},
        {7, "cell_6_2", "17", "bonusy_prof_do_odpornosci", "czrycerz_ODP3", "17"},
    };
    // All cases share one folder and one OK, so each edited box must land on its own key without
    // disturbing the others.
    OptionsFolder f;
    FakeServices fakes;
    RunSheet(f.opcje, [&](COpcje_PropSheet* sheet) {
        for (const Case& c : kCases) TypeInto(Go(sheet, c.page), c.box, QString::fromUtf8(c.typed));
        Go(sheet, 0);
        // Index 17 of profesja2 is stored as code 17.
        FindChild<QComboBox>(sheet->Page(0), "profesja2")->setCurrentIndex(17);
        // An unchecked box is stored as 0.
        FindChild<QCheckBox>(sheet->Page(0), "losujZDiUl")->setChecked(false);
        // Pytaj stores 0 for the equipment question. The weapon question keeps the 1 (Tak) it had
        // from Sample().
        FindChild<QRadioButton>(sheet->Page(0), "drukujEkwPytaj")->setChecked(true);
        Ok(sheet);
    });
    EXPECT_EQ(fakes.messages.count(), 0u);
    // The file is read back independently, and each text is compared with the CP1250 bytes of the
    // expected UTF-8.
    CIniStore ini;
    ini.SetFilePath("tolvek.ini");
    ASSERT_TRUE(ini.Read());
    for (const Case& c : kCases)
        EXPECT_EQ(ini.GetText(c.section, c.key), Utf8ToCp1250(c.stored)) << c.section << " " << c.key;
    EXPECT_EQ(ini.GetInt("defaults", "domyslna_profesja2"), 17);
    EXPECT_EQ(ini.GetInt("defaults", "losuj_ZDiUl"), 0);
    EXPECT_EQ(ini.GetInt("defaults", "drukuj_ekw_pytaj"), 0);
    EXPECT_EQ(ini.GetInt("defaults", "drukuj_bron_pytaj"), 1);
}

TEST(OptionsSheet, CodesOutsideTheListsShowNoSelectionAndWriteMinusOne) {
    // Codes that match no list entry or radio button: race 42, second profession -7 and
    // weapon-print code 5.
    COpcje written = Sample();
    written.m_rasa = 42;
    written.m_domyslna_profesja2 = -7;
    written.m_drukuj_bron_pytaj = 5;
    OptionsFolder f(written);
    FakeServices fakes;
    RunSheet(f.opcje, [](COpcje_PropSheet* sheet) {
        EXPECT_EQ(FindChild<QComboBox>(sheet->Page(0), "rasa")->currentIndex(), -1);
        EXPECT_EQ(FindChild<QComboBox>(sheet->Page(0), "profesja2")->currentIndex(), -1);
        for (const char* b : {"drukujBronPytaj", "drukujBronTak", "drukujBronNie"})
            EXPECT_FALSE(FindChild<QRadioButton>(sheet->Page(0), b)->isChecked());
        Ok(sheet);
    });
    // With nothing selected, OK stores -1 rather than keeping the out-of-range code.
    EXPECT_EQ(f.opcje.m_rasa, -1);
    EXPECT_EQ(f.opcje.m_domyslna_profesja2, -1);
    EXPECT_EQ(f.opcje.m_drukuj_bron_pytaj, -1);
    // charakter was in range, so it comes back unchanged.
    EXPECT_EQ(f.opcje.m_charakter, 4);
}

// ---- Validation -----------------------------------------------------------------

TEST(OptionsSheet, ANegativeNumberInAnUnsignedBoxIsRefusedOnOkAndOnLeavingThePage) {
    OptionsFolder f;
    FakeServices fakes;
    // kUnsignedNumberMessage is the text the sheet shows for a bad unsigned box.
    const QString refused = QString::fromUtf8(kUnsignedNumberMessage);
    EXPECT_TRUE(RunSheet(f.opcje, [&](COpcje_PropSheet* sheet) {
        QWidget* p2 = Go(sheet, 1);
        TypeInto(p2, "szansa_a", "-5");
        // The refused OK leaves the sheet open, shows one message and puts focus on the offending
        // box.
        Ok(sheet);
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_EQ(fakes.messages.texts(), QStringList{refused});
        EXPECT_EQ(sheet->focusWidget(), Box(p2, "szansa_a"));

        // Leaving the page is refused too.
        sheet->Tabs()->setCurrentIndex(4);
        // The tab switch to page index 4 is undone, and a second copy of the same message appears.
        EXPECT_EQ(sheet->Tabs()->currentIndex(), 1);
        EXPECT_EQ(fakes.messages.texts(), (QStringList{refused, refused}));

        TypeInto(p2, "szansa_a", "5");
        TypeInto(p2, "zbrojaWypKlute", "-1");
        Ok(sheet);
        // A bad box elsewhere on the page gives the third message and takes the focus.
        EXPECT_EQ(fakes.messages.count(), 3u);
        EXPECT_EQ(sheet->focusWidget(), Box(p2, "zbrojaWypKlute"));
        TypeInto(p2, "zbrojaWypKlute", "1");
        Ok(sheet);
    }));
    // Only after both boxes are corrected does OK close the sheet and store the new values.
    EXPECT_EQ(f.opcje.m_szansa[0], 5);
    EXPECT_EQ(f.opcje.m_zbroja.m_wyp_kl, 1);
    EXPECT_EQ(f.opcje.m_szansa[5], -5);  // shown as 4294967291, written back as it was
}

TEST(OptionsSheet, MalformedNumbersOfEveryKindKeepTheSheetOpenOnTheBox) {
    struct Case {
        int page;
        const char* box;
        const char* text;
        const char* message;
    };
    // One case per kind of bad input: text in an unsigned box, a stray second comma in a fraction,
    // a fraction in a whole-number box, an empty box, 3000000000 above the int32 maximum of
    // 2147483647, and 99999999999 above the uint32 maximum of 4294967295.
    constexpr Case kCases[] = {
        {1, "ilosc_b", "abc", kUnsignedNumberMessage}, {1, "tarczaOgrSz", "0,5,", kFractionMessage},
        {2, "bron3Trafienie", "1.5", kWholeNumberMessage}, {3, "cell_2_3", "x", kWholeNumberMessage},
        {5, "cell_8_10", "3000000000", kInt32RangeMessage}, {8, "cell_3_0", "", kWholeNumberMessage},
        {1, "szansa_c", "99999999999", kUInt32RangeMessage},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.box);
        // Each case gets a fresh folder and message log, so the message list holds only its own
        // refusal.
        OptionsFolder f;
        const COpcje loaded = f.opcje;
        FakeServices fakes;
        EXPECT_FALSE(RunSheet(f.opcje, [&](COpcje_PropSheet* sheet) {
            QWidget* page = Go(sheet, c.page);
            TypeInto(page, c.box, c.text);
            Ok(sheet);
            EXPECT_TRUE(sheet->isVisible());
            // The sheet stays on the page of the bad box.
            EXPECT_EQ(sheet->Tabs()->currentIndex(), c.page);
            EXPECT_EQ(fakes.messages.texts(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(sheet->focusWidget(), Box(page, c.box));
            // Cancel closes the sheet, which is why RunSheet is expected to return false.
            Cancel(sheet);
        }));
        // Neither the refused OK nor the Cancel changed the record.
        EXPECT_TRUE(SameRecord(f.opcje, loaded));
    }
}

TEST(OptionsSheet, FractionsTakeTheDecimalCommaAndTheFileGetsAPoint) {
    OptionsFolder f;
    FakeServices fakes;
    EXPECT_TRUE(RunSheet(f.opcje, [&](COpcje_PropSheet* sheet) {
        QWidget* page = Go(sheet, 1);
        // A decimal comma is accepted in the box, as is a point in the next box.
        TypeInto(page, "zbrojaOgrSz", "0,5");
        TypeInto(page, "tarczaOgrZr", "1.25");
        Ok(sheet);
    }));
    EXPECT_EQ(fakes.messages.count(), 0u);
    // Exact float comparison holds because 0.5 and 1.25 are exactly representable.
    EXPECT_EQ(f.opcje.m_zbroja.m_ogr_sz, 0.5f);
    EXPECT_EQ(f.opcje.m_tarcza.m_ogr_zr, 1.25f);
    const std::string file = f.File();
    // The file holds no comma at all, so fractions are always written with a point.
    EXPECT_EQ(file.find(','), std::string::npos) << file;
    EXPECT_NE(file.find("ogr_sz=5.000000e-001"), std::string::npos) << file;
    EXPECT_NE(file.find("ogr_zr=1.250000e+000"), std::string::npos) << file;
}

TEST(OptionsSheet, EnterPressesTheFocusedButtonAndOkFromABox) {
    struct Case {
        const char* focus;  // a box of page 2, or "" for the focused Cancel button
        bool accepted;
    };
    // Return is pressed once from a page-two box and once from the Cancel button.
    for (const Case& c : {Case{"ilosc_a", true}, Case{"", false}}) {
        SCOPED_TRACE(c.focus);
        OptionsFolder f;
        FakeServices fakes;
        EXPECT_EQ(RunSheet(f.opcje,
                           [&](COpcje_PropSheet* sheet) {
                               QWidget* page = Go(sheet, 1);
                               TypeInto(page, "ilosc_a", "7");
                               QWidget* target = Box(page, "ilosc_a");
                               // An empty focus name moves the focus onto the Cancel button of the
                               // "buttons" box.
                               if (!*c.focus)
                                   target = FindChild<QDialogButtonBox>(sheet, "buttons")
                                                ->button(QDialogButtonBox::Cancel);
                               target->setFocus();
                               // The key goes to whatever widget holds focus: from a box it
                               // accepts the sheet, and on the Cancel button it presses Cancel.
                               QTest::keyClick(sheet->focusWidget(), Qt::Key_Return);
                               // If the key left the sheet open, it is rejected here so the modal
                               // loop still ends.
                               if (sheet->isVisible()) sheet->reject();
                           }),
                  c.accepted);
        // A fresh OptionsFolder writes and loads Sample() again to supply the unedited amount.
        EXPECT_EQ(f.opcje.m_ilosc[0], c.accepted ? 7 : OptionsFolder().opcje.m_ilosc[0]);
    }
}

TEST(OptionsSheet, TabFollowsEachPagesLayout) {
    OptionsFolder f;
    FakeServices fakes;
    RunSheet(f.opcje, [&](COpcje_PropSheet* sheet) {
        // TabOrder returns the start widget's name followed by the next n widgets in tab order, so
        // 19 steps give 20 names.
        QWidget* page = Go(sheet, 1);
        // Page 2: the treasure rows left to right, chance before amount, then
        // the armour frame and the shield under it.
        EXPECT_EQ(TabOrder(Box(page, "szansa_a"), 19),
                  (QStringList{"szansa_a", "ilosc_a", "szansa_d", "ilosc_d", "szansa_b", "ilosc_b", "szansa_e",
                               "ilosc_e", "szansa_c", "ilosc_c", "szansa_f", "ilosc_f", "zbrojaNazwa",
                               "zbrojaOgrSz", "zbrojaOgrZr", "zbrojaBonusObrona", "zbrojaWypKlute",
                               "zbrojaWypTnace", "zbrojaWypObuchowe", "tarczaNazwa"}));
        page = Go(sheet, 2);
        // The first seven entries are dropped; after bron1's last two boxes the tab order moves on
        // to bron2's first boxes.
        EXPECT_EQ(TabOrder(Box(page, "bron1Nazwa"), 10).mid(7),
                  (QStringList{"bron1BonusDoObrony", "bron1Ataki", "bron2Nazwa", "bron2Bieglosc"}));
        page = Go(sheet, 6);
        // On page index 6 the tab order runs row by row: after the last column of row 0 comes the
        // first column of row 1.
        EXPECT_EQ(TabOrder(Box(page, "cell_0_9"), 2), (QStringList{"cell_0_9", "cell_1_0", "cell_1_1"}));
        Cancel(sheet);
    });
}

// ---- The rule-table pages -------------------------------------------------------

TEST(OptionsSheet, PageFourWritesEachSexOnlyIntoItsOwnRows) {
    OptionsFolder f;
    const COpcje loaded = f.opcje;
    FakeServices fakes;
    RunSheet(f.opcje, [&](COpcje_PropSheet* sheet) {
        QWidget* p4 = Go(sheet, 3);
        // The men's table is shown first.
        EXPECT_TRUE(FindChild<QRadioButton>(p4, "mezczyzni")->isChecked());
        EXPECT_EQ(Box(p4, "cell_2_0")->text(), QString("80"));  // Elf men's ŻYW
        TypeInto(p4, "cell_2_0", "77");

        // The same boxes now show the women's table.
        FindChild<QRadioButton>(p4, "kobiety")->click();
        EXPECT_EQ(Box(p4, "cell_2_0")->text(), QString("65"));  // Elf women's ŻYW
        TypeInto(p4, "cell_2_1", "33");

        // A bad box keeps the grid on its own sex.
        TypeInto(p4, "cell_0_0", "zle");
        // The switch to men is refused while a box holds "zle": the women's button stays checked
        // and one message appears.
        FindChild<QRadioButton>(p4, "mezczyzni")->click();
        EXPECT_TRUE(FindChild<QRadioButton>(p4, "kobiety")->isChecked());
        EXPECT_EQ(fakes.messages.count(), 1u);
        TypeInto(p4, "cell_0_0", "90");

        // Switching back shows the men's 77, while the cell edited under women (cell_2_1) still
        // shows the men's 30.
        FindChild<QRadioButton>(p4, "mezczyzni")->click();
        EXPECT_EQ(Box(p4, "cell_2_0")->text(), QString("77"));
        EXPECT_EQ(Box(p4, "cell_2_1")->text(), QString("30"));
        Ok(sheet);
    });
    // Column 0 is kZYW and column 1 is kSF, so each edit lands in its own sex's table.
    COpcje expected = loaded;
    expected.m_rasowe_m[kElf][kZYW] = 77;
    expected.m_rasowe_k[kElf][kSF] = 33;
    EXPECT_TRUE(SameRecord(f.opcje, expected));

    // A fresh load from the file confirms that both edits were saved.
    COpcje reread;
    ASSERT_TRUE(reread.Load());
    EXPECT_TRUE(SameRecord(reread, expected));
}

TEST(OptionsSheet, PageNineAstrologRowEditsTheTableStoredUnderPolbog) {
    OptionsFolder f;
    FakeServices fakes;
    RunSheet(f.opcje, [](COpcje_PropSheet* sheet) {
        QWidget* p9 = Go(sheet, 8);
        // Row 3 is labelled Astrolog, yet the keys below show that it is written under polbog_,
        // while row 4 (cell_4_*) is written under astrolog_.
        EXPECT_EQ(FindChild<QLabel>(p9, "row_3")->text(), QString("Astrolog"));
        TypeInto(p9, "cell_3_0", "33");  // column "1": stored though it never counts for its own table
        TypeInto(p9, "cell_3_9", "44");
        TypeInto(p9, "cell_4_1", "55");  // Półbóg's ODP2
        Ok(sheet);
    });
    CIniStore ini;
    ini.SetFilePath("tolvek.ini");
    ASSERT_TRUE(ini.Read());
    const char* section = "bonusy_prof_do_odpornosci";
    // Untouched keys in each swapped table keep the loaded value of the other row.
    EXPECT_EQ(ini.GetInt(section, "polbog_ODP1"), 33);
    EXPECT_EQ(ini.GetInt(section, "polbog_ODP10"), 44);
    EXPECT_EQ(ini.GetInt(section, "polbog_ODP2"), 20);  // Astrolog's built-in ODP2
    EXPECT_EQ(ini.GetInt(section, "astrolog_ODP1"), 0);
    EXPECT_EQ(ini.GetInt(section, "astrolog_ODP2"), 55);
    EXPECT_EQ(ini.GetInt(section, "astrolog_ODP10"), 20);  // Półbóg's built-in ODP10
    // Astrolog's stored ODP1 is the bonus of the table before it (Druid's) to resistance 10.
    EXPECT_EQ(f.opcje.ProfessionResistanceBonus(kDruid, 10), 33);
    // Column "10" of the Astrolog row is read back for kAstrolog at index 9.
    EXPECT_EQ(f.opcje.ProfessionResistanceBonus(kAstrolog, 9), 44);
}

// ---- Saving -------------------------------------------------------------------

TEST(OptionsSheet, AFailedSaveShowsTheMessageOfTheSave) {
    TempDir dir;
    ScopedCurrentDir cd(dir.Path());
    COpcje opcje = Sample();
    // The name has no .ini; the message shows that Save appends it, and the folder does not exist.
    opcje.m_nazwa_pliku = "brak/opcje";  // no such folder
    FakeServices fakes;
    // The sheet still closes as accepted even though the save fails.
    EXPECT_TRUE(RunSheet(opcje, [](COpcje_PropSheet* sheet) { Ok(sheet); }));
    // Exactly one error message is shown, carrying the text of the failed save.
    ASSERT_EQ(fakes.messages.count(), 1u);
    EXPECT_EQ(fakes.messages.last().text, QString::fromUtf8("Nie można zapisać pliku opcji: brak/opcje.ini (nie ma takiego pliku lub folderu)"));
    EXPECT_EQ(fakes.messages.last().icon, MessageIcon::Error);
}

}  // namespace
