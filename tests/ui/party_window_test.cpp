// "Drużyna": the table of a folder's characters, its order, search, the sheet
// opened from a row, the folder watched, the printed summary and NPC batches.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QSettings>
#include <QTableView>
#include <QTest>

#include "character/NpcBatch.h"
#include "character/NpcNames.h"
#include "character/PartyRoster.h"
#include "character/Player.h"
#include "core/Cp1250.h"
#include "core/Dice.h"
#include "core/Vocabulary.h"
#include "print/PartySummaryPage.h"
#include "support/SampleRecords.h"
#include "support/TempDir.h"
#include "support/ui/FakeServices.h"
#include "support/ui/GuiTestHelpers.h"
#include "ui/common/Settings.h"
#include "ui/common/TextBridge.h"
#include "ui/party/CNpcBatchDlg.h"
#include "ui/party/CPartyDlg.h"
#include "ui/party/PartyTableModel.h"
#include "ui/sheet/CSheetDlg.h"

namespace tolvek {
namespace {

using test::ClickButton;
using test::FakeServices;
using test::FindAction;
using test::FindChild;
using test::SampleWarrior;
using test::ScopedCurrentDir;
using test::TempDir;
using test::TypeInto;
using test::U;
using test::WhenModalShown;

// The sample warrior (a Krasnolud Wojownik) of the given name, ŻYW and ZR at
// level 2, with no defence but an armour's OB+ 4.
CPlayer Character(std::string_view name, std::int32_t zyw, std::int32_t zr) {
    CPlayer p = SampleWarrior();
    p.m_imie = std::string(name);
    p.m_poziom1 = 2;
    p.m_zyw = zyw;
    p.m_zr = zr;
    // Armour and shield are reset to default-constructed values before OB+ is set, so nothing else
    // from the sample's armour or shield stays on the character.
    p.m_zbroja = CZbroja{};
    p.m_zbroja.m_obplus = 4;
    p.m_tarcza = CTarcza{};
    return p;
}

// Each test starts from the same folder, already loaded into the dialog: three characters and one
// unreadable file, so four rows.
class PartyWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SavePkcFile(m_dir.File("marek.pkc"), Character("Marek", 90, 62)));
        ASSERT_TRUE(SavePkcFile(m_dir.File("lucja.pkc"), Character("El Łucja"_cp, 110, 41)));
        ASSERT_TRUE(SavePkcFile(m_dir.File("adam.pkc"), Character("Adam", 75, 50)));
        // Thirty bytes of 'x' do not load as a character, which gives every test one error row
        // beside the three characters.
        TempDir::WriteAll(m_dir.File("zly.pkc"), std::string(30, 'x'));
        // The files may still be loading when SetFolder returns, so WaitLoaded polls IsLoading for
        // up to ten seconds before any test reads the table.
        m_dlg.SetFolder(Folder());
        WaitLoaded();
    }

    // TheFolderIsRemembered compares the stored setting against exactly this text.
    QString Folder() const { return FromPath(m_dir.Path().string()); }
    void WaitLoaded() { QTRY_VERIFY_WITH_TIMEOUT(!m_dlg.IsLoading(), 10000); }

    // The texts of a column, in the rows' shown order.
    QStringList Column(int column) const {
        QStringList out;
        const auto* proxy = m_dlg.Table()->model();
        // Reads through the model the view shows, so the filter and the sort are already applied
        // and row r is the r-th visible row.
        for (int r = 0; r < proxy->rowCount(); ++r) out << proxy->index(r, column).data().toString();
        return out;
    }
    // Gives -1 when no visible row holds that file name; the tests use this to check that a row is
    // filtered out or gone.
    int RowOfFile(const QString& file) const { return static_cast<int>(Column(kPartyColumnFile).indexOf(file)); }

    void ClickHeader(int column) {
        QHeaderView* header = m_dlg.Table()->horizontalHeader();
        // Clicks the centre of the column's header section; sectionViewportPosition keeps the
        // point right even when the header is scrolled.
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    TempDir m_dir;
    TempDir m_cwd;
    ScopedCurrentDir m_cd{m_cwd.Path()};  // no options file here
    // Declared after m_cd, so the fakes, the options and the dialog are all built once the current
    // directory is the empty m_cwd. Members are destroyed in reverse order, so the dialog goes
    // first.
    FakeServices m_fakes;
    // Passed by reference to m_dlg, so it must be declared, and so built, before the dialog.
    COpcje m_options;
    CPartyDlg m_dlg{m_options};
};

TEST_F(PartyWindow, EachRowShowsItsFileAsTheSheetReadsIt) {
    ASSERT_EQ(m_dlg.Table()->model()->rowCount(), 4);
    for (const char* file : {"marek.pkc", "lucja.pkc", "adam.pkc"}) {
        const int row = RowOfFile(QString::fromLatin1(file));
        ASSERT_GE(row, 0) << file;
        CPlayer p;
        ASSERT_EQ(LoadPkcFile(m_dir.File(file), p), PkcLoadResult::Loaded);
        // The freshly loaded copy is updated, defence first. The expected OB, EZ, GN and bases
        // then come from the character code rather than from typed numbers.
        p.UpdateDefence();
        p.UpdateDerived();
        QStringList expected = {QString::fromLatin1(file), FromCp(p.m_imie), FromCp(p.m_rasa),
                                U("Wojownik (2)"), FromCp(p.m_charakter)};
        for (int a = 0; a < kAttributeCount; ++a) expected << QString::number(p.Attr(a));
        expected << QString::number(p.m_ob) << QString::number(p.m_ez) << QString::number(p.m_gn)
                 << QString::number(p.m_baza_psych) << QString::number(p.m_baza_fiz);
        QStringList shown;
        for (int c = 0; c < kPartyColumnCount; ++c) shown << m_dlg.Table()->model()->index(row, c).data().toString();
        EXPECT_EQ(shown, expected) << file;
    }
    // The count includes the unreadable row: four, not three.
    EXPECT_EQ(FindChild<QLabel>(&m_dlg, "stan")->text(), U("Postaci: 4"));
}

TEST_F(PartyWindow, AnUnreadableFileIsOneRowWithItsError) {
    CPlayer ignored;
    std::string error;
    // The error comes from loading the same file directly, so the test follows whatever message
    // the loader gives.
    ASSERT_NE(LoadPkcFile(m_dir.File("zly.pkc"), ignored, &error), PkcLoadResult::Loaded);
    const int row = RowOfFile("zly.pkc");
    ASSERT_GE(row, 0);
    const QModelIndex name = m_dlg.Table()->model()->index(row, kPartyColumnName);
    EXPECT_EQ(name.data().toString(), FromCp(error));
    EXPECT_EQ(name.data(Qt::ToolTipRole).toString(), FromCp(error));
    // A row without a character leaves its value cells empty.
    EXPECT_EQ(m_dlg.Table()->model()->index(row, kPartyColumnFirstAttribute).data().toString(), QString());
}

TEST_F(PartyWindow, SortsByTheClickedColumnEitherWay) {
    // At first by name, in Polish order.
    EXPECT_EQ(Column(kPartyColumnFile), (QStringList{"adam.pkc", "zly.pkc", "lucja.pkc", "marek.pkc"}));
    ClickHeader(kPartyColumnFirstAttribute);  // ŻYW, by value
    const QStringList up = Column(kPartyColumnFirstAttribute);
    const QStringList down = (QStringList{"110", "90", "75", ""});
    // The direction of the first click is not fixed, so either start is accepted and a second
    // click must reverse it. The order is numeric, since as text a descending sort would put 90
    // ahead of 110. The error row's empty cell ranks below every number.
    if (up.first() == "110") {
        EXPECT_EQ(up, down);
        ClickHeader(kPartyColumnFirstAttribute);
        EXPECT_EQ(Column(kPartyColumnFirstAttribute), (QStringList{"", "75", "90", "110"}));
    } else {
        EXPECT_EQ(up, (QStringList{"", "75", "90", "110"}));
        ClickHeader(kPartyColumnFirstAttribute);
        EXPECT_EQ(Column(kPartyColumnFirstAttribute), down);
    }
    ClickHeader(kPartyColumnOb);
    const QStringList ob = Column(kPartyColumnOb);
    // Here only the values and their sortedness are checked, in either direction.
    EXPECT_TRUE(ob == (QStringList{"", "4", "15", "16"}) || ob == (QStringList{"16", "15", "4", ""})) << ob.join(',').toStdString();
}

TEST_F(PartyWindow, TheTypedTextKeepsTheRowsThatHoldIt) {
    // The match ignores case: ŁUC finds El Łucja.
    ASSERT_TRUE(TypeInto(&m_dlg, "filtr", U("ŁUC")));
    EXPECT_EQ(Column(kPartyColumnFile), QStringList{"lucja.pkc"});
    // With a filter, the label shows the visible count and then the total.
    EXPECT_EQ(FindChild<QLabel>(&m_dlg, "stan")->text(), U("Postaci: 1 z 4"));
    // Race text is matched too: all three characters are Krasnolud, while the error row is left
    // out.
    ASSERT_TRUE(TypeInto(&m_dlg, "filtr", U("krasnolud")));
    EXPECT_EQ(Column(kPartyColumnFile).size(), 3);
    // The shown profession cell is matched, level bracket included, so an unclosed 'wojownik (2'
    // still hits.
    ASSERT_TRUE(TypeInto(&m_dlg, "filtr", U("wojownik (2")));
    EXPECT_EQ(Column(kPartyColumnFile).size(), 3);
    ASSERT_TRUE(TypeInto(&m_dlg, "filtr", U("Mag")));
    EXPECT_TRUE(Column(kPartyColumnFile).isEmpty());
    // An empty filter brings all four rows back.
    ASSERT_TRUE(TypeInto(&m_dlg, "filtr", QString()));
    EXPECT_EQ(Column(kPartyColumnFile).size(), 4);
}

TEST_F(PartyWindow, NoticesFilesAddedChangedAndRemoved) {
    ASSERT_TRUE(SavePkcFile(m_dir.File("nowy.pkc"), Character("Nowy", 20, 20)));
    // The folder is watched, so each change appears without a reload; QTRY keeps processing events
    // until the change arrives.
    QTRY_VERIFY_WITH_TIMEOUT(RowOfFile("nowy.pkc") >= 0, 10000);
    std::filesystem::remove(m_dir.File("adam.pkc"));
    QTRY_VERIFY_WITH_TIMEOUT(RowOfFile("adam.pkc") < 0, 10000);
    // Overwriting the bad file with a valid character turns its error row into a normal one. After
    // one file is added and one removed, four rows remain.
    ASSERT_TRUE(SavePkcFile(m_dir.File("zly.pkc"), Character("Naprawiony", 20, 20)));
    QTRY_COMPARE_WITH_TIMEOUT(m_dlg.Table()->model()->index(RowOfFile("zly.pkc"), kPartyColumnName).data().toString(),
                              U("Naprawiony"), 10000);
    EXPECT_EQ(m_dlg.Table()->model()->rowCount(), 4);
}

TEST_F(PartyWindow, OdswiezReadsTheFolderAgain) {
    ASSERT_TRUE(SavePkcFile(m_dir.File("b.pkc"), Character("B", 20, 20)));
    // The file is written before the press, and the reload, like the one in SetUp, must finish
    // before the rows are read.
    ASSERT_TRUE(ClickButton(&m_dlg, "odswiez"));
    WaitLoaded();
    QTRY_VERIFY(RowOfFile("b.pkc") >= 0);
}

TEST_F(PartyWindow, DoubleClickOpensTheSheetAndTheRowShowsTheFileItSaved) {
    m_dlg.show();
    const int row = RowOfFile("marek.pkc");
    QString sheetName;
    // Runs while the sheet is shown modally. It records the name the sheet loaded, renames, saves
    // through the sheet's Zapisz action and closes with reject, so the row must show what was
    // saved.
    WhenModalShown([&](QWidget* window) {
        auto* sheet = qobject_cast<CSheetDlg*>(window);
        ASSERT_NE(sheet, nullptr);
        sheetName = FindChild<QLineEdit>(sheet, "imie")->text();
        ASSERT_TRUE(TypeInto(sheet, "imie", U("Marek Żelazny")));
        FindAction(sheet, "&Zapisz")->trigger();
        sheet->reject();
    });
    const QRect cell = m_dlg.Table()->visualRect(m_dlg.Table()->model()->index(row, kPartyColumnName));
    // As a user double-clicks: a click, then the second press and release.
    QTest::mouseClick(m_dlg.Table()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(m_dlg.Table()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(sheetName, U("Marek"));
    // Looked up again by file, since the new name can move the row under the name sort.
    EXPECT_EQ(m_dlg.Table()->model()->index(RowOfFile("marek.pkc"), kPartyColumnName).data().toString(),
              U("Marek Żelazny"));
    EXPECT_EQ(m_fakes.files.count(), 0u);  // the sheet asked for no file
}

TEST_F(PartyWindow, EnterOpensTheSheetOfTheCurrentRow) {
    m_dlg.show();
    m_dlg.Table()->setFocus();
    // The current row is set without a click, so only the Return key can open the sheet.
    m_dlg.Table()->setCurrentIndex(m_dlg.Table()->model()->index(RowOfFile("adam.pkc"), 0));
    QString sheetName;
    WhenModalShown([&](QWidget* window) {
        sheetName = FindChild<QLineEdit>(window, "imie")->text();
        qobject_cast<QDialog*>(window)->reject();
    });
    QTest::keyClick(m_dlg.Table(), Qt::Key_Return);
    EXPECT_EQ(sheetName, U("Adam"));
    EXPECT_TRUE(m_dlg.isVisible());  // Enter pressed no button of the party window
}

TEST_F(PartyWindow, DrukujPreviewsTheShownRowsOnALandscapePage) {
    ASSERT_TRUE(TypeInto(&m_dlg, "filtr", U("a")));  // Marek, Łucja, Adam, and zly.pkc's error message
    ASSERT_TRUE(ClickButton(&m_dlg, "drukuj"));
    // Drukuj hands one preview job to the fake printer, which the test then renders itself.
    ASSERT_EQ(m_fakes.printer.previews().size(), 1u);
    const PrintJob& job = m_fakes.printer.previews().back();
    EXPECT_EQ(job.title, U("Drużyna"));
    EXPECT_EQ(job.orientation, QPageLayout::Landscape);
    const QString pdf = FromPath(m_cwd.File("druzyna.pdf"));
    QString error;
    ASSERT_TRUE(WritePdf(job, pdf, &error)) << error.toStdString();
    // Only the size is checked: more than 1000 bytes shows that something was drawn.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);

    // The HTML builder is checked on its own with two entries in a set order, one of them an
    // error.
    std::vector<PartyEntry> rows = {ReadPartyEntry(m_dir.Path().string(), "adam.pkc"),
                                    ReadPartyEntry(m_dir.Path().string(), "zly.pkc")};
    const QString html = PartySummaryHtml(U("Kampania"), rows);
    EXPECT_TRUE(html.contains(U("Drużyna: Kampania")));
    EXPECT_TRUE(html.contains(U("Postaci: 2")));
    // Rows appear in the order they are passed, not re-sorted.
    EXPECT_LT(html.indexOf(U("adam.pkc")), html.indexOf(U("zly.pkc")));
    // An error text is HTML-escaped before it goes into the page.
    EXPECT_TRUE(html.contains(FromCp(rows[1].error).toHtmlEscaped()));
}

TEST_F(PartyWindow, GenerujNpcSavesTheBatchIntoTheFolder) {
    // A fixed seed makes the generated characters the same on every run.
    SeedReproducibly(3);
    WhenModalShown([&](QWidget* window) {
        ASSERT_NE(qobject_cast<CNpcBatchDlg*>(window), nullptr);
        // A count of 0 is refused with kBadCountMessage.
        ASSERT_TRUE(TypeInto(window, "ile", "0"));
        ASSERT_TRUE(ClickButton(window, "ok"));  // refused: stays open
        ASSERT_TRUE(window->isVisible());
        ASSERT_TRUE(TypeInto(window, "ile", "3"));
        // The race list holds one entry ahead of the race constants, hence 1 + kHobbit.
        FindChild<QComboBox>(window, "rasa")->setCurrentIndex(1 + kHobbit);
        FindChild<QComboBox>(window, "plec")->setCurrentIndex(2);  // Kobieta
        ASSERT_TRUE(ClickButton(window, "ok"));
    });
    ASSERT_TRUE(ClickButton(&m_dlg, "generujNpc"));
    // Exactly two messages: the refused count, then the options-file notice, because the current
    // directory is the empty m_cwd.
    EXPECT_EQ(m_fakes.messages.texts(),
              (QStringList{FromCp(kBadCountMessage), U("Nie znaleziono pliku opcji. Domyśnle wartości użyte.")}));
    WaitLoaded();
    // The three new files join the four already there.
    ASSERT_EQ(m_dlg.Table()->model()->rowCount(), 7);
    const auto names = NpcNames(kHobbit, kFemale);
    int hobbits = 0;
    for (int r = 0; r < m_dlg.Model()->rowCount(); ++r) {
        const PartyEntry& e = m_dlg.Model()->entry(r);
        // Error rows and the Krasnolud samples are skipped, so only the generated hobbits are
        // counted.
        if (!e.readable || e.player.m_rasa_int != kHobbit) continue;
        ++hobbits;
        // The name from the list, after the title when the character has one.
        const std::string& name = e.player.m_imie;
        const std::size_t blank = name.rfind(' ');
        // Takes the last word; a name with no space is used whole.
        const std::string given = blank == std::string::npos ? name : name.substr(blank + 1);
        EXPECT_NE(std::find(names.begin(), names.end(), given), names.end()) << Cp1250ToUtf8(name);
    }
    EXPECT_EQ(hobbits, 3);
}

TEST_F(PartyWindow, TheFolderIsRemembered) {
    // SetFolder in SetUp stored the folder under the PartyFolder key, as the same text Folder
    // returns.
    EXPECT_EQ(QSettings().value(Settings::Name(SettingKey::PartyFolder)).toString(), Folder());
}

}  // namespace
}  // namespace tolvek
