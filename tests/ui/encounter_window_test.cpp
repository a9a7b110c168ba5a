// "Walka": a fight driven through the window's buttons and keys, undo and
// redo, the players' view, the printed sheet, saving and the recovery copy.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QAbstractButton>
#include <QSettings>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QUndoStack>

#include "character/Player.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "print/EncounterSheetPage.h"
#include "support/Processes.h"
#include "support/SampleRecords.h"
#include "support/ScriptedDice.h"
#include "support/SystemOnly.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"
#include "support/ui/FakeServices.h"
#include "support/ui/GuiTestHelpers.h"
#include "support/ui/RecoveryCopies.h"
#include "tools/EncounterFile.h"
#include "tools/EncounterRecovery.h"
#include "tools/MonsterFile.h"
#include "ui/common/Settings.h"
#include "ui/common/TextBridge.h"
#include "ui/encounter/CEncounterDlg.h"
#include "ui/encounter/CPlayersViewDlg.h"
#include "ui/encounter/EncounterTableModel.h"
#include "ui/monster/CMonsterManagerDlg.h"
#include "ui/party/CPartyDlg.h"

namespace tolvek {
namespace {

using test::ClickButton;
using test::FakeServices;
using test::FindChild;
using test::ScriptedDice;
using test::ScopedWriteFault;
using test::TempDir;
using test::TypeInto;
using test::U;
using test::WhenModalShown;

namespace fs = std::filesystem;

// Fixture that gives each test its own temporary folder holding a two-character party and a
// two-monster catalogue, and points the party-folder and last-catalogue settings at them. The
// recovery-copy folder is not built from m_dir here, so the fixture empties it before and after
// each test; otherwise a copy from an earlier test would be offered.
class EncounterWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The party folder must exist before SavePkcFile writes into it.
        std::filesystem::create_directories(m_dir.Path() / "druzyna");
        CPlayer bor = test::SampleWarrior();  // EŻ 39, OB 45
        ASSERT_TRUE(SavePkcFile(Party("bor.pkc"), bor));
        // Both characters come from the same sample, so both show 39 / 39 and 45 in the table and
        // differ only by name.
        CPlayer lucja = test::SampleWarrior();
        // A name with a non-ASCII letter and a space; the table and the column checks later expect
        // it as U("El Łucja").
        lucja.m_imie = "El Łucja"_cp;
        ASSERT_TRUE(SavePkcFile(Party("lucja.pkc"), lucja));
        CMonster ork = test::NamedMonster("Ork");
        ork.m_ez = 12;
        ork.m_ob = 20;
        // Goblin is stored first and the orc second. The add-monsters dialog in the first fight
        // therefore lists two entries and row 1 is the orc, whose 12 EŻ appear as "12 / 12".
        ASSERT_TRUE(
            RewriteMonsterFile(m_dir.File("potwory.kcm"), std::vector<CMonster>{test::NamedMonster("Goblin"), ork}).ok);
        // The party window and the monster manager read these two settings; the first fight checks
        // that the party folder comes back as the folder picker's starting folder.
        QSettings().setValue(Settings::Name(SettingKey::PartyFolder), FromPath((m_dir.Path() / "druzyna").string()));
        QSettings().setValue(Settings::Name(SettingKey::LastCatalogue), FromPath(m_dir.File("potwory.kcm")));
        // Cleared here as well as in TearDown, so a copy left by a test that stopped halfway is
        // not offered to the next one.
        RemoveCopies();
    }
    void TearDown() override { RemoveCopies(); }

    static fs::path Folder() { return test::RecoveryCopiesFolder(); }
    static QStringList Copies() { return test::RecoveryCopies(); }
    static void RemoveCopies() { test::RemoveRecoveryCopies(); }
    // An orc added through the window: one change.
    static void AddOrc(CEncounterDlg& dlg) {
        Fighter ork;
        ork.name = "Ork";
        ork.kind = FighterKind::Monster;
        ork.ez = ork.ezMax = 12;
        // Goes through the window's Do rather than the Encounter directly, so it counts as a
        // change. The window becomes modified and the recovery copy has something new to write.
        dlg.Do([&ork](Encounter& e) { return e.Add({ork}); });
    }

    // Builds paths inside the party folder that SetUp created and filled.
    std::string Party(const char* file) const { return (m_dir.Path() / "druzyna" / file).string(); }

    // Reads the display text of one column for every row of the table's model, in row order, so
    // checks see what the view shows after any reordering.
    static QStringList Column(const CEncounterDlg& dlg, int column) {
        QStringList texts;
        const QAbstractItemModel* model = dlg.Table()->model();
        for (int r = 0; r < model->rowCount(); ++r) texts << model->index(r, column).data().toString();
        return texts;
    }
    // Accepts the bare name or the name after "▶ ", so a row is found whether or not it carries
    // that sign. Returns -1 when no row matches.
    static int RowOf(const CEncounterDlg& dlg, const char* name) {
        const QStringList names = Column(dlg, kEncounterColumnName);
        for (int r = 0; r < names.size(); ++r)
            if (names[r] == U(name) || names[r] == U("▶ ") + U(name)) return r;
        return -1;
    }
    // Clicks the rows (Ctrl+click for the second and later).
    static void ClickRows(CEncounterDlg& dlg, std::initializer_list<const char*> names) {
        bool first = true;
        for (const char* name : names) {
            const int row = RowOf(dlg, name);
            ASSERT_GE(row, 0) << name;
            QTableView* table = dlg.Table();
            const QRect cell = table->visualRect(table->model()->index(row, kEncounterColumnKind));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, first ? Qt::NoModifier : Qt::ControlModifier,
                              cell.center());
            first = false;
        }
    }
    // The window active again after a modal dialog, for the keys.
    static void Activate(QWidget& window) {
        // Key clicks reach the focused widget of the active window. After a modal dialog closes,
        // this window may not be active yet, so the wait makes later key events land here.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Converts the newest log entry for comparison; it expects the log to hold at least one entry.
    static QString LastLog(const CEncounterDlg& dlg) { return FromCp(dlg.CurrentEncounter().Log().back()); }

    // A fresh temporary folder for each test, holding the party, the catalogue and any saved
    // fights.
    TempDir m_dir;
};

TEST_F(EncounterWindow, AFightFromTheFirstRollToUndo) {
    FakeServices fakes;
    CEncounterDlg dlg;
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    EXPECT_EQ(dlg.windowTitle(), U("Walka"));

    // The party: the folder the party window remembers is offered.
    fakes.files.queuePath((m_dir.Path() / "druzyna").string());
    ASSERT_TRUE(ClickButton(&dlg, "dodajDruzyne"));
    // The window asked for a folder rather than a file, starting in the remembered party folder.
    ASSERT_TRUE(fakes.files.last().folder);
    EXPECT_EQ(fakes.files.last().folderRequest.initialFolder, FromPath((m_dir.Path() / "druzyna").string()));
    EXPECT_EQ(Column(dlg, kEncounterColumnName), (QStringList{"Bor", U("El Łucja")}));
    EXPECT_EQ(Column(dlg, kEncounterColumnEz), (QStringList{"39 / 39", "39 / 39"}));
    EXPECT_EQ(Column(dlg, kEncounterColumnOb), (QStringList{"45", "45"}));
    EXPECT_EQ(Column(dlg, kEncounterColumnKind), (QStringList{U("postać"), U("postać")}));

    // Three orcs from the catalogue the monster manager remembers.
    WhenModalShown([](QWidget* add) {
        auto* list = FindChild<QListWidget>(add, "potwory");
        ASSERT_EQ(list->count(), 2);
        list->setCurrentRow(1);
        TypeInto(add, "ile", "3");
        ClickButton(add, "ok");
    });
    ASSERT_TRUE(ClickButton(&dlg, "dodajPotwory"));
    // The three orcs come after the two characters and get the numbers (1) to (3). Index 4 is the
    // third orc, at the 12 EŻ set in SetUp.
    EXPECT_EQ(Column(dlg, kEncounterColumnName).mid(2), (QStringList{"Ork (1)", "Ork (2)", "Ork (3)"}));
    EXPECT_EQ(Column(dlg, kEncounterColumnEz)[4], "12 / 12");

    // Bor's initiative typed in its cell; the monsters' rolled (nothing selected).
    QTableView* table = dlg.Table();
    Activate(dlg);
    table->setFocus();
    table->setCurrentIndex(table->model()->index(RowOf(dlg, "Bor"), kEncounterColumnInitiative));
    // F2 opens the cell editor, which takes the focus; the two checks make sure an editor, and not
    // the table itself, has it.
    QTest::keyClick(table, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();

    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, table);
    // Ctrl+A selects the old value so the typed "8" replaces it instead of being appended.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "8");
    QTest::keyClick(editor, Qt::Key_Return);
    // Waits for the edit to reach the encounter; Fighters()[0] is still Bor here because nothing
    // has been reordered yet.
    QTRY_COMPARE(dlg.CurrentEncounter().Fighters()[0].initiative, 8);
    table->clearSelection();
    {
        // One pair per orc, used while the object lives. By the expected columns, the second
        // numbers become the initiatives of Ork (1), (2) and (3): 7, 2 and 9. El Łucja keeps 0.
        ScriptedDice dice{{10, 7}, {10, 2}, {10, 9}};
        ASSERT_TRUE(ClickButton(&dlg, "rzucInicjatywe"));
    }
    // Sorted from highest initiative down: 9 (Ork (3)), 8 (Bor, typed), 7, 2, 0.
    EXPECT_EQ(Column(dlg, kEncounterColumnName), (QStringList{"Ork (3)", "Bor", "Ork (1)", "Ork (2)", U("El Łucja")}));
    EXPECT_EQ(Column(dlg, kEncounterColumnInitiative), (QStringList{"9", "8", "7", "2", "0"}));

    // A round with Space in the table, then the next round begins.
    table->setFocus();
    // Five Space presses leave the turn on index 4, the fifth row in sorted order, El Łucja.
    // Ctrl+Return then starts round 2 and puts the turn back at index 0.
    for (int i = 0; i < 5; ++i) QTest::keyClick(table, Qt::Key_Space);
    EXPECT_EQ(dlg.CurrentEncounter().Turn(), 4);
    EXPECT_EQ(FindChild<QLabel>(&dlg, "tura")->text(), U("Tura: El Łucja"));
    QTest::keyClick(table, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(FindChild<QLabel>(&dlg, "runda")->text(), U("Runda: 2"));
    EXPECT_EQ(dlg.CurrentEncounter().Turn(), 0);

    // One blast on two orcs.
    ClickRows(dlg, {"Ork (1)", "Ork (2)"});
    TypeInto(&dlg, "ile", "7");
    ASSERT_TRUE(ClickButton(&dlg, "obrazenia"));
    EXPECT_EQ(Column(dlg, kEncounterColumnEz).mid(2, 2), (QStringList{"5 / 12", "5 / 12"}));
    EXPECT_EQ(LastLog(dlg), U("Runda 2 — Ork (2): –7 EŻ (zostało 5)"));
    EXPECT_EQ(dlg.Table()->selectionModel()->selectedRows().size(), 2);  // ready for the next blast

    // Bor stunned for one round: it runs out at the start of his turn.
    ClickRows(dlg, {"Bor"});
    WhenModalShown([](QWidget* stan) {
        TypeInto(stan, "nazwa", U("Ogłuszony"));
        // Ticking naRundy makes the typed count of 1 a duration in rounds, shown as "(1)" next to
        // the name.
        FindChild<QCheckBox>(stan, "naRundy")->setChecked(true);
        TypeInto(stan, "rundy", "1");
        ClickButton(stan, "ok");
    });
    ASSERT_TRUE(ClickButton(&dlg, "stan"));
    Activate(dlg);
    // Index 1 is Bor in turn order. The whole encounter is serialised before and after his turn so
    // undo and redo can be compared exactly.
    EXPECT_EQ(Column(dlg, kEncounterColumnConditions)[1], U("Ogłuszony (1)"));
    const std::string beforeBor = EncounterFileText(dlg.CurrentEncounter());
    table->setFocus();
    // The turn moves from Ork (3) at index 0 to Bor, and at the start of his turn the one-round
    // condition ends.
    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_EQ(Column(dlg, kEncounterColumnConditions)[1], U("Ogłuszony (koniec)"));
    EXPECT_EQ(LastLog(dlg), U("Runda 2 — Bor: koniec stanu „Ogłuszony”"));
    const std::string afterBor = EncounterFileText(dlg.CurrentEncounter());

    // Undo and redo through the keys.
    QTest::keyClick(&dlg, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(EncounterFileText(dlg.CurrentEncounter()), beforeBor);
    EXPECT_EQ(Column(dlg, kEncounterColumnConditions)[1], U("Ogłuszony (1)"));
    QTest::keyClick(&dlg, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(EncounterFileText(dlg.CurrentEncounter()), afterBor);
    QTest::keyClick(&dlg, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&dlg, Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(EncounterFileText(dlg.CurrentEncounter()), afterBor);
    // After undo and redo, the log view's row count still equals the log's length.
    EXPECT_EQ(dlg.findChild<QListView*>("dziennik")->model()->rowCount(),
              static_cast<int>(dlg.CurrentEncounter().Log().size()));

    // The players' view: the order and the turn; the monsters without numbers.
    ASSERT_TRUE(ClickButton(&dlg, "widokDlaGraczy"));
    CPlayersViewDlg* view = dlg.PlayersView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(FindChild<QLabel>(view, "naglowek")->text(), U("Runda 2 — tura: Bor"));
    auto* order = FindChild<QTableWidget>(view, "kolejnosc");
    EXPECT_EQ(order->item(2, 1)->text(), "Ork (1)");
    EXPECT_EQ(order->item(2, 3)->text(), U("ciężko ranny"));
    EXPECT_EQ(order->item(0, 3)->text(), U("zdrowy"));
    EXPECT_EQ(order->item(1, 3)->text(), U("EŻ 39 / 39"));
    EXPECT_EQ(order->item(1, 0)->text(), U("▶"));
    EXPECT_EQ(order->item(1, 2)->text(), U("Ogłuszony (koniec)"));
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Space);  // followed live
    EXPECT_EQ(FindChild<QLabel>(view, "naglowek")->text(), U("Runda 2 — tura: Ork (1)"));

    // The printed sheet.
    ASSERT_TRUE(ClickButton(&dlg, "drukuj"));
    // The fake printer records each preview instead of printing.
    ASSERT_EQ(fakes.printer.previews().size(), 1u);
    EXPECT_EQ(fakes.printer.previews()[0].title, "Walka");
    // Builds the sheet's HTML with the same function the print path uses, so its content can be
    // searched directly.
    const QString html = EncounterSheetHtml("Walka", dlg.CurrentEncounter());
    EXPECT_TRUE(html.contains(U("5&nbsp;/&nbsp;12"))) << html.toStdString();
    EXPECT_EQ(html.count(U("☒")), 14);  // the two orcs' seven points lost each

    // Saved: the caption names the file; the file holds the encounter.
    fakes.files.queuePath(m_dir.File("walka.kcw"));
    QTest::keyClick(&dlg, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dlg.windowTitle(), U("Walka — walka.kcw"));
    EXPECT_FALSE(dlg.IsModified());
    const EncounterRead read = LoadEncounterFile(m_dir.File("walka.kcw"));
    ASSERT_TRUE(read.encounter) << read.message;
    EXPECT_EQ(EncounterFileText(*read.encounter), EncounterFileText(dlg.CurrentEncounter()));
    EXPECT_EQ(QSettings().value(Settings::Name(SettingKey::RecentEncounters)).toStringList().value(0),
              FromPath(m_dir.File("walka.kcw")));
    dlg.close();
    // No message box appeared during the whole fight; on failure their texts are printed.
    EXPECT_EQ(fakes.messages.count(), 0u) << fakes.messages.texts().join("\n").toStdString();
}

TEST_F(EncounterWindow, AWindowDestroyedWithoutSavingIsRestoredExactly) {
    FakeServices fakes;
    std::string lost;
    QString copy;
    {
        // Held in a unique_ptr so it is destroyed at the end of the block without close(), and so
        // without the closing question.
        auto dlg = std::make_unique<CEncounterDlg>();
        dlg->show();
        WhenModalShown([](QWidget* other) {
            TypeInto(other, "nazwa", U("Wilk"));
            TypeInto(other, "ez", "14");
            TypeInto(other, "ob", "5");
            ClickButton(other, "ok");
        });
        // The handler fills the custom-fighter dialog: Wilk with 14 EŻ and 5 OB.
        ASSERT_TRUE(ClickButton(dlg.get(), "dodajInnego"));
        fakes.files.queuePath(Party("bor.pkc"));
        ASSERT_TRUE(ClickButton(dlg.get(), "dodajPostacie"));
        ClickRows(*dlg, {"Wilk"});
        TypeInto(dlg.get(), "ile", "4");
        // Four damage on Wilk's 14 EŻ leaves 10, which the restored table must show.
        ASSERT_TRUE(ClickButton(dlg.get(), "obrazenia"));
        lost = EncounterFileText(dlg->CurrentEncounter());
        // Writes the recovery copy now, and keeps its path to check after the window is gone.
        ASSERT_TRUE(dlg->FlushRecovery());
        copy = dlg->RecoveryPath();
        // Gone without closing, as when the program is killed.
    }
    // Destruction without closing leaves the copy on disk.
    ASSERT_TRUE(QFileInfo(copy).isFile());

    CEncounterDlg again;
    again.show();
    // The answer is queued before OfferRecovery, which asks one question for the single copy and
    // restores it on Yes.
    fakes.messages.queueAnswer(MessageAnswer::Yes);
    again.OfferRecovery();
    ASSERT_EQ(fakes.messages.count(), 1u);
    EXPECT_EQ(fakes.messages.last().text, U("Przywrócić niezapisaną walkę (runda 1, uczestników: 2)?"));
    EXPECT_EQ(EncounterFileText(again.CurrentEncounter()), lost);
    // A restored fight has no file behind it yet, so it counts as unsaved.
    EXPECT_TRUE(again.IsModified());
    EXPECT_EQ(Column(again, kEncounterColumnEz), (QStringList{"10 / 14", "39 / 39"}));

    // The copy left behind went once the window's own held the fight.
    ASSERT_TRUE(again.FlushRecovery());
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_EQ(Copies(), QStringList{QFileInfo(again.RecoveryPath()).fileName()});

    // Closing asks; "Nie" lets the encounter and its copy go.
    fakes.messages.queueAnswer(MessageAnswer::No);
    again.close();
    EXPECT_EQ(fakes.messages.last().text, U("Zapisać zmiany w walce?"));
    EXPECT_EQ(Copies(), QStringList());
}

TEST_F(EncounterWindow, ClosingWithUnsavedChangesAsksAndCancelStays) {
    FakeServices fakes;
    CEncounterDlg dlg;
    dlg.show();
    fakes.files.queuePath(Party("bor.pkc"));
    ASSERT_TRUE(ClickButton(&dlg, "dodajPostacie"));
    EXPECT_TRUE(dlg.IsModified());
    // Cancel aborts the close, so the window stays visible.
    fakes.messages.queueAnswer(MessageAnswer::Cancel);
    dlg.close();
    EXPECT_TRUE(dlg.isVisible());
    // "Tak" saves first (through "Zapisz jako…") and then closes.
    fakes.messages.queueAnswer(MessageAnswer::Yes);
    // With no file yet, "Tak" needs a path, supplied here for the save-as dialog. After saving and
    // closing no copy remains.
    fakes.files.queuePath(m_dir.File("bor.kcw"));
    dlg.close();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(LoadEncounterFile(m_dir.File("bor.kcw")).encounter);
    EXPECT_EQ(Copies(), QStringList());
}

TEST_F(EncounterWindow, ABadFileIsRefusedNamingItAndNothingChanges) {
    FakeServices fakes;
    CEncounterDlg dlg;
    fakes.files.queuePath(Party("bor.pkc"));
    ASSERT_TRUE(ClickButton(&dlg, "dodajPostacie"));
    const std::string before = EncounterFileText(dlg.CurrentEncounter());
    // A JSON text that does not load as a fight.
    TempDir::WriteAll(m_dir.File("obca.kcw"), R"({"wersja": 7, "runda": 1})");
    // OpenFile returns false and shows one message naming the file in „” quotes. The encounter
    // already shown stays exactly as it was, still unsaved.
    EXPECT_FALSE(dlg.OpenFile(FromPath(m_dir.File("obca.kcw"))));
    ASSERT_EQ(fakes.messages.count(), 1u);
    EXPECT_TRUE(fakes.messages.last().text.contains(U("Plik „") + FromPath(m_dir.File("obca.kcw")) +
                                                    U("” nie jest plikiem walki")))
        << fakes.messages.last().text.toStdString();
    EXPECT_EQ(EncounterFileText(dlg.CurrentEncounter()), before);
    EXPECT_TRUE(dlg.IsModified());
}

TEST_F(EncounterWindow, ADoubleClickOnACharacterOpensItsFileInTheSheet) {
    FakeServices fakes;
    CEncounterDlg dlg;
    dlg.show();
    fakes.files.queuePath(Party("bor.pkc"));
    ASSERT_TRUE(ClickButton(&dlg, "dodajPostacie"));
    // The character file picker starts in the party folder from the settings, given as a folder
    // with a trailing "/".
    ASSERT_EQ(fakes.files.last().request.initialName, FromPath((m_dir.Path() / "druzyna").string()) + "/");
    QString shown;
    // The handler reads the name field of the character sheet that the double-click opens, then
    // closes the sheet.
    WhenModalShown([&shown](QWidget* sheet) {
        shown = FindChild<QLineEdit>(sheet, "imie")->text();
        sheet->close();
    });
    Activate(dlg);
    QTableView* table = dlg.Table();
    const QRect cell = table->visualRect(table->model()->index(0, kEncounterColumnName));
    // A single click first, then the double-click on the name cell of row 0.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(shown, "Bor") << fakes.messages.texts().join("\n").toStdString();
    // "Nie" so closing the unsaved fight does not wait on a save dialog.
    fakes.messages.queueAnswer(MessageAnswer::No);
    dlg.close();
}

TEST_F(EncounterWindow, TabFollowsTheLayoutAndTheWindowFits) {
    FakeServices fakes;
    CEncounterDlg dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // The expected tab order runs through the window from top to bottom, starting at the first
    // button.
    QWidget* first = FindChild<QWidget>(&dlg, "dodajPostacie");
    first->setFocus();
    EXPECT_EQ(test::TabChain(first),
              (QStringList{"dodajPostacie", "dodajDruzyne", "dodajPotwory", "dodajInnego", "usun", "tabela", "kostka",
                           "rzucInicjatywe", "wGore", "wDol", "poprzedni", "nastepny", "ile", "obrazenia", "leczenie",
                           "stan", "zdejmijStany", "dziennik", "widokDlaGraczy", "drukuj", "zamknij"}));
    // Every mnemonic of the window (its menus, buttons and labels) is its own.
    QStringList letters;
    // Takes the letter after the first '&' of a text, lowercased; "&Plik", for example, gives "p".
    // Texts without '&', or ending in it, add nothing.
    const auto mnemonic = [&letters](const QString& text) {
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        if (at >= 0 && at + 1 < text.size()) letters << text.mid(at + 1, 1).toLower();
    };
    for (QAction* menu : dlg.findChild<QMenuBar*>()->actions()) mnemonic(menu->text());
    for (QAbstractButton* b : dlg.findChildren<QAbstractButton*>()) mnemonic(b->text());
    for (QLabel* l : dlg.findChildren<QLabel*>()) mnemonic(l->text());
    // Sixteen mnemonics in all across menus, buttons and labels, and the set of them is as large
    // as the list, so no letter repeats.
    EXPECT_EQ(letters.size(), 16);
    EXPECT_EQ(QSet<QString>(letters.begin(), letters.end()).size(), letters.size()) << letters.join(" ").toStdString();
    // The window frame must fit 1024 pixels wide; the size hint and the actual height must fit
    // 768.
    EXPECT_LE(dlg.frameGeometry().width(), 1024);
    EXPECT_LE(dlg.sizeHint().height(), 768);
    EXPECT_LE(dlg.height(), 768);
}

TEST_F(EncounterWindow, MoreFightersThanTheLimitAreRefusedWithTheReason) {
    FakeServices fakes;
    Encounter crowd;
    // One below the limit, written to a file and opened so the window starts unmodified.
    crowd.Add(std::vector<Fighter>(kMaxFighters - 1, FighterFromMonster(test::NamedMonster("Ork"), "Ork")));
    ASSERT_TRUE(SaveEncounterFile(m_dir.File("tlum.kcw"), crowd));
    CEncounterDlg dlg;
    ASSERT_TRUE(dlg.OpenFile(FromPath(m_dir.File("tlum.kcw"))));
    // Adding two would exceed the limit, so the whole addition is refused: the count stays at
    // kMaxFighters - 1 and the window unmodified. The fixed text also pins the limit at 10 000.
    dlg.AddMonsters(test::NamedMonster("Goblin"), 2);
    ASSERT_EQ(fakes.messages.count(), 1u);
    EXPECT_EQ(fakes.messages.last().text,
              U("Walka może mieć najwyżej 10 000 uczestników: jest ich 9 999, dodawanych 2. Nikogo nie dodano."));
    EXPECT_EQ(dlg.CurrentEncounter().Fighters().size(), kMaxFighters - 1);
    EXPECT_FALSE(dlg.IsModified());
}

TEST_F(EncounterWindow, ADoubleClickFindsTheCharacterWhicheverFolderTheProgramRunsIn) {
    FakeServices fakes;
    // Saved with the character beside it, opened from another folder.
    Encounter fight;
    // The fight file is saved in m_dir, beside the druzyna folder, and stores the character's path
    // relative to itself, as the raw-text check shows.
    fight.Add({*FighterFromPkc(Party("bor.pkc"))});
    ASSERT_TRUE(SaveEncounterFile(m_dir.File("walka.kcw"), fight));
    ASSERT_NE(TempDir::ReadAll(m_dir.File("walka.kcw")).find("\"plik\": \"druzyna/bor.pkc\""), std::string::npos);
    TempDir elsewhere;
    // Changes the current directory for the rest of the test. The double-click must still find the
    // character, so the relative path has to be resolved against the fight file's folder and not
    // the current directory.
    const test::ScopedCurrentDir there(elsewhere.Path());
    CEncounterDlg dlg;
    dlg.show();
    ASSERT_TRUE(dlg.OpenFile(FromPath(m_dir.File("walka.kcw"))));
    QString shown;
    WhenModalShown([&shown](QWidget* sheet) {
        shown = FindChild<QLineEdit>(sheet, "imie")->text();
        sheet->close();
    });
    Activate(dlg);
    QTableView* table = dlg.Table();
    const QRect cell = table->visualRect(table->model()->index(0, kEncounterColumnName));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(shown, "Bor") << fakes.messages.texts().join("\n").toStdString();
}

TEST_F(EncounterWindow, SavingOverAFightersCharacterIsRefused) {
    FakeServices fakes;
    CEncounterDlg dlg;
    fakes.files.queuePath(Party("bor.pkc"));
    ASSERT_TRUE(ClickButton(&dlg, "dodajPostacie"));
    const std::string before = TempDir::ReadAll(Party("bor.pkc"));
    // Saving a fight over a character file fails with a message. The character file keeps its
    // bytes and the fight stays unsaved.
    EXPECT_FALSE(dlg.SaveTo(FromPath(Party("bor.pkc"))));
    ASSERT_EQ(fakes.messages.count(), 1u);
    EXPECT_TRUE(fakes.messages.last().text.startsWith(U("Nie można zapisać pliku walki: ")))
        << fakes.messages.last().text.toStdString();
    EXPECT_EQ(TempDir::ReadAll(Party("bor.pkc")), before);
    EXPECT_TRUE(dlg.IsModified());
    fakes.messages.queueAnswer(MessageAnswer::No);
    dlg.close();
}

TEST_F(EncounterWindow, TheRestoreQuestionNamesTheFightsFileWithItsFolder) {
    FakeServices fakes;
    // A file in its own subfolder, so the question has to show the folder as well as the name.
    const std::string file = (m_dir.Path() / "kampania" / "walka.kcw").string();
    std::filesystem::create_directories(m_dir.Path() / "kampania");
    {
        CEncounterDlg dlg;
        AddOrc(dlg);
        fakes.files.queuePath(file);
        // The first save asks for a path through the fake dialog. The second orc after it is left
        // unsaved, and the window is destroyed without closing.
        dlg.OnSave();
        AddOrc(dlg);  // unsaved
        ASSERT_TRUE(dlg.FlushRecovery());
    }  // the program killed
    const std::string saved = TempDir::ReadAll(file);

    CEncounterDlg again;
    again.show();
    fakes.messages.queueAnswer(MessageAnswer::Yes);
    again.OfferRecovery();
    ASSERT_EQ(fakes.messages.count(), 1u);
    // The question names the fight's file with native separators. After restoring, the title names
    // that file again, and restoring does not touch the file on disk.
    EXPECT_EQ(fakes.messages.last().text,
              U("Przywrócić niezapisaną walkę „") + QDir::toNativeSeparators(FromPath(file)) +
                  U("” (runda 1, uczestników: 2)?"));
    EXPECT_EQ(again.windowTitle(), U("Walka — walka.kcw"));
    EXPECT_EQ(TempDir::ReadAll(file), saved);
    // "Zapisz" writes that very file, without asking where.
    again.OnSave();
    EXPECT_EQ(fakes.files.count(), 1u);  // only the first "Zapisz jako…"
    const EncounterRead read = LoadEncounterFile(file);
    ASSERT_TRUE(read.encounter) << read.message;
    EXPECT_EQ(read.encounter->Fighters().size(), 2u);
    EXPECT_FALSE(again.IsModified());
    EXPECT_EQ(Copies(), QStringList());
}

// Whatever is at the recovery name of earlier versions: it is not the copy of a
// fight, so it is neither offered nor written through, and the window's own
// copy is written, private, beside it.
TEST_F(EncounterWindow, TheCopyIsPrivateAndNothingAtTheOldNameIsFollowed) {
    // Runs only where symlinks and permission bits exist.
    TOLVEK_POSIX_ONLY("symlinks and permission bits");
    struct Case {
        const char* what;
        bool link;  // else a folder
    };
    // Two cases at the old name "walka-odzysk.kcw": a symlink to another saved fight, and an empty
    // folder.
    for (const Case& c : {Case{"a symlink to another fight", true}, Case{"a folder", false}}) {
        SCOPED_TRACE(c.what);
        FakeServices fakes;
        fs::create_directories(Folder());
        const std::string other = m_dir.File("inna.kcw");
        Encounter inna;
        Fighter wilk;
        wilk.name = "Wilk";
        inna.Add({wilk});
        ASSERT_TRUE(SaveEncounterFile(other, inna));
        const std::string otherBytes = TempDir::ReadAll(other);
        const fs::path old = Folder() / "walka-odzysk.kcw";
        if (c.link)
            fs::create_symlink(other, old);
        else
            fs::create_directory(old);

        {
            CEncounterDlg dlg;
            dlg.show();
            // Neither case counts as a copy, so no question is asked.
            dlg.OfferRecovery();
            EXPECT_EQ(fakes.messages.count(), 0u);  // nothing to restore
            AddOrc(dlg);
            AddOrc(dlg);
            ASSERT_TRUE(dlg.FlushRecovery());
            QApplication::processEvents();
            EXPECT_EQ(fakes.messages.count(), 0u) << fakes.messages.texts().join("\n").toStdString();
            // The window's copy lies in the recovery folder as a regular file, not a link. Its
            // permissions are read and write for the owner only, and the other fight is untouched.
            const fs::path copy = fs::path(ToPath(dlg.RecoveryPath()));
            EXPECT_EQ(copy.parent_path(), Folder());
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(copy)));
            EXPECT_EQ(fs::status(copy).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(TempDir::ReadAll(other), otherBytes);

            // Its copy replaced by a link to the user's file: "Nie" removes
            // what is at the copy's name, never the file it points to.
            fs::remove(copy);
            fs::create_symlink(other, copy);
            fakes.messages.queueAnswer(MessageAnswer::No);
            dlg.close();
            EXPECT_EQ(TempDir::ReadAll(other), otherBytes);
        }
        // Whatever was at the old name is left as it was: still a link in the first case, still
        // not a link in the second.
        EXPECT_EQ(c.link, fs::is_symlink(fs::symlink_status(old)));
        EXPECT_EQ(TempDir::ReadAll(other), otherBytes);
        // Cleared at the end of each case so the second case starts with an empty folder.
        RemoveCopies();
    }
}

TEST_F(EncounterWindow, ACopyThatCannotBeWrittenIsToldOnceAndTriedAgain) {
    FakeServices fakes;
    CEncounterDlg dlg;
    dlg.show();
    // The copy's name is the first numbered one in the recovery folder, and the message explains
    // the error number.
    const QString expected =
        U("Nie można zapisać kopii zapasowej walki: ") + FromPath((Folder() / "walka-odzysk-1.kcw").string()) +
        U(" (brak miejsca na dysku). Program spróbuje ponownie przy następnej zmianie; zapisz walkę (Ctrl+S), żeby "
          "jej nie stracić.");
    {
        // For the life of this object every write fails with ENOSPC. Three changes fail to be
        // copied, yet only one warning appears; processEvents lets any queued message show.
        ScopedWriteFault full(WriteStage::Write, ENOSPC);
        for (int i = 0; i < 3; ++i) {
            AddOrc(dlg);
            EXPECT_FALSE(dlg.FlushRecovery());
            QApplication::processEvents();
        }
        ASSERT_EQ(fakes.messages.count(), 1u);  // once, not at every change
        EXPECT_EQ(fakes.messages.last().text, expected);
        EXPECT_EQ(fakes.messages.last().icon, MessageIcon::Warning);
    }
    // The disk has room again: the next change is copied.
    AddOrc(dlg);
    ASSERT_TRUE(dlg.FlushRecovery());
    QApplication::processEvents();
    EXPECT_EQ(fakes.messages.count(), 1u);
    const EncounterRead read = LoadEncounterFile(ToPath(dlg.RecoveryPath()));
    ASSERT_TRUE(read.encounter) << read.message;
    EXPECT_EQ(read.encounter->Fighters().size(), 4u);
    {
        // A new failure after a copy that worked is told again.
        ScopedWriteFault full(WriteStage::Write, ENOSPC);
        AddOrc(dlg);
        EXPECT_FALSE(dlg.FlushRecovery());
        QApplication::processEvents();
        EXPECT_EQ(fakes.messages.count(), 2u);
    }
    fakes.messages.queueAnswer(MessageAnswer::No);
    // "Nie" on closing removes the window's copy.
    dlg.close();
    EXPECT_EQ(Copies(), QStringList());
}

// Two copies of the program: each keeps its own copy; "Walka" offers only what a
// program that no longer runs left behind, one question each, the newest first.
TEST_F(EncounterWindow, AnotherRunningProgramsCopyIsNeitherOfferedNorOverwrittenNorDeleted) {
    TOLVEK_POSIX_ONLY("a second program made by fork");
    FakeServices fakes;
    const std::string folder = Folder().string();
    // A copy of the old name, left by an earlier version an hour ago.
    fs::create_directories(Folder());
    // A copy at the old name with one goblin, dated an hour back so it is the oldest.
    const std::string old = (Folder() / "walka-odzysk.kcw").string();
    Encounter goblins;
    Fighter goblin;
    goblin.name = "Goblin";
    goblins.Add({goblin});
    ASSERT_TRUE(SaveEncounterFile(old, goblins));
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(1));

    // Runs the function in a second process, which writes a two-wolf copy with its own autosaver
    // and reports that copy's path through say. Returning 1 marks a failed write.
    test::ProgramBeside other([folder](std::string& say) {
        Encounter wolves;
        Fighter wilk;
        wilk.name = "Wilk";
        wolves.Add({wilk, wilk});
        auto* saver = new EncounterAutosaver(folder);  // kept until the program ends
        saver->Submit(wolves, std::nullopt);
        if (!saver->Flush()) return 1;
        say = saver->Path();
        return 0;
    });
    ASSERT_TRUE(other.Running());
    const std::string theirs = other.Said();
    const std::string theirBytes = TempDir::ReadAll(theirs);

    {
        CEncounterDlg dlg;
        dlg.show();
        // Only the old copy is offered; "Nie" deletes it. The running program's copy is neither
        // asked about nor touched.
        fakes.messages.queueAnswer(MessageAnswer::No);  // the old copy only
        dlg.OfferRecovery();
        ASSERT_EQ(fakes.messages.count(), 1u) << fakes.messages.texts().join("|").toStdString() << " theirs=" << theirs << " said=" << other.Said();
        EXPECT_EQ(fakes.messages.last().text, U("Przywrócić niezapisaną walkę (runda 1, uczestników: 1)?"));
        EXPECT_FALSE(fs::exists(old));
        for (int i = 0; i < 3; ++i) AddOrc(dlg);
        ASSERT_TRUE(dlg.FlushRecovery());
        // The window's own copy gets a different name from the other program's.
        EXPECT_NE(ToPath(dlg.RecoveryPath()), theirs);
        fakes.messages.queueAnswer(MessageAnswer::No);
        dlg.close();
    }
    EXPECT_EQ(TempDir::ReadAll(theirs), theirBytes);

    // The window is gone without closing (the program killed): its copy and
    // the other program's, once that ends, are offered; the newest first.
    std::string mine;
    {
        CEncounterDlg dlg;
        AddOrc(dlg);
        ASSERT_TRUE(dlg.FlushRecovery());
        mine = ToPath(dlg.RecoveryPath());
    }
    // The other program's copy is dated five minutes back and that program is ended, so both
    // copies are now left by programs that no longer run.
    fs::last_write_time(theirs, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    EXPECT_EQ(other.Finish(), 0);
    fakes.messages.clear();
    CEncounterDlg again;
    again.show();
    // Newest first: the one-orc copy is asked about first and declined, then the two-wolf copy is
    // restored.
    fakes.messages.queueAnswer(MessageAnswer::No);
    fakes.messages.queueAnswer(MessageAnswer::Yes);
    again.OfferRecovery();
    EXPECT_EQ(fakes.messages.texts(), (QStringList{U("Przywrócić niezapisaną walkę (runda 1, uczestników: 1)?"),
                                                   U("Przywrócić niezapisaną walkę (runda 1, uczestników: 2)?")}));
    ASSERT_EQ(again.CurrentEncounter().Fighters().size(), 2u);
    EXPECT_EQ(again.CurrentEncounter().Fighters()[0].name, "Wilk");
    ASSERT_TRUE(again.FlushRecovery());
    // The declined copy is gone, and the restored one is replaced by the window's own.
    EXPECT_EQ(Copies(), QStringList{QFileInfo(again.RecoveryPath()).fileName()});  // its own only
    fakes.messages.queueAnswer(MessageAnswer::No);
    again.close();
    EXPECT_EQ(Copies(), QStringList());
}

TEST_F(EncounterWindow, AfterOneCopyIsRestoredTheOthersWaitForTheNextOpening) {
    FakeServices fakes;
    for (int i = 0; i < 2; ++i) {
        CEncounterDlg dlg;
        // Copy i holds i + 1 orcs.
        for (int n = 0; n <= i; ++n) AddOrc(dlg);
        ASSERT_TRUE(dlg.FlushRecovery());
        const fs::path copy = ToPath(dlg.RecoveryPath());
        // Sure to come to rest in this order: the one with two orcs newest.
        fs::last_write_time(copy, fs::file_time_type::clock::now() - std::chrono::minutes(10 - i));
    }
    {
        CEncounterDlg dlg;
        // Yes restores the newest, two-orc copy. The other is only counted in a follow-up notice
        // and left for the next opening.
        fakes.messages.queueAnswer(MessageAnswer::Yes);
        dlg.OfferRecovery();
        EXPECT_EQ(fakes.messages.texts(),
                  (QStringList{U("Przywrócić niezapisaną walkę (runda 1, uczestników: 2)?"),
                               U("Zostały jeszcze inne niezapisane walki (1). Okno „Walka” zaproponuje je przy "
                                 "następnym otwarciu.")}));
        EXPECT_EQ(dlg.CurrentEncounter().Fighters().size(), 2u);
        fakes.messages.queueAnswer(MessageAnswer::No);
        dlg.close();
    }
    fakes.messages.clear();
    CEncounterDlg next;
    fakes.messages.queueAnswer(MessageAnswer::Yes);
    // The next window offers the remaining one-orc copy.
    next.OfferRecovery();
    EXPECT_EQ(fakes.messages.texts(), QStringList{U("Przywrócić niezapisaną walkę (runda 1, uczestników: 1)?")});
    fakes.messages.queueAnswer(MessageAnswer::No);
    next.close();
    EXPECT_EQ(Copies(), QStringList());
}

// "Ostatnie walki": the fights opened or saved last, by name and folder; one
// whose file is not there keeps its place, greyed; choosing one asks about
// unsaved changes first.
TEST_F(EncounterWindow, TheRecentFightsShowNameAndFolderAndAMissingOneIsGreyed) {
    // Starts with an empty recent list regardless of earlier tests.
    QSettings().remove(Settings::Name(SettingKey::RecentEncounters));
    FakeServices fakes;
    CEncounterDlg dlg;
    // Plik is the first menu of the menu bar. aboutToShow is emitted by hand so the recent submenu
    // is rebuilt without opening the menu; an empty list leaves it disabled.
    QMenu* plik = dlg.findChild<QMenuBar*>()->actions().at(0)->menu();
    auto* recent = FindChild<QMenu>(&dlg, "ostatnie");
    ASSERT_NE(recent, nullptr);
    emit plik->aboutToShow();
    EXPECT_FALSE(recent->isEnabled());
    EXPECT_TRUE(recent->actions().isEmpty());

    AddOrc(dlg);
    // Two saves through save-as, the second name containing '&'. Deleting the first file
    // afterwards leaves its entry in place, disabled.
    fakes.files.queuePath(m_dir.File("pierwsza.kcw"));
    dlg.OnSaveAs();
    AddOrc(dlg);
    fakes.files.queuePath(m_dir.File("druga & ostatnia.kcw"));
    dlg.OnSaveAs();
    fs::remove(m_dir.File("pierwsza.kcw"));
    emit plik->aboutToShow();
    const QString folder = QDir::toNativeSeparators(FromPath(m_dir.Path().string()));
    ASSERT_TRUE(recent->isEnabled());
    ASSERT_EQ(recent->actions().size(), 2);
    // Entries are newest first, numbered "&1", "&2" as mnemonics. The '&' in a file name is
    // doubled so it shows as a plain character, and the folder follows in parentheses.
    EXPECT_EQ(recent->actions()[0]->text(), U("&1 druga && ostatnia.kcw   (") + folder + U(")"));
    EXPECT_TRUE(recent->actions()[0]->isEnabled());
    EXPECT_EQ(recent->actions()[1]->text(), U("&2 pierwsza.kcw   (") + folder + U(")"));
    EXPECT_FALSE(recent->actions()[1]->isEnabled());

    // A removal makes the fight unsaved. Cancel on the question keeps it as it is, with one orc.
    dlg.Do([](Encounter& e) { return e.Remove(std::vector<std::size_t>{0}); });
    fakes.messages.queueAnswer(MessageAnswer::Cancel);
    recent->actions()[0]->trigger();
    EXPECT_EQ(fakes.messages.texts(), QStringList{U("Zapisać zmiany w walce „druga & ostatnia.kcw”?")});
    EXPECT_EQ(dlg.CurrentEncounter().Fighters().size(), 1u);
    // "Nie" discards the change and opens the chosen file, which holds the two orcs saved under
    // it; the window is unmodified, and the two answers mean exactly two questions.
    fakes.messages.queueAnswer(MessageAnswer::No);
    emit plik->aboutToShow();
    recent->actions()[0]->trigger();
    EXPECT_EQ(dlg.CurrentEncounter().Fighters().size(), 2u);
    EXPECT_FALSE(dlg.IsModified());
    EXPECT_EQ(fakes.messages.count(), 2u);
}

}  // namespace
}  // namespace tolvek
