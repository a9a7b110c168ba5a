#include "ui/character/CHandicapDlg.h"

#include "ui/character/TraitChooserDescriptor.h"

namespace tolvek {

namespace {

// "Losuj": "Wylosuj jaką" rows first, then "Wylosuj czy ma" rows by their chances.
const TraitChooserDescriptor kHandicapChooser = {
    "Losuj / wybierz ułomności", "Ułomność %1:", kHandicapCodes, kNoHandicap, &HandicapChooserText,
    &DrawHandicapChooser,
};

}  // namespace

CHandicapDlg::CHandicapDlg(QWidget* parent) : CTraitChooserDlg(kHandicapChooser, parent) {}

}  // namespace tolvek
