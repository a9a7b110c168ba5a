#pragma once
// CCharacterDlg: "Postać", the window in which a new character is made.
//
//   CCharacterDlg dlg(opcje, parent);   // defaults, name, flag and equipment from the options
//   dlg.exec();                         // nothing is handed back; characters leave as .pkc files
//
// The window holds no rules: its state is a CharacterForm (character/CharacterForm.h),
// the boxes are bound to it through a FormBinder, and every button calls the
// character engine. "Generuj" is the default button (Enter presses it); "Anuluj",
// Escape and the close box close the window at once, without a question.
// A malformed number box shows its message and gets the focus; the fields read
// before it keep their new values, it and the boxes after it keep their old
// ones, and the command that read the boxes goes on ("Generuj" still checks and
// generates, "Zapisz" still checks, fills and saves).
//
// objectNames:
//   buttons   "generuj", "anuluj", "zapisz", "ulomnosci", "zdolnosci", "bron", "zbroja"
//   sex       "mezczyzna", "kobieta" (group "plec")
//   lists     "rasa", "profesja1", "profesja2", "charakter"; levels "poz1", "poz2"
//   origin    "miejsceUr", "miejsceWybierz", "miejsceWylosuj" (group "miejsceUrodzenia"),
//             "ksp", "kspWybierz", "kspWylosuj" (group "klasaSpoleczna")
//   numbers   the AttributePanel's ("zyw" … "zw", "bazaPsych", "bazaFiz", "odp1" … "odp10"),
//             "wzrost", "waga", "wiek"
//   name      "tytul" (read-only), "imie"
//   lists     "listaUlomnosci", "listaZdolnosci", "zawody"; notes "uwagi"
//   flag      "losujZDiUl"

#include <memory>

#include <QDialog>

#include "ui/common/FormBinder.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace tolvek {

class AttributePanel;
class COpcje;
struct CharacterForm;

inline constexpr const char* kCharacterCaption = "Postać";

class CCharacterDlg : public QDialog {
    Q_OBJECT
public:
    // opcje must outlive the window: the generator reads its rule tables.
    explicit CCharacterDlg(const COpcje& opcje, QWidget* parent = nullptr);
    ~CCharacterDlg() override;

protected:
    // Enter presses a focused button and nothing else.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    // The seven buttons, each connected to its command.
    void BuildButtons();
    QGroupBox* BuildSexGroup();
    // Race, the two professions with their levels, alignment.
    QGridLayout* BuildChoiceGrid();
    // "Miejsce Urodzenia" over "Klasa społeczna", each a list and its two modes.
    QVBoxLayout* BuildOriginGroups();
    // Title, name, height, weight, age.
    QHBoxLayout* BuildPersonRow();
    // The handicap and ability buttons over their lists, and the trades.
    QGridLayout* BuildListsGrid();
    QVBoxLayout* BuildButtonColumn();
    void SetTabOrderOfControls();
    void BindControls();

    // All boxes into the form, up to a malformed number box (message and focus given).
    void ReadControls();
    // Every box and list from the form.
    void ShowFields();
    // The three list boxes: trades, handicap names, ability names.
    void ShowLists();

    void OnGenerate();
    void OnSave();
    void OnHandicaps();
    void OnAbilities();
    void OnWeapons();
    void OnArmourAndShield();

    const COpcje& m_options;
    std::unique_ptr<CharacterForm> m_form;
    FormBinder m_binder;

    // Option-button groups as positions: sex 0 "Mężczyzna", 1 "Kobieta";
    // origin modes 0 "Wybierz", 1 "Wylosuj ".
    int m_sex = 0;
    int m_birthplaceMode = 1;
    int m_socialClassMode = 1;

    QPushButton* m_generateButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_handicapsButton = nullptr;
    QPushButton* m_abilitiesButton = nullptr;
    QPushButton* m_weaponsButton = nullptr;
    QPushButton* m_armourButton = nullptr;
    QRadioButton* m_maleRadio = nullptr;
    QRadioButton* m_femaleRadio = nullptr;
    QComboBox* m_raceCombo = nullptr;
    QComboBox* m_profession1Combo = nullptr;
    QComboBox* m_profession2Combo = nullptr;
    QComboBox* m_alignmentCombo = nullptr;
    QLineEdit* m_levels1Box = nullptr;
    QLineEdit* m_levels2Box = nullptr;
    QComboBox* m_birthplaceCombo = nullptr;
    QRadioButton* m_birthplaceChooseRadio = nullptr;
    QRadioButton* m_birthplaceDrawRadio = nullptr;
    QComboBox* m_socialClassCombo = nullptr;
    QRadioButton* m_socialClassChooseRadio = nullptr;
    QRadioButton* m_socialClassDrawRadio = nullptr;
    AttributePanel* m_attributePanel = nullptr;
    QLineEdit* m_titleBox = nullptr;
    QLineEdit* m_nameBox = nullptr;
    QLineEdit* m_heightBox = nullptr;
    QLineEdit* m_weightBox = nullptr;
    QLineEdit* m_ageBox = nullptr;
    QListWidget* m_handicapsList = nullptr;   // "listaUlomnosci"
    QListWidget* m_abilitiesList = nullptr;   // "listaZdolnosci"
    QListWidget* m_tradesList = nullptr;
    QPlainTextEdit* m_notesText = nullptr;
    QCheckBox* m_drawTraitsCheck = nullptr;
};

}  // namespace tolvek
