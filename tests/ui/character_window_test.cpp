// The character creation window "Postać" and its two choosers, driven through
// their real buttons with scripted dice and fake message boxes and file dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "character/Player.h"
#include "core/Cp1250.h"
#include "core/Vocabulary.h"
#include "support/SampleRecords.h"
#include "support/ScriptedDice.h"
#include "support/TempDir.h"
#include "support/ui/FakeServices.h"
#include "support/ui/GuiTestHelpers.h"
#include "ui/character/CAbilityDlg.h"
#include "ui/character/CCharacterDlg.h"
#include "ui/character/CHandicapDlg.h"
#include "ui/common/FormBinder.h"
#include "ui/common/TextBridge.h"

using namespace tolvek;
using tolvek::test::BoxText;
using tolvek::test::ClickButton;
using tolvek::test::Die;
using tolvek::test::FakeServices;
using tolvek::test::FindChild;
using tolvek::test::ScriptedDice;
using tolvek::test::TempDir;
using tolvek::test::TypeInto;
using tolvek::test::U;
using tolvek::test::WarriorGenerationDice;
using tolvek::test::WhenModalShown;

namespace {

// Człowiek, Wojownik without a second profession, alignment 0, the name "Bogdan",
// and four named default weapons.
COpcje Options() {
    // Starts from the built-in options and overrides race, professions, alignment, name and
    // equipment. Tests that need other defaults copy the result and change fields.
    COpcje o = tolvek::test::BuiltInOptions();
    o.m_rasa = kCzlowiek;
    o.m_domyslna_profesja1 = kWojownik;
    o.m_domyslna_profesja2 = kBrak;
    o.m_charakter = 0;
    o.m_imie = "Bogdan";
    const char* const weapons[] = {"Sztylet", "Miecz", "Włócznia", "Łuk"};
    for (int i = 0; i < 4; ++i) {
        // Names are written as UTF-8 literals and passed through ToCp, because the record holds
        // code-page strings that tests read back with FromCp.
        o.m_bronie[i].m_nazwa = ToCp(QString::fromUtf8(weapons[i]));
        // Distinct bgl values 10 to 13 let the equipment test show which weapon slots kept their
        // earlier numbers.
        o.m_bronie[i].m_bgl = 10 + i;
        o.m_bronie[i].m_at = 1;
    }
    o.m_zbroja.m_nazwa = ToCp(QString::fromUtf8("Skórznia"));
    o.m_zbroja.m_obplus = 4;
    o.m_tarcza.m_nazwa = "Tarcza";
    o.m_tarcza.m_obplus = 7;
    return o;
}

// Owns the dialog under test. It shows the dialog and makes it the active window so that focus,
// shortcuts and key clicks reach it. Every lookup helper finds children by object name.
struct Window {
    explicit Window(const COpcje& opcje) : dlg(opcje) {
        dlg.show();
        QApplication::setActiveWindow(&dlg);
    }
    QLineEdit* Box(const char* name) { return FindChild<QLineEdit>(&dlg, name); }
    QString Text(const char* name) { return BoxText(&dlg, name); }
    QComboBox* List(const char* name) { return FindChild<QComboBox>(&dlg, name); }
    QStringList Entries(const char* listBox) {
        QStringList out;
        auto* list = FindChild<QListWidget>(&dlg, listBox);
        // A missing list widget gives an empty list rather than a crash, so the expectation on its
        // contents is what fails.
        for (int i = 0; list && i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    bool Click(const char* button) { return ClickButton(&dlg, button); }

    CCharacterDlg dlg;
};

// The number boxes of the window with the record fields they show.
struct NumberBox {
    const char* name;
    // Pointer to the CPlayer field the box shows, read as saved.*field so one loop can compare
    // every box with the loaded record.
    std::int32_t CPlayer::*field;
};
constexpr NumberBox kAttributeBoxes[] = {
    {"zyw", &CPlayer::m_zyw}, {"sf", &CPlayer::m_sf}, {"zr", &CPlayer::m_zr},   {"sz", &CPlayer::m_sz},
    {"int", &CPlayer::m_int}, {"md", &CPlayer::m_md}, {"um", &CPlayer::m_um},   {"pr", &CPlayer::m_pr},
    {"ch", &CPlayer::m_ch},   {"wi", &CPlayer::m_wi}, {"zw", &CPlayer::m_zw},
};
constexpr NumberBox kOtherNumberBoxes[] = {
    {"bazaPsych", &CPlayer::m_baza_psych},
    {"bazaFiz", &CPlayer::m_baza_fiz},
    {"wzrost", &CPlayer::m_wzrost},
    {"waga", &CPlayer::m_waga},
    {"wiek", &CPlayer::m_wiek},
};
// Resistance box names in order; entry k shows m_odp[k], so "odp1" is m_odp[0].
const char* const kResistanceBoxes[] = {"odp1", "odp2", "odp3", "odp4", "odp5",
                                        "odp6", "odp7", "odp8", "odp9", "odp10"};

// Types value into every attribute box (WI and ZW get wiZw) and every resistance box.
void TypeNumbers(Window& w, const QString& value, const QString& wiZw, bool resistances) {
    // WI and ZW get their own value because the save checks let them be 0 (see the "WI and ZW 0
    // may be saved" case) while every other attribute must be non-zero.
    for (const NumberBox& b : kAttributeBoxes)
        TypeInto(&w.dlg, b.name, QString(b.name) == "wi" || QString(b.name) == "zw" ? wiZw : value);
    // Skipping resistances leaves the base and resistance boxes at 0, which triggers the
    // resistance zero check on save.
    if (!resistances) return;
    TypeInto(&w.dlg, "bazaPsych", value);
    TypeInto(&w.dlg, "bazaFiz", value);
    for (const char* name : kResistanceBoxes) TypeInto(&w.dlg, name, value);
}

CPlayer ReadBack(const std::string& path) {
    CPlayer saved;
    std::string error;
    // A failed load reports the loader's message, converted to UTF-8, inside the expectation. The
    // record is still returned, so the caller's expectations run and report as well.
    EXPECT_EQ(LoadPkcFile(path, saved, &error), PkcLoadResult::Loaded) << Cp1250ToUtf8(error);
    return saved;
}

// The saved record holds what the window shows; the name with its title before it.
void ExpectFileShowsWindow(const CPlayer& saved, Window& w) {
    const QString title = w.Text("tytul");
    // The saved name is "title name" unless the title box is empty or "-". For example, title "El"
    // and name "Bogdan" give "El Bogdan".
    EXPECT_EQ(FromCp(saved.m_imie), title.isEmpty() || title == "-" ? w.Text("imie") : title + " " + w.Text("imie"));
    for (const NumberBox& b : kAttributeBoxes)
        EXPECT_EQ(QString::number(saved.*b.field), w.Text(b.name)) << b.name;
    for (const NumberBox& b : kOtherNumberBoxes)
        EXPECT_EQ(QString::number(saved.*b.field), w.Text(b.name)) << b.name;
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(QString::number(saved.m_odp[k]), w.Text(kResistanceBoxes[k])) << kResistanceBoxes[k];
    EXPECT_EQ(FromCp(saved.m_rasa), w.List("rasa")->currentText());
    QString profession = w.List("profesja1")->currentText();
    // The second profession is joined with " - " only when its list is off the kBrak entry; the
    // check compares the index, not the text.
    if (w.List("profesja2")->currentIndex() != kBrak) profession += " - " + w.List("profesja2")->currentText();
    EXPECT_EQ(FromCp(saved.m_profesja), profession);
    EXPECT_EQ(FromCp(saved.m_charakter), w.List("charakter")->currentText());
    EXPECT_EQ(FromCp(saved.m_miejsce_ur), w.List("miejsceUr")->currentText());
    EXPECT_EQ(FromCp(saved.m_ksp), w.List("ksp")->currentText());
    const QStringList trades = w.Entries("zawody");
    // Trade slots past the listed entries are expected to be saved as empty strings. Handicap and
    // ability slots past their lists are expected as "[brak]" instead.
    for (int i = 0; i < kTradeSlots; ++i)
        EXPECT_EQ(FromCp(saved.m_zawody[i]), i < trades.size() ? trades[i] : QString()) << "trade " << i;
    const QStringList handicaps = w.Entries("listaUlomnosci");
    for (int i = 0; i < kHandicapSlots; ++i)
        EXPECT_EQ(FromCp(saved.m_ulomnosci[i]), i < handicaps.size() ? handicaps[i] : U("[brak]")) << i;
    const QStringList abilities = w.Entries("listaZdolnosci");
    for (int i = 0; i < kAbilitySlots; ++i)
        EXPECT_EQ(FromCp(saved.m_zdolnosci[i]), i < abilities.size() ? abilities[i] : U("[brak]")) << i;
    // The level fields are expected to be 0 in every saved file, even when a generation left the
    // "Poz 1" box at 1.
    EXPECT_EQ(saved.m_poziom1, 0u);
    EXPECT_EQ(saved.m_poziom2, 0u);
}

// Picks entry `code` with mode `mode` in chooser row `row` (0-based).
void SetChooserRow(QWidget* chooser, int row, int mode, int code) {
    // Rows are 0-based here, but the object names are 1-based ("tryb1", "lista1"). A negative code
    // changes the mode only and leaves the catalogue list as it is.
    const QString n = QString::number(row + 1);
    FindChild<QComboBox>(chooser, "tryb" + n)->setCurrentIndex(mode);
    if (code >= 0) FindChild<QComboBox>(chooser, "lista" + n)->setCurrentIndex(code);
}

// Positions in each chooser row's mode list, in list order: choose, draw which, draw whether,
// none.
constexpr int kChoose = 0, kDrawWhich = 1, kDrawWhether = 2, kNo = 3;
constexpr int kSkapiec = 31;  // handicap shown "Skąpiec", named "Sknerus" by a generation

// ---- Opening ---------------------------------------------------------------------

TEST(CharacterWindow, OpensWithTheOptionsDefaultsAndAnEmptyCharacter) {
    COpcje opcje = Options();
    opcje.m_rasa = kElf;
    opcje.m_domyslna_profesja1 = kMag;
    opcje.m_domyslna_profesja2 = kZlodziej;
    opcje.m_charakter = 4;
    // This option decides whether the dialog opens with the "Losuj zdolności i Ułomności" box
    // ticked.
    opcje.m_losuj_ZDiUl = true;
    Window w(opcje);

    EXPECT_EQ(w.dlg.windowTitle(), U("Postać"));
    EXPECT_EQ(w.List("rasa")->currentIndex(), kElf);
    // 9 races and 18 professions in the first list. The second profession list has a further entry
    // at position 18, its "--Brak---" text.
    EXPECT_EQ(w.List("rasa")->count(), 9);
    EXPECT_EQ(w.List("profesja1")->currentIndex(), kMag);
    EXPECT_EQ(w.List("profesja1")->count(), 18);
    EXPECT_EQ(w.List("profesja2")->currentIndex(), kZlodziej);
    EXPECT_EQ(w.List("profesja2")->itemText(18), U("--Brak---"));
    EXPECT_EQ(w.List("charakter")->currentIndex(), 4);
    EXPECT_EQ(w.Text("imie"), U("Bogdan"));
    EXPECT_TRUE(FindChild<QCheckBox>(&w.dlg, "losujZDiUl")->isChecked());
    EXPECT_EQ(FindChild<QCheckBox>(&w.dlg, "losujZDiUl")->text(), U("Losuj zdolności i Ułomności"));

    // The social class list opens at entry 5, whose text ends in a space; the exact text is
    // pinned.
    EXPECT_EQ(w.List("ksp")->currentIndex(), 5);
    EXPECT_EQ(w.List("ksp")->currentText(), U("Wyższa Klasa Średnia "));
    // The birthplace list opens with no selection (-1) even though it holds 15 entries, and both
    // it and the class list accept typed text.
    EXPECT_EQ(w.List("miejsceUr")->currentIndex(), -1);
    EXPECT_EQ(w.List("miejsceUr")->count(), 15);
    EXPECT_TRUE(w.List("miejsceUr")->isEditable());
    EXPECT_TRUE(w.List("ksp")->isEditable());
    for (const char* name : {"miejsceWylosuj", "kspWylosuj", "mezczyzna"})
        EXPECT_TRUE(FindChild<QRadioButton>(&w.dlg, name)->isChecked()) << name;
    for (const char* name : {"miejsceWybierz", "kspWybierz", "kobieta"})
        EXPECT_FALSE(FindChild<QRadioButton>(&w.dlg, name)->isChecked()) << name;
    EXPECT_EQ(FindChild<QRadioButton>(&w.dlg, "kspWylosuj")->text(), U("Wylosuj "));

    for (const NumberBox& b : kAttributeBoxes) EXPECT_EQ(w.Text(b.name), "0") << b.name;
    for (const NumberBox& b : kOtherNumberBoxes) EXPECT_EQ(w.Text(b.name), "0") << b.name;
    for (const char* name : kResistanceBoxes) EXPECT_EQ(w.Text(name), "0") << name;
    // The level boxes start at "0" too, and number boxes are centred like the attribute boxes.
    for (const char* name : {"poz1", "poz2", "wzrost", "sf"}) {
        EXPECT_EQ(w.Text(name), "0") << name;
        EXPECT_TRUE(w.Box(name)->alignment() & Qt::AlignHCenter) << name;
    }
    EXPECT_EQ(w.Text("tytul"), QString());
    // The title box is read-only and starts empty; only generation fills it.
    EXPECT_TRUE(w.Box("tytul")->isReadOnly());
    EXPECT_TRUE(FindChild<QPlainTextEdit>(&w.dlg, "uwagi")->toPlainText().isEmpty());
    for (const char* name : {"zawody", "listaUlomnosci", "listaZdolnosci"}) EXPECT_TRUE(w.Entries(name).isEmpty());
    // No default button: Enter in a typed box does not roll the character.
    for (QPushButton* button : w.dlg.findChildren<QPushButton*>())
        EXPECT_FALSE(button->isDefault()) << button->text().toStdString();
}

// Escape and the "anuluj" button both close the dialog as Rejected. FakeServices records every
// message box, so a count of 0 proves no confirmation was asked.
TEST(CharacterWindow, EscapeClosesAtOnceWithoutAQuestion) {
    FakeServices fakes;
    Window w(Options());
    QTest::keyClick(&w.dlg, Qt::Key_Escape);
    EXPECT_FALSE(w.dlg.isVisible());
    EXPECT_EQ(w.dlg.result(), QDialog::Rejected);
    EXPECT_EQ(fakes.messages.count(), 0u);

    Window again(Options());
    EXPECT_TRUE(again.Click("anuluj"));
    EXPECT_FALSE(again.dlg.isVisible());
    EXPECT_EQ(fakes.messages.count(), 0u);
}

// ---- "Generuj" and "Zapisz" ----------------------------------------------------------

TEST(CharacterWindow, AWholeCreationIsSavedAsTheWindowShowsItWithTheTitleOnceOnEverySave) {
    FakeServices fakes;
    TempDir dir;
    Window w(Options());

    // "Skąpiec" chosen by hand shows under the chooser's text until the next "Generuj".
    WhenModalShown([](QWidget* chooser) {
        // WhenModalShown runs this callback once the chooser is shown modally. It picks "Skąpiec"
        // by hand in the first row and accepts.
        EXPECT_EQ(chooser->windowTitle(), U("Losuj / wybierz ułomności"));
        SetChooserRow(chooser, 0, kChoose, kSkapiec);
        ClickButton(chooser, "OK");
    });
    ASSERT_TRUE(w.Click("ulomnosci"));
    EXPECT_EQ(w.Entries("listaUlomnosci"), QStringList{U("Skąpiec")});

    // A "Poz 1" of 1 makes generation consume one more scripted die, for the level advance.
    TypeInto(&w.dlg, "poz1", "1");
    {
        // The scripted dice exist only inside this block, so no later click can consume the
        // sequence.
        std::vector<Die> rolls = WarriorGenerationDice();
        rolls.push_back({10, 7});  // "Poz 1": one level advance
        ScriptedDice dice(rolls);
        ASSERT_TRUE(w.Click("generuj"));
    }
    EXPECT_EQ(fakes.messages.count(), 0u) << fakes.messages.texts().join("\n").toStdString();
    EXPECT_EQ(w.Text("tytul"), U("El"));
    // 152 is the 147 that the same dice give without the level advance, plus 5.
    EXPECT_EQ(w.Text("sf"), "152");
    EXPECT_EQ(w.Text("wzrost"), "175");
    EXPECT_EQ(w.List("miejsceUr")->currentIndex(), 2);
    EXPECT_EQ(w.List("ksp")->currentIndex(), 4);
    EXPECT_EQ(w.Entries("zawody"), (QStringList{U("Górnik specjalista"), U("Ogrodnik")}));
    // Generation replaced the hand-picked entry's shown text with the other name it produces for
    // the same code.
    EXPECT_EQ(w.Entries("listaUlomnosci"), QStringList{U("Sknerus")});
    EXPECT_FALSE(FindChild<QPlainTextEdit>(&w.dlg, "uwagi")->toPlainText().isEmpty());

    const std::string path = dir.File("bohater.pkc");
    // The fake save dialog returns this queued path instead of asking a user.
    fakes.files.queuePath(path);
    ASSERT_TRUE(w.Click("zapisz"));
    EXPECT_EQ(fakes.messages.count(), 0u) << fakes.messages.texts().join("\n").toStdString();
    ASSERT_EQ(fakes.files.count(), 1u);
    const FileDialogRequest& request = fakes.files.last().request;
    EXPECT_TRUE(fakes.files.last().save);
    // The suggested file name is the title, a space and the name, taken from the two boxes.
    EXPECT_EQ(request.initialName, U("El Bogdan"));
    EXPECT_EQ(request.defaultExtension, "pkc");
    EXPECT_TRUE(request.confirmOverwrite);
    ASSERT_EQ(request.filters.size(), 1u);
    EXPECT_EQ(request.filters[0].label, U("Postać Kryształów Czasu (*.pkc)"));
    EXPECT_EQ(request.filters[0].pattern, "*.pkc");

    // The title goes into the saved name only; the name box keeps just "Bogdan".
    EXPECT_EQ(w.Text("imie"), U("Bogdan"));  // the title stays in its own box
    const CPlayer saved = ReadBack(path);
    EXPECT_EQ(FromCp(saved.m_imie), U("El Bogdan"));
    ExpectFileShowsWindow(saved, w);
    EXPECT_EQ(FromCp(saved.m_ksp), U("Średnia Klasa Średnia"));
    // Equipment never edited in this test comes from the options' defaults.
    EXPECT_EQ(saved.m_bronie[0].m_nazwa, "Sztylet");  // the options' default equipment
    EXPECT_EQ(saved.m_tarcza.m_obplus, 7);

    // A save that stops reading at a malformed number (before the name box), a
    // refused save and a second save add no second title.
    TypeInto(&w.dlg, "zyw", "dwa");
    fakes.files.queuePath(dir.File("czesciowo.pkc"));
    ASSERT_TRUE(w.Click("zapisz"));
    EXPECT_EQ(fakes.messages.texts(), QStringList{U(kWholeNumberMessage)});
    EXPECT_EQ(FromCp(ReadBack(dir.File("czesciowo.pkc")).m_imie), U("El Bogdan"));
    fakes.messages.clear();
    // A zero attribute is refused before any file dialog, so no path needs to be queued for this
    // click.
    TypeInto(&w.dlg, "zyw", "0");
    ASSERT_TRUE(w.Click("zapisz"));
    EXPECT_EQ(fakes.messages.texts(),
              QStringList{U("Jeden ze współczynników ma wartość 0, w takim przypadku nie można kontynuować")});
    fakes.messages.clear();
    TypeInto(&w.dlg, "zyw", "5");
    // After a partial save and a refused one, a third save still suggests "El Bogdan" and writes
    // the title once. The first file is checked again to confirm it was not rewritten with a
    // doubled title.
    const std::string second = dir.File("drugi.pkc");
    fakes.files.queuePath(second);
    ASSERT_TRUE(w.Click("zapisz"));
    EXPECT_EQ(fakes.files.last().request.initialName, U("El Bogdan"));
    EXPECT_EQ(w.Text("imie"), U("Bogdan"));
    EXPECT_EQ(FromCp(ReadBack(second).m_imie), U("El Bogdan"));
    EXPECT_EQ(FromCp(ReadBack(path).m_imie), U("El Bogdan"));
}

// One refused combination: the race, professions and alignment to select, and the warning text and
// modality expected.
struct RefusedChoice {
    const char* what;
    int race, profession1, profession2, alignment;
    const char* message;
    Modality modality;
};

TEST(CharacterWindow, ARefusedChoiceRollsNothingAndASaveKeepsTheTextsOfTheCharacterShown) {
    // The duplicate-profession warning is system-modal, while the race and profession mismatch is
    // window-modal; both use the Warning icon.
    const RefusedChoice kCases[] = {
        {"the same profession twice", kCzlowiek, kWojownik, kWojownik, 0, "Nie Można mieć dwóch jednakowych profesji",
         Modality::System},
        {"Półbóg Krasnolud", kKrasnolud, kPolbog, kBrak, 4, "Ta rasa nie może posiadać tej profesji",
         Modality::Window},
    };
    for (const RefusedChoice& c : kCases) {
        SCOPED_TRACE(c.what);
        FakeServices fakes;
        TempDir dir;
        Window w(Options());
        {
            ScriptedDice dice(WarriorGenerationDice());  // Człowiek, Wojownik alone, alignment 0
            ASSERT_TRUE(w.Click("generuj"));
        }
        // The first generation, with the Options defaults, gives SF 147, which later steps use to
        // tell whether anything was rolled again.
        ASSERT_EQ(w.Text("sf"), "147");
        w.List("rasa")->setCurrentIndex(c.race);
        w.List("profesja1")->setCurrentIndex(c.profession1);
        w.List("profesja2")->setCurrentIndex(c.profession2);
        w.List("charakter")->setCurrentIndex(c.alignment);
        {
            // An empty script fails the test on any roll, so a refused generation is shown to roll
            // nothing at all.
            ScriptedDice dice{};  // any roll fails the test
            ASSERT_TRUE(w.Click("generuj"));
        }
        ASSERT_EQ(fakes.messages.count(), 1u);
        EXPECT_EQ(fakes.messages.last().text, U(c.message));
        EXPECT_EQ(fakes.messages.last().modality, c.modality);
        EXPECT_EQ(fakes.messages.last().icon, MessageIcon::Warning);
        EXPECT_EQ(w.Text("sf"), "147");

        // The numbers on show were rolled for a Człowiek Wojownik: the save says so.
        fakes.files.queuePath(dir.File("x.pkc"));
        ASSERT_TRUE(w.Click("zapisz"));
        // The save records the race, profession and alignment the numbers were rolled for, as both
        // text and index, not the selections changed afterwards.
        const CPlayer saved = ReadBack(dir.File("x.pkc"));
        EXPECT_EQ(FromCp(saved.m_rasa), U("Człowiek"));
        EXPECT_EQ(saved.m_rasa_int, kCzlowiek);
        EXPECT_EQ(FromCp(saved.m_profesja), U("Wojownik"));
        EXPECT_EQ(saved.m_profesja1_int, kWojownik);
        EXPECT_EQ(saved.m_profesja2_int, kBrak);
        EXPECT_EQ(saved.m_charakter, std::string(AlignmentName(0)));
        EXPECT_EQ(saved.m_charakter_int, 0);
        EXPECT_EQ(saved.m_sf, 147);
    }
}

TEST(CharacterWindow, EnterInATypedBoxKeepsWhatWasTyped) {
    FakeServices fakes;
    Window w(Options());
    // With no default button, Return in a line edit must not press "Generuj". The empty script
    // would fail the test if it rolled.
    ScriptedDice dice{};  // "Generuj" would roll: it must not be pressed
    TypeInto(&w.dlg, "zyw", "200");
    TypeInto(&w.dlg, "wiek", "30");
    for (const char* box : {"wiek", "imie", "zyw"}) {
        w.Box(box)->setFocus();
        QTest::keyClick(w.Box(box), Qt::Key_Return);
        // Both the main Return key and the keypad Enter are sent to each box.
        QTest::keyClick(w.Box(box), Qt::Key_Enter, Qt::KeypadModifier);
    }
    EXPECT_EQ(w.Text("zyw"), "200");
    EXPECT_EQ(w.Text("wiek"), "30");
    EXPECT_EQ(w.Text("sf"), "0");
    EXPECT_EQ(fakes.messages.count(), 0u);
    EXPECT_TRUE(w.dlg.isVisible());
}

TEST(CharacterWindow, EveryButtonHasAMnemonicAndCtrlSSaves) {
    FakeServices fakes;
    Window w(Options());
    QStringList letters;
    // Every button text must contain '&', and the letter after it, lower-cased, must differ
    // between buttons. For example, "&Zapisz" contributes "z".
    for (QPushButton* button : w.dlg.findChildren<QPushButton*>()) {
        const qsizetype amp = button->text().indexOf(QLatin1Char('&'));
        ASSERT_GE(amp, 0) << button->objectName().toStdString();
        letters << button->text().mid(amp + 1, 1).toLower();
    }
    letters.removeDuplicates();
    // After duplicates are removed, the count only matches the number of buttons when no two
    // buttons share a letter.
    EXPECT_EQ(letters.size(), w.dlg.findChildren<QPushButton*>().size()) << "two buttons share a letter";
    // Ctrl+S is "Zapisz": the empty character is refused by its checks.
    w.dlg.show();
    w.dlg.activateWindow();
    // The shortcut reaches the dialog only when it is the active window, so the test waits for
    // activation and stops if that fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.dlg));
    QTest::keySequence(&w.dlg, QKeySequence::Save);
    // The empty character fails both zero checks, in the order attributes then resistances.
    EXPECT_EQ(fakes.messages.texts(),
              (QStringList{U("Jeden ze współczynników ma wartość 0, w takim przypadku nie można kontynuować"),
                           U("Jedna z odporności ma wartość 0, w takim przypadku nie można kontynuować")}));
}

TEST(CharacterWindow, AMalformedNumberBoxShowsItsMessageWithFocusAndTheCommandGoesOn) {
    struct Case {
        const char* box;
        const char* typed;
        const char* message;
    };
    const Case kCases[] = {
        {"sz", "dwa", kWholeNumberMessage},
        {"poz1", "-1", kUnsignedNumberMessage},
        {"odp7", "3.5", kWholeNumberMessage},
        {"wiek", "99999999999", kInt32RangeMessage},
    };
    const QStringList kZeroChecks = {U("Jeden ze współczynników ma wartość 0, w takim przypadku nie można kontynuować"),
                                     U("Jedna z odporności ma wartość 0, w takim przypadku nie można kontynuować")};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.box);
        // "Poz 1" is read before the birthplace list and every other number box.
        const bool levelRead = QString(c.box) != "poz1";
        FakeServices fakes;
        TempDir dir;
        Window w(Options());
        TypeInto(&w.dlg, "poz1", "1");
        TypeInto(&w.dlg, c.box, c.typed);

        // "Zapisz" still checks: nothing has been generated, so the zero checks refuse.
        ASSERT_TRUE(w.Click("zapisz"));
        // The parse message comes first, then the zero checks. No file dialog opens, focus moves
        // to the bad box, and its typed text is left alone.
        EXPECT_EQ(fakes.messages.texts(), QStringList{U(c.message)} + kZeroChecks);
        EXPECT_EQ(fakes.files.count(), 0u);
        EXPECT_EQ(w.dlg.focusWidget(), w.Box(c.box));
        EXPECT_EQ(w.Text(c.box), U(c.typed));

        // "Generuj" still generates, with "Poz 1" as read before the malformed box.
        fakes.messages.clear();
        {
            std::vector<Die> rolls = WarriorGenerationDice();
            // The advance die is added only when "Poz 1" was read as 1.
            if (levelRead) rolls.push_back({10, 7});  // one level advance
            ScriptedDice dice(rolls);
            ASSERT_TRUE(w.Click("generuj"));
        }
        EXPECT_EQ(fakes.messages.texts(), QStringList{U(c.message)});
        EXPECT_EQ(w.dlg.focusWidget(), w.Box(c.box));
        EXPECT_EQ(w.Text("tytul"), U("El"));
        EXPECT_EQ(w.Text("sf"), levelRead ? "152" : "147");  // the level advance raises SF by 5
        EXPECT_EQ(w.Text("poz1"), levelRead ? "1" : "0");
        // Generation picked birthplace entry 2, which is the value kept when reading stops before
        // the birthplace list.
        EXPECT_EQ(w.List("miejsceUr")->currentIndex(), 2);
        const QString generated = w.Text(c.box);

        // "Zapisz" still fills and saves: a birthplace chosen before the malformed
        // box counts, the malformed box's field keeps the generated value.
        fakes.messages.clear();
        // Birthplace 5 is chosen before the box is retyped. Reading reaches the list unless "Poz
        // 1" fails first, so the file holds 5 in three cases and the generated 2 in the "poz1"
        // case.
        w.List("miejsceUr")->setCurrentIndex(5);
        TypeInto(&w.dlg, c.box, c.typed);
        const std::string path = dir.File("bohater.pkc");
        fakes.files.queuePath(path);
        ASSERT_TRUE(w.Click("zapisz"));
        EXPECT_EQ(fakes.messages.texts(), QStringList{U(c.message)});
        ASSERT_EQ(fakes.files.count(), 1u);
        EXPECT_EQ(fakes.files.last().request.initialName, U("El Bogdan"));
        EXPECT_EQ(w.dlg.focusWidget(), w.Box(c.box));
        // The bad box is filled again from its record field, which still holds the generated
        // value, so the text typed into it is gone.
        EXPECT_EQ(w.Text(c.box), generated);  // shown again from its field
        const CPlayer saved = ReadBack(path);
        EXPECT_EQ(FromCp(saved.m_miejsce_ur), FromCp(BirthplaceName(levelRead ? 5 : 2)));
        ExpectFileShowsWindow(saved, w);
    }
}

// One set of save inputs: the name typed, whether attributes and resistances are filled, the WI/ZW
// value, and the messages expected in order.
struct RefusedSave {
    const char* what;
    const char* name;
    bool attributes, resistances;
    const char* wiZw;
    std::vector<const char*> messages;  // empty: the save dialog opens
};

TEST(CharacterWindow, SaveChecksShowEveryFailingMessageInOrderBeforeAnyDialog) {
    const char* const kName = "Bohater nie ma imienia, bezimiennych bohaterów nie można zapisywać!!!\n"
                              "Wpisz Imie i spróbuj jescze raz";
    const char* const kAttribute = "Jeden ze współczynników ma wartość 0, w takim przypadku nie można kontynuować";
    const char* const kResistance = "Jedna z odporności ma wartość 0, w takim przypadku nie można kontynuować";
    // Messages always come in the order name, attributes, resistances, all before any file dialog.
    // Only the last case passes every check.
    const RefusedSave kCases[] = {
        {"nothing generated, no name", "", false, false, "0", {kName, kAttribute, kResistance}},
        {"nothing generated", "Bogdan", false, false, "0", {kAttribute, kResistance}},
        {"no name", "", true, true, "3", {kName}},
        {"a zero resistance", "Bogdan", true, false, "3", {kResistance}},
        {"WI and ZW 0 may be saved", "Bogdan", true, true, "0", {}},
    };
    for (const RefusedSave& c : kCases) {
        SCOPED_TRACE(c.what);
        FakeServices fakes;
        Window w(Options());
        TypeInto(&w.dlg, "imie", U(c.name));
        if (c.attributes) TypeNumbers(w, "40", U(c.wiZw), c.resistances);
        // When no refusal is expected, the fake dialog is told to cancel, so the test sees the
        // dialog open but no file written.
        if (c.messages.empty()) fakes.files.queueCancel();
        ASSERT_TRUE(w.Click("zapisz"));
        QStringList expected;
        for (const char* m : c.messages) expected << U(m);
        EXPECT_EQ(fakes.messages.texts(), expected);
        EXPECT_EQ(fakes.files.count(), c.messages.empty() ? 1u : 0u);
    }
}

TEST(CharacterWindow, AFileThatCannotBeCreatedIsReportedWithItsPath) {
    FakeServices fakes;
    TempDir dir;
    Window w(Options());
    TypeNumbers(w, "40", "40", true);
    // The folder "brak" does not exist inside the temporary directory, so creating the file fails.
    const std::string path = dir.File("brak/bohater.pkc");
    fakes.files.queuePath(path);
    ASSERT_TRUE(w.Click("zapisz"));
    ASSERT_EQ(fakes.messages.count(), 1u);
    // The message is the prefix, then the path with no space between, then the reason in brackets,
    // shown with the Error icon. No file appears and the dialog stays open.
    EXPECT_EQ(fakes.messages.last().text, U("Nie można utworzyć pliku") + QString::fromStdString(path) +
                                              U(" (nie ma takiego pliku lub folderu)"));
    EXPECT_EQ(fakes.messages.last().icon, MessageIcon::Error);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(w.dlg.isVisible());
}

// ---- Keyboard --------------------------------------------------------------------------

TEST(CharacterWindow, TabFollowsTheLayoutAndPassesTheTitleBy) {
    Window w(Options());
    // A group of option buttons is one Tab stop (the arrow keys move inside it).
    const QStringList expected = {
        "mezczyzna", "rasa", "profesja1", "poz1", "profesja2", "poz2", "charakter",
        "miejsceUr", "miejsceWybierz", "ksp", "kspWybierz",
        "imie", "wzrost", "waga", "wiek",
        "zyw", "sf", "zr", "sz", "int", "md", "um", "pr", "ch", "wi", "zw",
        "bazaPsych", "odp1", "odp2", "odp3", "odp4", "odp5", "bazaFiz", "odp6", "odp7", "odp8", "odp9", "odp10",
        "ulomnosci", "zdolnosci", "listaUlomnosci", "listaZdolnosci", "zawody", "uwagi", "losujZDiUl",
        "generuj", "zapisz", "bron", "zbroja", "anuluj",
    };
    // TabChain follows Tab from the first radio button. The title box is absent from the expected
    // chain, and each radio group counts as one stop.
    EXPECT_EQ(tolvek::test::TabChain(FindChild<QWidget>(&w.dlg, "mezczyzna")), expected);
}

TEST(CharacterWindow, EnterOnAFocusedButtonPressesThatButton) {
    const QStringList kZeroChecks = {U("Jeden ze współczynników ma wartość 0, w takim przypadku nie można kontynuować"),
                                     U("Jedna z odporności ma wartość 0, w takim przypadku nie można kontynuować")};
    FakeServices fakes;
    // The empty script covers all three windows below, so any roll in any of them fails the test.
    ScriptedDice dice{};  // "Generuj" would roll: it must not be pressed
    {
        Window w(Options());
        FindChild<QPushButton>(&w.dlg, "zapisz")->setFocus();
        QTest::keyClick(w.dlg.focusWidget(), Qt::Key_Return);
        // Return on the focused "zapisz" button runs the save checks, which refuse the empty
        // character.
        EXPECT_EQ(fakes.messages.texts(), kZeroChecks);  // "Zapisz" checked the empty character
        EXPECT_TRUE(w.dlg.isVisible());
    }
    {
        Window w(Options());
        FindChild<QPushButton>(&w.dlg, "anuluj")->setFocus();
        QTest::keyClick(w.dlg.focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_FALSE(w.dlg.isVisible());
        EXPECT_EQ(w.dlg.result(), QDialog::Rejected);
    }
    {
        Window w(Options());
        // The weapons chooser is closed with Return on its own "cancel" button, so the character
        // window must still be open afterwards.
        WhenModalShown([](QWidget* weapons) { QTest::keyClick(FindChild<QWidget>(weapons, "cancel"), Qt::Key_Return); });
        FindChild<QPushButton>(&w.dlg, "bron")->setFocus();
        QTest::keyClick(w.dlg.focusWidget(), Qt::Key_Return);  // opens the chooser, whose Enter on Cancel closes it
        EXPECT_TRUE(w.dlg.isVisible());
        EXPECT_FALSE(FindChild<QPushButton>(&w.dlg, "generuj")->isDefault());  // Enter off the buttons does nothing
    }
}

// ---- Choosers ------------------------------------------------------------------------

TEST(TraitChoosers, TabFollowsTheRowsThenLosujOkCancel) {
    CHandicapDlg chooser;
    chooser.show();
    QStringList expected;
    // Each of the seven rows contributes its mode list then its catalogue list, and the buttons
    // follow all the rows.
    for (int row = 1; row <= 7; ++row) expected << QString("tryb%1").arg(row) << QString("lista%1").arg(row);
    expected << "losuj" << "ok" << "cancel";
    EXPECT_EQ(tolvek::test::TabChain(chooser.ModeList(0)), expected);
}

TEST(TraitChoosers, EnterOnLosujDrawsAndElsewhereIsOk) {
    CHandicapDlg chooser;
    chooser.show();
    // Only the first row draws; the other six are set to none so they consume no dice.
    SetChooserRow(&chooser, 0, kDrawWhich, -1);
    for (int row = 1; row < 7; ++row) SetChooserRow(&chooser, row, kNo, -1);
    auto* losuj = FindChild<QPushButton>(&chooser, "losuj");
    losuj->setFocus();
    {
        ScriptedDice dice{{51, 7}};  // row 1 "Wylosuj jaką": Grubas
        QTest::keyClick(losuj, Qt::Key_Return);
    }
    EXPECT_TRUE(chooser.isVisible());
    // Return on the focused "losuj" button draws but does not close the chooser, so result stays
    // 0.
    EXPECT_EQ(chooser.result(), 0);
    EXPECT_EQ(chooser.CatalogueList(0)->currentText(), U("Grubas"));

    chooser.ModeList(2)->setFocus();
    // Return on a non-button widget accepts the chooser, and Texts() then holds the drawn entry.
    QTest::keyClick(chooser.ModeList(2), Qt::Key_Return);
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(FromCp(chooser.Texts()[0]), U("Grubas"));
}


// Both choosers open with every row in "Wylosuj czy ma" and "[brak]" selected. "[brak]" is the
// last entry: index 51 of 52 handicaps and 49 of 50 abilities.
TEST(TraitChoosers, OpenWithEveryRowWylosujCzyMaAndBrak) {
    CHandicapDlg handicaps;
    CAbilityDlg abilities;
    struct Case {
        CTraitChooserDlg* chooser;
        const char* caption;
        const char* firstLabel;
        int entries;
    };
    for (const Case& c : {Case{&handicaps, "Losuj / wybierz ułomności", "Ułomność 1:", 52},
                          Case{&abilities, "Losuj / wybierz zdolności", "Zdolność 1:", 50}}) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.chooser->windowTitle(), U(c.caption));
        EXPECT_EQ(FindChild<QLabel>(c.chooser, "etykieta1")->text(), U(c.firstLabel));
        for (int row = 0; row < 7; ++row) {
            EXPECT_EQ(c.chooser->ModeList(row)->currentText(), U("Wylosuj czy ma"));
            EXPECT_EQ(c.chooser->ModeList(row)->count(), 4);
            EXPECT_EQ(c.chooser->CatalogueList(row)->count(), c.entries);
            EXPECT_EQ(c.chooser->CatalogueList(row)->currentIndex(), c.entries - 1);
            EXPECT_EQ(c.chooser->CatalogueList(row)->currentText(), U("[brak]"));
        }
    }
}

TEST(TraitChoosers, OkHandsBackEveryRowsPositionAndShownText) {
    CAbilityDlg chooser;
    chooser.show();
    // The mode does not matter to OK: a row set to none still hands back its catalogue entry.
    SetChooserRow(&chooser, 1, kNo, 18);  // the second "Odporny na iluzje"
    SetChooserRow(&chooser, 4, kChoose, 0);
    ASSERT_TRUE(ClickButton(&chooser, "ok"));
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    // Rows left alone give 49, the position of "[brak]" in the ability list; row 4 gives 0.
    const std::array<int, 7> codes = {49, 18, 49, 49, 0, 49, 49};
    EXPECT_EQ(chooser.Codes(), codes);
    for (int row = 0; row < 7; ++row) {
        const char* text = row == 1 ? "Odporny na iluzje" : row == 4 ? "Twardziel" : "[brak]";
        EXPECT_EQ(FromCp(chooser.Texts()[row]), U(text)) << row;
    }
}

// Losuj resolves draw-which rows before draw-whether rows, as the dice order shows. Chosen rows
// keep their entry, a failed draw leaves "[brak]", and the window lists the non-"[brak]" results
// in row order.
TEST(TraitChoosers, HandicapLosujDrawsByModeAndTheWindowListsTheResult) {
    FakeServices fakes;
    Window w(Options());
    WhenModalShown([](QWidget* chooser) {
        SetChooserRow(chooser, 0, kDrawWhether, -1);
        SetChooserRow(chooser, 1, kDrawWhich, -1);
        SetChooserRow(chooser, 2, kChoose, 19);  // "KlaustroFobia" stays
        SetChooserRow(chooser, 3, kNo, -1);
        SetChooserRow(chooser, 4, kDrawWhether, -1);
        SetChooserRow(chooser, 5, kNo, -1);
        SetChooserRow(chooser, 6, kNo, -1);
        {
            ScriptedDice dice{
                {51, 7},              // row 2 ("Wylosuj jaką" first): Grubas
                {100, 20}, {51, 1},   // row 1 passes its 20 %: Karzeł
                {100, 21},            // row 5 fails its 20 %
            };
            ClickButton(chooser, "losuj");
        }
        EXPECT_EQ(FindChild<QComboBox>(chooser, "lista1")->currentText(), U("Karzeł"));
        EXPECT_EQ(FindChild<QComboBox>(chooser, "lista2")->currentText(), U("Grubas"));
        EXPECT_EQ(FindChild<QComboBox>(chooser, "lista5")->currentText(), U("[brak]"));
        ClickButton(chooser, "OK");
    });
    ASSERT_TRUE(w.Click("ulomnosci"));
    EXPECT_EQ(w.Entries("listaUlomnosci"), (QStringList{U("Karzeł"), U("Grubas"), U("KlaustroFobia")}));
}

TEST(TraitChoosers, AbilityOkReturnsTheListsWhateverTheModesAndCancelChangesNothing) {
    FakeServices fakes;
    Window w(Options());
    WhenModalShown([](QWidget* chooser) {
        EXPECT_EQ(chooser->windowTitle(), U("Losuj / wybierz zdolności"));
        // OK hands back the lists as they stand, whatever the modes. A "[brak]" in the third row
        // ends the window's list, so the fourth row's entry is not shown.
        SetChooserRow(chooser, 0, kNo, 1);             // "Siłacz", though the mode says no
        SetChooserRow(chooser, 1, kDrawWhich, 18);    // the second "Odporny na iluzje"
        SetChooserRow(chooser, 2, kDrawWhether, 49);   // "[brak]" ends the list
        SetChooserRow(chooser, 3, kChoose, 0);
        ClickButton(chooser, "OK");
    });
    ASSERT_TRUE(w.Click("zdolnosci"));
    EXPECT_EQ(w.Entries("listaZdolnosci"), (QStringList{U("Siłacz"), U("Odporny na iluzje")}));

    // Cancel discards the new pick, and the window keeps the list from the previous OK.
    WhenModalShown([](QWidget* chooser) {
        SetChooserRow(chooser, 0, kChoose, 3);
        ClickButton(chooser, "Cancel");
    });
    ASSERT_TRUE(w.Click("zdolnosci"));
    EXPECT_EQ(w.Entries("listaZdolnosci"), (QStringList{U("Siłacz"), U("Odporny na iluzje")}));
}

TEST(TraitChoosers, TheChooserOpensAfreshEachTime) {
    FakeServices fakes;
    Window w(Options());
    // The first OK keeps entry 5. When the chooser is opened again, its rows are back at their
    // defaults, and the Cancel in the second opening keeps the earlier result.
    WhenModalShown([](QWidget* chooser) {
        SetChooserRow(chooser, 0, kChoose, 5);
        ClickButton(chooser, "OK");
    });
    ASSERT_TRUE(w.Click("ulomnosci"));
    WhenModalShown([](QWidget* chooser) {
        EXPECT_EQ(FindChild<QComboBox>(chooser, "tryb1")->currentText(), U("Wylosuj czy ma"));
        EXPECT_EQ(FindChild<QComboBox>(chooser, "lista1")->currentText(), U("[brak]"));
        ClickButton(chooser, "Cancel");
    });
    ASSERT_TRUE(w.Click("ulomnosci"));
    EXPECT_EQ(w.Entries("listaUlomnosci"), QStringList{U("Niepłodny")});
}

// ---- Equipment ---------------------------------------------------------------------------

TEST(CharacterWindow, WeaponsAreCopiedBackUpToTheFirstEmptyNameAndArmourWhole) {
    FakeServices fakes;
    TempDir dir;
    Window w(Options());

    // The weapon names are copied back in order up to the first empty name. That slot and every
    // slot after it keep their earlier values, so the 99 typed into the third slot is ignored.
    WhenModalShown([](QWidget* weapons) {
        EXPECT_EQ(FindChild<QLineEdit>(weapons, "nazwa1")->text(), U("Sztylet"));
        TypeInto(weapons, "nazwa1", U("Topór"));
        TypeInto(weapons, "bgl1", "25");
        TypeInto(weapons, "nazwa2", "Kij");
        TypeInto(weapons, "nazwa3", "");
        TypeInto(weapons, "bgl3", "99");
        TypeInto(weapons, "nazwa4", "Proca");
        ClickButton(weapons, "ok");
    });
    ASSERT_TRUE(w.Click("bron"));

    WhenModalShown([](QWidget* weapons) {  // Cancel takes nothing
        TypeInto(weapons, "nazwa2", U("Młot"));
        // The name typed here is discarded by Cancel; the save below still shows "Kij" in slot 2.
        ClickButton(weapons, "cancel");
    });
    ASSERT_TRUE(w.Click("bron"));

    // The armour chooser starts with the options' armour and copies every field back on OK. The
    // shield's bonus, left untouched, stays at 7.
    WhenModalShown([](QWidget* armour) {
        EXPECT_EQ(FindChild<QLineEdit>(armour, "zbrojaNazwa")->text(), U("Skórznia"));
        TypeInto(armour, "zbrojaNazwa", "Kolczuga lekka");
        TypeInto(armour, "zbrojaObPlus", "10");
        TypeInto(armour, "zbrojaOgrZr", "0.5");
        TypeInto(armour, "tarczaNazwa", "Puklerz");
        ClickButton(armour, "ok");
    });
    ASSERT_TRUE(w.Click("zbroja"));

    // Every number box gets a non-zero value so the save passes its checks and writes the file.
    TypeNumbers(w, "40", "40", true);
    fakes.files.queuePath(dir.File("e.pkc"));
    ASSERT_TRUE(w.Click("zapisz"));
    const CPlayer saved = ReadBack(dir.File("e.pkc"));
    EXPECT_EQ(FromCp(saved.m_bronie[0].m_nazwa), U("Topór"));
    EXPECT_EQ(saved.m_bronie[0].m_bgl, 25);
    EXPECT_EQ(saved.m_bronie[1].m_nazwa, "Kij");
    EXPECT_EQ(saved.m_bronie[1].m_bgl, 11);  // its other numbers came back as they were
    EXPECT_EQ(FromCp(saved.m_bronie[2].m_nazwa), U("Włócznia"));  // the first empty name: kept
    EXPECT_EQ(saved.m_bronie[2].m_bgl, 12);
    EXPECT_EQ(FromCp(saved.m_bronie[3].m_nazwa), U("Łuk"));  // after it: kept
    EXPECT_EQ(saved.m_zbroja.m_nazwa, "Kolczuga lekka");
    EXPECT_EQ(saved.m_zbroja.m_obplus, 10);
    // The armour's 0.5 is compared as a float with a tolerance, not as text.
    EXPECT_FLOAT_EQ(saved.m_zbroja.m_ogr_zr, 0.5f);
    EXPECT_EQ(saved.m_tarcza.m_nazwa, "Puklerz");
    EXPECT_EQ(saved.m_tarcza.m_obplus, 7);
}

}  // namespace
