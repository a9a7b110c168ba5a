#pragma once
// CPartyDlg: "Drużyna", every character of one folder in a table. The table
// sorts by any column (a click on its head) and keeps the rows that hold the
// typed text; a file that cannot be read stays as a row with its error.
// Double-click or Enter opens the character in the sheet (CSheetDlg); the row
// shows the file as it is when the sheet closes. Files added, changed or
// removed in the folder are noticed (and "Odśwież" reads the folder again).
// "Generuj NPC…" makes a batch of characters into the folder, "Drukuj" the
// party summary. Files are read in steps between the window's events, so a
// large folder never stops the window.
//
//   CPartyDlg dlg(opcje, parent);
//   dlg.exec();      // the last folder (remembered), or asks for one first
//
// objectNames: "folderName" (label), "folder", "odswiez", "filtr",
// "tabela", "stan" (label), "generujNpc", "drukuj", "zamknij".

#include <deque>
#include <string>

#include <QDialog>
#include <QString>

#include "core/Opcje.h"

class QFileSystemWatcher;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QModelIndex;
class QTableView;
class QTimer;

namespace tolvek {

class PartyFilterModel;
class PartyTableModel;

class CPartyDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPartyDlg(COpcje& opcje, QWidget* parent = nullptr);

    // Opens the remembered folder, or asks for one when there is none, then the window.
    int exec() override;

    // Shows this folder (and remembers it); its files are read in steps.
    void SetFolder(const QString& folder);
    const QString& Folder() const { return m_folder; }
    // Whether files are still being read.
    bool IsLoading() const { return !m_pending.empty(); }

    PartyTableModel* Model() const { return m_model; }
    QTableView* Table() const { return m_table; }

public slots:
    void OnFolder();        // "Folder…"
    void OnRefresh();       // "Odśwież"
    void OnOpen(const QModelIndex& index);  // double-click, Enter
    void OnGenerateNpc();   // "Generuj NPC…"
    void OnPrint();         // "Drukuj"

signals:
    // Every file of the folder has been read.
    void Loaded();

private:
    QHBoxLayout* BuildFolderRow();
    QHBoxLayout* BuildSearchRow();
    void BuildTable();
    QHBoxLayout* BuildButtonRow();
    void Rescan();
    void ReadSome();
    void ReadNow(const std::string& file);
    void ShowState();
    std::string PathOf(const std::string& file) const;

    COpcje& m_options;
    QString m_folder;
    std::deque<std::string> m_pending;  // files still to read
    bool m_stepQueued = false;
    QString m_error;  // the folder cannot be listed

    PartyTableModel* m_model = nullptr;
    PartyFilterModel* m_proxy = nullptr;
    QTableView* m_table = nullptr;
    QLabel* m_folderNameLabel = nullptr;
    QLabel* m_stateLabel = nullptr;
    QLineEdit* m_filterBox = nullptr;
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_rescanTimer = nullptr;
};

}  // namespace tolvek
