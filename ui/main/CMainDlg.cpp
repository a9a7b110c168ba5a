/*
 * Builds the main window: icon, picture and a menu bar of commands. Each QAction is tagged with
 * its MainCommand in a dynamic property and kept in m_actions, so the caller can fetch it with
 * Action and connect it. Only "Wyjście" is connected here, to reject. The artwork comes from Qt
 * resources, and these are registered once before the icon or picture is first read.
 */
#include "ui/main/CMainDlg.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QVBoxLayout>

#include "ui/widgets/Controls.h"

// The artwork lives in this static library; make sure its resources are linked in.
static void InitTolvekResources() { Q_INIT_RESOURCE(tolvek_resources); }

namespace tolvek {

namespace {

// Name of the dynamic property that holds a command's int value.
const char* const kCommandProperty = "tolvekCommand";

void EnsureResources() {
    // A function-local static is initialised only once, so Q_INIT_RESOURCE runs on the first call
    // of either loader and never again.
    static const bool done = (InitTolvekResources(), true);
    (void)done;
}

}  // namespace

QIcon ApplicationIcon() {
    EnsureResources();
    QIcon icon;
    // One file is added per size; QIcon chooses among them when it is drawn.
    for (int size : {16, 32, 48, 64}) icon.addFile(QStringLiteral(":/tolvek/tolvek-icon-%1.png").arg(size));
    return icon;
}

QPixmap MainPicture() {
    EnsureResources();
    return QPixmap(QStringLiteral(":/tolvek/main-picture.png"));
}

CMainDlg::CMainDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("CMainDlg"));
    setWindowTitle(QString::fromUtf8(kMainCaption));
    setWindowIcon(ApplicationIcon());

    QMenuBar* menu = BuildMenu();
    auto* picture = Named(new QLabel(this), "picture");
    picture->setPixmap(MainPicture());

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->setContentsMargins(6, 0, 6, 6);
    layout->addWidget(picture);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QMenuBar* CMainDlg::BuildMenu() {
    m_menuBar = new QMenuBar(this);
    // Keeps the menu bar inside the window instead of handing it to the platform's global menu
    // bar.
    m_menuBar->setNativeMenuBar(false);

    QMenu* plik = m_menuBar->addMenu(QStringLiteral("&Plik"));
    AddCommand(plik, "Wczytanie", MainCommand::Open);
    plik->addSeparator();
    QAction* wyjscie = AddCommand(plik, "Wyjście", MainCommand::Exit);
    // reject ends the dialog's exec.
    connect(wyjscie, &QAction::triggered, this, &QDialog::reject);

    QMenu* moduly = m_menuBar->addMenu(QString::fromUtf8("&Moduły"));
    AddCommand(moduly, "&Nowa Postać", MainCommand::NewCharacter);
    AddCommand(moduly, "&Oblicz odporności", MainCommand::Resistances);
    AddCommand(moduly, "Kostka", MainCommand::RollDice);
    AddCommand(moduly, "&Losowanie skarbów", MainCommand::Treasure);
    AddCommand(moduly, "Menedżer &potworów", MainCommand::MonsterManager);
    AddCommand(moduly, "&Drużyna", MainCommand::Party);
    AddCommand(moduly, "&Walka", MainCommand::Encounter);

    // "Opcje" and "Pomoc" are items of the menu bar itself.
    AddCommand(m_menuBar, "&Opcje", MainCommand::Options);
    // A QMenuBar is a QWidget, so AddCommand puts these two actions straight on the bar as items
    // without a menu.
    QAction* pomoc = AddCommand(m_menuBar, "Po&moc", MainCommand::Help);
    pomoc->setShortcut(QKeySequence(Qt::Key_F1));  // F1 asks for help as the menu item does
    return m_menuBar;
}

QAction* CMainDlg::AddCommand(QWidget* menu, const char* text, MainCommand command) {
    auto* action = new QAction(QString::fromUtf8(text), this);
    action->setProperty(kCommandProperty, static_cast<int>(command));
    // "command" plus the enum value: Help (10) gives "command10".
    action->setObjectName(QStringLiteral("command%1").arg(static_cast<int>(command)));
    menu->addAction(action);
    // The dialog owns the action as its parent; m_actions only lists it for Action.
    m_actions.append(action);
    return action;
}

QAction* CMainDlg::Action(MainCommand command) const {
    // A linear search that returns the first match, or nullptr when no action carries the command.
    for (QAction* a : m_actions)
        if (a->property(kCommandProperty).toInt() == static_cast<int>(command)) return a;
    return nullptr;
}

}  // namespace tolvek
