#pragma once
// CAbilityDlg: "Losuj / wybierz zdolności", the chooser of the seven ability
// slots (catalogue codes 0..49, 49 "[brak]"). See CTraitChooserDlg.

#include "ui/character/CTraitChooserDlg.h"

namespace tolvek {

class CAbilityDlg : public CTraitChooserDlg {
    Q_OBJECT
public:
    explicit CAbilityDlg(QWidget* parent = nullptr);
};

}  // namespace tolvek
