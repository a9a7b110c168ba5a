#pragma once
// CTreasureDlg: the treasure generator ("Losowanie skarbów"). For each treasure
// type A-F a chance (left box) and an amount (right box); "Losuj" appends a
// fresh draw to the treasure text, which the user may edit. The text can be
// cleared, its coin purses summed up, saved as a .txt file or printed (menu
// "Skarb"). Nothing is kept once the window closes.
//
// The menu command reloads the options record and hands over its twelve numbers:
//
//   CTreasureDlg dlg(parent);
//   app.ReloadOptions();
//   dlg.SetStartingNumbers(TreasureSettingsFrom(opcje));
//   dlg.exec();
//
// A large draw, and the filling of the text box with it, runs in steps behind a
// progress dialog that can cancel it; a cancelled draw changes nothing. The box
// only grows at its end after a draw; it is read back only when the user has
// edited it. Numbers that could give more than
// kMaxTreasureEntries entries are refused before anything is rolled.

#include <functional>
#include <string>
#include <string_view>

#include <QDialog>

#include "tools/Treasure.h"
#include "ui/common/FormBinder.h"

class QGroupBox;
class QHBoxLayout;
class QMenuBar;
class QPlainTextEdit;

namespace tolvek {

class CTreasureDlg : public QDialog {
    Q_OBJECT
public:
    explicit CTreasureDlg(QWidget* parent = nullptr);

    // The twelve numbers the window opens with (the options record's chances and
    // amounts); the treasure starts empty.
    void SetStartingNumbers(const TreasureSettings& settings);

    const TreasureState& State() const { return m_state; }
    QPlainTextEdit* TextBox() const { return m_treasureText; }

    // The buttons and the menu "Skarb".
    void OnDraw();
    void OnClear();
    void OnCountPurses();
    void OnSave();
    void OnPrint();

private:
    QMenuBar* BuildMenu();
    QGroupBox* BuildNumbersGroup();
    QHBoxLayout* BuildButtonRow();
    // Takes the text box into the treasure text; false when it holds characters
    // the code page cannot hold (the user has been told).
    bool ReadTextBox();
    // Runs the draw and puts its lines at the end of the text box; false when
    // cancelled (the box then stays as it was).
    bool DrawIntoBox(TreasureDraw& draw);
    // Puts lines at the end of the text box a piece at a time, asking
    // goOn(fraction put in) between pieces; false, with the box as it was, when
    // goOn says stop.
    bool AppendToBox(std::string_view lines, const std::function<bool(double filled)>& goOn);
    void ShowFields();

    TreasureState m_state;
    std::string m_boxText;  // the text box as "Losuj" or "Zapisz" last read it
    FormBinder m_numbers{this};
    FormBinder m_text{this};
    QMenuBar* m_menuBar = nullptr;
    QPlainTextEdit* m_treasureText = nullptr;
};

}  // namespace tolvek
