#pragma once
// CMainApp: the application object. It owns the one options record for the
// whole run, starts the program and answers the main menu's commands.
//
//   CMainApp app(CommandLineText(argc, argv));
//   app.Start();       // dice seed, options record (message when the file is missing)
//   return app.Run();  // the main window, modally; the program ends when it closes
//
// Adding a menu command: its entry in the main window's menu (ui/main/CMainDlg),
// a handler here and a row of the command table in CMainApp.cpp.

#include <string>

#include <QPointer>
#include <QString>
#include <QStringList>

#include "core/Opcje.h"
#include "ui/common/Manual.h"

class QTranslator;
class QWidget;

namespace tolvek {

class CEncounterDlg;
class CMainDlg;

// The arguments after the program's name, joined by blanks.
std::string CommandLineText(int argc, char** argv);

// Loads Qt's own Polish texts (standard buttons, file dialogs) into translator
// and installs it; false when they cannot be found.
bool LoadQtTranslations(QTranslator& translator);

class CMainApp {
public:
    explicit CMainApp(std::string commandLine);

    COpcje& Options() { return m_options; }

    // Start-up: the dice seed from the tick counter, then the options record's
    // Initialise with the command-line text, with the missing-file message
    // before any window exists.
    void Start();

    // Creates the main window and runs it modally; returns when it closes.
    int Run();

    // The main window while Run() runs, else nullptr (the parent of the tools).
    CMainDlg* MainWindow() const { return m_mainWindow; }

    // Before the program ends (the main window's "Wyjście", its close box):
    // an unsaved fight in the encounter window gets the window's question
    // "Zapisać zmiany w walce …?"; false when the answer is "Anuluj" (or the
    // save fails), and the program goes on.
    bool MayQuit();

    // Reloads the options record; the message when the file cannot be read.
    void ReloadOptions();

    // ---- One handler per menu command ---------------------------------------
    void OnOpen();            // "Wczytanie": the character sheet
    void OnNewCharacter();    // "&Nowa Postać": the creation window
    void OnResistances();     // "&Oblicz odporności": the resistance calculator
    void OnRollDice();        // "Kostka": the dice roller
    void OnTreasure();        // "&Losowanie skarbów": the treasure generator
    void OnMonsterManager();  // "Menedżer &potworów": the monster manager
    void OnParty();           // "&Drużyna": the party window
    void OnEncounter();       // "&Walka": the encounter tracker (not modal)
    void OnOptions();         // "Opcje": the options property sheet
    void OnHelp();            // "Pomoc" and F1: the help message, then the manual

    // Connects the main window's menu items to their handlers.
    void ConnectCommands(CMainDlg& dlg);

private:
    std::string m_commandLine;
    COpcje m_options;
    CMainDlg* m_mainWindow = nullptr;
    QPointer<CEncounterDlg> m_encounterWindow;
};

// "By uzyskać pomoc uruchom plik Tolvek.html"
extern const char* const kHelpMessage;

}  // namespace tolvek
