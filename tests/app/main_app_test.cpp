/*
 * Tests the program's start-up, options reloading and main window. Each fixture test runs in its
 * own empty temporary folder, with messages, file dialogs and printer replaced by fakes.
 * StartedApp creates a CMainApp and calls Start, which reads the options. WhenModalShown callbacks
 * then drive each modal window the app opens, closing it or clicking in it so the call returns.
 * Message texts, and whether the main window was visible when each came, are recorded so the order
 * can be checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>
#include <QUrl>

#include "app/CMainApp.h"
#include "core/Cp1250.h"
#include "core/Dice.h"
#include "support/SampleRecords.h"
#include "support/TempDir.h"
#include "support/ui/FakeServices.h"
#include "support/ui/GuiTestHelpers.h"
#include "ui/main/CMainDlg.h"

using namespace tolvek;
using namespace tolvek::test;

namespace {

// The warning shown when the options file is absent; the tests compare it character for character.
const QString kMissing = QString::fromUtf8("Nie znaleziono pliku opcji. Domyśnle wartości użyte.");

// Remembers whether the main window was already up when each message came.
class WindowWatchingMessages final : public MessageService {
public:
    // Records each message and whether any visible CMainDlg existed at that moment, then answers
    // Ok so the caller goes on.
    MessageAnswer show(QWidget*, const Message& message) override {
        texts << message.text;
        bool windowUp = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<CMainDlg*>(w) && w->isVisible()) windowUp = true;
        mainWindowUp << windowUp;
        return MessageAnswer::Ok;
    }
    QStringList texts;
    QList<bool> mainWindowUp;
};

// Every test of the program starts in an empty folder of its own, with the
// messages, file dialogs and printer replaced by fakes.
class InEmptyFolder : public testing::Test {
protected:
    // The program as it starts: the options read, before the main window.
    CMainApp& StartedApp(const char* commandLine = "") {
        // The fixture owns the app so it outlives the returned reference; a second call replaces
        // the earlier app.
        m_app = std::make_unique<CMainApp>(commandLine);
        m_app->Start();
        return *m_app;
    }

    // Declaration order matters: the folder exists before the current directory moves into it, and
    // the fakes are in place before any app is made.
    TempDir dir;
    ScopedCurrentDir cd{dir.Path()};
    FakeServices fakes;

private:
    std::unique_ptr<CMainApp> m_app;
};

class MainAppStartUp : public InEmptyFolder {};
class MainAppOptions : public InEmptyFolder {};
class MainWindow : public InEmptyFolder {};

// The options record's rule tables hold the built-in values.
bool HoldsBuiltInTables(const COpcje& o) {
    // Only the four rule tables are compared, so a different default race still counts as
    // built-in.
    const COpcje fresh = tolvek::test::BuiltInOptions();
    return o.m_rasowe_m == fresh.m_rasowe_m && o.m_rasowe_k == fresh.m_rasowe_k &&
           o.m_prof_wsp == fresh.m_prof_wsp && o.m_odp == fresh.m_odp;
}

TEST_F(MainAppStartUp, WithoutAnOptionsFileTheMessageComesBeforeTheMainWindow) {
    WindowWatchingMessages messages;
    ScopedServiceOverride guard(&messages, nullptr, nullptr);

    CMainApp& app = StartedApp();
    ASSERT_EQ(messages.texts, QStringList{kMissing});
    EXPECT_TRUE(HoldsBuiltInTables(app.Options()));

    bool shown = false;
    WhenModalShown([&](QWidget* dialog) {
        shown = qobject_cast<CMainDlg*>(dialog) != nullptr;
        EXPECT_EQ(app.MainWindow(), dialog);
        dialog->close();
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(app.MainWindow(), nullptr);
    // A single message, recorded while no main window was visible, proves the warning came before
    // the window.
    EXPECT_EQ(messages.mainWindowUp, QList<bool>{false});
}

TEST_F(MainAppStartUp, ReadsTolvekIniAtStartUpAndTheCommandLineFileAfterwards) {
    TempDir::WriteAll(dir.File("tolvek.ini"), "[defaults]\r\nrasa=2\r\n");

    // The command line "abc" names the options file abc.ini, yet start-up itself reads tolvek.ini.
    CMainApp& app = StartedApp("abc");
    EXPECT_EQ(fakes.messages.count(), 0u);
    EXPECT_EQ(app.Options().m_rasa, 2);
    EXPECT_EQ(app.Options().FileName(), "abc.ini");

    // abc.ini does not exist: every reloading command says so. "Nowa Postać"
    // then opens the creation window, which is closed at once.
    WhenModalShown([](QWidget* window) {
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Postać"));
        window->close();
    });
    app.OnNewCharacter();
    WhenModalShown([](QWidget* window) { window->close(); });  // the treasure window
    app.OnTreasure();
    WhenModalShown([](QWidget* window) { window->close(); });  // the options sheet: closing changes nothing
    app.OnOptions();
    // Each of the three reloading commands reports the missing abc.ini on its own, and the tables
    // fall back to the built-in ones.
    EXPECT_EQ(fakes.messages.texts(), (QStringList{kMissing, kMissing, kMissing}));
    EXPECT_TRUE(HoldsBuiltInTables(app.Options()));

    // A file written while the program runs counts at the next reload.
    TempDir::WriteAll(dir.File("abc.ini"), "[defaults]\r\nrasa=5\r\n");
    // Clearing first means the count below covers only the reload with the new file.
    fakes.messages.clear();
    int raceShown = -1;
    WhenModalShown([&raceShown](QWidget* window) {
        if (auto* race = window->findChild<QComboBox*>("rasa")) raceShown = race->currentIndex();
        window->close();
    });
    app.OnNewCharacter();
    EXPECT_EQ(fakes.messages.count(), 0u);
    EXPECT_EQ(app.Options().m_rasa, 5);
    // Combo index 5 matches the rasa=5 just written, which shows the window uses the reloaded
    // options.
    EXPECT_EQ(raceShown, 5);  // the creation window opened with the reloaded default race
}

TEST_F(MainAppStartUp, CommandsWithoutOptionsShowNoMessage) {
    CMainApp& app = StartedApp();
    fakes.messages.clear();
    fakes.files.queueCancel();  // the sheet asks for a file before it shows
    WhenModalShown([](QWidget* window) { window->close(); });
    app.OnOpen();
    WhenModalShown([](QWidget* window) { ClickButton(window, "OK"); });  // only OK closes the calculator
    app.OnResistances();
    WhenModalShown([](QWidget* window) { window->close(); });
    app.OnRollDice();
    WhenModalShown([](QWidget* window) {
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Postać"));  // the monster manager
        window->close();
    });
    app.OnMonsterManager();
    // None of these four commands reloads the options, so the missing file is not reported again.
    EXPECT_EQ(fakes.messages.count(), 0u);
}

TEST_F(MainAppStartUp, SeedsTheDiceFromTheTickCounter) {
    // The seed set at start-up must equal the faked tick value; the source is reset with null
    // afterwards.
    SetTickSource([] { return 4321u; });
    // Starting from seed 0 means 4321 can only come from start-up.
    SetSeed(0);
    StartedApp();
    EXPECT_EQ(CurrentSeed(), 4321);
    SetTickSource(nullptr);
}

TEST_F(MainAppOptions, WithoutAFileTheSheetShowsTheBuiltInTablesAndOkCreatesTheFile) {
    CMainApp& app = StartedApp();
    fakes.messages.clear();
    QStringList messagesBeforeTheSheet;
    QString menZywOfLudzie;
    WhenModalShown([&](QWidget* window) {
        messagesBeforeTheSheet = fakes.messages.texts();
        EXPECT_EQ(window->windowTitle(), QString("Opcje"));
        if (auto* page = window->findChild<QWidget*>("COpcje_Pp4"))
            if (auto* box = page->findChild<QLineEdit*>("cell_0_0")) menZywOfLudzie = box->text();
        ClickStandardButton(window, QDialogButtonBox::Ok);
    });
    app.OnOptions();
    // Opening the sheet without a file warns once, before the sheet appears, and OK adds no
    // further message.
    EXPECT_EQ(messagesBeforeTheSheet, QStringList{kMissing});
    EXPECT_EQ(fakes.messages.count(), 1u);
    // The first cell of page COpcje_Pp4 shows the built-in value 100.
    EXPECT_EQ(menZywOfLudzie, QString("100"));
    // OK writes tolvek.ini under the default name, and reading it back gives the built-in tables
    // and race 0.
    ASSERT_TRUE(std::filesystem::exists(dir.Path() / "tolvek.ini"));
    COpcje reread;
    ASSERT_TRUE(reread.Load());
    EXPECT_TRUE(HoldsBuiltInTables(reread));
    EXPECT_EQ(reread.m_rasa, 0);
}

TEST_F(MainAppStartUp, CommandLineTextJoinsTheArgumentsAfterTheProgramName) {
    char prog[] = "tolvek", a[] = "moje", b[] = "opcje";
    char* none[] = {prog};
    char* two[] = {prog, a, b};
    // The program name alone gives an empty string; the arguments are joined with single spaces.
    EXPECT_EQ(CommandLineText(1, none), "");
    EXPECT_EQ(CommandLineText(3, two), "moje opcje");
}

TEST_F(MainAppStartUp, QtStandardTextsSpeakPolish) {
    QTranslator translator;
    ASSERT_TRUE(LoadQtTranslations(translator));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString("&Tak"));
    // The translator is removed so later tests see untranslated Qt texts again.
    QCoreApplication::removeTranslator(&translator);
}

// ---- The main window ------------------------------------------------------------

struct MenuEntry {
    const char* menu;  // "" for an item of the menu bar itself
    const char* text;  // "-" for a separator
    MainCommand command;
};

// The menu bar's expected layout, in order: top-level menu and item text, with separators marked
// "-" and bar items given an empty menu. Separator rows carry a command that is not used.
constexpr MenuEntry kMenu[] = {
    {"&Plik", "Wczytanie", MainCommand::Open},
    {"&Plik", "-", MainCommand::Open},
    {"&Plik", "Wyjście", MainCommand::Exit},
    {"&Moduły", "&Nowa Postać", MainCommand::NewCharacter},
    {"&Moduły", "&Oblicz odporności", MainCommand::Resistances},
    {"&Moduły", "Kostka", MainCommand::RollDice},
    {"&Moduły", "&Losowanie skarbów", MainCommand::Treasure},
    {"&Moduły", "Menedżer &potworów", MainCommand::MonsterManager},
    {"&Moduły", "&Drużyna", MainCommand::Party},
    {"&Moduły", "&Walka", MainCommand::Encounter},
    {"", "&Opcje", MainCommand::Options},
    {"", "Po&moc", MainCommand::Help},
};

TEST_F(MainWindow, MenuHoldsEveryItemInOrder) {
    CMainDlg dlg;
    QStringList seen, expected;
    // Items are flattened to "menu/item" strings, with a leading slash for bar actions that have
    // no menu, so the order of the whole bar is compared as one list.
    for (QAction* top : dlg.MenuBar()->actions()) {
        if (QMenu* menu = top->menu()) {
            for (QAction* item : menu->actions())
                seen << top->text() + "/" + (item->isSeparator() ? QString("-") : item->text());
        } else {
            seen << "/" + top->text();
        }
    }
    for (const MenuEntry& e : kMenu) expected << QString::fromUtf8(e.menu) + "/" + QString::fromUtf8(e.text);
    EXPECT_EQ(seen, expected);
    for (const MenuEntry& e : kMenu) {
        // Separators have no action of their own to look up.
        if (QString(e.text) == "-") continue;
        ASSERT_NE(dlg.Action(e.command), nullptr) << e.text;
        EXPECT_EQ(dlg.Action(e.command)->text(), QString::fromUtf8(e.text));
    }
}

TEST_F(MainWindow, CaptionPictureIconAndFixedSize) {
    CMainDlg dlg;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QString("Tolvek 1.5"));
    EXPECT_FALSE(dlg.windowIcon().isNull());
    auto* picture = dlg.findChild<QLabel*>("picture");
    ASSERT_NE(picture, nullptr);
    // The picture must have its fixed 314 by 174 size; equal minimum and maximum sizes mean the
    // window cannot be resized.
    EXPECT_EQ(picture->pixmap().size(), QSize(314, 174));
    EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize());
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(dlg.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(MainWindow, HelpAndExitAreAlwaysEnabled) {
    CMainApp app("");
    CMainDlg dlg;
    app.ConnectCommands(dlg);
    EXPECT_TRUE(dlg.Action(MainCommand::Help)->isEnabled());
    EXPECT_TRUE(dlg.Action(MainCommand::Exit)->isEnabled());
}

TEST_F(MainWindow, PomocShowsTheHelpMessageOnly) {
    // An opener that succeeds keeps the failure message from appearing, so exactly one message,
    // with only an OK button, is expected.
    ScopedManualOpener noBrowser([](const QUrl&) { return true; });
    CMainApp app("");
    CMainDlg dlg;
    app.ConnectCommands(dlg);
    dlg.Action(MainCommand::Help)->trigger();
    ASSERT_EQ(fakes.messages.count(), 1u);
    EXPECT_EQ(fakes.messages.last().text, QString::fromUtf8("By uzyskać pomoc uruchom plik Tolvek.html"));
    EXPECT_EQ(fakes.messages.last().buttons, MessageButtons::Ok);
}

TEST_F(MainWindow, WyjscieEndsTheProgramWithoutWritingAnything) {
    CMainApp& app = StartedApp();
    bool closed = false;
    WhenModalShown([&](QWidget* dialog) {
        auto* main = qobject_cast<CMainDlg*>(dialog);
        ASSERT_NE(main, nullptr);
        main->Action(MainCommand::Exit)->trigger();
        closed = !main->isVisible();
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(closed);
    // The folder started empty, so an empty folder after exit proves no options file was written.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));  // no options file written at exit
}

TEST_F(MainWindow, AltAndTheUnderlinedLetterOpenTheMenusAndRunTheBarItems) {
    CMainDlg dlg;
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    struct Case {
        Qt::Key key;
        const char* menu;
    };
    // Alt with each menu's underlined letter must show that menu; closing it before the next key
    // keeps the cases apart.
    for (const Case& c : {Case{Qt::Key_P, "&Plik"}, Case{Qt::Key_M, "&Moduły"}}) {
        SCOPED_TRACE(c.menu);
        QMenu* menu = nullptr;
        for (QAction* top : dlg.MenuBar()->actions())
            if (top->text() == QString::fromUtf8(c.menu)) menu = top->menu();
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(&dlg, c.key, Qt::AltModifier);
        QTRY_VERIFY(menu->isVisible());
        menu->close();
        QTRY_VERIFY(!menu->isVisible());
    }
    QSignalSpy opcje(dlg.Action(MainCommand::Options), &QAction::triggered);
    // Alt+O runs the Opcje bar item directly instead of opening a menu, so its triggered signal
    // fires once.
    QTest::keyClick(&dlg, Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(opcje.count(), 1);
}

}  // namespace
