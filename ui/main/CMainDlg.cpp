#include "ui/main/CMainDlg.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QVBoxLayout>

// The artwork lives in this static library; make sure its resources are linked in.
static void InitTolvekResources() { Q_INIT_RESOURCE(tolvek_resources); }

namespace tolvek {

namespace {

const char* const kCommandProperty = "tolvekCommand";

void EnsureResources() {
    static const bool done = (InitTolvekResources(), true);
    (void)done;
}

}  // namespace

QIcon ApplicationIcon() {
    EnsureResources();
    QIcon icon;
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

    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false);

    QMenu* plik = m_menuBar->addMenu(QStringLiteral("&Plik"));
    addCommand(plik, "Wczytanie", MainCommand::Wczytanie);
    plik->addSeparator();
    QAction* wyjscie = addCommand(plik, "Wyjście", MainCommand::Wyjscie);
    connect(wyjscie, &QAction::triggered, this, &QDialog::reject);

    QMenu* moduly = m_menuBar->addMenu(QString::fromUtf8("&Moduły"));
    addCommand(moduly, "&Nowa Postać", MainCommand::NowaPostac);
    addCommand(moduly, "&Oblicz odporności", MainCommand::ObliczOdpornosci);
    addCommand(moduly, "Kostka", MainCommand::Kostka);
    addCommand(moduly, "&Losowanie skarbów", MainCommand::LosowanieSkarbow);
    addCommand(moduly, "Menedżer &potworów", MainCommand::MenedzerPotworow);
    addCommand(moduly, "&Drużyna", MainCommand::Druzyna);

    // "Opcje" and "Pomoc" are items of the menu bar itself.
    addCommand(m_menuBar, "&Opcje", MainCommand::Opcje);
    QAction* pomoc = addCommand(m_menuBar, "Po&moc", MainCommand::Pomoc);
    pomoc->setShortcut(QKeySequence(Qt::Key_F1));  // F1 asks for help as the menu item does

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setPixmap(MainPicture());

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(m_menuBar);
    layout->setContentsMargins(6, 0, 6, 6);
    layout->addWidget(picture);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QAction* CMainDlg::addCommand(QWidget* menu, const char* text, MainCommand command) {
    auto* action = new QAction(QString::fromUtf8(text), this);
    action->setProperty(kCommandProperty, static_cast<int>(command));
    action->setObjectName(QStringLiteral("command%1").arg(static_cast<int>(command)));
    menu->addAction(action);
    m_actions.append(action);
    return action;
}

QAction* CMainDlg::action(MainCommand command) const {
    for (QAction* a : m_actions)
        if (a->property(kCommandProperty).toInt() == static_cast<int>(command)) return a;
    return nullptr;
}

}  // namespace tolvek
