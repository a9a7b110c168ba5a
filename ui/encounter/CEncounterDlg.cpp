/*
 * The encounter window: a fighter table, turn and EŻ buttons, a log and a menu. The
 * EncounterDocument member owns the file, the current Encounter and the undo stack. The window
 * holds references to the Encounter and the undo stack, taken from m_document in the initialiser
 * list. Each command asks the Encounter for an EncounterChange that is already applied. Perform
 * reports any refusal, wraps the change in an EncounterCommand, pushes it onto the undo stack and
 * calls Refresh. Refresh redraws and tells the document. Undo and redo replay the change through
 * the Encounter and call Refresh again. Opens, news and recovery come back from the document
 * through OnDocumentChanged, which redraws without calling Changed.
 */
#include "ui/encounter/CEncounterDlg.h"

#include <algorithm>
#include <unordered_set>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

#include "character/PartyRoster.h"
#include "core/Utf8Path.h"
#include "print/EncounterSheetPage.h"
#include "tools/DiceSeries.h"
#include "ui/common/Manual.h"
#include "ui/common/RecentFiles.h"
#include "ui/common/Settings.h"
#include "ui/common/TextBridge.h"
#include "ui/encounter/CAddMonstersDlg.h"
#include "ui/encounter/CAddOtherDlg.h"
#include "ui/encounter/CConditionDlg.h"
#include "ui/encounter/CPlayersViewDlg.h"
#include "ui/encounter/EncounterTableModel.h"
#include "ui/services/Services.h"
#include "ui/sheet/CSheetDlg.h"
#include "ui/widgets/CommandButtons.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/TextBoxes.h"

namespace tolvek {

namespace {

constexpr int kDefaultDie = 1;  // "k10"
// Only the first kDice entries of kDieList go into the die list; OnRoll clamps its index to them.
constexpr int kDice = 6;        // the dice roller's dice, without its typed entry

// One entry of the undo stack: a change the encounter has already made.
class EncounterCommand final : public QUndoCommand {
public:
    // The command keeps a pointer to the window and a reference to the encounter, so it must not
    // outlive either.
    EncounterCommand(CEncounterDlg* window, Encounter& encounter, EncounterChange change)
        : m_window(window), m_encounter(encounter), m_change(std::move(change)) {
        setText(FromCp(m_change.title));
    }
    void undo() override {
        m_encounter.Undo(m_change);
        // Moved() says whether rows changed place. When they did, the whole table is rebuilt and
        // the selection is kept by fighter id.
        m_window->Refresh(m_change.Moved());
    }
    void redo() override {
        // QUndoStack::push calls redo() at once. The change was already applied by the Encounter,
        // so that first call is skipped; without it the change would be applied twice.
        if (m_first) {  // made already when pushed
            m_first = false;
            return;
        }
        m_encounter.Redo(m_change);
        m_window->Refresh(m_change.Moved());
    }

private:
    CEncounterDlg* m_window;
    Encounter& m_encounter;
    EncounterChange m_change;
    bool m_first = true;
};

}  // namespace

// Flags make it a top-level window with minimise, maximise and close buttons rather than a plain
// dialog frame.
CEncounterDlg::CEncounterDlg(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      m_document(this, [this](EncounterDocument::Shown how) { OnDocumentChanged(how); }),
      m_encounter(m_document.Current()),
      m_undo(m_document.UndoStack()),
      m_binder(this) {
    setObjectName(QStringLiteral("CEncounterDlg"));
    // Not modal, so the windows behind it stay usable during a fight.
    setModal(false);
    SetHelpSection(this, "okno-walka");

    // Made top to bottom, left to right, so Tab goes so.
    QMenuBar* menu = BuildMenu();
    QLayout* top = BuildTop();
    QLayout* add = BuildAddRow();
    BuildTable();
    QLayout* turns = BuildTurnRow();
    QLayout* ez = BuildEzRow();
    m_logModel = new EncounterLogModel(m_encounter, this);
    m_logView = Named(new QListView(this), "dziennik");
    m_logView->setModel(m_logModel);
    m_logView->setUniformItemSizes(true);
    m_logView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QLayout* bottom = BuildBottomRow();

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addLayout(top);
    layout->addLayout(add);
    layout->addWidget(m_table, 3);
    layout->addLayout(turns);
    layout->addLayout(ez);
    layout->addWidget(MakeLabel(this, "Dziennik", m_logView));
    layout->addWidget(m_logView, 1);
    layout->addLayout(bottom);
    AddShortcuts();
    m_binder.bindUInt(m_amountBox, m_amount);
    m_binder.show();
    // The box is cleared after binding, so it starts empty instead of showing m_amount. Amount()
    // refuses an empty box.
    m_amountBox->clear();

    // The caption is redrawn whenever the undo stack reaches or leaves its clean state.
    connect(m_undo, &QUndoStack::cleanChanged, this, [this] { ShowCaption(); });
    resize(sizeHint());
    Refresh(true);
}

// A window that goes without closing (the program ends) keeps its recovery
// copy: the document's autosaver writes what is waiting before it stops.
CEncounterDlg::~CEncounterDlg() = default;

QSize CEncounterDlg::sizeHint() const { return {1000, 720}; }

QString CEncounterDlg::RecoveryFolder() { return EncounterDocument::RecoveryFolder(); }

QString CEncounterDlg::RecoveryPath() const { return m_document.RecoveryPath(); }

// ---- Building -------------------------------------------------------------------

QMenuBar* CEncounterDlg::BuildMenu() {
    auto* bar = new QMenuBar(this);
    // Kept inside the window even where the platform has a global menu bar.
    bar->setNativeMenuBar(false);
    const auto command = [this](QMenu* menu, const char* text, QKeySequence key, void (CEncounterDlg::*handler)()) {
        QAction* action = menu->addAction(QString::fromUtf8(text));
        if (!key.isEmpty()) action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        // The action is also added to the window with WindowShortcut context, so its key works
        // wherever focus is in this window.
        this->addAction(action);
        return action;
    };
    QMenu* plik = bar->addMenu(QStringLiteral("&Plik"));
    command(plik, "&Nowa walka", QKeySequence::New, &CEncounterDlg::OnNew);
    command(plik, "&Otwórz…", QKeySequence::Open, &CEncounterDlg::OnOpen);
    QMenu* recent = plik->addMenu(QStringLiteral("Ostatnie &walki"));
    recent->setObjectName(QStringLiteral("ostatnie"));
    // The submenu is refilled from RecentEncounters whenever it or Plik opens, so it shows files
    // other windows added. A chosen path goes to the document's OpenRecent.
    RecentFiles(SettingKey::RecentEncounters).AttachMenu(recent, plik, [this](const QString& path) {
        m_document.OpenRecent(path);
    });
    command(plik, "&Zapisz", QKeySequence::Save, &CEncounterDlg::OnSave);
    command(plik, "Zapisz &jako…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &CEncounterDlg::OnSaveAs);
    plik->addSeparator();
    command(plik, "&Drukuj…", QKeySequence::Print, &CEncounterDlg::OnPrint);
    plik->addSeparator();
    QAction* close = plik->addAction(QStringLiteral("Za&mknij"));
    // Goes through close(), so closeEvent asks about unsaved changes as the button and Esc do.
    connect(close, &QAction::triggered, this, &QWidget::close);

    QMenu* edycja = bar->addMenu(QStringLiteral("&Edycja"));
    // Actions made by QUndoStack enable themselves and put the next command's text after the
    // prefix, which here is the change's title.
    QAction* undo = m_undo->createUndoAction(this, QStringLiteral("&Cofnij"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = m_undo->createRedoAction(this, QString::fromUtf8("&Ponów"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* a : {undo, redo}) {
        a->setShortcutContext(Qt::WindowShortcut);
        edycja->addAction(a);
        this->addAction(a);
    }
    QMenu* widok = bar->addMenu(QStringLiteral("&Widok"));
    command(widok, "Widok dla &graczy", QKeySequence(Qt::Key_F11), &CEncounterDlg::OnPlayersView);
    return bar;
}

QLayout* CEncounterDlg::BuildTop() {
    m_roundLabel = Named(new QLabel(this), "runda");
    m_turnLabel = Named(new QLabel(this), "tura");
    QFont big = m_roundLabel->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    m_roundLabel->setFont(big);
    m_turnLabel->setFont(big);
    auto* row = new QHBoxLayout;
    row->addWidget(m_roundLabel);
    row->addSpacing(24);
    row->addWidget(m_turnLabel, 1);
    return row;
}

QLayout* CEncounterDlg::BuildAddRow() {
    static constexpr CommandButton<CEncounterDlg> kButtons[] = {
        {"Dodaj p&ostacie…", "dodajPostacie", &CEncounterDlg::OnAddCharacters},
        {"Dodaj &drużynę…", "dodajDruzyne", &CEncounterDlg::OnAddParty},
        {"Dodaj po&twory…", "dodajPotwory", &CEncounterDlg::OnAddMonsters},
        {"Dodaj inne&go", "dodajInnego", &CEncounterDlg::OnAddOther},
        {"&Usuń", "usun", &CEncounterDlg::OnRemove},
    };
    auto* row = new QHBoxLayout;
    for (QPushButton* b : MakeCommandButtons<CEncounterDlg>(this, this, kButtons, false)) row->addWidget(b);
    row->addStretch();
    return row;
}

void CEncounterDlg::BuildTable() {
    m_model = new EncounterTableModel(m_encounter, this);
    m_table = Named(new QTableView(this), "tabela");
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setHighlightSections(false);
    // Only the conditions column stretches. The others get fixed widths in digit widths: the name
    // column is as wide as 32 zeros.
    m_table->horizontalHeader()->setSectionResizeMode(kEncounterColumnConditions, QHeaderView::Stretch);
    const int digit = m_table->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    m_table->setColumnWidth(kEncounterColumnInitiative, 10 * digit);
    m_table->setColumnWidth(kEncounterColumnModifier, 6 * digit);
    m_table->setColumnWidth(kEncounterColumnName, 32 * digit);
    m_table->setColumnWidth(kEncounterColumnKind, 9 * digit);
    m_table->setColumnWidth(kEncounterColumnEz, 11 * digit);
    m_table->setColumnWidth(kEncounterColumnOb, 6 * digit);
    m_table->setWordWrap(false);
    // Tab leaves the table instead of walking its cells, keeping the window's Tab order.
    m_table->setTabKeyNavigation(false);
    // Lets eventFilter turn Space and Shift+Space into turns.
    m_table->installEventFilter(this);
    // Queued: the change may sort the rows, which must wait until the cell's editor has closed.
    connect(m_model, &EncounterTableModel::cellEdited, this, &CEncounterDlg::OnCellEdited, Qt::QueuedConnection);
    connect(m_model, &EncounterTableModel::cellRefused, this,
            [this](const QString& message) { Services::messages().warning(this, message); });
    // A double-click opens a character sheet, handled in OnDoubleClicked.
    connect(m_table, &QTableView::doubleClicked, this, &CEncounterDlg::OnDoubleClicked);
}

QLayout* CEncounterDlg::BuildTurnRow() {
    m_dieCombo = MakeComboBox(this, "kostka");
    for (int i = 0; i < kDice; ++i) m_dieCombo->addItem(FromCp(kDieList[static_cast<std::size_t>(i)].text));
    m_dieCombo->setCurrentIndex(kDefaultDie);
    static constexpr CommandButton<CEncounterDlg> kRoll[] = {
        {"&Rzuć inicjatywę", "rzucInicjatywe", &CEncounterDlg::OnRoll},
        {"W górę", "wGore", &CEncounterDlg::OnUp},
        {"W dół", "wDol", &CEncounterDlg::OnDown},
        {"Poprzedni", "poprzedni", &CEncounterDlg::OnPrevious},
        {"&Następny", "nastepny", &CEncounterDlg::OnNext},
    };
    auto* row = new QHBoxLayout;
    row->addWidget(MakeLabel(this, "&Kostka:", m_dieCombo));
    row->addWidget(m_dieCombo);
    const std::vector<QPushButton*> buttons = MakeCommandButtons<CEncounterDlg>(this, this, kRoll, false);
    // Indices follow kRoll: 0 roll, 1 up, 2 down, 3 previous, 4 next. Next is set in bold below.
    row->addWidget(buttons[0]);
    row->addSpacing(12);
    row->addWidget(buttons[1]);
    row->addWidget(buttons[2]);
    row->addStretch();
    row->addWidget(buttons[3]);
    row->addWidget(buttons[4]);
    QFont bold = buttons[4]->font();
    bold.setBold(true);
    buttons[4]->setFont(bold);
    // The tips name the keys bound in AddShortcuts and eventFilter.
    buttons[1]->setToolTip(QString::fromUtf8("Ctrl+↑"));
    buttons[2]->setToolTip(QString::fromUtf8("Ctrl+↓"));
    buttons[3]->setToolTip(QString::fromUtf8("Shift+Spacja w tabeli albo Ctrl+Shift+Enter"));
    buttons[4]->setToolTip(QString::fromUtf8("Spacja w tabeli albo Ctrl+Enter"));
    return row;
}

QLayout* CEncounterDlg::BuildEzRow() {
    m_amountBox = MakeNumberBox(this, QStringLiteral("ile"), u"0000000");
    static constexpr CommandButton<CEncounterDlg> kEz[] = {
        {"O&brażenia", "obrazenia", &CEncounterDlg::OnDamage},
        {"&Leczenie", "leczenie", &CEncounterDlg::OnHeal},
        {"&Stan…", "stan", &CEncounterDlg::OnCondition},
        {"&Zdejmij stany", "zdejmijStany", &CEncounterDlg::OnClearConditions},
    };
    auto* row = new QHBoxLayout;
    row->addWidget(MakeLabel(this, "&Ile:", m_amountBox));
    row->addWidget(m_amountBox);
    const std::vector<QPushButton*> buttons = MakeCommandButtons<CEncounterDlg>(this, this, kEz, false);
    row->addWidget(buttons[0]);
    row->addWidget(buttons[1]);
    row->addSpacing(12);
    row->addWidget(buttons[2]);
    row->addWidget(buttons[3]);
    row->addStretch();
    return row;
}

QLayout* CEncounterDlg::BuildBottomRow() {
    static constexpr CommandButton<CEncounterDlg> kButtons[] = {
        {"Widok dla graczy", "widokDlaGraczy", &CEncounterDlg::OnPlayersView},
        {"Drukuj", "drukuj", &CEncounterDlg::OnPrint},
    };
    auto* row = new QHBoxLayout;
    row->addStretch();
    const std::vector<QPushButton*> buttons = MakeCommandButtons<CEncounterDlg>(this, this, kButtons, false);
    buttons[0]->setToolTip(QStringLiteral("F11"));
    buttons[1]->setToolTip(QStringLiteral("Ctrl+P"));
    for (QPushButton* b : buttons) row->addWidget(b);
    QPushButton* close = MakeButton(this, "Zamknij", "zamknij", false);
    // Esc reaches reject, which calls close, so Esc and this button ask the same question.
    close->setToolTip(QStringLiteral("Esc"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(close);
    return row;
}

void CEncounterDlg::AddShortcuts() {
    struct Key {
        QKeySequence key;
        void (CEncounterDlg::*handler)();
    };
    // Return and keypad Enter are both listed, so either key works with Ctrl.
    const Key window[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Return), &CEncounterDlg::OnNext},
        {QKeySequence(Qt::CTRL | Qt::Key_Enter), &CEncounterDlg::OnNext},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Return), &CEncounterDlg::OnPrevious},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Enter), &CEncounterDlg::OnPrevious},
        {QKeySequence(Qt::CTRL | Qt::Key_Up), &CEncounterDlg::OnUp},
        {QKeySequence(Qt::CTRL | Qt::Key_Down), &CEncounterDlg::OnDown},
    };
    for (const Key& k : window) {
        auto* shortcut = new QShortcut(k.key, this);
        connect(shortcut, &QShortcut::activated, this, [this, h = k.handler] { (this->*h)(); });
    }
    // Delete removes fighters only while the table has focus, so in a text box it still deletes
    // text.
    auto* remove = new QShortcut(QKeySequence::Delete, m_table);
    remove->setContext(Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, &CEncounterDlg::OnRemove);
}

// Space in the table: the next turn (Space would only select the current row).
bool CEncounterDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only plain Space and Shift+Space are taken; with other modifiers Space still reaches the
        // table.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            OnNext();
            return true;
        }
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::ShiftModifier) {
            OnPrevious();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Changes ----------------------------------------------------------------------

void CEncounterDlg::Perform(EncounterChange change) {
    // A refusal is shown even when part of the change was made. The change is pushed only when it
    // is not empty.
    if (!change.refusal.empty()) Services::messages().warning(this, FromCp(change.refusal));
    // An empty change is not pushed, so every undo step holds a real change.
    if (change.Empty()) return;
    // Read before the change is moved into the command.
    const bool wholeList = change.Moved();
    m_undo->push(new EncounterCommand(this, m_encounter, std::move(change)));
    Refresh(wholeList);
}

void CEncounterDlg::Do(const std::function<EncounterChange(Encounter&)>& operation) { Perform(operation(m_encounter)); }

void CEncounterDlg::Refresh(bool wholeList) {
    ShowEncounter(wholeList);
    // Only the window's own changes reach the document; redraws the document asks for go through
    // OnDocumentChanged, which skips this call.
    m_document.Changed();
}

void CEncounterDlg::OnDocumentChanged(EncounterDocument::Shown how) {
    // A new or loaded encounter resets the log model and rebuilds the whole table.
    if (how == EncounterDocument::Shown::Anew) m_logModel->reset();
    ShowEncounter(how == EncounterDocument::Shown::Anew);
}

void CEncounterDlg::ShowEncounter(bool wholeList) {
    // The selection is saved by fighter id before the model refresh, because rows may be
    // re-sorted. It is restored afterwards.
    const std::vector<std::uint64_t> selected = wholeList ? SelectedIds() : std::vector<std::uint64_t>();
    m_model->refresh(wholeList);
    if (wholeList) SelectRows(selected);
    m_logModel->refresh();
    // The scroll is queued so the list has taken in its new rows first.
    if (m_logModel->rowCount() > 0) QTimer::singleShot(0, m_logView, &QListView::scrollToBottom);
    m_roundLabel->setText(QStringLiteral("Runda: %1").arg(m_encounter.Round()));
    const int turn = m_encounter.Turn();
    m_turnLabel->setText(turn >= 0 ? QString::fromUtf8("Tura: ") +
                                         FromCp(m_encounter.Fighters()[static_cast<std::size_t>(turn)].name)
                                   : QString::fromUtf8("Tura: —"));
    // Keeps the acting fighter's row in sight; turn is -1 when nobody acts.
    if (turn >= 0) m_table->scrollTo(m_model->index(turn, kEncounterColumnName));
    // A hidden players' view is not refreshed; OnPlayersView refreshes it each time it is shown.
    if (m_playersView && m_playersView->isVisible()) m_playersView->Refresh();
    ShowCaption();
}

bool CEncounterDlg::FlushRecovery() { return m_document.FlushRecovery(); }

bool CEncounterDlg::IsModified() const { return m_document.IsModified(); }

QString CEncounterDlg::Caption() const {
    return m_document.Path().isEmpty() ? QStringLiteral("Walka")
                                       : QString::fromUtf8("Walka — %1").arg(m_document.FileName());
}

void CEncounterDlg::ShowCaption() { setWindowTitle(Caption()); }

std::vector<std::size_t> CEncounterDlg::SelectedRows() const {
    std::vector<std::size_t> rows;
    // Rows are sorted ascending, since the selection model returns them in the order they were
    // selected.
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        rows.push_back(static_cast<std::size_t>(index.row()));
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::vector<std::uint64_t> CEncounterDlg::SelectedIds() const {
    std::vector<std::uint64_t> ids;
    for (std::size_t r : SelectedRows())
        if (r < m_encounter.Fighters().size()) ids.push_back(m_encounter.Fighters()[r].id);
    return ids;
}

void CEncounterDlg::SelectRows(const std::vector<std::uint64_t>& ids) {
    if (ids.empty()) return;
    const std::unordered_set<std::uint64_t> wanted(ids.begin(), ids.end());
    QItemSelection selection;
    int current = -1;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        if (!wanted.count(m_encounter.Fighters()[static_cast<std::size_t>(r)].id)) continue;
        selection.select(m_model->index(r, 0), m_model->index(r, kEncounterColumnCount - 1));
        // The first matching row becomes current; NoUpdate keeps that from changing the selection,
        // which ClearAndSelect then replaces.
        if (current < 0) current = r;
    }
    if (current >= 0)
        m_table->selectionModel()->setCurrentIndex(m_model->index(current, kEncounterColumnName),
                                                   QItemSelectionModel::NoUpdate);
    m_table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// ---- File commands: the document's -----------------------------------------------

bool CEncounterDlg::OpenFile(const QString& path) { return m_document.OpenFile(path); }

bool CEncounterDlg::SaveTo(const QString& path) { return m_document.SaveTo(path); }

void CEncounterDlg::OnNew() { m_document.New(); }

void CEncounterDlg::OnOpen() { m_document.Open(); }

void CEncounterDlg::OnSave() { m_document.Save(); }

void CEncounterDlg::OnSaveAs() { m_document.SaveAs(); }

void CEncounterDlg::OfferRecovery() { m_document.OfferRecovery(); }

void CEncounterDlg::closeEvent(QCloseEvent* event) {
    // m_closing lets reject, called from inside QDialog::closeEvent, hide the window without
    // asking MaybeSave a second time. If MaybeSave says no, the close is cancelled.
    if (!m_closing && !m_document.MaybeSave()) {
        event->ignore();
        return;
    }
    m_closing = true;
    // Saved or let go: no recovery copy is wanted.
    m_document.LetGo();
    if (m_playersView) m_playersView->close();
    QDialog::closeEvent(event);  // hides the window through reject()
    m_closing = false;
}

// Escape and the close box: the same question as "Zamknij".
void CEncounterDlg::reject() {
    // Outside closeEvent, reject goes through close() so unsaved changes are asked about.
    if (m_closing)
        QDialog::reject();
    else
        close();
}

// ---- Fighters -----------------------------------------------------------------------

void CEncounterDlg::AddPkcFiles(const QStringList& paths) {
    std::vector<Fighter> fighters;
    QStringList errors;
    for (const QString& path : paths) {
        std::string error;
        // Each file is read on its own. Failures are reported together, and the files that were
        // read are still added.
        if (std::optional<Fighter> f = FighterFromPkc(ToPath(path), &error))
            fighters.push_back(std::move(*f));
        else
            errors << FromCp(error);
    }
    if (!errors.isEmpty()) Services::messages().warning(this, errors.join(QLatin1Char('\n')));
    Perform(m_encounter.Add(std::move(fighters)));
}

void CEncounterDlg::OnAddCharacters() {
    FileDialogRequest request = CharacterFileRequest();
    request.title = QStringLiteral("Dodaj postacie");
    const QString folder = Settings::Text(SettingKey::PartyFolder);
    // A trailing slash opens the dialog inside the folder rather than naming the folder as a file.
    if (!folder.isEmpty()) request.initialName = folder + QLatin1Char('/');
    if (const std::optional<QStringList> chosen = Services::fileDialogs().openFileNames(this, request))
        AddPkcFiles(*chosen);
}

void CEncounterDlg::OnAddParty() {
    FolderDialogRequest request;
    request.title = QString::fromUtf8("Dodaj drużynę");
    request.initialFolder = Settings::Text(SettingKey::PartyFolder);
    const std::optional<QString> folder = Services::fileDialogs().existingFolder(this, request);
    if (!folder) return;
    std::string error;
    const auto files = PartyFiles(ToPath(*folder), &error);
    // Nothing returned means the folder could not be read; an empty list means it holds no
    // characters, and each case gets its own message.
    if (!files) {
        Services::messages().warning(this, FromCp(error));
        return;
    }
    if (files->empty()) {
        Services::messages().information(this, QString::fromUtf8("W folderze nie ma postaci (*.pkc)."));
        return;
    }
    QStringList paths;
    // Folder and file name are joined as filesystem paths and turned back into a QString.
    for (const std::string& file : *files) paths << FromPath(Utf8FromPath(PathFromUtf8(ToPath(*folder)) / PathFromUtf8(file)));
    AddPkcFiles(paths);
}

void CEncounterDlg::OnAddMonsters() {
    CAddMonstersDlg dlg(this);
    if (dlg.exec() != QDialog::Accepted) return;
    AddMonsters(dlg.Chosen(), dlg.Count());
}

void CEncounterDlg::AddMonsters(const CMonster& monster, int count) {
    std::vector<Fighter> fighters;
    // The monster's name is cut to kMaxFighterName - 10 characters before CopyNames makes count
    // names from it. CP1250 takes one byte per character.
    for (std::string& name : m_encounter.CopyNames(monster.m_nazwa.substr(0, kMaxFighterName - 10), count))
        fighters.push_back(FighterFromMonster(monster, std::move(name)));
    Perform(m_encounter.Add(std::move(fighters)));
}

void CEncounterDlg::OnAddOther() {
    CAddOtherDlg dlg(this);
    if (dlg.exec() != QDialog::Accepted) return;
    Perform(m_encounter.Add({dlg.Result()}));
}

void CEncounterDlg::OnRemove() { Perform(m_encounter.Remove(SelectedRows())); }

void CEncounterDlg::OnDoubleClicked(const QModelIndex& index) {
    // Editable cells start their editor on a double-click. Only other cells open a sheet, and only
    // for a fighter that came from a file.
    if (!index.isValid() || (m_model->flags(index) & Qt::ItemIsEditable)) return;
    const Fighter& f = m_encounter.Fighters()[static_cast<std::size_t>(index.row())];
    if (!f.file) return;
    CSheetDlg sheet(this);
    sheet.OpenFile(*f.file);
    sheet.exec();
}

// Reached through a queued connection after the cell's editor has closed.
void CEncounterDlg::OnCellEdited(int row, int column, int value) {
    const auto r = static_cast<std::size_t>(row);
    switch (column) {
    case kEncounterColumnInitiative: Perform(m_encounter.SetInitiative(r, value)); break;
    case kEncounterColumnModifier: Perform(m_encounter.SetModifier(r, value)); break;
    case kEncounterColumnEz: Perform(m_encounter.SetEz(r, value)); break;
    // Other columns are not edited through this path.
    default: break;
    }
}

// ---- Turns ----------------------------------------------------------------------------

void CEncounterDlg::OnRoll() {
    std::vector<std::size_t> rows = SelectedRows();
    // With nothing selected, initiative is rolled for every monster row.
    if (rows.empty()) rows = m_encounter.MonsterRows();
    // Clamped so -1 (no current item) still picks the first die.
    const int die = std::clamp(m_dieCombo->currentIndex(), 0, kDice - 1);
    const DieListEntry& entry = kDieList[static_cast<std::size_t>(die)];
    Perform(m_encounter.RollInitiative(rows, entry.sides, entry.text));
}

void CEncounterDlg::OnUp() { MoveSelected(-1); }

void CEncounterDlg::OnDown() { MoveSelected(1); }

// The one selected row a place up or down; it stays selected.
void CEncounterDlg::MoveSelected(int delta) {
    const std::vector<std::size_t> rows = SelectedRows();
    // Only exactly one selected row is moved; more or none does nothing.
    if (rows.size() != 1) return;
    // The id is taken before the move; afterwards the row is found and selected again by that id.
    const std::uint64_t id = m_encounter.Fighters()[rows[0]].id;
    Perform(m_encounter.Move(rows[0], delta));
    SelectRows({id});
}

void CEncounterDlg::OnNext() {
    EncounterChange change = m_encounter.Next();
    // Next gives an empty change only when nobody can act, which is explained here unless the list
    // is empty.
    if (change.Empty() && !m_encounter.Fighters().empty())
        Services::messages().information(this, QString::fromUtf8("Nikt nie może działać: każdy ma EŻ 0 lub mniej."));
    Perform(std::move(change));
}

void CEncounterDlg::OnPrevious() { Perform(m_encounter.Previous()); }

// ---- EŻ and conditions --------------------------------------------------------------

std::optional<int> CEncounterDlg::Amount() {
    if (!m_binder.take()) return std::nullopt;
    // An empty box is refused even if the binder accepted it, as is any value outside 1 to
    // kMaxEncounterNumber. Focus goes back to the box.
    if (m_amountBox->text().trimmed().isEmpty() || m_amount < 1 ||
        m_amount > static_cast<std::uint32_t>(kMaxEncounterNumber)) {
        Services::messages().warning(this, QString::fromUtf8("Wpisz w „Ile:” liczbę od 1 do 1000000."));
        m_amountBox->setFocus();
        return std::nullopt;
    }
    return static_cast<int>(m_amount);
}

void CEncounterDlg::OnDamage() {
    // With nothing selected nothing happens, and the amount is not checked.
    if (SelectedRows().empty()) return;
    if (const std::optional<int> amount = Amount()) Perform(m_encounter.Damage(SelectedRows(), *amount));
}

void CEncounterDlg::OnHeal() {
    if (SelectedRows().empty()) return;
    if (const std::optional<int> amount = Amount()) Perform(m_encounter.Heal(SelectedRows(), *amount));
}

void CEncounterDlg::OnCondition() {
    const std::vector<std::size_t> rows = SelectedRows();
    if (rows.empty()) return;
    std::vector<std::string> known;
    // Each name is kept once, in first-seen order.
    for (const Fighter& f : m_encounter.Fighters())
        for (const FighterCondition& c : f.conditions)
            if (std::find(known.begin(), known.end(), c.name) == known.end()) known.push_back(c.name);
    CConditionDlg dlg(known, this);
    if (dlg.exec() != QDialog::Accepted) return;
    Perform(m_encounter.AddCondition(rows, dlg.Name(), dlg.Rounds()));
}

void CEncounterDlg::OnClearConditions() { Perform(m_encounter.ClearConditions(SelectedRows())); }

// ---- Players' view and printing ------------------------------------------------------

void CEncounterDlg::OnPlayersView() {
    // Made once as a child of this window, then only refreshed and shown again.
    if (!m_playersView) m_playersView = new CPlayersViewDlg(m_encounter, this);
    m_playersView->Refresh();
    m_playersView->show();
    m_playersView->raise();
}

// The print preview takes the window caption as the sheet's title.
void CEncounterDlg::OnPrint() { Services::printer().preview(this, EncounterSheetJob(Caption(), m_encounter)); }

}  // namespace tolvek
