// "Wczytaj gracza": opening, showing and taking the form, saving, export,
// armour, weapons and the two level dialogs, driven through the real controls.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QDir>
#include <QTest>

#include "core/Cp1250.h"
#include "core/StarterOptions.h"
#include "core/Vocabulary.h"
#include "sheet/LevelUp.h"
#include "sheet/TextExport.h"
#include "support/OrdinaryUser.h"
#include "support/SampleRecords.h"
#include "support/ScriptedDice.h"
#include "support/TempDir.h"
#include "support/ui/FakeServices.h"
#include "support/ui/GuiTestHelpers.h"
#include "tools/MonsterFile.h"
#include "ui/common/FormBinder.h"
#include "ui/common/TextBridge.h"
#include "ui/sheet/CLevelUpDlg.h"
#include "ui/sheet/CLevelUpOneDlg.h"
#include "ui/sheet/CSheetDlg.h"

namespace tolvek {
namespace {

using test::AsOrdinaryUser;
using test::BoxText;
using test::ClickButton;
using test::FakeServices;
using test::FindAction;
using test::FindChild;
using test::RecordedFileDialog;
using test::SampleWarrior;
using test::ScriptedDice;
using test::TempDir;
using test::TypeInto;
using test::U;
using test::WhenModalShown;

// Looks up a line edit by its object name under root; the names passed in this file are plain
// ASCII, so Latin-1 conversion carries them unchanged.
QLineEdit* BoxOf(QWidget* root, const char* name) { return FindChild<QLineEdit>(root, QString::fromLatin1(name)); }

// Collects the texts of a list widget's rows, top to bottom; when no list widget has that name the
// result is empty, so a missing list and an empty list compare the same.
QStringList Items(QWidget* root, const char* name) {
    QStringList out;
    if (auto* list = FindChild<QListWidget>(root, QString::fromLatin1(name)))
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// Fires the menu action whose text matches; if no action matches, nothing happens, and the
// following expectations are what catch it.
void Trigger(QWidget* root, const char* text) {
    if (QAction* a = FindAction(root, U(text))) a->trigger();
}

// Writes the character into the temporary folder and returns the full path; a failed save is
// counted as a test failure but the path is still returned, so callers go on.
std::string SaveCharacter(const TempDir& dir, const char* name, const CPlayer& p) {
    const std::string path = dir.File(name);
    EXPECT_TRUE(SavePkcFile(path, p));
    return path;
}

// A sheet that has opened the sample warrior Bor from a fresh folder (opening rolls his income: K50).
struct SheetWithBor {
    TempDir dir;
    FakeServices fakes;
    ScriptedDice dice{{50, 7}};
    const std::string pkc = SaveCharacter(dir, "bor.pkc", SampleWarrior());
    CSheetDlg sheet;

    // The queued path answers the file dialog that OnOpen asks for, and the open uses up the one
    // scripted roll, a K50 coming up 7.
    SheetWithBor() {
        fakes.files.queuePath(pkc);
        sheet.OnOpen();
    }
};

// Every stored field the form shows, with its box.
struct ShownField {
    // Object name of the line edit that shows the field.
    const char* box;
    // Gives the text the box should show for a given record, so one table serves both the freshly
    // opened record and the one read back after saving.
    std::function<QString(const CPlayer&)> value;
};

std::vector<ShownField> ShownFields() {
    // String fields are stored in code page 1250 and pass through FromCp before comparing, so
    // "Bór" in the record compares equal to the UTF-8 text the box holds.
    auto text = [](std::string CPlayer::*f) { return [f](const CPlayer& p) { return FromCp(p.*f); }; };
    // Generic over the member's type, so int fields and fields of other numeric types share one
    // helper; QString::number prints them without padding.
    auto number = [](auto CPlayer::*f) { return [f](const CPlayer& p) { return QString::number(p.*f); }; };
    std::vector<ShownField> fields = {
        {"imie", text(&CPlayer::m_imie)},           {"rasa", text(&CPlayer::m_rasa)},
        {"profesja", text(&CPlayer::m_profesja)},   {"charakter", text(&CPlayer::m_charakter)},
        {"ksp", text(&CPlayer::m_ksp)},             {"miejsceUr", text(&CPlayer::m_miejsce_ur)},
        {"zyw", number(&CPlayer::m_zyw)},           {"sf", number(&CPlayer::m_sf)},
        {"zr", number(&CPlayer::m_zr)},             {"sz", number(&CPlayer::m_sz)},
        {"int", number(&CPlayer::m_int)},           {"md", number(&CPlayer::m_md)},
        {"um", number(&CPlayer::m_um)},             {"pr", number(&CPlayer::m_pr)},
        {"ch", number(&CPlayer::m_ch)},             {"wi", number(&CPlayer::m_wi)},
        {"zw", number(&CPlayer::m_zw)},             {"wzrost", number(&CPlayer::m_wzrost)},
        {"waga", number(&CPlayer::m_waga)},         {"wiek", number(&CPlayer::m_wiek)},
        {"bazaPsych", number(&CPlayer::m_baza_psych)}, {"bazaFiz", number(&CPlayer::m_baza_fiz)},
        {"poziom1", number(&CPlayer::m_poziom1)},   {"poziom2", number(&CPlayer::m_poziom2)},
    };
    // The boxes are numbered from one but the array from zero: "odp3" shows m_odp[2], which the
    // first test relies on when it types -7 into odp3.
    static const char* const odp[] = {"odp1", "odp2", "odp3", "odp4", "odp5",
                                      "odp6", "odp7", "odp8", "odp9", "odp10"};
    for (int k = 0; k < 10; ++k)
        fields.push_back({odp[k], [k](const CPlayer& p) { return QString::number(p.m_odp[k]); }});
    return fields;
}

void ExpectFormShows(QWidget* sheet, const CPlayer& p) {
    // Streaming the box name means a mismatch reports which of the 34 boxes differs.
    for (const ShownField& f : ShownFields()) EXPECT_EQ(BoxText(sheet, f.box), f.value(p)) << f.box;
}

// ---- Opening, level, export, save -----------------------------------------------

TEST(CSheetDlg, OpenRaiseExportSaveAndReadBackWhatTheFormShowed) {
    // One sheet goes through open, level up, two exports, save and close in a single modal run, so
    // each step sees the state the one before it left.
    TempDir dir;
    const std::string pkc = SaveCharacter(dir, "bor.pkc", SampleWarrior());
    const std::string txt = dir.File("bor.txt");
    FakeServices fakes;
    // Three rolls in order: the K50 income roll made on opening, then one K10 for each of the two
    // levels.
    ScriptedDice dice{{50, 7}, {10, 4}, {10, 6}};
    fakes.files.queuePath(pkc);

    CSheetDlg sheet;
    // exec() blocks, so the checks run inside the callback that fires once the dialog is on
    // screen; the assertion makes sure the modal that came up is this sheet and not another
    // dialog.
    WhenModalShown([&](QWidget* d) {
        ASSERT_EQ(d, &sheet);
        EXPECT_EQ(d->windowTitle(), U("Wczytaj gracza — bor.pkc"));
        ExpectFormShows(d, SampleWarrior());
        EXPECT_EQ(BoxText(d, "ob"), "45");
        // The 7 here is the scripted income roll from opening.
        EXPECT_EQ(BoxText(d, "dochod"), "7");
        EXPECT_EQ(BoxText(d, "gn"), "18");
        EXPECT_EQ(BoxText(d, "ez"), "39");
        EXPECT_EQ(Items(d, "ulomnosci"), QStringList{U("Jąkała")});
        EXPECT_EQ(Items(d, "zdolnosci"), QStringList{U("Sokoli wzrok")});
        EXPECT_EQ(Items(d, "zawody"), (QStringList{U("Kowal"), U("Górnik")}));

        // Registered before the trigger so that it answers the one-profession level dialog that
        // the menu entry opens.
        WhenModalShown([](QWidget* level) {
            EXPECT_EQ(level->windowTitle(), U("Podnoszenie Poziomu "));
            EXPECT_EQ(BoxText(level, "poziom"), "0");
            TypeInto(level, "poziom", "2");
            ClickButton(level, "OK");
        });
        // Worked through: the ŻYW box goes 61 + 8 = 69 and SF goes 58 + 10 = 68; the bases go 9 +
        // 4 = 13 and 14 + 6 = 20, using the two K10 results scripted above.
        Trigger(d, "Podnieś poziom");
        // Wojownik twice: ŻYW +8, SF +10; psychic base +4 (from level 0), physical +6.
        EXPECT_EQ(BoxText(d, "poziom1"), "2");
        EXPECT_EQ(BoxText(d, "zyw"), "69");
        EXPECT_EQ(BoxText(d, "sf"), "68");
        EXPECT_EQ(BoxText(d, "bazaPsych"), "13");
        EXPECT_EQ(BoxText(d, "bazaFiz"), "20");
        EXPECT_EQ(BoxText(d, "ob"), "45");  // not worked out again until the next opening

        fakes.files.queuePath(txt);
        Trigger(d, "Eksportuj do txt...");
        // The export is compared byte for byte with BuildTextExport of the sheet's current record,
        // so it reflects the raised level without a save.
        EXPECT_EQ(TempDir::ReadAll(txt), BuildTextExport(sheet.Player()));
        // The dialog's third kind, "Tekst UTF-8", writes the same text in UTF-8.
        fakes.files.queuePath(txt + "-utf8.txt", 2);
        Trigger(d, "Eksportuj do txt...");
        EXPECT_EQ(TempDir::ReadAll(txt + "-utf8.txt"), Cp1250ToUtf8(BuildTextExport(sheet.Player())));

        TypeInto(d, "imie", U("Bór Młody"));
        TypeInto(d, "odp3", "-7");
        TypeInto(d, "wiek", "67");
        // The file already has a path, so "&Zapisz" asks for no file; that is why only three file
        // dialogs are counted below.
        Trigger(d, "&Zapisz");
        EXPECT_EQ(fakes.messages.count(), 0u) << fakes.messages.texts().join(" | ").toStdString();

        CPlayer back;
        ASSERT_EQ(LoadPkcFile(pkc, back), PkcLoadResult::Loaded);
        // The record read back must show in the boxes exactly as the form did, including the typed
        // edits.
        ExpectFormShows(d, back);
        EXPECT_EQ(back.m_imie, "Bór Młody"_cp);
        EXPECT_EQ(back.m_odp[2], -7);
        EXPECT_EQ(back.m_wiek, 67);
        // Weapons and armour are not on the form, so these prove that saving keeps them as they
        // were.
        EXPECT_EQ(back.m_bronie, SampleWarrior().m_bronie);
        EXPECT_EQ(back.m_zbroja, SampleWarrior().m_zbroja);
        Trigger(d, "Zamknij");
    });
    // "Zamknij" takes the form and accepts the dialog.
    EXPECT_EQ(sheet.exec(), QDialog::Accepted);

    // One open and two exports; neither the level dialog nor the save asked for a path.
    ASSERT_EQ(fakes.files.count(), 3u);
    const test::RecordedFileDialog& open = fakes.files.requests()[0];
    EXPECT_FALSE(open.save);
    EXPECT_EQ(open.request.filters, (std::vector<FileFilter>{{U("Postać Kryształów Czasu (*.pkc)"), "*.pkc"}}));
    EXPECT_EQ(open.request.defaultExtension, "pkc");
    EXPECT_TRUE(open.request.initialName.isEmpty());
    const test::RecordedFileDialog& exported = fakes.files.requests()[1];
    EXPECT_TRUE(exported.save);
    EXPECT_EQ(exported.request.filters, (std::vector<FileFilter>{{U("Plik tekstowy (*.txt)"), "*.txt"},
                                                                 {U("Wszystkie pliki(*.*)"), "*.*"},
                                                                 {U("Tekst UTF-8 (*.txt)"), "*.txt"}}));
    EXPECT_EQ(exported.request.defaultExtension, "txt");
    // The export dialog suggests the character's name as the file name, while the open dialog
    // suggests nothing.
    EXPECT_EQ(exported.request.initialName, FromCp(SampleWarrior().m_imie));  // the character's name
    EXPECT_TRUE(exported.request.confirmOverwrite);
}

TEST(CSheetDlg, CancelledOpenShowsAnEmptyRecordAndSaveWithoutAFileAsksWhere) {
    TempDir dir;
    FakeServices fakes;
    // The first cancel answers the open the sheet makes when it starts, so the window shows a
    // blank record.
    fakes.files.queueCancel();
    CSheetDlg sheet;
    WhenModalShown([&](QWidget* d) {
        // Text fields are blank and every numeric box shows 0, the readout of a default CPlayer.
        for (QLineEdit* box : d->findChildren<QLineEdit*>()) {
            const bool textBox = QStringList{"imie", "rasa", "profesja", "charakter", "ksp", "miejsceUr"}.contains(
                box->objectName());
            EXPECT_EQ(box->text(), textBox ? QString() : QString("0")) << box->objectName().toStdString();
        }
        for (const char* list : {"ulomnosci", "zdolnosci", "zawody"}) EXPECT_TRUE(Items(d, list).isEmpty());
        fakes.files.queueCancel();
        // A cancelled "Save as" gives no message and leaves the sheet without a file.
        Trigger(d, "Z&apisz jako...");  // cancelled: no message, still no current file
        EXPECT_EQ(fakes.messages.count(), 0u);
        EXPECT_TRUE(sheet.FilePath().empty());
        // "&Zapisz" with no file does "Z&apisz jako...": cancelled, nothing
        // happens; given a name, the character is saved there.
        fakes.files.queueCancel();
        Trigger(d, "&Zapisz");
        EXPECT_EQ(fakes.messages.count(), 0u);
        EXPECT_TRUE(sheet.FilePath().empty());
        TypeInto(d, "imie", "Bezpliku");
        fakes.files.queuePath(dir.File("nowy.pkc"));
        // The standard Save key sequence reaches "&Zapisz", which with no file goes on to "Save
        // as"; the queued path answers it.
        QTest::keySequence(d, QKeySequence::Save);
        EXPECT_EQ(fakes.messages.count(), 0u) << fakes.messages.texts().join("|").toStdString();
        // Four dialogs: the cancelled open, the two cancelled saves, and the one that picked a
        // name.
        ASSERT_EQ(fakes.files.count(), 4u);
        EXPECT_TRUE(fakes.files.last().save);
        EXPECT_EQ(fakes.files.last().request.defaultExtension, "pkc");
        // Escape rejects the dialog, yet the file written a moment earlier stays and the sheet
        // keeps its path.
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_EQ(sheet.exec(), QDialog::Rejected);
    EXPECT_EQ(sheet.FilePath(), dir.File("nowy.pkc"));
    CPlayer saved;
    ASSERT_EQ(LoadPkcFile(dir.File("nowy.pkc"), saved), PkcLoadResult::Loaded);
    EXPECT_EQ(saved.m_imie, "Bezpliku");
}

TEST(CSheetDlg, ANameTheCodePageCannotHoldIsRefusedAndTheFileKeepsItsCharacter) {
    // Opens Bor, then tries to save a name mixing Cyrillic, an emoji and a Polish letter.
    SheetWithBor s;
    const std::string before = TempDir::ReadAll(s.pkc);
    // "Ć" fits code page 1250; the Cyrillic and the emoji do not.
    TypeInto(&s.sheet, "imie", QString::fromUtf8("Дракон 🐉 Ćma"));
    Trigger(&s.sheet, "&Zapisz");
    ASSERT_EQ(s.fakes.messages.count(), 1u);
    // The refusal names the code page and quotes the first character that does not fit, "Д".
    EXPECT_TRUE(s.fakes.messages.last().text.contains(QString::fromUtf8("strony kodowej 1250")));
    EXPECT_TRUE(s.fakes.messages.last().text.contains(QString::fromUtf8("Д")));
    // The refused save writes no byte and the record keeps its old name.
    EXPECT_EQ(TempDir::ReadAll(s.pkc), before);
    EXPECT_EQ(s.sheet.Player().m_imie, SampleWarrior().m_imie);
}

TEST(CSheetDlg, AFileThatCannotBeReadChangesNothingAndTheSheetStillSavesItsOwnFile) {
    TempDir dir;
    const std::string good = SaveCharacter(dir, "bor.pkc", SampleWarrior());
    CPlayer other = SampleWarrior();
    other.m_imie = "Inny";
    const std::string shortFile = dir.File("krotki.pkc");
    // Cutting the serialized record to its first 100 bytes makes a file that LoadPkcFile rejects;
    // the error text it gives is what the sheet must show word for word.
    TempDir::WriteAll(shortFile, other.Serialize().substr(0, 100));
    CPlayer scratch;
    std::string readError;
    ASSERT_EQ(LoadPkcFile(shortFile, scratch, &readError), PkcLoadResult::ReadError);
    const std::string missing = dir.File("nie-ma.pkc");
    // A monster catalogue and an options file, each opened by mistake: no character.
    const std::string catalogue = dir.File("potwory.kcm");
    CMonster wolf;
    wolf.m_nazwa = "Wilk";
    TempDir::WriteAll(catalogue, BuildMonsterFile(std::vector<CMonster>{wolf}));
    COpcje options = StarterOptions();
    options.m_nazwa_pliku = dir.File("tolvek");
    ASSERT_TRUE(options.Save());
    const std::string ini = dir.File("tolvek.ini");

    struct Case {
        std::string path;
        QString message;
    };
    const Case cases[] = {
        {shortFile, FromCp(readError)},
        {catalogue, U("Błąd odczytu pliku: to nie jest plik postaci (to plik potworów).")},
        {ini, U("Błąd odczytu pliku: to nie jest plik postaci (to plik opcji lub inny plik INI).")},
        {missing, FromCp("Nie można otworzyć pliku: "_cp) + QString::fromStdString(missing) +
                      QString::fromUtf8(" (nie ma takiego pliku lub folderu)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Each case may save over bor.pkc, so the sample is written again first; the assertion
        // checks it reaches the same path the cases expect.
        ASSERT_EQ(SaveCharacter(dir, "bor.pkc", SampleWarrior()), good);  // as the case before saved it
        FakeServices fakes;
        ScriptedDice dice{{50, 7}};
        CSheetDlg sheet;
        fakes.files.queuePath(good);
        sheet.OnOpen();
        ASSERT_FALSE(Items(&sheet, "zawody").isEmpty());

        // A missing file has nothing to compare, so its content is taken as empty and checked
        // below by its absence.
        const std::string before = c.path == missing ? std::string() : TempDir::ReadAll(c.path);

        // Typed but not taken: after a failed open the form is not shown again, so the edit stays
        // on show.
        TypeInto(&sheet, "zr", "12");  // not taken: stays on show
        fakes.files.queuePath(c.path);
        Trigger(&sheet, "&Otwórz");
        ASSERT_EQ(fakes.messages.count(), 1u);
        EXPECT_EQ(fakes.messages.last().text, c.message);
        // The lists and boxes still show Bor, not the other file's contents.
        EXPECT_EQ(Items(&sheet, "ulomnosci"), QStringList{U("Jąkała")});
        EXPECT_EQ(Items(&sheet, "zawody"), (QStringList{U("Kowal"), U("Górnik")}));
        EXPECT_EQ(BoxText(&sheet, "imie"), "Bor");
        EXPECT_EQ(BoxText(&sheet, "zr"), "12");
        EXPECT_EQ(sheet.windowTitle(), U("Wczytaj gracza — bor.pkc"));
        // The record and the path still are those of the character on show.
        EXPECT_TRUE(sheet.Player().SameStoredFields(SampleWarrior()));
        // A failed open neither replaces the record nor changes the path "&Zapisz" writes to.
        EXPECT_EQ(sheet.FilePath(), good);

        // "&Zapisz" writes Bor's own file, and the file that failed is untouched.
        Trigger(&sheet, "&Zapisz");
        // Still one message: the earlier refusal. The save itself succeeded and took the form, so
        // ZR 12 reaches the file.
        EXPECT_EQ(fakes.messages.count(), 1u);
        CPlayer back;
        ASSERT_EQ(LoadPkcFile(good, back), PkcLoadResult::Loaded);
        EXPECT_EQ(back.m_zr, 12);
        EXPECT_EQ(back.m_imie, "Bor");
        // The failed file is never created or written by the save that follows.
        if (c.path == missing)
            EXPECT_FALSE(std::filesystem::exists(missing));
        else
            EXPECT_EQ(TempDir::ReadAll(c.path), before);
    }
}

// ---- Taking the form ---------------------------------------------------------------

TEST(CSheetDlg, AMalformedNumberKeepsTheWindowOpenOnCloseAndEnter) {
    TempDir dir;
    const std::string pkc = SaveCharacter(dir, "bor.pkc", SampleWarrior());
    const std::string before = TempDir::ReadAll(pkc);
    FakeServices fakes;
    ScriptedDice dice{{50, 7}};
    fakes.files.queuePath(pkc);
    CSheetDlg sheet;
    WhenModalShown([&](QWidget* d) {
        TypeInto(d, "imie", "Borek");
        // "12x" is not a whole number, so taking the form fails and closing is held back.
        TypeInto(d, "zr", "12x");
        Trigger(d, "Zamknij");
        EXPECT_TRUE(d->isVisible());
        ASSERT_EQ(fakes.messages.count(), 1u);
        EXPECT_EQ(fakes.messages.last().text, U(kWholeNumberMessage));
        // Focus returns to the box that failed so the user can correct it.
        EXPECT_EQ(d->focusWidget(), BoxOf(d, "zr"));

        // Return in any box does the same as "Zamknij" and is stopped by the same check.
        QTest::keyClick(BoxOf(d, "wiek"), Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(fakes.messages.count(), 2u);
        EXPECT_EQ(d->focusWidget(), BoxOf(d, "zr"));

        TypeInto(d, "zr", "55");
        TypeInto(d, "dochod", "-1");  // income is unsigned
        // The keypad Enter key counts like Return.
        QTest::keyClick(BoxOf(d, "zr"), Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_TRUE(d->isVisible());
        ASSERT_EQ(fakes.messages.count(), 3u);
        // Taking the form stops at the first box that fails; ZR is now valid, so it is the income
        // box that reports.
        EXPECT_EQ(fakes.messages.last().text, U(kUnsignedNumberMessage));

        TypeInto(d, "dochod", "250");
        // With every box valid, Enter accepts and the record takes the form, but the file on disk
        // is untouched.
        QTest::keyClick(BoxOf(d, "imie"), Qt::Key_Return);
    });
    EXPECT_EQ(sheet.exec(), QDialog::Accepted);
    EXPECT_EQ(sheet.Player().m_imie, "Borek");
    EXPECT_EQ(sheet.Player().m_zr, 55);
    EXPECT_EQ(sheet.Player().m_dochod, 250u);
    EXPECT_EQ(TempDir::ReadAll(pkc), before);  // closing saves nothing
}

TEST(CSheetDlg, EscapeEndsTheWindowWithoutTakingTheForm) {
    TempDir dir;
    FakeServices fakes;
    ScriptedDice dice{{50, 7}};
    fakes.files.queuePath(SaveCharacter(dir, "bor.pkc", SampleWarrior()));
    CSheetDlg sheet;
    WhenModalShown([](QWidget* d) {
        TypeInto(d, "zr", "77");
        // A malformed box does not matter here because Escape does not read the form.
        TypeInto(d, "sf", "nie liczba");
        QTest::keyClick(BoxOf(d, "zr"), Qt::Key_Escape);
    });
    // Rejected with no message, and the record still equals the sample.
    EXPECT_EQ(sheet.exec(), QDialog::Rejected);
    EXPECT_EQ(fakes.messages.count(), 0u);
    EXPECT_TRUE(sheet.Player().SameStoredFields(SampleWarrior()));
}

// ---- Saving ---------------------------------------------------------------------

TEST(CSheetDlg, SaveWritesOnlyOverAnExistingWritableFile) {
    struct Case {
        const char* what;
        // Runs after opening, to change what is at the saved path.
        std::function<void(const std::string& path)> spoil;  // after opening
        const char* zr;                                       // typed before saving
        // true expects the "cannot open" message; false expects the whole-number message.
        bool cannotOpen;                                      // else: the number message
        // Text that follows the path in the "cannot open" message.
        const char* reason = "";                              // after the path
    };
    const Case cases[] = {
        {"file deleted", [](const std::string& p) { std::filesystem::remove(p); }, "41", true,
         " (nie ma takiego pliku lub folderu)"},
        {"file deleted, malformed number: the file is looked at first",
         [](const std::string& p) { std::filesystem::remove(p); }, "x", true, " (nie ma takiego pliku lub folderu)"},
        {"a folder in its place",
         [](const std::string& p) {
             // A folder at the same path makes the file unusable; the message says so.
             std::filesystem::remove(p);
             std::filesystem::create_directory(p);
         },
         "41", true, " (to jest folder)"},
        {"malformed number", [](const std::string&) {}, "4 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SheetWithBor opened;
        // The binding names follow SheetWithBor's members in declaration order.
        auto& [dir, fakes, dice, pkc, sheet] = opened;
        c.spoil(pkc);
        const bool existed = std::filesystem::is_regular_file(pkc);
        const std::string bytes = existed ? TempDir::ReadAll(pkc) : std::string();

        TypeInto(&sheet, "zr", c.zr);
        Trigger(&sheet, "&Zapisz");
        ASSERT_EQ(fakes.messages.count(), 1u);
        EXPECT_EQ(fakes.messages.last().text,
                  c.cannotOpen ? FromCp("Nie można otworzyć pliku: "_cp) + QString::fromStdString(pkc) +
                                     QString::fromUtf8(c.reason)
                               : U(kWholeNumberMessage));
        // A failed save never creates the file, and it leaves the folder in place.
        EXPECT_EQ(std::filesystem::is_regular_file(pkc), existed);  // never created
        if (existed) {
            EXPECT_EQ(TempDir::ReadAll(pkc), bytes);
        }
        // Bor's ZR is 40 in the sample; it stays 40 because the typed value was never taken.
        EXPECT_EQ(sheet.Player().m_zr, 40);  // the form was not taken
    }
}

TEST(CSheetDlg, SaveRefusesAReadOnlyFile) {
    // Checks that a file the user may not write is refused with a message.
    SheetWithBor opened;
    auto& [dir, fakes, dice, pkc, sheet] = opened;
    // In a folder the user may write: only the file's own permission stops the save.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);
    const std::string bytes = TempDir::ReadAll(pkc);
    // The file is handed to the ordinary user and left readable by its owner only, so the save,
    // run under AsOrdinaryUser, meets the file's own permission; under root the bits alone would
    // not stop the write.
    ASSERT_EQ(::chown(pkc.c_str(), AsOrdinaryUser::Uid(), AsOrdinaryUser::Gid()), 0);
    std::filesystem::permissions(pkc, std::filesystem::perms::owner_read);
    {
        // The scope restores the previous user when it ends, before the checks.
        AsOrdinaryUser user;
        Trigger(&sheet, "&Zapisz");
    }
    ASSERT_EQ(fakes.messages.count(), 1u);
    EXPECT_EQ(fakes.messages.last().text, FromCp("Nie można otworzyć pliku: "_cp) + QString::fromStdString(pkc) +
                                              QString::fromUtf8(" (brak uprawnień)"));
    EXPECT_EQ(TempDir::ReadAll(pkc), bytes);
}

TEST(CSheetDlg, TwoSavesInARowAndAShorterCharacterReadBackWhole) {
    TempDir dir;
    CPlayer longName = SampleWarrior();
    // A 300-character name makes this file longer than the one saved after it.
    longName.m_imie = std::string(300, 'x');
    const std::string pkc = SaveCharacter(dir, "bor.pkc", longName);
    FakeServices fakes;
    // The second K50 is used by the reopen at the end.
    ScriptedDice dice{{50, 7}, {50, 3}};
    CSheetDlg sheet;
    fakes.files.queuePath(pkc);
    sheet.OnOpen();
    TypeInto(&sheet, "imie", "Bor");
    Trigger(&sheet, "&Zapisz");
    TypeInto(&sheet, "zw", "50");
    Trigger(&sheet, "&Zapisz");
    EXPECT_EQ(fakes.messages.count(), 0u);

    CPlayer expected = SampleWarrior();
    expected.m_zw = 50;
    // Byte equality with the serialized record shows nothing of the longer file remains after its
    // end.
    EXPECT_EQ(TempDir::ReadAll(pkc), expected.Serialize());  // the whole file replaced
    fakes.files.queuePath(pkc);
    Trigger(&sheet, "&Otwórz");
    // Reading it back through the sheet gives the same stored fields.
    EXPECT_TRUE(sheet.Player().SameStoredFields(expected));
}

TEST(CSheetDlg, ExportToAFolderThatIsNotThereSaysSo) {
    SheetWithBor opened;
    auto& [dir, fakes, dice, pkc, sheet] = opened;
    // The folder nie-ma is never created, so the export cannot make its file.
    const std::string txt = dir.File("nie-ma/bor.txt");
    fakes.files.queuePath(txt);
    Trigger(&sheet, "Eksportuj do txt...");
    ASSERT_EQ(fakes.messages.count(), 1u);
    // This message has no colon or space between its text and the path, unlike the "cannot open"
    // message.
    EXPECT_EQ(fakes.messages.last().text, FromCp("Nie można utworzyć pliku"_cp) + QString::fromStdString(txt) +
                                              QString::fromUtf8(" (nie ma takiego pliku lub folderu)"));

    // Cancelling adds no message, so the count stays at the one from before.
    fakes.files.queueCancel();  // a cancelled dialog writes nothing and says nothing
    Trigger(&sheet, "Eksportuj do txt...");
    EXPECT_EQ(fakes.messages.count(), 1u);
}

TEST(CSheetDlg, ExportOverTheCharactersOwnFileIsRefused) {
    SheetWithBor opened;
    auto& [dir, fakes, dice, pkc, sheet] = opened;
    const std::string before = TempDir::ReadAll(pkc);
    // "./bor.pkc" is spelled differently from the character's path but names the same file, so the
    // check works on the file, not on the text of the path.
    fakes.files.queuePath(dir.File("./bor.pkc"));
    Trigger(&sheet, "Eksportuj do txt...");
    ASSERT_EQ(fakes.messages.count(), 1u);
    EXPECT_EQ(fakes.messages.last().text,
              U("„") + QDir::toNativeSeparators(FromPath(dir.File("./bor.pkc"))) +
                  U("” to ten sam plik co plik postaci „") + QDir::toNativeSeparators(FromPath(pkc)) +
                  U("”: nic nie zapisano."));
    EXPECT_EQ(TempDir::ReadAll(pkc), before);
}

// ---- Save as, caption, recent files, shortcuts ----------------------------------

TEST(CSheetDlg, SaveAsWritesANewFileAndTheSheetThenBelongsToIt) {
    SheetWithBor opened;
    auto& [dir, fakes, dice, pkc, sheet] = opened;
    EXPECT_EQ(sheet.windowTitle(), U("Wczytaj gracza — bor.pkc"));
    // Kept in order to prove that "Save as" leaves the old file as it was.
    const std::string original = TempDir::ReadAll(pkc);

    TypeInto(&sheet, "imie", U("Bór Młody"));
    const std::string copy = dir.File("mlody.pkc");
    fakes.files.queuePath(copy);
    Trigger(&sheet, "Z&apisz jako...");
    EXPECT_EQ(fakes.messages.count(), 0u) << fakes.messages.texts().join(" | ").toStdString();
    const RecordedFileDialog& request = fakes.files.last();
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.request.filters, (std::vector<FileFilter>{{U("Postać Kryształów Czasu (*.pkc)"), "*.pkc"}}));
    EXPECT_EQ(request.request.defaultExtension, "pkc");
    // The save dialog starts at the current file's full path.
    EXPECT_EQ(request.request.initialName, QString::fromStdString(pkc));
    EXPECT_TRUE(request.request.confirmOverwrite);

    CPlayer expected = SampleWarrior();
    expected.m_imie = "Bór Młody"_cp;
    EXPECT_EQ(TempDir::ReadAll(copy), expected.Serialize());
    EXPECT_EQ(TempDir::ReadAll(pkc), original);
    // After a successful "Save as" the sheet's path and its title move to the new file.
    EXPECT_EQ(sheet.FilePath(), copy);
    EXPECT_EQ(sheet.windowTitle(), U("Wczytaj gracza — mlody.pkc"));

    // "&Zapisz" now goes to the new file.
    TypeInto(&sheet, "zw", "50");
    // The next plain save writes the new file; the old one still holds the original bytes.
    Trigger(&sheet, "&Zapisz");
    expected.m_zw = 50;
    EXPECT_EQ(TempDir::ReadAll(copy), expected.Serialize());
    EXPECT_EQ(TempDir::ReadAll(pkc), original);
}

TEST(CSheetDlg, SaveAsThatFailsKeepsTheCurrentFile) {
    struct Case {
        const char* what;
        const char* zr;
        bool cancel;
        // Expected message text; see the cases below for the two special values.
        const char* message;  // nullptr: none; "create": cannot create + path
    };
    const Case kCases[] = {
        {"cancelled", "41", true, nullptr},
        {"a folder that is not there", "41", false, "create"},
        {"a malformed number", "4 1", false, kWholeNumberMessage},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        SheetWithBor opened;
        auto& [dir, fakes, dice, pkc, sheet] = opened;
        // Only the "create" case points into a folder that does not exist.
        const std::string target = dir.File(QString(c.message) == "create" ? "nie-ma/kopia.pkc" : "kopia.pkc");
        TypeInto(&sheet, "zr", c.zr);
        if (c.cancel)
            fakes.files.queueCancel();
        else
            fakes.files.queuePath(target);
        Trigger(&sheet, "Z&apisz jako...");
        QStringList expected;
        if (c.message)
            expected << (QString(c.message) == "create"
                             ? FromCp("Nie można utworzyć pliku"_cp) + QString::fromStdString(target) +
                                   QString::fromUtf8(" (nie ma takiego pliku lub folderu)")
                             : U(c.message));
        EXPECT_EQ(fakes.messages.texts(), expected);
        // No case leaves a file behind, and the sheet keeps bor.pkc with its title.
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_EQ(sheet.FilePath(), pkc);
        EXPECT_EQ(sheet.windowTitle(), U("Wczytaj gracza — bor.pkc"));
    }
}

// The entries of "Plik" -> "Ostatnio otwierane", as the menu is about to show
// them; a greyed entry (its file is not there) ends in " (szare)".
QStringList RecentEntries(CSheetDlg& sheet) {
    // The recent-files menu is found by object name; without it there are no entries.
    auto* menu = FindChild<QMenu>(&sheet, "ostatnie");
    if (!menu) return {};
    // The entries are built, and greyed, when the menu is about to show, so the signal is sent by
    // hand before reading them.
    emit menu->aboutToShow();
    QStringList entries;
    // The " (szare)" suffix lets one string list show both each entry's text and whether it is
    // greyed.
    for (QAction* a : menu->actions()) entries << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (szare)"));
    return entries;
}

TEST(CSheetDlg, OpenOffersTheCharactersOpenedLastAndGreysThoseThatAreGone) {
    // Recent files are kept in QSettings, so clearing them first keeps earlier tests from showing
    // up in the list.
    QSettings().clear();
    TempDir dir;
    const std::string bor = SaveCharacter(dir, "bor.pkc", SampleWarrior());
    CPlayer other = SampleWarrior();
    other.m_imie = "Ala";
    const std::string ala = SaveCharacter(dir, "ala.pkc", other);
    const std::string cela = SaveCharacter(dir, "cela.pkc", other);
    const QString folder = QString::fromStdString(dir.Path().string());
    FakeServices fakes;
    // One K50 income roll for each successful open in this test; the open of a missing file in the
    // middle does not use one.
    ScriptedDice dice{{50, 7}, {50, 7}, {50, 7}, {50, 7}, {50, 7}, {50, 7}};
    {
        CSheetDlg sheet;
        EXPECT_EQ(RecentEntries(sheet), QStringList{});
        // With nothing recent the menu is disabled.
        EXPECT_FALSE(FindChild<QMenu>(&sheet, "ostatnie")->isEnabled());
        // Opening bor again moves it to the top instead of listing it twice, so the order is bor,
        // cela, ala.
        for (const std::string& path : {bor, ala, cela, bor}) {
            fakes.files.queuePath(path);
            sheet.OnOpen();
        }
        EXPECT_EQ(RecentEntries(sheet), (QStringList{"&1 bor.pkc   (" + folder + ")", "&2 cela.pkc   (" + folder + ")",
                                                     "&3 ala.pkc   (" + folder + ")"}));
    }
    // Remembered for the next sheet; a file that has gone keeps its place, greyed.
    std::filesystem::remove(cela);
    CSheetDlg sheet;
    EXPECT_EQ(RecentEntries(sheet), (QStringList{"&1 bor.pkc   (" + folder + ")",
                                                 "&2 cela.pkc   (" + folder + ") (szare)",
                                                 "&3 ala.pkc   (" + folder + ")"}));
    auto* menu = FindChild<QMenu>(&sheet, "ostatnie");
    // Picking an entry opens that file directly, so the file dialog count stays at the four
    // earlier opens.
    menu->actions().at(2)->trigger();  // opens "ala.pkc" with no file dialog
    EXPECT_EQ(fakes.files.count(), 4u);
    EXPECT_EQ(BoxText(&sheet, "imie"), "Ala");
    EXPECT_EQ(sheet.FilePath(), ala);
    EXPECT_EQ(sheet.windowTitle(), U("Wczytaj gracza — ala.pkc"));
    // The file just opened moves to the top.
    EXPECT_EQ(RecentEntries(sheet).first(), "&1 ala.pkc   (" + folder + ")");

    // An entry whose file goes while the menu is up says so and is greyed.
    emit menu->aboutToShow();
    std::filesystem::remove(bor);
    menu->actions().at(1)->trigger();
    // The failed open gives the usual "cannot open" message and leaves ala on show.
    EXPECT_EQ(fakes.messages.texts(), QStringList{FromCp("Nie można otworzyć pliku: "_cp) + QString::fromStdString(bor) +
                                                  QString::fromUtf8(" (nie ma takiego pliku lub folderu)")});
    EXPECT_EQ(sheet.FilePath(), ala);
    // The failed entry keeps its place and is now greyed.
    EXPECT_EQ(RecentEntries(sheet), (QStringList{"&1 ala.pkc   (" + folder + ")",
                                                 "&2 bor.pkc   (" + folder + ") (szare)",
                                                 "&3 cela.pkc   (" + folder + ") (szare)"}));

    // Back again: it can be chosen again.
    std::filesystem::copy_file(ala, bor);
    // Once the file is back, the entry is no longer greyed the next time the menu shows.
    EXPECT_EQ(RecentEntries(sheet).at(1), "&2 bor.pkc   (" + folder + ")");
    menu->actions().at(1)->trigger();
    EXPECT_EQ(sheet.FilePath(), bor);
}

TEST(CSheetDlg, TheRecentListIsShortAndEachFileIsOnItOnce) {
    QSettings().clear();
    TempDir dir;
    FakeServices fakes;
    // Eleven opens, one K50 income roll each.
    ScriptedDice dice(std::vector<test::Die>(11, {50, 7}));
    CSheetDlg sheet;
    for (int i = 1; i <= 10; ++i) {
        fakes.files.queuePath(SaveCharacter(dir, ("postac" + std::to_string(i) + ".pkc").c_str(), SampleWarrior()));
        sheet.OnOpen();
    }
    // Opening postac8 again moves it to the top without a second entry.
    fakes.files.queuePath(dir.File("postac8.pkc"));
    sheet.OnOpen();
    QStringList names;
    // Field 1 of "&N name   (folder)" split on spaces is the file name.
    for (const QString& entry : RecentEntries(sheet)) names << entry.section(' ', 1, 1);
    // Eight entries remain: the two oldest, postac1 and postac2, have dropped off the end.
    EXPECT_EQ(names, (QStringList{"postac8.pkc", "postac10.pkc", "postac9.pkc", "postac7.pkc", "postac6.pkc",
                                  "postac5.pkc", "postac4.pkc", "postac3.pkc"}));
}

TEST(CSheetDlg, CtrlOOpensAndCtrlSSaves) {
    SheetWithBor opened;
    auto& [dir, fakes, dice, pkc, sheet] = opened;
    sheet.show();
    // Shortcuts only fire in the active window, so the sheet is shown and made active before the
    // key clicks.
    QApplication::setActiveWindow(&sheet);
    BoxOf(&sheet, "zw")->setFocus();
    TypeInto(&sheet, "zw", "50");
    // Ctrl+S saves to the open file without a dialog.
    QTest::keyClick(BoxOf(&sheet, "zw"), Qt::Key_S, Qt::ControlModifier);
    CPlayer back;
    ASSERT_EQ(LoadPkcFile(pkc, back), PkcLoadResult::Loaded);
    EXPECT_EQ(back.m_zw, 50);

    fakes.files.queueCancel();
    QTest::keyClick(BoxOf(&sheet, "zw"), Qt::Key_O, Qt::ControlModifier);
    // The opening done by SheetWithBor plus this Ctrl+O.
    EXPECT_EQ(fakes.files.count(), 2u);
    EXPECT_FALSE(fakes.files.last().save);
    EXPECT_EQ(fakes.messages.count(), 0u);
}

// ---- Keyboard -----------------------------------------------------------------

TEST(CSheetDlg, TabFollowsTheLayoutAndPassesTheReadOnlyBoxesBy) {
    FakeServices fakes;
    CSheetDlg sheet;
    sheet.show();
    // rasa, profesja, charakter, ksp, miejsceUr, poziom1 and poziom2 are read-only and are not in
    // the chain; the list ends on the two equipment buttons.
    const QStringList expected = {
        "imie", "zyw", "sf", "zr", "sz", "int", "md", "um", "pr", "ch", "wi", "zw", "ulomnosci", "zdolnosci",
        "wzrost", "waga", "wiek", "bazaPsych", "odp1", "odp2", "odp3", "odp4", "odp5", "bazaFiz", "odp6", "odp7",
        "odp8", "odp9", "odp10", "zawody", "ob", "dochod", "gn", "ez", "zbrojaITarcza", "bronie",
    };
    EXPECT_EQ(test::TabChain(BoxOf(&sheet, "imie")), expected);
}

TEST(CSheetDlg, EnterOnAFocusedButtonPressesIt) {
    SheetWithBor opened;
    auto& [dir, fakes, dice, pkc, sheet] = opened;
    sheet.show();
    bool shown = false;
    WhenModalShown([&](QWidget* weapons) {
        // Records that it was the weapons dialog that opened.
        shown = weapons->objectName() == "CWeaponDlg";
        // Return on the focused Cancel button cancels instead of going to the dialog's default
        // button.
        QTest::keyClick(FindChild<QWidget>(weapons, "cancel"), Qt::Key_Return);  // Enter on Cancel cancels
    });
    FindChild<QPushButton>(&sheet, "bronie")->setFocus();
    QTest::keyClick(FindChild<QPushButton>(&sheet, "bronie"), Qt::Key_Return);
    EXPECT_TRUE(shown);
    // The sheet stays open, so Return on a button did not reach "Zamknij", and the weapons are
    // unchanged.
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.Player().m_bronie, SampleWarrior().m_bronie);
}

TEST(LevelDialogs, TabGoesThroughTheBoxesThenOkAndAnuluj) {
    CLevelUpDlg two;
    two.show();
    // The two-box dialog, for characters with two professions.
    EXPECT_EQ(test::TabChain(BoxOf(&two, "poziom1")), (QStringList{"poziom1", "poziom2", "ok", "anuluj"}));
    CLevelUpOneDlg one;
    one.show();
    // The one-box dialog, for characters with one profession.
    EXPECT_EQ(test::TabChain(BoxOf(&one, "poziom")), (QStringList{"poziom", "ok", "anuluj"}));
}

// ---- Equipment ------------------------------------------------------------------

TEST(CSheetDlg, AnArmourTypeChangesOBAndShowsTheRecordAgain) {
    SheetWithBor opened;
    auto& [dir, fakes, dice, pkc, sheet] = opened;
    sheet.show();

    // Cancel: nothing changes, the untaken edit stays on show.
    TypeInto(&sheet, "zr", "99");
    WhenModalShown([](QWidget* armour) {
        TypeInto(armour, "zbrojaObPlus", "70");
        ClickButton(armour, "Cancel");
    });
    // The button and the menu entry "Zbroję i tarczę" open the same armour dialog.
    ClickButton(&sheet, "zbrojaITarcza");
    EXPECT_TRUE(sheet.Player().SameStoredFields(SampleWarrior()));
    EXPECT_EQ(BoxText(&sheet, "zr"), "99");
    EXPECT_EQ(BoxText(&sheet, "ob"), "45");

    // "Kolczuga lekka" (OB+ 10 for 31): OB 45 - 31 + 10; the untaken ZR edit is gone.
    WhenModalShown([](QWidget* armour) {
        EXPECT_EQ(BoxText(armour, "zbrojaNazwa"), "Kirys");
        auto* types = FindChild<QComboBox>(armour, "typZbroi");
        // Index 20 and one step down selects index 21, "Kolczuga lekka".
        types->setCurrentIndex(20);
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Down);
        ClickButton(armour, "OK");
    });
    Trigger(&sheet, "Zbroję i tarczę");
    // The form was shown again from the record after OK, so the untaken ZR edit gives way to the
    // stored 40.
    EXPECT_EQ(BoxText(&sheet, "ob"), "24");
    EXPECT_EQ(BoxText(&sheet, "zr"), "40");
    EXPECT_EQ(sheet.Player().m_zbroja, (CZbroja{"Kolczuga lekka", 0.5f, 1.0f, 10, 20, 70, 30}));
    // Only the armour changes; the shield stays as it was.
    EXPECT_EQ(sheet.Player().m_tarcza, SampleWarrior().m_tarcza);
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST(CSheetDlg, WeaponRowsAreTakenUpToTheFirstEmptyName) {
    SheetWithBor opened;
    auto& [dir, fakes, dice, pkc, sheet] = opened;
    sheet.show();
    const auto old = SampleWarrior().m_bronie;

    WhenModalShown([](QWidget* weapons) {
        EXPECT_EQ(weapons->windowTitle(), U("Wybór broni"));
        EXPECT_EQ(BoxText(weapons, "nazwa4"), U("Broń 4"));
        TypeInto(weapons, "nazwa1", U("Młot"));
        TypeInto(weapons, "at2", "3");
        // An empty name in row 3 ends the rows that are taken: the BGL typed in that row and the
        // new name in row 4 are ignored.
        TypeInto(weapons, "nazwa3", "");
        TypeInto(weapons, "bgl3", "9");
        TypeInto(weapons, "nazwa4", U("Łuk"));
        ClickButton(weapons, "OK");
    });
    ClickButton(&sheet, "bronie");
    const auto& rows = sheet.Player().m_bronie;
    EXPECT_EQ(rows[0].m_nazwa, "Młot"_cp);
    EXPECT_EQ(rows[1].m_at, 3);
    // Every row from the third on matches the sample.
    for (int r = 2; r < kWeaponRows; ++r) EXPECT_EQ(rows[r], old[r]) << "row " << r + 1;

    // Through the menu, and with Enter on the focused button; Cancel takes nothing.
    const auto taken = rows;
    // Pass 0 opens the dialog from the menu, pass 1 with Return on the focused button; both
    // cancel.
    for (int way = 0; way < 2; ++way) {
        WhenModalShown([](QWidget* weapons) {
            TypeInto(weapons, "nazwa1", U("Cep"));
            ClickButton(weapons, "Cancel");
        });
        if (way == 0) {
            Trigger(&sheet, "Bronie");
        } else {
            QWidget* button = FindChild<QWidget>(&sheet, "bronie");
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Return);
        }
        // Cancel keeps the rows taken above, and the sheet stays open.
        EXPECT_EQ(sheet.Player().m_bronie, taken);
        EXPECT_TRUE(sheet.isVisible());
    }
}

// ---- Two professions -----------------------------------------------------------------

TEST(CSheetDlg, TwoProfessionsUseTheTwoBoxDialogAndItsBound) {
    TempDir dir;
    CPlayer p = SampleWarrior();
    // A second profession makes "Podnieś poziom" open the two-box dialog instead of the one-box
    // one.
    p.m_profesja2_int = kMag;
    p.m_profesja = "Wojownik - Mag";
    FakeServices fakes;
    // Opening; then 2 and 0: Wojownik twice, psychic then physical base.
    ScriptedDice dice{{50, 7}, {10, 3}, {10, 5}};
    CSheetDlg sheet;
    fakes.files.queuePath(SaveCharacter(dir, "bor.pkc", p));
    sheet.OnOpen();
    sheet.show();

    // Refused counts keep the dialog open; Cancel advances nothing but still
    // shows the record again.
    TypeInto(&sheet, "imie", "Nieprzyjęte");
    WhenModalShown([&fakes](QWidget* level) {
        // The two-box dialog's title has no trailing space, while the one-box title in the first
        // test has one.
        EXPECT_EQ(level->windowTitle(), U("Podnoszenie Poziomu"));
        EXPECT_EQ(BoxText(level, "poziom1"), "0");
        EXPECT_EQ(BoxText(level, "poziom2"), "0");
        QStringList labels;
        for (QLabel* l : level->findChildren<QLabel*>())
            if (l->isVisibleTo(level)) labels << l->text();
        EXPECT_TRUE(labels.contains("Profesja 1:"));
        EXPECT_TRUE(labels.contains(":Profesja 2"));

        // One more level than may be raised at once is refused and the dialog stays open.
        TypeInto(level, "poziom2", QString::number(kMaxLevelsAtOnce + 1));
        ClickButton(level, "OK");
        EXPECT_TRUE(level->isVisible());
        ASSERT_EQ(fakes.messages.count(), 1u);
        EXPECT_EQ(fakes.messages.last().text, FromCp(LevelCountRefusal(kMaxLevelsAtOnce + 1)));
        // Focus goes back to the box that was refused.
        EXPECT_EQ(level->focusWidget(), BoxOf(level, "poziom2"));

        // A negative count gets the unsigned-number message, the same as the sheet's own boxes.
        TypeInto(level, "poziom1", "-1");
        ClickButton(level, "OK");
        EXPECT_TRUE(level->isVisible());
        ASSERT_EQ(fakes.messages.count(), 2u);
        EXPECT_EQ(fakes.messages.last().text, U(kUnsignedNumberMessage));
        ClickButton(level, "Anuluj");
    });
    Trigger(&sheet, "Podnieś poziom");
    // Cancel advances no level and leaves the record as it was before the name was typed.
    EXPECT_TRUE(sheet.Player().SameStoredFields(p));
    EXPECT_EQ(BoxText(&sheet, "imie"), "Bor");

    WhenModalShown([](QWidget* level) {
        TypeInto(level, "poziom1", "2");
        ClickButton(level, "OK");
    });
    Trigger(&sheet, "Podnieś poziom");
    EXPECT_EQ(BoxText(&sheet, "poziom1"), "2");
    EXPECT_EQ(BoxText(&sheet, "poziom2"), "0");
    // The bases go 9 + 3 = 12 and 14 + 5 = 19 from the two scripted K10 results; the second
    // profession, left at 0, changes nothing.
    EXPECT_EQ(sheet.Player().m_baza_psych, 12);
    EXPECT_EQ(sheet.Player().m_baza_fiz, 19);
}

// ---- Layout ---------------------------------------------------------------------

TEST(CSheetDlg, GroupsMenuAndTheAttributeColumnInTheirOrder) {
    FakeServices fakes;
    CSheetDlg sheet;
    sheet.show();
    QStringList groups;
    // Exactly these two group boxes, in this order.
    for (QGroupBox* g : sheet.findChildren<QGroupBox*>()) groups << g->title();
    EXPECT_EQ(groups, (QStringList{U("Współczynniki Podstawowe"), U("Współczynniki Pomocnicze")}));

    const char* names[] = {"zyw", "sf", "zr", "sz", "int", "md", "um", "pr", "ch", "wi", "zw"};
    const char* labels[] = {"ŻYW:", "SF", "ZR:", "SZ:", "INT:", "MD:", "UM:", "PR:", "CH:", "WI:", "ZW:"};
    int lastY = -1;
    // Each attribute box sits lower than the one before it, with its label to its left.
    for (int i = 0; i < 11; ++i) {
        QLineEdit* box = BoxOf(&sheet, names[i]);
        ASSERT_NE(box, nullptr);
        const int y = box->mapTo(&sheet, QPoint(0, 0)).y();
        EXPECT_GT(y, lastY) << names[i];
        lastY = y;
        // Each label's object name is the box's name with "Label" added.
        auto* label = FindChild<QLabel>(&sheet, QString::fromLatin1(names[i]) + "Label");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), U(labels[i]));
        EXPECT_LT(label->mapTo(&sheet, QPoint(0, 0)).x(), box->mapTo(&sheet, QPoint(0, 0)).x());
    }
    for (const char* readOnly : {"rasa", "profesja", "charakter", "ksp", "miejsceUr", "poziom1", "poziom2"})
        EXPECT_TRUE(BoxOf(&sheet, readOnly)->isReadOnly()) << readOnly;
    for (const char* editable : {"imie", "zyw", "wiek", "odp10", "ob", "dochod", "gn", "ez"})
        EXPECT_FALSE(BoxOf(&sheet, editable)->isReadOnly()) << editable;
    // No default button: Enter belongs to "Zamknij".
    for (QPushButton* b : sheet.findChildren<QPushButton*>()) EXPECT_FALSE(b->isDefault()) << b->text().toStdString();

    QStringList menus;
    // The menu bar holds exactly two menus, in this order.
    for (QAction* a : sheet.MenuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, (QStringList{"Plik", U("Postać")}));
    // Each item is looked up by text; the checks do not depend on which menu it is in.
    for (const char* item : {"&Otwórz", "&Zapisz", "Z&apisz jako...", "Eksportuj do txt...", "Zamknij",
                             "Zbroję i tarczę", "Bronie", "Podnieś poziom"})
        EXPECT_NE(FindAction(&sheet, U(item)), nullptr) << item;
}

}  // namespace
}  // namespace tolvek
