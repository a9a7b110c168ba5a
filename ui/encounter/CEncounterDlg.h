#pragma once
// CEncounterDlg: "Walka", the encounter tracker at the table. One table of
// every fighter (characters, monsters, others) in turn order; the round and
// whose turn it is; EŻ, conditions and the log. Every change can be undone
// (Ctrl+Z) and made again (Ctrl+Y, Ctrl+Shift+Z). The window is not modal:
// the game master keeps it open beside the other tools.
//
//   auto* walka = new CEncounterDlg(mainWindow);
//   walka->setAttribute(Qt::WA_DeleteOnClose);
//   walka->show();
//   walka->OfferRecovery();    // "Przywrócić niezapisaną walkę …?" after a crash
//
// The rules live in tools/Encounter.h; this window binds them to its controls.
// Its document (EncounterDocument.h) holds the encounter, its file and unsaved
// state, opening and saving, the recent fights and the recovery copy: after
// every change the encounter is copied to the window's own recovery file in
// the program's data folder; the copy goes when the encounter is saved or let
// go. When the copy cannot be written the window says so once (a warning
// naming the file and the reason) and goes on trying at every change; after a
// write that works, a new failure is told again.
//
// objectNames: "runda", "tura" (labels); "dodajPostacie", "dodajDruzyne",
// "dodajPotwory", "dodajInnego", "usun"; "tabela"; "kostka", "rzucInicjatywe",
// "wGore", "wDol", "nastepny", "poprzedni"; "ile", "obrazenia", "leczenie",
// "stan", "zdejmijStany"; "dziennik"; "widokDlaGraczy", "drukuj", "zamknij";
// the menu of recent fights "ostatnie" (ui/common/RecentFiles.h).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QDialog>
#include <QPointer>
#include <QString>

#include "tools/Encounter.h"
#include "tools/Monster.h"
#include "ui/common/FormBinder.h"
#include "ui/encounter/CPlayersViewDlg.h"
#include "ui/encounter/EncounterDocument.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QMenuBar;
class QTableView;
class QUndoStack;

namespace tolvek {

class EncounterLogModel;
class EncounterTableModel;

class CEncounterDlg : public QDialog {
    Q_OBJECT
public:
    explicit CEncounterDlg(QWidget* parent = nullptr);
    ~CEncounterDlg() override;

    // Where the recovery copies live: the program's data folder
    // ("walka-odzysk-N.kcw" there, and "walka-odzysk.kcw" of earlier versions).
    static QString RecoveryFolder();
    // This window's own copy, empty while it has none.
    QString RecoveryPath() const;

    // Offers the recovery copies that programs no longer running left behind,
    // the newest first, one question each naming the fight's file with its
    // folder: "Tak" restores the copy exactly (unsaved, under the file it
    // belonged to) and the other copies wait for the next opening; "Nie" lets
    // the copy go (deleted).
    void OfferRecovery();

    // Opens an encounter file in place of the current one (no question asked);
    // a file that cannot be read is reported and nothing changes.
    bool OpenFile(const QString& path);
    bool SaveTo(const QString& path);

    const Encounter& CurrentEncounter() const { return m_encounter; }
    const QString& FilePath() const { return m_document.Path(); }
    bool IsModified() const;
    QUndoStack* UndoStack() const { return m_undo; }
    QTableView* Table() const { return m_table; }
    CPlayersViewDlg* PlayersView() const { return m_playersView; }
    // Waits until the recovery copy holds the latest change (tests, benchmarks).
    bool FlushRecovery();
    QSize sizeHint() const override;

    // Commands.
    void OnNew();
    void OnOpen();
    void OnSave();
    void OnSaveAs();
    void OnAddCharacters();
    void OnAddParty();
    void OnAddMonsters();
    void OnAddOther();
    void OnRemove();
    void OnRoll();
    void OnUp();
    void OnDown();
    void OnNext();
    void OnPrevious();
    void OnDamage();
    void OnHeal();
    void OnCondition();
    void OnClearConditions();
    void OnPlayersView();
    void OnPrint();

    // Copies of the monster ("Ork (1)", "Ork (2)"…), as "Dodaj potwory…" adds them.
    void AddMonsters(const CMonster& monster, int count);
    // Any operation of the encounter (Encounter.h), made through the undo stack.
    void Do(const std::function<EncounterChange(Encounter&)>& operation);
    // Makes a change of the encounter through the undo stack (the way every command goes).
    void Perform(EncounterChange change);
    // Shows the encounter again after it changed (a change, its undo or redo).
    void Refresh(bool wholeList);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenuBar* BuildMenu();
    QLayout* BuildTop();
    QLayout* BuildAddRow();
    void BuildTable();
    QLayout* BuildTurnRow();
    QLayout* BuildEzRow();
    QLayout* BuildBottomRow();
    void AddShortcuts();
    std::vector<std::size_t> SelectedRows() const;
    void SelectRows(const std::vector<std::uint64_t>& ids);
    std::vector<std::uint64_t> SelectedIds() const;
    std::optional<int> Amount();
    void AddPkcFiles(const QStringList& paths);
    void MoveSelected(int delta);
    void OnCellEdited(int row, int column, int value);
    void OnDoubleClicked(const QModelIndex& index);
    // "Walka — walka.kcw", or "Walka" while the encounter has no file.
    QString Caption() const;
    void ShowCaption();
    // Shows the encounter again (the table, the turn, the log, the caption).
    void ShowEncounter(bool wholeList);
    // The document changed the encounter, its file or its unsaved state.
    void OnDocumentChanged(EncounterDocument::Shown how);

    EncounterDocument m_document;
    Encounter& m_encounter;  // the document's
    QUndoStack* m_undo;      // the document's
    bool m_closing = false;

    EncounterTableModel* m_model = nullptr;
    EncounterLogModel* m_logModel = nullptr;
    QTableView* m_table = nullptr;
    QListView* m_logView = nullptr;
    QLabel* m_roundLabel = nullptr;
    QLabel* m_turnLabel = nullptr;
    QComboBox* m_dieCombo = nullptr;
    QLineEdit* m_amountBox = nullptr;
    QPointer<CPlayersViewDlg> m_playersView;
    std::uint32_t m_amount = 0;  // "Ile:"
    FormBinder m_binder;
};

}  // namespace tolvek
