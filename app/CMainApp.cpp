#include "app/CMainApp.h"

#include <QAction>
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "core/Dice.h"
#include "ui/character/CCharacterDlg.h"
#include "ui/common/TextBridge.h"
#include "ui/main/CMainDlg.h"
#include "ui/monster/CMonsterManagerDlg.h"
#include "ui/options/COpcje_PropSheet.h"
#include "ui/encounter/CEncounterDlg.h"
#include "ui/party/CPartyDlg.h"
#include "ui/services/Services.h"
#include "ui/sheet/CSheetDlg.h"
#include "ui/tools/CDiceDlg.h"
#include "ui/tools/CResistanceDlg.h"
#include "ui/tools/CTreasureDlg.h"

namespace tolvek {

const char* const kHelpMessage = "By uzyskać pomoc uruchom plik Tolvek.html";

namespace {

// The menu's commands and their handlers.
struct CommandEntry {
    MainCommand command;
    void (CMainApp::*handler)();
};

constexpr CommandEntry kCommands[] = {
    {MainCommand::Open, &CMainApp::OnOpen},
    {MainCommand::NewCharacter, &CMainApp::OnNewCharacter},
    {MainCommand::Resistances, &CMainApp::OnResistances},
    {MainCommand::RollDice, &CMainApp::OnRollDice},
    {MainCommand::Treasure, &CMainApp::OnTreasure},
    {MainCommand::MonsterManager, &CMainApp::OnMonsterManager},
    {MainCommand::Party, &CMainApp::OnParty},
    {MainCommand::Encounter, &CMainApp::OnEncounter},
    {MainCommand::Options, &CMainApp::OnOptions},
    {MainCommand::Help, &CMainApp::OnHelp},
};

// The main window of a run: "Wyjście", the close box and Escape all end in
// reject(), which first lets the open fight be saved.
class GuardedMainDlg final : public CMainDlg {
public:
    explicit GuardedMainDlg(CMainApp& app) : m_app(app) {}
    void reject() override {
        if (m_app.MayQuit()) CMainDlg::reject();
    }

private:
    CMainApp& m_app;
};

}  // namespace

std::string CommandLineText(int argc, char** argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
    }
    return text;
}

bool LoadQtTranslations(QTranslator& translator) {
    if (!translator.load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

CMainApp::CMainApp(std::string commandLine) : m_commandLine(std::move(commandLine)) {}

void CMainApp::Start() {
    SeedFromTick();
    std::string message;
    if (!m_options.Initialise(m_commandLine, &message)) Services::messages().plain(nullptr, FromCp(message));
}

void CMainApp::ReloadOptions() {
    std::string message;
    if (!m_options.Load(&message)) Services::messages().plain(m_mainWindow, FromCp(message));
}

int CMainApp::Run() {
    GuardedMainDlg dlg(*this);
    ConnectCommands(dlg);
    m_mainWindow = &dlg;
    dlg.exec();
    m_mainWindow = nullptr;
    return 0;
}

bool CMainApp::MayQuit() {
    if (!m_encounterWindow) return true;
    if (m_encounterWindow->IsModified()) {  // the fight the question is about, in front
        m_encounterWindow->show();
        m_encounterWindow->raise();
        m_encounterWindow->activateWindow();
    }
    // The window's own question ("Zapisać zmiany w walce …?"); "Anuluj" keeps it open.
    return m_encounterWindow->close();
}

void CMainApp::ConnectCommands(CMainDlg& dlg) {
    for (const CommandEntry& entry : kCommands) {
        QAction* action = dlg.Action(entry.command);
        QObject::connect(action, &QAction::triggered, &dlg, [this, handler = entry.handler] { (this->*handler)(); });
    }
}

// ---- Handlers ---------------------------------------------------------------
// Each tool window is made on the stack, run modally with MainWindow() as its
// parent and destroyed when it closes; its result is not looked at.

void CMainApp::OnOpen() {
    // No preparation: the sheet prints the card as the record's print settings say.
    CSheetDlg dlg(m_mainWindow, &m_options);
    dlg.exec();
}

void CMainApp::OnNewCharacter() {
    // The options reloaded first, so that a hand-edited file takes effect; the
    // window takes its defaults and rule tables from the fresh record.
    ReloadOptions();
    CCharacterDlg dlg(m_options, m_mainWindow);
    dlg.exec();
}

void CMainApp::OnResistances() {
    // The calculator keeps its own tables: no preparation.
    CResistanceDlg dlg(m_mainWindow);
    dlg.exec();
}

void CMainApp::OnRollDice() {
    CDiceDlg dlg(m_mainWindow);
    dlg.exec();
}

void CMainApp::OnTreasure() {
    // The window is made first, then the options reloaded and their chances and
    // amounts (szansa_a ... ilosc_f) put into it.
    CTreasureDlg dlg(m_mainWindow);
    ReloadOptions();
    dlg.SetStartingNumbers(TreasureSettingsFrom(m_options));
    dlg.exec();
}

void CMainApp::OnMonsterManager() {
    // The manager does not use the options: no preparation.
    CMonsterManagerDlg dlg(m_mainWindow);
    dlg.exec();
}

void CMainApp::OnParty() {
    // The party window reloads the options itself when it makes characters.
    CPartyDlg dlg(m_options, m_mainWindow);
    dlg.exec();
}

void CMainApp::OnEncounter() {
    // Not modal: one window, brought to the front when it is open already.
    if (m_encounterWindow) {
        m_encounterWindow->show();
        m_encounterWindow->raise();
        m_encounterWindow->activateWindow();
        return;
    }
    m_encounterWindow = new CEncounterDlg(m_mainWindow);
    m_encounterWindow->setAttribute(Qt::WA_DeleteOnClose);
    m_encounterWindow->show();
    m_encounterWindow->OfferRecovery();
}

void CMainApp::OnOptions() {
    // The options property sheet: reload, copy into the pages, run, on OK copy
    // back and save (a failed save is reported).
    ReloadOptions();
    RunOpcjeSheet(m_options, m_mainWindow);
}

void CMainApp::OnHelp() {
    Services::messages().plain(m_mainWindow, QString::fromUtf8(kHelpMessage));
    OpenManual(m_mainWindow);
}

}  // namespace tolvek
