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
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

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

private:
    void BuildControls();
    void BindControls();

    // All boxes into the form, up to a malformed number box (message and focus given).
    void ReadControls();
    // Every box and list from the form.
    void ShowFields();
    // The three list boxes: trades, handicap names, ability names.
    void ShowLists();

    void OnGeneruj();
    void OnZapisz();
    void OnUlomnosci();
    void OnZdolnosci();
    void OnBron();
    void OnZbroja();

    const COpcje& m_opcje;
    std::unique_ptr<CharacterForm> m_form;
    FormBinder m_binder;

    // Option-button groups as positions: sex 0 "Mężczyzna", 1 "Kobieta";
    // origin modes 0 "Wybierz", 1 "Wylosuj ".
    int m_plec = 0;
    int m_miejsceTryb = 1;
    int m_kspTryb = 1;

    QPushButton* m_generuj = nullptr;
    QPushButton* m_anuluj = nullptr;
    QPushButton* m_zapisz = nullptr;
    QPushButton* m_ulomnosciButton = nullptr;
    QPushButton* m_zdolnosciButton = nullptr;
    QPushButton* m_bronButton = nullptr;
    QPushButton* m_zbrojaButton = nullptr;
    QRadioButton* m_mezczyzna = nullptr;
    QRadioButton* m_kobieta = nullptr;
    QComboBox* m_rasa = nullptr;
    QComboBox* m_profesja1 = nullptr;
    QComboBox* m_profesja2 = nullptr;
    QComboBox* m_charakter = nullptr;
    QLineEdit* m_poz1 = nullptr;
    QLineEdit* m_poz2 = nullptr;
    QComboBox* m_miejsceUr = nullptr;
    QRadioButton* m_miejsceWybierz = nullptr;
    QRadioButton* m_miejsceWylosuj = nullptr;
    QComboBox* m_ksp = nullptr;
    QRadioButton* m_kspWybierz = nullptr;
    QRadioButton* m_kspWylosuj = nullptr;
    AttributePanel* m_attributes = nullptr;
    QLineEdit* m_tytul = nullptr;
    QLineEdit* m_imie = nullptr;
    QLineEdit* m_wzrost = nullptr;
    QLineEdit* m_waga = nullptr;
    QLineEdit* m_wiek = nullptr;
    QListWidget* m_listaUlomnosci = nullptr;
    QListWidget* m_listaZdolnosci = nullptr;
    QListWidget* m_zawody = nullptr;
    QPlainTextEdit* m_uwagi = nullptr;
    QCheckBox* m_losujZDiUl = nullptr;
};

}  // namespace tolvek
