#pragma once
// CHandicapDlg: "Losuj / wybierz ułomności", the chooser of the seven handicap
// slots (catalogue codes 0..51, 51 "[brak]"). See CTraitChooserDlg.

#include "ui/character/CTraitChooserDlg.h"

namespace tolvek {

class CHandicapDlg : public CTraitChooserDlg {
    Q_OBJECT
public:
    explicit CHandicapDlg(QWidget* parent = nullptr);
};

}  // namespace tolvek
