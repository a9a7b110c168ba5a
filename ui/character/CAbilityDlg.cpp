#include "ui/character/CAbilityDlg.h"

#include "character/Abilities.h"
#include "ui/character/TraitChooserDescriptor.h"

namespace tolvek {

namespace {

// "Losuj": "Wylosuj jaką" rows first, then "Wylosuj czy ma" rows by their chances.
const TraitChooserDescriptor kAbilityChooser = {
    "Losuj / wybierz zdolności", "Zdolność %1:", kAbilityCodes, kNoAbility, &AbilityChooserText,
    &DrawAbilityChooser,
};

}  // namespace

CAbilityDlg::CAbilityDlg(QWidget* parent) : CTraitChooserDlg(kAbilityChooser, parent) {}

}  // namespace tolvek
