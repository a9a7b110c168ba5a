#pragma once
// CMainDlg: the main window. Caption "Tolvek" and the version, a fixed size, the picture
// and the main menu. It only shows the menu; CMainApp (app/) answers the
// commands, except "Wyjście", which closes this window and so ends the program.
//
//   CMainDlg dlg;
//   QObject::connect(dlg.Action(MainCommand::RollDice), &QAction::triggered, [&] { ... });
//   dlg.exec();

#include <QDialog>
#include <QIcon>
#include <QPixmap>

#include "core/Version.h"

class QAction;
class QMenuBar;

namespace tolvek {

// The menu's commands.
enum class MainCommand : int {
    Open,
    Exit,
    NewCharacter,
    Resistances,
    RollDice,
    Treasure,
    MonsterManager,
    Party,
    Encounter,
    Options,
    Help,
};

inline constexpr const char* kMainCaption = "Tolvek " TOLVEK_VERSION;

// The application icon (several sizes) and the main window's picture.
QIcon ApplicationIcon();
QPixmap MainPicture();

class CMainDlg : public QDialog {
    Q_OBJECT
public:
    explicit CMainDlg(QWidget* parent = nullptr);

    // The menu item of a command ("Wyjście" included).
    QAction* Action(MainCommand command) const;
    QMenuBar* MenuBar() const { return m_menuBar; }

private:
    QMenuBar* BuildMenu();
    QAction* AddCommand(QWidget* menu, const char* text, MainCommand command);

    QMenuBar* m_menuBar = nullptr;
    QList<QAction*> m_actions;
};

}  // namespace tolvek
