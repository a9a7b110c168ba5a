/*
 * Qt widget tests that drive the monster manager, its editor and its search window the way a user
 * would, by typing into named boxes, clicking buttons and pressing keys. Catalogues are built on
 * disk in temporary folders with BuildMonsterFile and read back with LoadMonsterFile, so each test
 * can check both what the window shows and what the file holds. FakeServices stands in for message
 * boxes, file dialogs and the printer, and records every call so tests can count messages and
 * previews. Each test creates its FakeServices before any dialog. A WhenModalShown callback is
 * always registered before the click that opens a modal editor or search window, because that
 * click only returns once the modal window closes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "core/Cp1250.h"
#include "print/MonsterCardPage.h"
#include "support/PdfText.h"
#include "support/SampleRecords.h"
#include "support/TempDir.h"
#include "support/ui/FakeServices.h"
#include "support/ui/GuiTestHelpers.h"
#include "tools/Monster.h"
#include "tools/MonsterFile.h"
#include "ui/common/FormBinder.h"
#include "ui/common/TextBridge.h"
#include "ui/monster/CMonsterEditDlg.h"
#include "ui/monster/CMonsterManagerDlg.h"
#include "ui/monster/CMonsterSearchDlg.h"

using namespace tolvek;
using namespace tolvek::test;

namespace {

// The error text the manager and editor give whenever a path names something that is not a
// readable catalogue. Several tests compare the captured message against it exactly, so the text
// must match byte for byte.
const QString kWrongKind = QString::fromUtf8("Zły typ pliku lub plik uszkodzony");

// Turns the code-page text produced by the _cp literal into a std::string, so it can be compared
// with the name and text fields that CMonster stores in that encoding.
std::string S(std::string_view cp) { return std::string(cp); }

// Writes a complete catalogue file, header and records, for the given monsters, replacing anything
// already at that path.
void WriteCatalogue(const std::string& path, const std::vector<CMonster>& monsters) {
    TempDir::WriteAll(path, BuildMonsterFile(monsters));
}

// The editable combo box named "przegladaj" is the manager's list of monsters. Its current index
// chooses which monster the read-only boxes show.
QComboBox* List(QWidget* root) { return FindChild<QComboBox>(root, "przegladaj"); }

// Runs action and fails when it opens a modal window (which is then closed).
void ExpectNoModal(const std::function<void()>& action) {
    // The flag is held through a shared pointer, so every copy of the lambda that Qt keeps refers
    // to the same bool that is checked after the action.
    auto opened = std::make_shared<bool>(false);
    // The timer only fires while an event loop runs. It therefore catches modal windows that spin
    // their own loop, polling for one every 10 ms and closing it so the action can return.
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [opened] {
        if (QWidget* modal = ActiveModal()) {
            *opened = true;
            modal->close();
        }
    });
    watch.start();
    action();
    watch.stop();
    // Runs after the timer has stopped, so a window found during the action is reported here,
    // once, and is never left open for the next test.
    EXPECT_FALSE(*opened) << "a window opened";
}

// Forgets the catalogue a window of an earlier test remembered.
struct NothingRemembered {
    // The QSettings object is default-constructed, so it uses the application's default scope.
    // Clearing it removes the remembered catalogue path that a dialog from an earlier test stored.
    NothingRemembered() { QSettings().clear(); }
};

// Opens the manager on a file.
struct Manager : private NothingRemembered {
    CMonsterManagerDlg dlg;
    explicit Manager(const std::string& path = {}) {
        dlg.show();
        // Typing a path into "sciezka" loads that catalogue at once. An empty path leaves the
        // dialog on its single blank record.
        if (!path.empty()) TypeInto(&dlg, "sciezka", QString::fromStdString(path));
    }
};

// The manager on a catalogue of "Gnoll" and the full monster, showing the latter.
struct DragonShown {
    // Members are initialised in declaration order. The file is written and its bytes saved in
    // "written" before "fakes" and "manager" exist, so edit tests can compare the file with its
    // state before the dialog touched it.
    TempDir dir;
    std::string path = dir.File("smok.kcm");
    // The comma operator writes the catalogue first and then reads the file back, so "written"
    // holds exactly what BuildMonsterFile produced.
    std::string written = (WriteCatalogue(path, {NamedMonster("Gnoll"), SampleMonster()}), TempDir::ReadAll(path));
    FakeServices fakes;
    Manager manager{path};
    CMonsterManagerDlg& dlg = manager.dlg;
    // Index 1 is SampleMonster, because "Gnoll" sits at index 0.
    DragonShown() { List(&dlg)->setCurrentIndex(1); }
};

// ---- The manager ------------------------------------------------------------

TEST(MonsterManager, HasItsCaptionGroupsAndButtonsAndNoOkOrCancel) {
    FakeServices fakes;
    CMonsterManagerDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("Postać"));
    QStringList groups;
    // Collects the group box titles in the order findChildren returns them. The comparison below
    // therefore also fixes their order.
    for (QGroupBox* g : dlg.findChildren<QGroupBox*>()) groups << g->title();
    EXPECT_EQ(groups, (QStringList{"Panel sterowania potworami", QString::fromUtf8("Potwór")}));

    struct Case {
        const char* name;
        const char* text;
        bool enabled;
    };
    // With no catalogue loaded, the commands that need a monster are disabled.
    constexpr Case kButtons[] = {
        {"nowy", "Nowy", true},         {"edytuj", "Edytuj", false},     {"usun", "&Usuń", false},
        {"szukaj", "Szukaj", false},    {"zapisz", "Zapisz", true},      {"wczytaj", "Wczytaj", true},
        {"duplikuj", "Duplikuj", false}, {"karta", "Karta potwora", false},
    };
    for (const Case& c : kButtons) {
        // SCOPED_TRACE adds the button's object name to any failure inside this loop iteration.
        SCOPED_TRACE(c.name);
        auto* b = FindChild<QPushButton>(&dlg, c.name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(b->isEnabled(), c.enabled);
    }
    // Exactly eight push buttons, so a new button also makes this test fail until it is added to
    // kButtons.
    EXPECT_EQ(dlg.findChildren<QPushButton*>().size(), 8);

    // Only the path box and the list's own text field take typing.
    for (QLineEdit* box : dlg.findChildren<QLineEdit*>()) {
        // The list's own text field is the line edit inside the editable "przegladaj" combo box,
        // which is why it is matched by its parent.
        const bool typed = box->objectName() == "sciezka" || box->parent() == List(&dlg);
        EXPECT_EQ(box->isReadOnly(), !typed) << box->objectName().toStdString();
    }
    for (QPlainTextEdit* box : dlg.findChildren<QPlainTextEdit*>()) EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST(MonsterManager, OpensOnANewRecordWithAnEmptyListAndEscapeClosesIt) {
    FakeServices fakes;
    Manager m;
    // With nothing loaded, Monsters() still holds one default-constructed record, while the
    // visible list stays empty.
    EXPECT_EQ(m.dlg.Monsters(), std::vector<CMonster>(1));
    EXPECT_EQ(List(&m.dlg)->count(), 0);
    EXPECT_EQ(BoxText(&m.dlg, "nazwa"), QString());
    EXPECT_EQ(BoxText(&m.dlg, "ob"), QString("0"));
    // The armour name is empty, so the line starts with a space before the numbers.
    EXPECT_EQ(BoxText(&m.dlg, "zbroja"), QString(" OB+:0 Kl:0 Tn:0 Ob:0"));
    // Escape on the dialog hides it, and the test expects no message box to appear on the way.
    QTest::keyClick(&m.dlg, Qt::Key_Escape);
    EXPECT_FALSE(m.dlg.isVisible());
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST(MonsterManager, ANewFileNamedInThePathBoxGetsTheMonsterMadeWithNowy) {
    TempDir dir;
    const std::string path = dir.File("nowe.kcm");
    FakeServices fakes;
    // The path names a file that does not exist yet. Loading it shows no error, and the first OK
    // in the editor creates the file.
    Manager m(path);
    EXPECT_EQ(List(&m.dlg)->count(), 0);

    bool edited = false;
    WhenModalShown([&](QWidget* editor) {
        edited = qobject_cast<CMonsterEditDlg*>(editor) != nullptr;
        TypeInto(editor, "nazwa", "Bazyliszek");
        TypeInto(editor, "ob", "55");
        ClickButton(editor, "OK");
    });
    ASSERT_TRUE(ClickButton(&m.dlg, "Nowy"));
    EXPECT_TRUE(edited);

    // One header plus exactly one fixed-size record, so the new file holds only the monster made
    // here.
    EXPECT_EQ(std::filesystem::file_size(path), kMonsterFileHeaderSize + kMonsterRecordSize);
    ASSERT_EQ(List(&m.dlg)->count(), 1);
    EXPECT_EQ(List(&m.dlg)->itemText(0), QString("Bazyliszek"));
    EXPECT_EQ(List(&m.dlg)->currentIndex(), 0);
    EXPECT_EQ(BoxText(&m.dlg, "nazwa"), QString("Bazyliszek"));
    EXPECT_EQ(BoxText(&m.dlg, "ob"), QString("55"));
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST(MonsterManager, AddingToAFileOfThreeListsTheNewOneFourthAndShowsTheFirst) {
    TempDir dir;
    const std::string path = dir.File("trzy.kcm");
    WriteCatalogue(path, {NamedMonster("Gnoll"), NamedMonster("Harpia"), NamedMonster("Hydra")});
    FakeServices fakes;
    Manager m(path);
    // Choosing index 2 moves both the shown boxes and Current() to "Hydra".
    List(&m.dlg)->setCurrentIndex(2);
    EXPECT_EQ(BoxText(&m.dlg, "nazwa"), QString("Hydra"));
    EXPECT_EQ(m.dlg.Current(), 2);

    WhenModalShown([](QWidget* editor) {
        TypeInto(editor, "nazwa", "Wilkołak");
        ClickButton(editor, "OK");
    });
    ClickButton(&m.dlg, "Nowy");

    QStringList names;
    for (int i = 0; i < List(&m.dlg)->count(); ++i) names << List(&m.dlg)->itemText(i);
    EXPECT_EQ(names, (QStringList{"Gnoll", "Harpia", "Hydra", QString::fromUtf8("Wilkołak")}));
    // After an append, the selection returns to the first entry and does not stay on the new one.
    EXPECT_EQ(List(&m.dlg)->currentIndex(), 0);
    EXPECT_EQ(m.dlg.Current(), 0);
    EXPECT_EQ(BoxText(&m.dlg, "nazwa"), QString("Gnoll"));
    std::vector<CMonster> onDisk;
    ASSERT_EQ(LoadMonsterFile(path, onDisk).result, MonsterLoadResult::Loaded);
    ASSERT_EQ(onDisk.size(), 4u);
    // The new monster is written fourth on disk, in the code-page encoding that the _cp literal
    // produces.
    EXPECT_EQ(onDisk[3].m_nazwa, S("Wilkołak"_cp));
}

TEST(MonsterManager, UsunOfTheLastMonsterLeavesAFourteenByteFileAndEmptyBoxes) {
    TempDir dir;
    const std::string path = dir.File("jeden.kcm");
    WriteCatalogue(path, {SampleMonster()});
    FakeServices fakes;
    Manager m(path);
    EXPECT_EQ(BoxText(&m.dlg, "nazwa"), QString("Smok Wawelski"));

    // Deleting asks no question. ExpectNoModal fails the test if any window opens.
    ExpectNoModal([&] { ClickButton(&m.dlg, "usun"); });  // no question asked
    // Fourteen bytes: the text KCMONFILE followed by five zero bytes, a catalogue that holds no
    // record.
    EXPECT_EQ(TempDir::ReadAll(path), std::string("KCMONFILE\0\0\0\0\0", 14));
    // Once the last monster is deleted, Monsters() is empty, unlike the one blank record of a
    // fresh dialog.
    EXPECT_TRUE(m.dlg.Monsters().empty());
    EXPECT_EQ(List(&m.dlg)->count(), 0);
    // Every shown box is cleared, the number boxes included, which then show an empty string and
    // not "0".
    for (const char* box : {"nazwa", "charakter", "zbroja", "tarcza", "bron1", "wyglad", "uwagi", "ob", "zyw", "odp10"})
        EXPECT_EQ(BoxText(&m.dlg, box), QString()) << box;

    // With nothing in the catalogue, "Edytuj" and "&Usuń" do nothing.
    ExpectNoModal([&] { ClickButton(&m.dlg, "edytuj"); });
    ExpectNoModal([&] { ClickButton(&m.dlg, "usun"); });
    // The file is byte for byte unchanged after the clicks on the disabled commands.
    EXPECT_EQ(TempDir::ReadAll(path), std::string("KCMONFILE\0\0\0\0\0", 14));
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST(MonsterManager, ShowsEveryFieldOfTheChosenMonster) {
    DragonShown m;

    struct Case {
        const char* box;
        const char* text;
    };
    const Case kCases[] = {
        {"nazwa", "Smok Wawelski"},
        {"charakter", "Neutralny lub Zły"},
        {"zbroja", "Pancerz SZ:0.9 ZR:0.6666667 OB+:3 Kl:2 Tn:5 Ob:1"},
        {"tarcza", "Łuska SZ:0.12345679 ZR:0.75"},
        {"bron1", "Pazury Bgł:0 Tr:0 Sk.Kl:0 Sk.Tn:0 Sk.ob:0 OB+:0 Op:0 AT:0"},
        {"bron3", "Kły Bgł:0 Tr:0 Sk.Kl:0 Sk.Tn:0 Sk.ob:0 OB+:0 Op:0 AT:0"},
        {"wyglad", "Zielony,\nłuskowaty"},
        {"uwagi", "Zieje ogniem; pożera owce"},
        {"ob", "4000000000"}, {"gn", "12"}, {"ez", "7"},
        {"zyw", "400"}, {"sf", "-5"}, {"ch", "36"}, {"pr", "37"}, {"wi", "38"},
        {"bazaPsych", "-3"}, {"bazaFiz", "25"}, {"odp1", "-20"}, {"odp10", "70"},
    };
    for (const Case& c : kCases) EXPECT_EQ(BoxText(&m.dlg, c.box), QString::fromUtf8(c.text)) << c.box;
    // The record's m_zw field has no box at all in the manager.
    EXPECT_EQ(m.dlg.findChild<QLineEdit*>("zw"), nullptr);
}

TEST(MonsterManager, EditWithOkAndNoChangesKeepsEveryStoredField) {
    DragonShown m;
    const std::string& path = m.path;
    const std::string& before = m.written;
    FakeServices& fakes = m.fakes;

    WhenModalShown([](QWidget* editor) {
        // The editor keeps the same window title whether it opens on a new monster or on an
        // existing one.
        EXPECT_EQ(editor->windowTitle(), QString::fromUtf8("Nowy Potwór"));
        EXPECT_EQ(BoxText(editor, "nazwa"), QString("Smok Wawelski"));
        ClickButton(editor, "OK");
    });
    ClickButton(&m.dlg, "Edytuj");
    // An OK with nothing changed writes back the exact bytes that were read.
    EXPECT_EQ(TempDir::ReadAll(path), before);
    ASSERT_EQ(m.dlg.Monsters().size(), 2u);
    EXPECT_EQ(m.dlg.Monsters()[1], SampleMonster());
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST(MonsterManager, EditedWeaponNumbersShowUntilTheFileIsReadIntoAFreshList) {
    TempDir dir;
    const std::string path = dir.File("miecznik.kcm");
    CMonster miecznik = NamedMonster("Miecznik");
    miecznik.m_bronie[0].m_nazwa = "Miecz";
    WriteCatalogue(path, {miecznik});
    FakeServices fakes;
    // The editor accepts weapon numbers and the manager shows them from memory, but the file keeps
    // only the weapon names.
    const QString shown = QString::fromUtf8("Miecz Bgł:10 Tr:4 Sk.Kl:0 Sk.Tn:0 Sk.ob:0 OB+:0 Op:0 AT:0");
    {
        Manager m(path);
        WhenModalShown([](QWidget* editor) {
            // Bgł and Tr of the first weapon are set to 10 and 4. These are the numbers in the
            // expected line above.
            TypeInto(editor, "bron1Bgl", "10");
            TypeInto(editor, "bron1Tr", "4");
            ClickButton(editor, "OK");
        });
        ClickButton(&m.dlg, "Edytuj");
        EXPECT_EQ(BoxText(&m.dlg, "bron1"), shown);
    }
    // A new manager on the same file reads the weapon numbers back as 0, which shows they were
    // never stored.
    Manager fresh(path);
    EXPECT_EQ(BoxText(&fresh.dlg, "bron1"), QString::fromUtf8("Miecz Bgł:0 Tr:0 Sk.Kl:0 Sk.Tn:0 Sk.ob:0 OB+:0 Op:0 AT:0"));
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST(MonsterManager, CancelInTheEditorChangesNothing) {
    TempDir dir;
    const std::string path = dir.File("dwa.kcm");
    WriteCatalogue(path, {NamedMonster("Gnoll"), NamedMonster("Harpia")});
    const std::string before = TempDir::ReadAll(path);
    FakeServices fakes;
    Manager m(path);
    // The same callback is registered again before each click, because WhenModalShown handles one
    // modal window at a time.
    for (const char* button : {"Nowy", "Edytuj"}) {
        WhenModalShown([](QWidget* editor) {
            TypeInto(editor, "nazwa", "Zmiana");
            ClickButton(editor, "Cancel");
        });
        ClickButton(&m.dlg, button);
    }
    // A cancelled editor writes nothing, neither for a new monster nor for the monster shown.
    EXPECT_EQ(TempDir::ReadAll(path), before);
    EXPECT_EQ(m.dlg.Monsters(), (std::vector<CMonster>{NamedMonster("Gnoll"), NamedMonster("Harpia")}));
}

TEST(MonsterManager, AFileOfAnotherKindIsReportedOnceAndChangesNothing) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string damaged = BuildMonsterFile(std::vector<CMonster>{NamedMonster("A"), NamedMonster("B")});
    // Cutting one byte makes the file end partway through its second record.
    damaged.resize(damaged.size() - 1);
    std::string badZero = BuildMonsterFile(std::vector<CMonster>{NamedMonster("A")});
    // Byte 9 is the first byte after the nine letters of KCMONFILE, where a valid file holds zero.
    badZero[9] = '\x01';
    const Case kCases[] = {
        {"a text file", "[defaults]\r\nrasa=2\r\n"},
        {"KCMONFILE followed by a byte other than zero", badZero},
        {"a file that ends inside its last record", damaged},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.File("obcy.dat");
        TempDir::WriteAll(path, c.bytes);
        FakeServices fakes;
        Manager m(path);
        // Each bad file gives exactly one error message, with no second one from a later step of
        // loading.
        ASSERT_EQ(fakes.messages.count(), 1u);
        EXPECT_EQ(fakes.messages.last().text, kWrongKind);
        EXPECT_EQ(fakes.messages.last().icon, MessageIcon::Error);
        EXPECT_EQ(List(&m.dlg)->count(), 0);
        // A rejected file leaves the dialog as if nothing were loaded: one blank record and an
        // empty list.
        EXPECT_EQ(m.dlg.Monsters(), std::vector<CMonster>(1));
        // Reading a file never changes it, even when it is rejected.
        EXPECT_EQ(TempDir::ReadAll(path), c.bytes);
    }
}

// Clicks OK in the editor, expects it to stay open on the typed monster with
// one message, then gives up with Cancel.
void OkIsRefusedAndTheEditorKeepsTheMonster(QWidget* editor, FakeServices& fakes, const QString& message) {
    // The messages are cleared first, so the check below counts only the message caused by this
    // OK.
    fakes.messages.clear();
    ClickButton(editor, "OK");
    // A refused OK leaves the editor open with everything typed still in its boxes.
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(fakes.messages.texts(), QStringList{message});
    EXPECT_EQ(fakes.messages.last().icon, MessageIcon::Error);
    EXPECT_EQ(BoxText(editor, "nazwa"), QString("Zgubiony"));
    EXPECT_EQ(BoxText(editor, "zyw"), QString("44"));
    // Cancel closes the editor so the manager's click can return.
    ClickButton(editor, "Cancel");
}

TEST(MonsterManager, NowyOnAFileOfAnotherKindKeepsTheEditorOpenWithTheTypedMonster) {
    TempDir dir;
    const std::string path = dir.File("notatki.txt");
    TempDir::WriteAll(path, "notatki");
    FakeServices fakes;
    Manager m(path);
    WhenModalShown([&](QWidget* editor) {
        TypeInto(editor, "nazwa", "Zgubiony");
        TypeInto(editor, "zyw", "44");
        OkIsRefusedAndTheEditorKeepsTheMonster(editor, fakes, kWrongKind);
    });
    ClickButton(&m.dlg, "Nowy");
    EXPECT_EQ(TempDir::ReadAll(path), "notatki");
}

TEST(MonsterManager, NowyWithoutAFileNameKeepsTheEditorOpenAndStoresNothing) {
    TempDir dir;
    // The working folder is the temporary folder, so a file written under an empty or relative
    // name would appear there. is_empty below checks that none was written.
    ScopedCurrentDir cd(dir.Path());
    FakeServices fakes;
    Manager m;
    WhenModalShown([&](QWidget* editor) {
        TypeInto(editor, "nazwa", "Zgubiony");
        TypeInto(editor, "zyw", "44");
        OkIsRefusedAndTheEditorKeepsTheMonster(editor, fakes, QString::fromUtf8("Nie podano nazwy pliku z potworami."));
    });
    ClickButton(&m.dlg, "Nowy");
    EXPECT_EQ(List(&m.dlg)->count(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(MonsterManager, TheEditorKeepsTheMonsterUntilAGoodPathTakesIt) {
    // Refused first, then stored once the file is one that can take it.
    TempDir dir;
    const std::string path = dir.File("potwory.kcm");
    // The bytes "nie katalog" make the path a file of another kind, so the first OK is refused
    // with kWrongKind.
    TempDir::WriteAll(path, "nie katalog");
    FakeServices fakes;
    Manager m(path);
    WhenModalShown([&](QWidget* editor) {
        TypeInto(editor, "nazwa", "Zgubiony");
        fakes.messages.clear();
        ClickButton(editor, "OK");
        EXPECT_TRUE(editor->isVisible());
        // With the file removed, the same path now names a file that does not exist. The second OK
        // therefore creates a catalogue holding only the typed monster.
        std::filesystem::remove(path);
        ClickButton(editor, "OK");
        EXPECT_FALSE(editor->isVisible());
    });
    ClickButton(&m.dlg, "Nowy");
    // Only the first, refused OK produced a message.
    EXPECT_EQ(fakes.messages.texts(), QStringList{kWrongKind});
    std::vector<CMonster> onDisk;
    ASSERT_EQ(LoadMonsterFile(path, onDisk).result, MonsterLoadResult::Loaded);
    EXPECT_EQ(onDisk, std::vector<CMonster>{NamedMonster("Zgubiony")});
    EXPECT_EQ(BoxText(&m.dlg, "nazwa"), QString("Zgubiony"));
}

TEST(MonsterManager, EdytujAndUsunOnAFileOfAnotherKindLeaveItAsItWasAndLoseNothing) {
    struct Case {
        const char* file;
        std::string bytes;
    };
    std::string pkc(1200, '\0');
    // The bytes come from the low byte of i*7. For example, i=37 gives 259, which is stored as 3,
    // so the content never looks like a catalogue.
    for (std::size_t i = 0; i < pkc.size(); ++i) pkc[i] = static_cast<char>(i * 7);
    const Case kCases[] = {
        {"bohater.pkc", pkc},
        {"tolvek.ini", "[defaults]\r\nrasa=2\r\nplec=1\r\n"},
        {"Bor.txt", S("Imię: Bor\r\nRasa: Krasnolud\r\n"_cp)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        const std::string catalogue = dir.File("potwory.kcm");
        const std::string other = dir.File(c.file);
        WriteCatalogue(catalogue, {NamedMonster("Gnoll"), NamedMonster("Harpia")});
        TempDir::WriteAll(other, c.bytes);
        FakeServices fakes;
        Manager m(catalogue);
        // The manager reports the new path as the wrong kind but keeps showing the monsters loaded
        // from the earlier catalogue.
        TypeInto(&m.dlg, "sciezka", QString::fromStdString(other));  // reported as not a catalogue
        EXPECT_EQ(fakes.messages.texts(), QStringList{kWrongKind});
        EXPECT_EQ(BoxText(&m.dlg, "nazwa"), QString("Gnoll"));

        WhenModalShown([&](QWidget* editor) {
            TypeInto(editor, "nazwa", "Zgubiony");
            TypeInto(editor, "zyw", "44");
            OkIsRefusedAndTheEditorKeepsTheMonster(editor, fakes, kWrongKind);
        });
        // Edytuj's OK writes to the path box's file. Since that file is not a catalogue, the edit
        // is refused and the file keeps its bytes.
        ClickButton(&m.dlg, "Edytuj");
        EXPECT_EQ(TempDir::ReadAll(other), c.bytes);

        fakes.messages.clear();
        ClickButton(&m.dlg, "usun");
        // Usun is refused the same way. The monster stays listed and is not lost from memory.
        EXPECT_EQ(fakes.messages.texts(), QStringList{kWrongKind});
        EXPECT_EQ(TempDir::ReadAll(other), c.bytes);
        EXPECT_EQ(m.dlg.Monsters(), (std::vector<CMonster>{NamedMonster("Gnoll"), NamedMonster("Harpia")}));
        EXPECT_EQ(BoxText(&m.dlg, "nazwa"), QString("Gnoll"));
    }
}

TEST(MonsterManager, ARefusedDeleteKeepsTheMonsterListedAndShown) {
    TempDir dir;
    const std::string path = dir.File("dwa.kcm");
    const std::string folder = dir.File("folder");
    std::filesystem::create_directory(folder);
    WriteCatalogue(path, {NamedMonster("Gnoll"), NamedMonster("Harpia")});
    FakeServices fakes;
    Manager m(path);
    // A folder is no monster file: it cannot be read (silently) nor written.
    TypeInto(&m.dlg, "sciezka", QString::fromStdString(folder));
    EXPECT_EQ(fakes.messages.count(), 0u);
    EXPECT_EQ(BoxText(&m.dlg, "nazwa"), QString("Gnoll"));

    ClickButton(&m.dlg, "usun");
    // The write refused by the folder gives one error that names the path and says that it is a
    // folder.
    ASSERT_EQ(fakes.messages.count(), 1u);
    EXPECT_EQ(fakes.messages.last().text, QString::fromUtf8("Nie można zapisać pliku potworów: ") +
                                              QString::fromStdString(folder) + QString::fromUtf8(" (to jest folder)"));
    EXPECT_EQ(fakes.messages.last().icon, MessageIcon::Error);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // The refused delete keeps both monsters, with "Gnoll" still current.
    EXPECT_EQ(m.dlg.Monsters(), (std::vector<CMonster>{NamedMonster("Gnoll"), NamedMonster("Harpia")}));
    EXPECT_EQ(BoxText(&m.dlg, "nazwa"), QString("Gnoll"));
}

TEST(MonsterManager, ANewFileNameKeepsTheMonstersShownAndUsunWritesTheRestThere) {
    TempDir dir;
    const std::string oldPath = dir.File("stary.kcm");
    const std::string newPath = dir.File("nowy.kcm");
    WriteCatalogue(oldPath, {NamedMonster("Gnoll"), NamedMonster("Harpia"), NamedMonster("Hydra")});
    FakeServices fakes;
    Manager m(oldPath);
    List(&m.dlg)->setCurrentIndex(1);
    // A path to a missing file empties the visible list but keeps the three monsters in memory and
    // "Harpia" shown.
    TypeInto(&m.dlg, "sciezka", QString::fromStdString(newPath));
    EXPECT_EQ(List(&m.dlg)->count(), 0);
    EXPECT_EQ(BoxText(&m.dlg, "nazwa"), QString("Harpia"));
    EXPECT_EQ(m.dlg.Monsters().size(), 3u);

    // Usun removes the current monster, "Harpia", and writes the other two to the new path. The
    // old file keeps all three.
    ClickButton(&m.dlg, "usun");
    std::vector<CMonster> onDisk;
    ASSERT_EQ(LoadMonsterFile(newPath, onDisk).result, MonsterLoadResult::Loaded);
    EXPECT_EQ(onDisk, (std::vector<CMonster>{NamedMonster("Gnoll"), NamedMonster("Hydra")}));
    // After the write, the list is filled again from the two monsters now in the new file.
    EXPECT_EQ(List(&m.dlg)->count(), 2);
    std::vector<CMonster> old;
    LoadMonsterFile(oldPath, old);
    EXPECT_EQ(old.size(), 3u);
    EXPECT_EQ(fakes.messages.count(), 0u);
}

// ---- The editor -------------------------------------------------------------

TEST(MonsterEditor, ListsHoldTheirEntriesAndArePresetFromTheCodes) {
    FakeServices fakes;
    const CMonster monster = SampleMonster();
    CMonsterEditDlg editor(monster);
    EXPECT_EQ(editor.windowTitle(), QString::fromUtf8("Nowy Potwór"));
    struct Case {
        const char* name;
        const char* label;
    };
    constexpr Case kLists[] = {{"charakter", "Charakter"}, {"czas", "Czas:"},          {"miejsce", "Miejsce:"},
                               {"trudnosc", "Poziom Trudności:"}, {"kategoria", "Kategoria"}, {"wielkosc", "Wielkość:"}};
    // kLists is indexed alongside kMonsterLists, so both must name the combo boxes in the same
    // order.
    for (std::size_t i = 0; i < kMonsterLists.size(); ++i) {
        const MonsterListInfo& list = kMonsterLists[i];
        SCOPED_TRACE(kLists[i].name);
        auto* box = FindChild<QComboBox>(&editor, kLists[i].name);
        ASSERT_NE(box, nullptr);
        // Each combo box has a label whose object name is the box name plus "Label".
        EXPECT_EQ(FindChild<QLabel>(&editor, QString(kLists[i].name) + "Label")->text(), QString::fromUtf8(kLists[i].label));
        ASSERT_EQ(box->count(), static_cast<int>(list.entries.size()));
        for (int e = 0; e < box->count(); ++e) EXPECT_EQ(box->itemText(e), FromCp(list.entries[static_cast<std::size_t>(e)]));
        // list.code is a pointer to a CMonster member. Each box's current index must equal the
        // monster's stored code for that list.
        EXPECT_EQ(box->currentIndex(), monster.*(list.code));
    }
    EXPECT_EQ(FindChild<QComboBox>(&editor, "miejsce")->currentText(),
              QString::fromUtf8("Dowolne miejsce pod ziemią"));
    // For the sample monster, the difficulty box shows empty text.
    EXPECT_EQ(FindChild<QComboBox>(&editor, "trudnosc")->currentText(), QString());
}

TEST(MonsterEditor, ChosenOrTypedEntriesBecomeTheCodes) {
    FakeServices fakes;
    CMonsterEditDlg editor{CMonster{}};
    editor.show();
    FindChild<QComboBox>(&editor, "wielkosc")->setCurrentIndex(7);
    // Typed text that names an entry chooses it; other text goes back to the entry chosen.
    auto* czas = FindChild<QComboBox>(&editor, "czas");
    // A name typed in lower case still chooses "Ranek", because matching ignores case. Entry 3 is
    // "Ranek", as the check of m_czas_int below shows.
    czas->setEditText("ranek");
    // The signal is emitted by hand, because setEditText alone does not finish editing.
    emit czas->lineEdit()->editingFinished();
    EXPECT_EQ(czas->currentText(), QString("Ranek"));
    auto* kategoria = FindChild<QComboBox>(&editor, "kategoria");
    kategoria->setCurrentIndex(2);
    // "Smoki" names no entry, so the box goes back to "Ptak", the entry at index 2 chosen above.
    kategoria->setEditText("Smoki");
    emit kategoria->lineEdit()->editingFinished();
    EXPECT_EQ(kategoria->currentText(), QString("Ptak"));

    ClickButton(&editor, "OK");
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(editor.Monster().m_wielkosc_int, 7);
    EXPECT_EQ(editor.Monster().m_czas_int, 3);
    EXPECT_EQ(editor.Monster().m_kategoria_int, 2);
    // The "charakter" box was never touched, so its code stays at the default of 0.
    EXPECT_EQ(editor.Monster().m_charakter_int, 0);
}

TEST(MonsterEditor, EnterInABoxKeepsTheEditorOpenWithWhatWasTyped) {
    FakeServices fakes;
    CMonsterEditDlg editor{CMonster{}};
    editor.show();
    // No button is a default button. That is why Enter in a text box does not press OK.
    for (QPushButton* b : editor.findChildren<QPushButton*>()) EXPECT_FALSE(b->isDefault()) << b->objectName().toStdString();
    for (const char* box : {"nazwa", "bron2Nazwa", "zbrojaOgrSz", "ob", "zyw", "odp10"}) {
        SCOPED_TRACE(box);
        auto* line = FindChild<QLineEdit>(&editor, box);
        line->setFocus();
        line->setText("7");
        // Both the main Return key and the keypad Enter key are checked.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(line, key);
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(line->text(), QString("7"));
    }
    auto* lista = FindChild<QComboBox>(&editor, "czas");
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(fakes.messages.count(), 0u);
    // Escape still discards.
    QTest::keyClick(FindChild<QLineEdit>(&editor, "nazwa"), Qt::Key_Escape);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.result(), QDialog::Rejected);
}

TEST(MonsterEditor, EnterOnAFocusedButtonPressesThatButton) {
    struct Case {
        const char* button;
        int result;
    };
    constexpr Case kCases[] = {{"ok", QDialog::Accepted}, {"cancel", QDialog::Rejected}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.button);
        FakeServices fakes;
        CMonsterEditDlg editor{CMonster{}};
        editor.show();
        TypeInto(&editor, "nazwa", "Troll");
        auto* button = FindChild<QPushButton>(&editor, c.button);
        button->setFocus();
        // Return on a focused button presses that button: OK accepts and Cancel rejects.
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_FALSE(editor.isVisible());
        EXPECT_EQ(editor.result(), c.result);
        if (c.result == QDialog::Accepted) {
            // Only an accepted editor carries the typed name into Monster().
            EXPECT_EQ(editor.Monster().m_nazwa, "Troll");
        }
    }
}

TEST(MonsterEditor, SaysThatTheWeaponNumbersAreNotKeptInTheFile) {
    FakeServices fakes;
    CMonsterEditDlg editor{CMonster{}};
    const QString note = FindChild<QLabel>(&editor, "uwagaBronie")->text();
    // The note says the file keeps only weapon names, which matches the reload test above, where
    // numbers come back as 0.
    EXPECT_TRUE(note.contains(QString::fromUtf8("tylko nazwy broni"))) << note.toStdString();
    EXPECT_TRUE(note.contains(QString::fromUtf8("równe 0"))) << note.toStdString();
}

TEST(MonsterEditor, ABadBoxIsReportedAndKeepsTheEditorOpenOnIt) {
    struct Case {
        const char* box;
        const char* text;
        const char* message;
    };
    constexpr Case kCases[] = {
        {"zyw", "abc", kWholeNumberMessage},       {"odp10", "1.5", kWholeNumberMessage},
        {"bron2Op", "", kWholeNumberMessage},      {"zbrojaWypTn", "9999999999", kInt32RangeMessage},
        {"ob", "-1", kUnsignedNumberMessage},      {"ez", "4294967296", kUInt32RangeMessage},
        {"zbrojaOgrSz", "1,5,", kFractionMessage},  {"tarczaOgrZr", "pół", kFractionMessage},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.box);
        FakeServices fakes;
        CMonsterEditDlg editor{CMonster{}};
        editor.show();
        TypeInto(&editor, c.box, QString::fromUtf8(c.text));
        ClickButton(&editor, "OK");
        EXPECT_TRUE(editor.isVisible());
        ASSERT_EQ(fakes.messages.count(), 1u);
        EXPECT_EQ(fakes.messages.last().text, QString::fromUtf8(c.message));
        // After the message, focus is on the box that was refused, so the user can correct it at
        // once.
        EXPECT_EQ(editor.focusWidget(), editor.findChild<QWidget*>(c.box));
    }
}

TEST(MonsterEditor, ADescriptionLongerThanTheFileKeepsIsRefusedWithFocusOnIt) {
    struct Case {
        const char* box;
        std::size_t field;
    };
    constexpr Case kCases[] = {{"wyglad", kMonsterLookField}, {"uwagi", kMonsterNotesField}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.box);
        FakeServices fakes;
        CMonsterEditDlg editor{CMonster{}};
        editor.show();
        auto* box = editor.findChild<QPlainTextEdit*>(c.box);
        ASSERT_NE(box, nullptr);

        // Exactly as long as the field: taken.
        box->setPlainText(QString(static_cast<qsizetype>(c.field), QLatin1Char('x')));
        ClickButton(&editor, "OK");
        EXPECT_FALSE(editor.isVisible());
        EXPECT_EQ(fakes.messages.count(), 0u);
        // Chooses the CMonster member that matches the field size under test through a pointer to
        // member.
        EXPECT_EQ(editor.Monster().*(c.field == kMonsterLookField ? &CMonster::m_wyglad : &CMonster::m_uwagi),
                  std::string(c.field, 'x'));

        // A line break counts twice in the file, which makes this text too long: refused, editor kept open on it.
        editor.show();
        // This text is field+1 characters in the box. Once the line break is stored as CR LF it
        // takes field+2 bytes.
        box->setPlainText(QString(static_cast<qsizetype>(c.field - 1), QLatin1Char('y')) + QStringLiteral("\nz"));
        ClickButton(&editor, "OK");
        EXPECT_TRUE(editor.isVisible());
        ASSERT_EQ(fakes.messages.count(), 1u);
        // The refusal message names the field size, found here as its decimal text.
        EXPECT_TRUE(fakes.messages.last().text.contains(QString::number(c.field))) << fakes.messages.last().text.toStdString();
        EXPECT_EQ(editor.focusWidget(), box);
    }
}

TEST(MonsterEditor, OkTakesEveryBoxIntoTheRecord) {
    FakeServices fakes;
    CMonsterEditDlg editor{CMonster{}};
    editor.show();
    struct Case {
        const char* box;
        const char* text;
    };
    constexpr Case kBoxes[] = {
        {"nazwa", "Ork"},          {"wyglad", "Zielony\nbrzydki"}, {"uwagi", "Widzi w ciemności"},
        {"bron3Nazwa", "Topór"},   {"bron3Bgl", "5"},       {"bron3Tr", "6"},      {"bron3Op", "7"},
        {"bron3SkutTn", "8"},      {"bron3SkutKl", "9"},    {"bron3SkutOb", "10"}, {"bron3ObPlus", "11"},
        {"bron3At", "2"},          {"zbrojaNazwa", "Skóra"}, {"zbrojaOgrSz", "0.75"}, {"zbrojaOgrZr", "0.5"},
        {"zbrojaObPlus", "3"},     {"zbrojaWypKl", "1"},    {"zbrojaWypTn", "2"},  {"zbrojaWypObuch", "4"},
        {"tarczaNazwa", "Puklerz"}, {"tarczaOgrSz", "0.9"}, {"tarczaOgrZr", "1"},  {"tarczaObPlus", "-2"},
        {"ob", "4294967295"},      {"gn", "3"},             {"ez", "40"},          {"zyw", "120"},
        {"um", "-1"},              {"pr", "15"},            {"ch", "16"},          {"bazaPsych", "30"},
        {"bazaFiz", "40"},         {"odp3", "12"},
    };
    for (const Case& c : kBoxes) {
        QWidget* w = editor.findChild<QWidget*>(c.box);
        ASSERT_NE(w, nullptr) << c.box;
        // Multi-line boxes have their text set directly, while line edits and combo boxes are
        // typed into.
        if (auto* area = qobject_cast<QPlainTextEdit*>(w))
            area->setPlainText(QString::fromUtf8(c.text));
        else
            TypeInto(&editor, c.box, QString::fromUtf8(c.text));
    }
    ClickButton(&editor, "OK");
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    const CMonster& m = editor.Monster();
    EXPECT_EQ(m.m_nazwa, "Ork");
    // A line break typed in a multi-line box is stored as CR LF.
    EXPECT_EQ(m.m_wyglad, "Zielony\r\nbrzydki");
    EXPECT_EQ(m.m_uwagi, S("Widzi w ciemności"_cp));
    // CBron takes Kl before Tn, while the boxes go SkutTn then SkutKl. So the 8 typed in SkutTn
    // and the 9 typed in SkutKl appear here as 9, 8.
    const CBron topor{S("Topór"_cp), 5, 6, 7, 9, 8, 10, 11, 2};  // bgl tr op kl tn ob obplus at
    EXPECT_EQ(m.m_bronie[2], topor);
    EXPECT_EQ(m.m_zbroja, (CZbroja{S("Skóra"_cp), 0.75f, 0.5f, 3, 1, 2, 4}));
    EXPECT_EQ(m.m_tarcza, (CTarcza{"Puklerz", 0.9f, 1.0f, -2}));
    // The largest unsigned 32-bit value is accepted into "ob".
    EXPECT_EQ(m.m_ob, 4294967295u);
    EXPECT_EQ(m.m_gn, 3u);
    EXPECT_EQ(m.m_ez, 40u);
    EXPECT_EQ(m.m_zyw, 120);
    EXPECT_EQ(m.m_um, -1);
    EXPECT_EQ(m.m_pr, 15);
    EXPECT_EQ(m.m_ch, 16);
    EXPECT_EQ(m.m_baza_psych, 30);
    EXPECT_EQ(m.m_baza_fiz, 40);
    EXPECT_EQ(m.m_odp[2], 12);
    // The record's m_zw field has no box and keeps its default of 0.
    EXPECT_EQ(m.m_zw, 0);
    EXPECT_EQ(editor.findChild<QLineEdit*>("zw"), nullptr);
}

// ---- Keyboard ---------------------------------------------------------------

TEST(MonsterManager, EnterPressesTheFocusedButtonAndNothingInTheBoxes) {
    TempDir dir;
    const std::string path = dir.File("dwa.kcm");
    WriteCatalogue(path, {NamedMonster("Gnoll"), NamedMonster("Harpia")});
    const std::string before = TempDir::ReadAll(path);
    FakeServices fakes;
    Manager m(path);
    // No default button in the manager either, so Enter in the path box or the list opens nothing.
    for (QPushButton* b : m.dlg.findChildren<QPushButton*>()) EXPECT_FALSE(b->isDefault()) << b->objectName().toStdString();
    auto* pathBox = FindChild<QLineEdit>(&m.dlg, "sciezka");
    pathBox->setFocus();
    ExpectNoModal([&] { QTest::keyClick(pathBox, Qt::Key_Return); });
    List(&m.dlg)->setFocus();
    ExpectNoModal([&] { QTest::keyClick(List(&m.dlg), Qt::Key_Return); });
    EXPECT_TRUE(m.dlg.isVisible());

    auto* nowy = FindChild<QPushButton>(&m.dlg, "nowy");
    nowy->setFocus();
    bool opened = false;
    WhenModalShown([&](QWidget* editor) {
        opened = qobject_cast<CMonsterEditDlg*>(editor) != nullptr;
        ClickButton(editor, "Cancel");
    });
    // Return on the focused "nowy" button opens the editor, and Cancel then closes it.
    QTest::keyClick(nowy, Qt::Key_Return);
    EXPECT_TRUE(opened);

    // Back in the path box, Enter still presses nothing.
    pathBox->setFocus();
    // Checked again after the editor closes, so pressing Enter still does nothing in the path box.
    ExpectNoModal([&] { QTest::keyClick(pathBox, Qt::Key_Return); });

    auto* usun = FindChild<QPushButton>(&m.dlg, "usun");
    usun->setFocus();
    // Keypad Enter on "usun" deletes the current "Gnoll" at once, without a question, and rewrites
    // the file.
    QTest::keyClick(usun, Qt::Key_Enter);
    EXPECT_EQ(m.dlg.Monsters(), std::vector<CMonster>{NamedMonster("Harpia")});
    EXPECT_NE(TempDir::ReadAll(path), before);
    EXPECT_EQ(fakes.messages.count(), 0u);
}

// The object names met by Tab from first, as far as the chain goes round or
// count widgets have been met (the inner box of an editable list counts as its list).
QStringList TabChain(QWidget* first, int count) {
    QStringList names;
    QWidget* w = first;
    for (int i = 0; i < count; ++i) {
        QWidget* named = w;
        // The line edit inside an editable combo box is reported under the combo box's name.
        if (qobject_cast<QComboBox*>(w->parentWidget())) named = w->parentWidget();
        names << named->objectName();
        // Each widget met is given focus in turn while walking the chain.
        w->setFocus();
        QWidget* next = w->nextInFocusChain();
        // Skipped in the chain: widgets that do not take focus by Tab, that are hidden in the
        // window, that are disabled, or that pass their focus to a proxy. The walk stops when it
        // reaches the first widget again.
        while (next != first && (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisibleTo(first->window()) ||
                                 !next->isEnabled() || next->focusProxy()))
            next = next->nextInFocusChain();
        if (next == first) break;
        w = next;
    }
    return names;
}

TEST(MonsterEditor, TabGoesLeftToRightThenDown) {
    FakeServices fakes;
    CMonsterEditDlg editor{CMonster{}};
    editor.show();
    QStringList expected{"nazwa", "charakter", "trudnosc", "czas", "kategoria", "miejsce", "wielkosc"};
    // Each of the three weapon rows goes name first, then its numbers from left to right.
    for (int row = 1; row <= 3; ++row)
        for (const char* c : {"Nazwa", "Bgl", "Tr", "Op", "SkutTn", "SkutKl", "SkutOb", "ObPlus", "At"})
            expected << QStringLiteral("bron%1%2").arg(row).arg(c);
    expected << QStringList{"zbrojaNazwa", "zbrojaOgrSz", "zbrojaOgrZr", "zbrojaObPlus", "zbrojaWypKl", "zbrojaWypTn",
                            "zbrojaWypObuch", "tarczaNazwa", "tarczaOgrSz", "tarczaOgrZr", "tarczaObPlus", "ob", "gn", "ez"};
    // 200 is more widgets than the editor has, so the walk ends by coming back round to "nazwa".
    const QStringList chain = TabChain(FindChild<QLineEdit>(&editor, "nazwa"), 200);
    ASSERT_GE(chain.size(), expected.size());
    EXPECT_EQ(chain.mid(0, expected.size()), expected);
    // Then the attributes, the two texts and the buttons.
    const QStringList tail{"wyglad", "uwagi", "ok", "cancel"};
    // The chain's last four widgets are the two texts and the two buttons.
    EXPECT_EQ(chain.mid(chain.size() - tail.size()), tail);
    // The attributes that follow "ez" begin with "zyw" and "sf".
    EXPECT_EQ(chain.mid(expected.size(), 2), (QStringList{"zyw", "sf"}));
}

TEST(MonsterManager, TabGoesThroughTheControlPanelRowByRow) {
    TempDir dir;  // a catalogue: the commands that need a monster are enabled
    const std::string path = dir.File("jeden.kcm");
    WriteCatalogue(path, {SampleMonster()});
    FakeServices fakes;
    Manager m(path);
    // With a catalogue loaded, every command is enabled and so is part of the chain, ending at the
    // path box.
    const QStringList chain = TabChain(List(&m.dlg), 10);
    EXPECT_EQ(chain, (QStringList{"przegladaj", "nowy", "edytuj", "usun", "szukaj", "zapisz", "wczytaj", "duplikuj",
                                  "karta", "sciezka"}));
}

// ---- Search -----------------------------------------------------------------

std::vector<CMonster> Bestiary() {
    std::vector<CMonster> list = {NamedMonster("Gnoll"), NamedMonster(S("Żmij"_cp).c_str()), NamedMonster("Wilk"),
                                  NamedMonster(S("Wielki ŻMIJOWIEC"_cp).c_str()), NamedMonster(S("Łoś"_cp).c_str())};
    // Three monsters share place code 4 (the entries at index 1, 2 and 4), two share time code 2
    // (index 1 and 3), and only index 4 has size code 6. The search test relies on these overlaps.
    list[1].m_miejsce_int = 4;  // Las
    list[1].m_czas_int = 2;     // Cała Noc
    list[2].m_miejsce_int = 4;
    list[3].m_miejsce_int = 2;  // Jaskinia
    list[3].m_czas_int = 2;
    list[4].m_miejsce_int = 4;
    list[4].m_wielkosc_int = 6;  // Duży
    return list;
}

QStringList ResultNames(QWidget* search) {
    QStringList names;
    auto* results = FindChild<QTreeWidget>(search, "wyniki");
    // The names come from column 0, in the order the results list shows them.
    for (int i = 0; i < results->topLevelItemCount(); ++i) names << results->topLevelItem(i)->text(0);
    return names;
}

TEST(MonsterSearch, ByNamePartAndListsAloneOrTogetherAndTheChosenOneIsShown) {
    TempDir dir;
    const std::string path = dir.File("bestiariusz.kcm");
    WriteCatalogue(path, Bestiary());
    FakeServices fakes;
    Manager m(path);
    WhenModalShown([](QWidget* search) {
        EXPECT_EQ(search->windowTitle(), QString::fromUtf8("Szukaj potworów"));
        EXPECT_EQ(ResultNames(search).size(), 5);
        // "zmij" finds "Żmij" and "Wielki ŻMIJOWIEC", so name matching ignores case and Polish
        // accents and matches any part of the name.
        TypeInto(search, "szukanaNazwa", "zmij");
        EXPECT_EQ(ResultNames(search), (QStringList{QString::fromUtf8("Żmij"), QString::fromUtf8("Wielki ŻMIJOWIEC")}));
        FindChild<QComboBox>(search, "miejsce")->setCurrentText("Las");
        // Name and place together leave only "Żmij", since the other match has place code 2.
        EXPECT_EQ(ResultNames(search), QStringList{QString::fromUtf8("Żmij")});
        TypeInto(search, "szukanaNazwa", "");
        // With the name box cleared, place code 4 alone gives three monsters, in catalogue order.
        EXPECT_EQ(ResultNames(search), (QStringList{QString::fromUtf8("Żmij"), "Wilk", QString::fromUtf8("Łoś")}));
        FindChild<QComboBox>(search, "wielkosc")->setCurrentText(QString::fromUtf8("Duży"));
        EXPECT_EQ(ResultNames(search), QStringList{QString::fromUtf8("Łoś")});
        // The count label gives the matches found out of every monster in the catalogue.
        EXPECT_EQ(FindChild<QLabel>(search, "liczbaWynikow")->text(), QString("Znaleziono: 1 z 5"));
        // Index 0 of each list means no filter on that list.
        FindChild<QComboBox>(search, "wielkosc")->setCurrentIndex(0);
        FindChild<QComboBox>(search, "miejsce")->setCurrentIndex(0);
        FindChild<QComboBox>(search, "czas")->setCurrentText(QString::fromUtf8("Cała Noc"));
        EXPECT_EQ(ResultNames(search), (QStringList{QString::fromUtf8("Żmij"), QString::fromUtf8("Wielki ŻMIJOWIEC")}));
        auto* results = FindChild<QTreeWidget>(search, "wyniki");
        // Row 1 of the two results is "Wielki ŻMIJOWIEC", which is catalogue index 3.
        results->setCurrentItem(results->topLevelItem(1));
        ClickButton(search, "pokaz");
    });
    ClickButton(&m.dlg, "Szukaj");
    // Pressing "pokaz" closes the search and makes the chosen monster current in the manager.
    EXPECT_EQ(m.dlg.Current(), 3);
    EXPECT_EQ(List(&m.dlg)->currentIndex(), 3);
    EXPECT_EQ(BoxText(&m.dlg, "nazwa"), QString::fromUtf8("Wielki ŻMIJOWIEC"));
}

TEST(MonsterSearch, NothingFoundOrClosedChangesNothing) {
    TempDir dir;
    const std::string path = dir.File("bestiariusz.kcm");
    WriteCatalogue(path, Bestiary());
    FakeServices fakes;
    Manager m(path);
    List(&m.dlg)->setCurrentIndex(2);
    WhenModalShown([](QWidget* search) {
        TypeInto(search, "szukanaNazwa", "smok");
        EXPECT_TRUE(ResultNames(search).isEmpty());
        // With no result, the show button is disabled.
        EXPECT_FALSE(FindChild<QPushButton>(search, "pokaz")->isEnabled());
        ClickButton(search, "zamknij");
    });
    ClickButton(&m.dlg, "Szukaj");
    // Closing the search leaves the earlier choice, index 2 "Wilk", in place.
    EXPECT_EQ(m.dlg.Current(), 2);
    EXPECT_EQ(BoxText(&m.dlg, "nazwa"), QString("Wilk"));
}

TEST(MonsterSearch, EnterInTheNameBoxShowsTheFirstMatchAndEnterOnAResultShowsIt) {
    TempDir dir;
    const std::string path = dir.File("bestiariusz.kcm");
    WriteCatalogue(path, Bestiary());
    FakeServices fakes;
    Manager m(path);
    WhenModalShown([](QWidget* search) {
        auto* name = FindChild<QLineEdit>(search, "szukanaNazwa");
        name->setFocus();
        QTest::keyClicks(name, "WIL");
        // Return in the name box shows the first match and closes the window. "WIL" matches only
        // "Wilk".
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_FALSE(search->isVisible());
    });
    ClickButton(&m.dlg, "Szukaj");
    EXPECT_EQ(BoxText(&m.dlg, "nazwa"), QString("Wilk"));

    // The manager is moved back to index 0, so the next choice can be seen to change the shown
    // name.
    m.dlg.ShowChosen(0);
    const QString first = BoxText(&m.dlg, "nazwa");
    WhenModalShown([](QWidget* search) {
        auto* results = FindChild<QTreeWidget>(search, "wyniki");
        ASSERT_GT(results->topLevelItemCount(), 1);
        results->setFocus();
        results->setCurrentItem(results->topLevelItem(1));
        // Return on a selected result shows that result and closes the search.
        QTest::keyClick(results, Qt::Key_Return);
        EXPECT_FALSE(search->isVisible());
    });
    ClickButton(&m.dlg, "Szukaj");
    EXPECT_NE(BoxText(&m.dlg, "nazwa"), first);

    // Nothing found: Enter in the name box keeps the window open and shows nothing.
    WhenModalShown([](QWidget* search) {
        auto* name = FindChild<QLineEdit>(search, "szukanaNazwa");
        name->setFocus();
        QTest::keyClicks(name, "nie ma takiego");
        QTest::keyClick(name, Qt::Key_Return);
        // With no match, Return keeps the window open. "zamknij" then closes it so the click can
        // return.
        EXPECT_TRUE(search->isVisible());
        ClickButton(search, "zamknij");
    });
    ClickButton(&m.dlg, "Szukaj");
}

TEST(MonsterManager, CommandsThatNeedAMonsterWaitForACatalogueWithOne) {
    const char* const kNeedAMonster[] = {"edytuj", "usun", "duplikuj", "karta", "szukaj"};
    TempDir dir;
    FakeServices fakes;
    {
        // The dialog's one blank record does not count as a catalogue monster for these commands.
        Manager m;  // nothing loaded: the one new record is no monster of a catalogue
        for (const char* name : kNeedAMonster) EXPECT_FALSE(FindButton(&m.dlg, name)->isEnabled()) << name;
        for (const char* name : {"nowy", "wczytaj", "zapisz"}) EXPECT_TRUE(FindButton(&m.dlg, name)->isEnabled()) << name;
    }
    const std::string path = dir.File("jeden.kcm");
    WriteCatalogue(path, {SampleMonster()});
    Manager m(path);
    for (const char* name : kNeedAMonster) EXPECT_TRUE(FindButton(&m.dlg, name)->isEnabled()) << name;
    // Deleting the only monster disables the five commands again.
    ExpectNoModal([&] { ClickButton(&m.dlg, "usun"); });
    for (const char* name : kNeedAMonster) EXPECT_FALSE(FindButton(&m.dlg, name)->isEnabled()) << name;
    // No preview was produced along the way.
    EXPECT_TRUE(fakes.printer.previews().empty());
}

TEST(MonsterEditor, TextTheCodePageCannotHoldIsRefusedNotDamaged) {
    TempDir dir;
    const std::string path = dir.File("bestiariusz.kcm");
    WriteCatalogue(path, {SampleMonster()});
    FakeServices fakes;
    Manager m(path);
    WhenModalShown([&](QWidget* editor) {
        // The Cyrillic letters and the emoji are outside code page 1250, while "Ć" is inside it.
        TypeInto(editor, "nazwa", QString::fromUtf8("Дракон 🐉 Ćma"));
        ClickButton(editor, "OK");
        EXPECT_TRUE(editor->isVisible());
        ASSERT_EQ(fakes.messages.count(), 1u);
        const QString message = fakes.messages.last().text;
        // The message names the code page and the characters it cannot hold, and only those.
        EXPECT_TRUE(message.contains(QString::fromUtf8("strony kodowej 1250"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8("🐉"))) << message.toStdString();
        EXPECT_FALSE(message.contains(QString::fromUtf8("Ć"))) << "Ć is in the code page";
        // Focus goes back to the name box so the text can be corrected.
        EXPECT_EQ(editor->focusWidget(), editor->findChild<QWidget*>("nazwa"));
        TypeInto(editor, "nazwa", QString::fromUtf8("Smok Ćma"));
        ClickButton(editor, "OK");
    });
    ClickButton(&m.dlg, "edytuj");
    std::vector<CMonster> back;
    ASSERT_TRUE(LoadMonsterFile(path, back).result == MonsterLoadResult::Loaded);
    ASSERT_EQ(back.size(), 1u);
    // The accepted name is stored in code page 1250, with "Ć" kept.
    EXPECT_EQ(back[0].m_nazwa, S("Smok Ćma"_cp));
}

// ---- Open, save as, remembered catalogue -------------------------------------

TEST(MonsterManager, WczytajOpensTheChosenCatalogue) {
    TempDir dir;
    const std::string path = dir.File("bestiariusz.kcm");
    WriteCatalogue(path, Bestiary());
    FakeServices fakes;
    Manager m;
    // The first file dialog is cancelled, and a cancel leaves the path box empty.
    fakes.files.queueCancel();
    ClickButton(&m.dlg, "Wczytaj");
    EXPECT_EQ(BoxText(&m.dlg, "sciezka"), QString());
    fakes.files.queuePath(path);
    ClickButton(&m.dlg, "Wczytaj");
    // Two dialogs were shown. The last one was an open dialog with the catalogue filter first and
    // an all-files filter second.
    ASSERT_EQ(fakes.files.count(), 2u);
    EXPECT_FALSE(fakes.files.last().save);
    EXPECT_EQ(fakes.files.last().request.filters,
              (std::vector<FileFilter>{{QString::fromUtf8("Katalog potworów (*.kcm)"), "*.kcm"},
                                       {"Wszystkie pliki (*.*)", "*.*"}}));
    EXPECT_EQ(BoxText(&m.dlg, "sciezka"), QString::fromStdString(path));
    EXPECT_EQ(List(&m.dlg)->count(), 5);
    // The opened catalogue shows its first monster, "Gnoll".
    EXPECT_EQ(BoxText(&m.dlg, "nazwa"), QString("Gnoll"));
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST(MonsterManager, ZapiszSavesTheWholeCatalogueUnderANewNameWhichThePathBoxThenNames) {
    TempDir dir;
    const std::string oldPath = dir.File("stary.kcm");
    const std::string newPath = dir.File("kopia.kcm");
    WriteCatalogue(oldPath, Bestiary());
    const std::string before = TempDir::ReadAll(oldPath);
    FakeServices fakes;
    Manager m(oldPath);
    List(&m.dlg)->setCurrentIndex(3);
    fakes.files.queuePath(newPath);
    ClickButton(&m.dlg, "Zapisz");
    ASSERT_EQ(fakes.files.count(), 1u);
    EXPECT_TRUE(fakes.files.last().save);
    // The save dialog asks before overwriting a file and adds the default extension "kcm".
    EXPECT_TRUE(fakes.files.last().request.confirmOverwrite);
    EXPECT_EQ(fakes.files.last().request.defaultExtension, QString("kcm"));
    // The new file gets the whole catalogue byte for byte, and the old file stays untouched.
    EXPECT_EQ(TempDir::ReadAll(newPath), before);
    EXPECT_EQ(TempDir::ReadAll(oldPath), before);
    EXPECT_EQ(BoxText(&m.dlg, "sciezka"), QString::fromStdString(newPath));
    EXPECT_EQ(List(&m.dlg)->count(), 5);

    // The next change goes to the new file only.
    ClickButton(&m.dlg, "usun");
    std::vector<CMonster> onDisk;
    ASSERT_EQ(LoadMonsterFile(newPath, onDisk).result, MonsterLoadResult::Loaded);
    EXPECT_EQ(onDisk.size(), 4u);
    EXPECT_EQ(TempDir::ReadAll(oldPath), before);
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST(MonsterManager, ZapiszOverAFileOfAnotherKindIsRefused) {
    TempDir dir;
    const std::string path = dir.File("bestiariusz.kcm");
    const std::string pkc = dir.File("bohater.pkc");
    WriteCatalogue(path, Bestiary());
    // 900 'x' bytes make the target a file of another kind.
    TempDir::WriteAll(pkc, std::string(900, 'x'));
    FakeServices fakes;
    Manager m(path);
    fakes.files.queuePath(pkc);
    ClickButton(&m.dlg, "Zapisz");
    EXPECT_EQ(fakes.messages.texts(), QStringList{kWrongKind});
    // The refused save leaves that file unchanged and keeps the old path in the path box.
    EXPECT_EQ(TempDir::ReadAll(pkc), std::string(900, 'x'));
    EXPECT_EQ(BoxText(&m.dlg, "sciezka"), QString::fromStdString(path));
}

TEST(MonsterManager, TheLastCatalogueOpensWithTheWindowWhileItExists) {
    TempDir dir;
    const std::string first = dir.File("pierwszy.kcm");
    const std::string second = dir.File("drugi.kcm");
    WriteCatalogue(first, {NamedMonster("Gnoll")});
    WriteCatalogue(second, Bestiary());
    FakeServices fakes;
    {
        Manager m(first);
        // A missing file loads nothing, and the path remembered at the end is the last one typed.
        TypeInto(&m.dlg, "sciezka", QString::fromStdString(dir.File("brak.kcm")));  // loads nothing
        TypeInto(&m.dlg, "sciezka", QString::fromStdString(second));
    }
    {
        // Built without Manager, so the settings are not cleared and the remembered path of the
        // dialog above is used.
        CMonsterManagerDlg again;
        EXPECT_EQ(BoxText(&again, "sciezka"), QString::fromStdString(second));
        EXPECT_EQ(List(&again)->count(), 5);
    }
    std::filesystem::remove(second);
    // With the remembered file removed, the dialog opens with an empty path box and one blank
    // record, and shows no message.
    CMonsterManagerDlg gone;
    EXPECT_EQ(BoxText(&gone, "sciezka"), QString());
    EXPECT_EQ(gone.Monsters(), std::vector<CMonster>(1));
    EXPECT_EQ(fakes.messages.count(), 0u);
}

// ---- Duplicate and card ---------------------------------------------------------

TEST(MonsterManager, DuplikujStartsANewMonsterFromTheOneShownAndAppendsIt) {
    DragonShown m;
    const std::string& path = m.path;
    FakeServices& fakes = m.fakes;
    // The editor opens filled from the monster shown. Only its name is changed here.
    WhenModalShown([](QWidget* editor) {
        EXPECT_EQ(BoxText(editor, "nazwa"), QString("Smok Wawelski"));
        EXPECT_EQ(BoxText(editor, "zyw"), QString("400"));
        TypeInto(editor, "nazwa", "Smok Drugi");
        ClickButton(editor, "OK");
    });
    ClickButton(&m.dlg, "Duplikuj");
    std::vector<CMonster> onDisk;
    ASSERT_EQ(LoadMonsterFile(path, onDisk).result, MonsterLoadResult::Loaded);
    ASSERT_EQ(onDisk.size(), 3u);
    // Duplicating leaves the original unchanged at index 1 and appends the copy at index 2.
    EXPECT_EQ(onDisk[1], SampleMonster());
    CMonster copy = SampleMonster();
    copy.m_nazwa = "Smok Drugi";
    EXPECT_EQ(onDisk[2], copy);
    EXPECT_EQ(List(&m.dlg)->count(), 3);
    EXPECT_EQ(fakes.messages.count(), 0u);
}

// The text of the job's pages (their columns kept), written as the PDF `pdf`.
QString PdfText(const PrintJob& job, const std::string& pdf) {
    QString error;
    // The job is written as a PDF file first. If writing fails, the test fails and gets empty text
    // back.
    if (!WritePdf(job, QString::fromStdString(pdf), &error)) {
        ADD_FAILURE() << error.toStdString();
        return {};
    }
    return QString::fromStdString(test::PdfText(pdf, true));
}

TEST(MonsterCard, ThePreviewShowsTheMonsterShownWithAllItsNumbersAndTexts) {
    DragonShown m;
    const TempDir& dir = m.dir;
    FakeServices& fakes = m.fakes;
    ClickButton(&m.dlg, "karta");
    // "karta" produces exactly one preview, for the monster shown.
    ASSERT_EQ(fakes.printer.previews().size(), 1u);
    const PrintJob& job = fakes.printer.previews().back();
    EXPECT_TRUE(job.title.contains("Smok Wawelski"));
    const QString text = PdfText(job, dir.File("karta.pdf"));
    for (const char* part : {"Smok Wawelski", "Neutralny lub Zły", "Dowolne miejsce pod ziemią", "Wieczór",
                             "Monstrualnych rozmiarów", "Inna", "4000000000", "Pancerz SZ:0.9", "Łuska",
                             "Pazury Bgł:0", "łuskowaty", "Zieje ogniem; pożera owce", "Strona 1 z 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    // Attributes and resistances under their labels.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Żyw\\s+SF\\s+ZR"))));
    // The first two numbers are the "zyw" and "sf" values that the manager shows for this monster.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("400\\s+-5\\s+31\\s+32"))));
    // The first three numbers match the "bazaPsych", "bazaFiz" and "odp1" boxes of the manager
    // test.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("-3\\s+25\\s+-20\\s+-10\\s+0\\s+10"))));
}

TEST(MonsterCard, WithNoMonsterShownNothingIsPrinted) {
    TempDir dir;
    const std::string path = dir.File("pusty.kcm");
    // A catalogue with no record: the file holds the header only, so no monster is shown.
    WriteCatalogue(path, {});
    FakeServices fakes;
    Manager m(path);
    ClickButton(&m.dlg, "karta");
    // With no monster shown, "karta" produces no preview.
    EXPECT_TRUE(fakes.printer.previews().empty());
}

}  // namespace
