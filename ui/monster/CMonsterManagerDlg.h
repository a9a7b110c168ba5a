#pragma once
// CMonsterManagerDlg: the monster manager ("Postać"). The game master names a
// monster file, browses its monsters one at a time, and adds ("Nowy"), edits
// ("Edytuj") and deletes ("&Usuń") them. Every change is written to the file
// at once and the file is then read again, which shows its first monster.
//
//   CMonsterManagerDlg dlg(parent);
//   dlg.exec();    // no OK or Cancel: Escape or the close box end it
//
// The path box reloads the catalogue on every change of its text. A name that
// does not exist leaves the list empty and keeps the monsters shown before, so
// "Edytuj" and "&Usuń" then write those into the newly named file. A write that
// cannot happen is said before anything is let go: the editor stays open with
// the typed monster, and a refused delete keeps the monster.
//
// Until a catalogue has been loaded, the commands that need a monster
// ("Edytuj", "&Usuń", "Duplikuj", "Karta potwora", "Szukaj") are disabled.
// "Wczytaj" picks a catalogue, "Zapisz" saves the whole catalogue under a new
// name, "Szukaj" finds monsters by name and list entries, "Duplikuj" starts a
// new monster from the one shown, "Karta potwora" previews the monster's card.
// The last catalogue loaded is remembered (ui/common/Settings.h) and opened again with
// the window when it still exists.

#include <functional>
#include <string>
#include <vector>

#include <QDialog>

#include "tools/Monster.h"
#include "tools/MonsterDisplay.h"
#include "tools/MonsterFile.h"
#include "ui/common/FormBinder.h"

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;

namespace tolvek {

struct FileDialogRequest;

class CMonsterManagerDlg : public QDialog {
    Q_OBJECT
public:
    explicit CMonsterManagerDlg(QWidget* parent = nullptr);

    const std::vector<CMonster>& Monsters() const { return m_potwory; }
    int Current() const { return m_biezacy; }

    void OnNew();
    void OnEdit();
    void OnDelete();
    void OnSearch();
    // The file dialog of "Wczytaj" and "Zapisz": catalogues, starting at the path box.
    FileDialogRequest CatalogueRequest() const;
    void OnSave();
    void OnLoad();
    void OnDuplicate();
    void OnMonsterCard();

    // Shows the monster at that position of the list, as choosing it in "Przeglądaj" does.
    void ShowChosen(std::size_t index);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* BuildControlPanel();
    QWidget* BuildMonsterPanel();
    QGridLayout* BuildLines(QWidget* group);
    QGridLayout* BuildTexts(QWidget* group);
    QHBoxLayout* BuildNumbers(QWidget* group);

    void OnPathChanged(const QString& text);
    void OnBrowse(int index);
    // Empties the list box and reads the file into m_potwory; when it loads,
    // lists the names and shows the first monster. A wrong file is reported
    // unless reportWrongKind is false.
    void ReloadMonsters(bool reportWrongKind = true);
    // Fills the display boxes from the monster at m_biezacy (empty boxes when there is none).
    void ShowMonster();
    // Opens the editor on monster; on OK it is appended to the file (the
    // editor stays open while that cannot be done).
    void AddThroughEditor(const CMonster& monster);
    // The write's own check and the write; a refusal is shown over parent.
    bool Store(QWidget* parent, const std::function<MonsterSaveOutcome()>& write);
    // A monster of a catalogue is on show (not the new record the window starts with).
    bool HasShownMonster() const;
    // "Edytuj", "&Usuń", "Duplikuj", "Karta potwora" and "Szukaj" are enabled
    // only while they have a monster to work on.
    void UpdateCommands();
    void RememberCatalogue() const;

    std::vector<CMonster> m_potwory;
    std::string m_sciezka;  // file-system path, as typed
    int m_biezacy = 0;
    bool m_catalogueLoaded = false;  // m_potwory came from a file

    // What the display boxes show.
    CMonster m_shown;
    MonsterLines m_lines;
    std::string m_alignmentText;
    FormBinder m_binder;

    QComboBox* m_browseCombo = nullptr;
    QLineEdit* m_pathBox = nullptr;
    QWidget* m_monsterPanel = nullptr;
};

}  // namespace tolvek
