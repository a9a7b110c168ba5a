#pragma once
// CResistanceDlg: the resistance calculator ("Losowanie Odporności"). The game
// master types the eleven attributes of any being, picks its race and one or two
// professions and presses "Generuj" to roll its two bases and ten resistances
// (tools/Resistance.h). Nothing is kept once the window closes.
//
// "Generuj" is both the default and the cancel button: Enter, Escape and the
// close box all roll again; only "OK" closes the window.
//
//   CResistanceDlg dlg(parent);
//   dlg.exec();

#include <QDialog>

#include "tools/Resistance.h"
#include "ui/common/FormBinder.h"

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QPushButton;

namespace tolvek {

class AttributePanel;

class CResistanceDlg : public QDialog {
    Q_OBJECT
public:
    explicit CResistanceDlg(QWidget* parent = nullptr);

    // The window's fields as the last "Generuj" left them.
    const ResistanceForm& Form() const { return m_form; }

    // "Generuj": read the lists and the 23 boxes, roll, show everything again.
    void OnGenerate();

public slots:
    // Escape and the close box end here: they roll again instead of closing.
    void reject() override;

private:
    AttributePanel* MakeOneRowPanel(bool withAttributes);
    QGridLayout* BuildListsGrid();
    QHBoxLayout* BuildOkRow();
    void BindBoxes();

    ResistanceForm m_form;
    FormBinder m_binder{this};
    AttributePanel* m_attributesPanel = nullptr;
    AttributePanel* m_resistancesPanel = nullptr;
    QComboBox* m_raceCombo = nullptr;
    QComboBox* m_profession1Combo = nullptr;
    QComboBox* m_profession2Combo = nullptr;
    QPushButton* m_generateButton = nullptr;
    QPushButton* m_okButton = nullptr;
};

}  // namespace tolvek
