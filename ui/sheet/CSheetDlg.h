#pragma once
// CSheetDlg: "Wczytaj gracza", the character sheet. It opens a saved
// character (*.pkc), shows it, lets the user correct numbers and the name,
// change armour, shield and weapons, raise levels, export it as text and save
// it back over its file.
//
//   CSheetDlg dlg(parent, &opcje);
//   dlg.exec();          // asks for a file first ("&Otwórz"), before it shows
//
// The options record, when given, holds the print settings that "Drukuj
// kartę…" follows ("Pytaj" asks before the preview); without it the card
// holds everything.
//
// Everything the window knows is its record m_gracz and the current file's
// path, which always belongs to the character on show: a file that cannot be
// opened changes nothing, "Z&apisz jako..." (Ctrl+S is "&Zapisz", Ctrl+O
// "&Otwórz") saves under a new name and the window then belongs to that file.
// The caption names the current file ("Wczytaj gracza — Bor.pkc"); "Plik" →
// "Ostatnio otwierane" offers the characters opened or saved last
// (ui/common/RecentFiles.h: files that are not there are greyed). The form is
// shown from the record (after opening, after armour and shield, after
// "Podnieś poziom") and taken into it only by "&Zapisz",
// "Zamknij" and Enter; a malformed number stops the taking with its message
// and the command goes no further. Escape and the close box end the window
// without taking the form; nothing is ever saved on closing.
//
// objectNames: texts "imie", "rasa", "profesja", "charakter", "ksp",
// "miejsceUr"; the attribute and resistance boxes of AttributePanel ("zyw" …
// "zw", "bazaPsych", "bazaFiz", "odp1" … "odp10"); "wzrost", "waga", "wiek";
// lists "ulomnosci", "zdolnosci", "zawody"; "ob", "dochod", "gn", "ez",
// "poziom1", "poziom2"; buttons "zbrojaITarcza", "bronie"; the menu of recent
// files "ostatnie". Read-only boxes are left out of the Tab order.

#include <string>

#include <QDialog>

#include "character/Player.h"
#include "ui/common/FormBinder.h"

class QAction;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QVBoxLayout;

namespace tolvek {

class AttributePanel;
class COpcje;

class CSheetDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSheetDlg(QWidget* parent = nullptr, const COpcje* opcje = nullptr);

    // Runs "&Otwórz" once, before the window is first shown, then the window;
    // not when a file was opened with OpenFile before.
    int exec() override;
    // Opens the character file (file system bytes) as "&Otwórz" does after its dialog.
    void OpenFile(const std::string& path);

    const CPlayer& Player() const { return m_gracz; }
    // The current file (file system bytes), empty until one was chosen.
    const std::string& FilePath() const { return m_sciezka; }
    QMenuBar* MenuBar() const { return m_menuBar; }

public slots:
    void OnOpen();             // "&Otwórz"
    void OnSave();             // "&Zapisz"
    void OnSaveAs();           // "Z&apisz jako...": saves under a new name, which becomes the current file
    void OnExport();           // "Eksportuj do txt..."
    void OnPrintCard();        // "Drukuj kartę…": the sheet on paper, in the print preview
    void OnArmourAndShield();  // "Zbroję i tarczę", button "&Zbroja i Tarcza"
    void OnWeapons();          // "Bronie", button "&Bronie"
    void OnLevelUp();          // "Podnieś poziom"
    // "Zamknij" and Enter: takes the form, then ends the window.
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The form, group by group.
    QGroupBox* BuildBasicGroup();
    QHBoxLayout* BuildNameRow(QWidget* group);
    AttributePanel* BuildAttributeColumn(QWidget* group);
    // Profession, alignment, class and birthplace over the handicaps and abilities.
    QVBoxLayout* BuildOriginColumn(QWidget* group);
    // Height, weight and age over the resistances, beside the trades.
    QHBoxLayout* BuildLowerRow(QWidget* group);
    QHBoxLayout* BuildBodyRow(QWidget* group);
    // The auxiliary values over the armour and weapon buttons.
    QGroupBox* BuildAuxiliaryGroup();
    QGridLayout* BuildValuesGrid(QWidget* group);
    void SetTabOrderOfControls();
    void BindControls();
    void BuildMenu();
    void BuildFileMenu(QMenu* plik);
    // Loads the character of path; nothing changes when it cannot be read.
    void LoadFile(const QString& path);
    // The window now belongs to path: caption, current file, recent files.
    void SetCurrentFile(const std::string& path);
    void ShowRecord();
    void FillLists();
    void ClearLists();

    const COpcje* m_options = nullptr;
    CPlayer m_gracz;
    std::string m_sciezka;
    bool m_openedOnce = false;

    FormBinder m_form{this};  // the editable boxes: shown and taken
    FormBinder m_view{this};  // the read-only boxes: only ever shown

    QMenuBar* m_menuBar = nullptr;
    QMenu* m_recentMenu = nullptr;
    QLineEdit* m_nameBox = nullptr;
    QLineEdit* m_raceBox = nullptr;
    AttributePanel* m_attributePanel = nullptr;
    QLineEdit* m_professionBox = nullptr;
    QLineEdit* m_alignmentBox = nullptr;
    QLineEdit* m_socialClassBox = nullptr;
    QLineEdit* m_birthplaceBox = nullptr;
    QListWidget* m_handicapsList = nullptr;
    QListWidget* m_abilitiesList = nullptr;
    QLineEdit* m_heightBox = nullptr;
    QLineEdit* m_weightBox = nullptr;
    QLineEdit* m_ageBox = nullptr;
    AttributePanel* m_resistancePanel = nullptr;
    QListWidget* m_tradesList = nullptr;
    QLineEdit* m_obBox = nullptr;
    QLineEdit* m_incomeBox = nullptr;
    QLineEdit* m_gnBox = nullptr;
    QLineEdit* m_ezBox = nullptr;
    QLineEdit* m_level1Box = nullptr;
    QLineEdit* m_level2Box = nullptr;
    QPushButton* m_armourButton = nullptr;
    QPushButton* m_weaponsButton = nullptr;
};

}  // namespace tolvek
