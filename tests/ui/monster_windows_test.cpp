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
#include <QTest>
#include <QTimer>

#include "core/Cp1250.h"
#include "support/TempDir.h"
#include "support/ui/FakeServices.h"
#include "support/ui/GuiTestHelpers.h"
#include "tools/Monster.h"
#include "tools/MonsterFile.h"
#include "ui/common/FormBinder.h"
#include "ui/common/TextBridge.h"
#include "ui/monster/CMonsterEditDlg.h"
#include "ui/monster/CMonsterManagerDlg.h"

using namespace tolvek;
using namespace tolvek::test;

namespace {

const QString kWrongKind = QString::fromUtf8("Zły typ pliku lub plik uszkodzony");

std::string S(std::string_view cp) { return std::string(cp); }

CMonster Named(const char* name) {
    CMonster m;
    m.m_nazwa = name;
    return m;
}

// A monster with every field the file holds set away from a new record's value.
CMonster FullMonster() {
    CMonster m;
    m.m_nazwa = S("Smok Wawelski"_cp);
    m.m_wyglad = S("Zielony,\r\nłuskowaty"_cp);
    m.m_uwagi = S("Zieje ogniem; pożera owce"_cp);
    m.m_bronie[0].m_nazwa = "Pazury";
    m.m_bronie[1].m_nazwa = "Ogon";
    m.m_bronie[2].m_nazwa = S("Kły"_cp);
    m.m_tarcza = {S("Łuska"_cp), 0.123456789f, 0.75f, 4};
    m.m_zbroja = {"Pancerz", 0.9f, 2.0f / 3.0f, 3, 2, 5, 1};
    m.m_ob = 4000000000u;
    m.m_gn = 12;
    m.m_ez = 7;
    m.m_zyw = 400;
    m.m_sf = -5;
    m.m_zr = 31;
    m.m_sz = 32;
    m.m_int = 33;
    m.m_md = 34;
    m.m_um = 35;
    m.m_ch = 36;
    m.m_pr = 37;
    m.m_wi = 38;
    m.m_zw = 17;  // no window shows it; it must survive an edit
    m.m_baza_psych = -3;
    m.m_baza_fiz = 25;
    for (int k = 0; k < 10; ++k) m.m_odp[static_cast<std::size_t>(k)] = 10 * k - 20;
    m.m_charakter_int = 5;
    m.m_czas_int = 6;
    m.m_miejsce_int = 11;
    m.m_trudnosc_int = kNoSelection;  // nothing chosen stays nothing chosen
    m.m_kategoria_int = 8;
    m.m_wielkosc_int = 9;
    return m;
}

void WriteCatalogue(const std::string& path, const std::vector<CMonster>& monsters) {
    TempDir::WriteAll(path, BuildMonsterFile(monsters));
}

QString BoxText(QWidget* root, const QString& name) {
    QWidget* w = root->findChild<QWidget*>(name);
    if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
    if (auto* area = qobject_cast<QPlainTextEdit*>(w)) return area->toPlainText();
    ADD_FAILURE() << "no box named " << name.toStdString();
    return {};
}

QComboBox* List(QWidget* root) { return FindChild<QComboBox>(root, "przegladaj"); }

// Runs action and fails when it opens a modal window (which is then closed).
void ExpectNoModal(const std::function<void()>& action) {
    auto opened = std::make_shared<bool>(false);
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
    EXPECT_FALSE(*opened) << "a window opened";
}

// Opens the manager on a file.
struct Manager {
    CMonsterManagerDlg dlg;
    explicit Manager(const std::string& path = {}) {
        dlg.show();
        if (!path.empty()) TypeInto(&dlg, "sciezka", QString::fromStdString(path));
    }
};

// ---- The manager ------------------------------------------------------------

TEST(MonsterManager, HasItsCaptionGroupsAndButtonsAndNoOkOrCancel) {
    FakeServices fakes;
    CMonsterManagerDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("Postać"));
    QStringList groups;
    for (QGroupBox* g : dlg.findChildren<QGroupBox*>()) groups << g->title();
    EXPECT_EQ(groups, (QStringList{"Panel sterowania potworami", QString::fromUtf8("Potwór")}));

    struct Case {
        const char* name;
        const char* text;
        bool enabled;
    };
    constexpr Case kButtons[] = {
        {"nowy", "Nowy", true},       {"edytuj", "Edytuj", true},   {"usun", "&Usuń", true},
        {"szukaj", "Szukaj", false}, {"zapisz", "Zapisz", false}, {"wczytaj", "Wczytaj", false},
    };
    for (const Case& c : kButtons) {
        SCOPED_TRACE(c.name);
        auto* b = FindChild<QPushButton>(&dlg, c.name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(b->isEnabled(), c.enabled);
        EXPECT_FALSE(b->autoDefault());
    }
    EXPECT_EQ(dlg.findChildren<QPushButton*>().size(), 6);

    // Only the path box and the list's own text field take typing.
    for (QLineEdit* box : dlg.findChildren<QLineEdit*>()) {
        const bool typed = box->objectName() == "sciezka" || box->parent() == List(&dlg);
        EXPECT_EQ(box->isReadOnly(), !typed) << box->objectName().toStdString();
    }
    for (QPlainTextEdit* box : dlg.findChildren<QPlainTextEdit*>()) EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST(MonsterManager, OpensOnANewRecordWithAnEmptyListAndEscapeClosesIt) {
    FakeServices fakes;
    Manager m;
    EXPECT_EQ(m.dlg.Potwory(), std::vector<CMonster>(1));
    EXPECT_EQ(List(&m.dlg)->count(), 0);
    EXPECT_EQ(BoxText(&m.dlg, "nazwa"), QString());
    EXPECT_EQ(BoxText(&m.dlg, "ob"), QString("0"));
    EXPECT_EQ(BoxText(&m.dlg, "zbroja"), QString(" OB+:0 Kl:0 Tn:0 Ob:0"));
    QTest::keyClick(&m.dlg, Qt::Key_Escape);
    EXPECT_FALSE(m.dlg.isVisible());
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST(MonsterManager, ANewFileNamedInThePathBoxGetsTheMonsterMadeWithNowy) {
    TempDir dir;
    const std::string path = dir.File("nowe.kcm");
    FakeServices fakes;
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
    WriteCatalogue(path, {Named("Gnoll"), Named("Harpia"), Named("Hydra")});
    FakeServices fakes;
    Manager m(path);
    List(&m.dlg)->setCurrentIndex(2);
    EXPECT_EQ(BoxText(&m.dlg, "nazwa"), QString("Hydra"));
    EXPECT_EQ(m.dlg.Biezacy(), 2);

    WhenModalShown([](QWidget* editor) {
        TypeInto(editor, "nazwa", "Wilkołak");
        ClickButton(editor, "OK");
    });
    ClickButton(&m.dlg, "Nowy");

    QStringList names;
    for (int i = 0; i < List(&m.dlg)->count(); ++i) names << List(&m.dlg)->itemText(i);
    EXPECT_EQ(names, (QStringList{"Gnoll", "Harpia", "Hydra", QString::fromUtf8("Wilkołak")}));
    EXPECT_EQ(List(&m.dlg)->currentIndex(), 0);
    EXPECT_EQ(m.dlg.Biezacy(), 0);
    EXPECT_EQ(BoxText(&m.dlg, "nazwa"), QString("Gnoll"));
    std::vector<CMonster> onDisk;
    ASSERT_EQ(LoadMonsterFile(path, onDisk).result, MonsterLoadResult::Loaded);
    ASSERT_EQ(onDisk.size(), 4u);
    EXPECT_EQ(onDisk[3].m_nazwa, S("Wilkołak"_cp));
}

TEST(MonsterManager, UsunOfTheLastMonsterLeavesAFourteenByteFileAndEmptyBoxes) {
    TempDir dir;
    const std::string path = dir.File("jeden.kcm");
    WriteCatalogue(path, {FullMonster()});
    FakeServices fakes;
    Manager m(path);
    EXPECT_EQ(BoxText(&m.dlg, "nazwa"), QString("Smok Wawelski"));

    ExpectNoModal([&] { ClickButton(&m.dlg, "usun"); });  // no question asked
    EXPECT_EQ(TempDir::ReadAll(path), std::string("KCMONFILE\0\0\0\0\0", 14));
    EXPECT_TRUE(m.dlg.Potwory().empty());
    EXPECT_EQ(List(&m.dlg)->count(), 0);
    for (const char* box : {"nazwa", "charakter", "zbroja", "tarcza", "bron1", "wyglad", "uwagi", "ob", "zyw", "odp10"})
        EXPECT_EQ(BoxText(&m.dlg, box), QString()) << box;

    // With nothing in the catalogue, "Edytuj" and "&Usuń" do nothing.
    ExpectNoModal([&] { ClickButton(&m.dlg, "edytuj"); });
    ExpectNoModal([&] { ClickButton(&m.dlg, "usun"); });
    EXPECT_EQ(TempDir::ReadAll(path), std::string("KCMONFILE\0\0\0\0\0", 14));
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST(MonsterManager, ShowsEveryFieldOfTheChosenMonster) {
    TempDir dir;
    const std::string path = dir.File("smok.kcm");
    WriteCatalogue(path, {Named("Gnoll"), FullMonster()});
    FakeServices fakes;
    Manager m(path);
    List(&m.dlg)->setCurrentIndex(1);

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
    EXPECT_EQ(m.dlg.findChild<QLineEdit*>("zw"), nullptr);
}

TEST(MonsterManager, EditWithOkAndNoChangesKeepsEveryStoredField) {
    TempDir dir;
    const std::string path = dir.File("smok.kcm");
    WriteCatalogue(path, {Named("Gnoll"), FullMonster()});
    const std::string before = TempDir::ReadAll(path);
    FakeServices fakes;
    Manager m(path);
    List(&m.dlg)->setCurrentIndex(1);

    WhenModalShown([](QWidget* editor) {
        EXPECT_EQ(editor->windowTitle(), QString::fromUtf8("Nowy Potwór"));
        EXPECT_EQ(BoxText(editor, "nazwa"), QString("Smok Wawelski"));
        ClickButton(editor, "OK");
    });
    ClickButton(&m.dlg, "Edytuj");
    EXPECT_EQ(TempDir::ReadAll(path), before);
    ASSERT_EQ(m.dlg.Potwory().size(), 2u);
    EXPECT_EQ(m.dlg.Potwory()[1], FullMonster());
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST(MonsterManager, EditedWeaponNumbersShowUntilTheFileIsReadIntoAFreshList) {
    TempDir dir;
    const std::string path = dir.File("miecznik.kcm");
    CMonster miecznik = Named("Miecznik");
    miecznik.m_bronie[0].m_nazwa = "Miecz";
    WriteCatalogue(path, {miecznik});
    FakeServices fakes;
    const QString shown = QString::fromUtf8("Miecz Bgł:10 Tr:4 Sk.Kl:0 Sk.Tn:0 Sk.ob:0 OB+:0 Op:0 AT:0");
    {
        Manager m(path);
        WhenModalShown([](QWidget* editor) {
            TypeInto(editor, "bron1Bgl", "10");
            TypeInto(editor, "bron1Tr", "4");
            ClickButton(editor, "OK");
        });
        ClickButton(&m.dlg, "Edytuj");
        EXPECT_EQ(BoxText(&m.dlg, "bron1"), shown);
    }
    Manager fresh(path);
    EXPECT_EQ(BoxText(&fresh.dlg, "bron1"), QString::fromUtf8("Miecz Bgł:0 Tr:0 Sk.Kl:0 Sk.Tn:0 Sk.ob:0 OB+:0 Op:0 AT:0"));
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST(MonsterManager, CancelInTheEditorChangesNothing) {
    TempDir dir;
    const std::string path = dir.File("dwa.kcm");
    WriteCatalogue(path, {Named("Gnoll"), Named("Harpia")});
    const std::string before = TempDir::ReadAll(path);
    FakeServices fakes;
    Manager m(path);
    for (const char* button : {"Nowy", "Edytuj"}) {
        WhenModalShown([](QWidget* editor) {
            TypeInto(editor, "nazwa", "Zmiana");
            ClickButton(editor, "Cancel");
        });
        ClickButton(&m.dlg, button);
    }
    EXPECT_EQ(TempDir::ReadAll(path), before);
    EXPECT_EQ(m.dlg.Potwory(), (std::vector<CMonster>{Named("Gnoll"), Named("Harpia")}));
}

TEST(MonsterManager, AFileOfAnotherKindIsReportedOnceAndChangesNothing) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string damaged = BuildMonsterFile(std::vector<CMonster>{Named("A"), Named("B")});
    damaged.resize(damaged.size() - 1);
    std::string badZero = BuildMonsterFile(std::vector<CMonster>{Named("A")});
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
        ASSERT_EQ(fakes.messages.count(), 1u);
        EXPECT_EQ(fakes.messages.last().text, kWrongKind);
        EXPECT_EQ(fakes.messages.last().icon, MessageIcon::Error);
        EXPECT_EQ(List(&m.dlg)->count(), 0);
        EXPECT_EQ(m.dlg.Potwory(), std::vector<CMonster>(1));
        EXPECT_EQ(TempDir::ReadAll(path), c.bytes);
    }
}

TEST(MonsterManager, NowyOnAFileOfAnotherKindIsRefusedWithOneMessage) {
    TempDir dir;
    const std::string path = dir.File("notatki.txt");
    TempDir::WriteAll(path, "notatki");
    FakeServices fakes;
    Manager m(path);
    fakes.messages.clear();
    WhenModalShown([](QWidget* editor) { ClickButton(editor, "OK"); });
    ClickButton(&m.dlg, "Nowy");
    EXPECT_EQ(fakes.messages.texts(), QStringList{kWrongKind});
    EXPECT_EQ(TempDir::ReadAll(path), "notatki");
}

TEST(MonsterManager, NowyWithoutAFileNameSaysSoAndStoresNothing) {
    TempDir dir;
    ScopedCurrentDir cd(dir.Path());
    FakeServices fakes;
    Manager m;
    WhenModalShown([](QWidget* editor) {
        TypeInto(editor, "nazwa", "Zgubiony");
        ClickButton(editor, "OK");
    });
    ClickButton(&m.dlg, "Nowy");
    ASSERT_EQ(fakes.messages.count(), 1u);
    EXPECT_EQ(fakes.messages.last().text, QString::fromUtf8("Nie podano nazwy pliku z potworami."));
    EXPECT_EQ(fakes.messages.last().icon, MessageIcon::Error);
    EXPECT_EQ(List(&m.dlg)->count(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(MonsterManager, AFailedRewriteShowsItsMessageAndNoLongerShowsTheDeletedMonster) {
    TempDir dir;
    const std::string path = dir.File("dwa.kcm");
    const std::string folder = dir.File("folder");
    std::filesystem::create_directory(folder);
    WriteCatalogue(path, {Named("Gnoll"), Named("Harpia")});
    FakeServices fakes;
    Manager m(path);
    // A folder is no monster file: it cannot be read (silently) nor written.
    TypeInto(&m.dlg, "sciezka", QString::fromStdString(folder));
    EXPECT_EQ(fakes.messages.count(), 0u);
    EXPECT_EQ(BoxText(&m.dlg, "nazwa"), QString("Gnoll"));

    ClickButton(&m.dlg, "usun");
    ASSERT_EQ(fakes.messages.count(), 1u);
    EXPECT_EQ(fakes.messages.last().text, QString::fromUtf8("Nie można zapisać pliku potworów: ") +
                                              QString::fromStdString(folder) + QString::fromUtf8(" (to jest folder)"));
    EXPECT_EQ(fakes.messages.last().icon, MessageIcon::Error);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(m.dlg.Potwory(), std::vector<CMonster>{Named("Harpia")});
    EXPECT_EQ(BoxText(&m.dlg, "nazwa"), QString("Harpia"));
}

TEST(MonsterManager, ANewFileNameKeepsTheMonstersShownAndUsunWritesTheRestThere) {
    TempDir dir;
    const std::string oldPath = dir.File("stary.kcm");
    const std::string newPath = dir.File("nowy.kcm");
    WriteCatalogue(oldPath, {Named("Gnoll"), Named("Harpia"), Named("Hydra")});
    FakeServices fakes;
    Manager m(oldPath);
    List(&m.dlg)->setCurrentIndex(1);
    TypeInto(&m.dlg, "sciezka", QString::fromStdString(newPath));
    EXPECT_EQ(List(&m.dlg)->count(), 0);
    EXPECT_EQ(BoxText(&m.dlg, "nazwa"), QString("Harpia"));
    EXPECT_EQ(m.dlg.Potwory().size(), 3u);

    ClickButton(&m.dlg, "usun");
    std::vector<CMonster> onDisk;
    ASSERT_EQ(LoadMonsterFile(newPath, onDisk).result, MonsterLoadResult::Loaded);
    EXPECT_EQ(onDisk, (std::vector<CMonster>{Named("Gnoll"), Named("Hydra")}));
    EXPECT_EQ(List(&m.dlg)->count(), 2);
    std::vector<CMonster> old;
    LoadMonsterFile(oldPath, old);
    EXPECT_EQ(old.size(), 3u);
    EXPECT_EQ(fakes.messages.count(), 0u);
}

// ---- The editor -------------------------------------------------------------

TEST(MonsterEditor, ListsHoldTheirEntriesAndArePresetFromTheCodes) {
    FakeServices fakes;
    const CMonster monster = FullMonster();
    CMonsterEditDlg editor(monster);
    EXPECT_EQ(editor.windowTitle(), QString::fromUtf8("Nowy Potwór"));
    struct Case {
        const char* name;
        const char* label;
    };
    constexpr Case kLists[] = {{"charakter", "Charakter"}, {"czas", "Czas:"},          {"miejsce", "Miejsce:"},
                               {"trudnosc", "Poziom Trudności:"}, {"kategoria", "Kategoria"}, {"wielkosc", "Wielkość:"}};
    for (std::size_t i = 0; i < kMonsterLists.size(); ++i) {
        const MonsterListInfo& list = kMonsterLists[i];
        SCOPED_TRACE(kLists[i].name);
        auto* box = FindChild<QComboBox>(&editor, kLists[i].name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(FindChild<QLabel>(&editor, QString(kLists[i].name) + "Label")->text(), QString::fromUtf8(kLists[i].label));
        ASSERT_EQ(box->count(), static_cast<int>(list.entries.size()));
        for (int e = 0; e < box->count(); ++e) EXPECT_EQ(box->itemText(e), FromCp(list.entries[static_cast<std::size_t>(e)]));
        EXPECT_EQ(box->currentIndex(), monster.*(list.code));
    }
    EXPECT_EQ(FindChild<QComboBox>(&editor, "miejsce")->currentText(),
              QString::fromUtf8("Dowolne miejsce pod ziemią"));
    EXPECT_EQ(FindChild<QComboBox>(&editor, "trudnosc")->currentText(), QString());
}

TEST(MonsterEditor, ChosenOrTypedEntriesBecomeTheCodes) {
    FakeServices fakes;
    CMonsterEditDlg editor{CMonster{}};
    editor.show();
    FindChild<QComboBox>(&editor, "wielkosc")->setCurrentIndex(7);
    // Typed text that names an entry chooses it; other text goes back to the entry chosen.
    auto* czas = FindChild<QComboBox>(&editor, "czas");
    czas->setEditText("ranek");
    emit czas->lineEdit()->editingFinished();
    EXPECT_EQ(czas->currentText(), QString("Ranek"));
    auto* kategoria = FindChild<QComboBox>(&editor, "kategoria");
    kategoria->setCurrentIndex(2);
    kategoria->setEditText("Smoki");
    emit kategoria->lineEdit()->editingFinished();
    EXPECT_EQ(kategoria->currentText(), QString("Ptak"));

    ClickButton(&editor, "OK");
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(editor.Monster().m_wielkosc_int, 7);
    EXPECT_EQ(editor.Monster().m_czas_int, 3);
    EXPECT_EQ(editor.Monster().m_kategoria_int, 2);
    EXPECT_EQ(editor.Monster().m_charakter_int, 0);
}

TEST(MonsterEditor, CancelIsTheDefaultSoEnterDiscards) {
    FakeServices fakes;
    CMonsterEditDlg editor{CMonster{}};
    editor.show();
    EXPECT_TRUE(FindChild<QPushButton>(&editor, "cancel")->isDefault());
    EXPECT_FALSE(FindChild<QPushButton>(&editor, "ok")->isDefault());
    auto* nazwa = FindChild<QLineEdit>(&editor, "nazwa");
    nazwa->setText("Troll");
    QTest::keyClick(nazwa, Qt::Key_Return);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.result(), QDialog::Rejected);
}

TEST(MonsterEditor, ABadBoxIsReportedAndKeepsTheEditorOpenOnIt) {
    struct Case {
        const char* box;
        const char* text;
        const char* message;
    };
    constexpr Case kCases[] = {
        {"zyw", "abc", kWholeNumberMessage},       {"odp10", "1.5", kWholeNumberMessage},
        {"bron2Op", "", kWholeNumberMessage},      {"zbrojaWypTn", "9999999999", kWholeNumberMessage},
        {"ob", "-1", kUnsignedNumberMessage},      {"ez", "4294967296", kUnsignedNumberMessage},
        {"zbrojaOgrSz", "1,5", kFractionMessage},  {"tarczaOgrZr", "pół", kFractionMessage},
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
        EXPECT_EQ(editor.Monster().*(c.field == kMonsterLookField ? &CMonster::m_wyglad : &CMonster::m_uwagi),
                  std::string(c.field, 'x'));

        // A line break counts twice in the file, which makes this text too long: refused, editor kept open on it.
        editor.show();
        box->setPlainText(QString(static_cast<qsizetype>(c.field - 1), QLatin1Char('y')) + QStringLiteral("\nz"));
        ClickButton(&editor, "OK");
        EXPECT_TRUE(editor.isVisible());
        ASSERT_EQ(fakes.messages.count(), 1u);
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
        if (auto* area = qobject_cast<QPlainTextEdit*>(w))
            area->setPlainText(QString::fromUtf8(c.text));
        else
            TypeInto(&editor, c.box, QString::fromUtf8(c.text));
    }
    ClickButton(&editor, "OK");
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    const CMonster& m = editor.Monster();
    EXPECT_EQ(m.m_nazwa, "Ork");
    EXPECT_EQ(m.m_wyglad, "Zielony\r\nbrzydki");
    EXPECT_EQ(m.m_uwagi, S("Widzi w ciemności"_cp));
    const CBron topor{S("Topór"_cp), 5, 6, 7, 9, 8, 10, 11, 2};  // bgl tr op kl tn ob obplus at
    EXPECT_EQ(m.m_bronie[2], topor);
    EXPECT_EQ(m.m_zbroja, (CZbroja{S("Skóra"_cp), 0.75f, 0.5f, 3, 1, 2, 4}));
    EXPECT_EQ(m.m_tarcza, (CTarcza{"Puklerz", 0.9f, 1.0f, -2}));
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
    EXPECT_EQ(m.m_zw, 0);
    EXPECT_EQ(editor.findChild<QLineEdit*>("zw"), nullptr);
}

}  // namespace
