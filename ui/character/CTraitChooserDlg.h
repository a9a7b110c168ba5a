#pragma once
// CTraitChooserDlg: the chooser of handicaps or abilities. Seven rows, each a
// mode list ("Wybierz", "Wylosuj jaką", "Wylosuj czy ma", "Nie") and a
// catalogue list; "Losuj" draws the rows by their modes; "OK" hands back the
// seven list positions and their shown texts whatever the modes say.
//
//   CHandicapDlg chooser(this);
//   if (chooser.exec() == QDialog::Accepted) use(chooser.Codes(), chooser.Texts());
//
// It opens with every mode "Wylosuj czy ma" and every entry "[brak]"; nothing
// of an earlier use is remembered. Cancel, Escape and the close box hand back
// nothing. CHandicapDlg and CAbilityDlg are this window with their catalogue.
//
// objectNames: mode lists "tryb1".."tryb7", catalogue lists "lista1".."lista7",
// their labels "etykieta1".., buttons "losuj", "ok", "cancel".

#include <array>
#include <string>

#include <QDialog>

#include "character/Player.h"  // kHandicapSlots, kAbilitySlots
#include "ui/common/FormBinder.h"

class QComboBox;
class QGridLayout;

namespace tolvek {

inline constexpr int kChooserRows = 7;
static_assert(kHandicapSlots == kChooserRows && kAbilitySlots == kChooserRows);

struct TraitChooserDescriptor;

class CTraitChooserDlg : public QDialog {
    Q_OBJECT
public:
    // After OK: the catalogue code (list position) of each row, and its text (CP1250).
    const std::array<int, kChooserRows>& Codes() const { return m_codes; }
    const std::array<std::string, kChooserRows>& Texts() const { return m_texts; }

    QComboBox* ModeList(int row) const { return m_modeCombos.at(row); }
    QComboBox* CatalogueList(int row) const { return m_catalogueCombos.at(row); }

    void accept() override;

protected:
    CTraitChooserDlg(const TraitChooserDescriptor& descriptor, QWidget* parent);

private:
    // The label and the two lists of row 0 … 6, on grid row `row`, bound to the row's fields.
    void BuildRow(QGridLayout* rows, int row);
    void OnDraw();

    const TraitChooserDescriptor& m_descriptor;
    FormBinder m_binder;
    std::array<int, kChooserRows> m_modes{};
    std::array<int, kChooserRows> m_codes{};
    std::array<std::string, kChooserRows> m_texts;
    std::array<QComboBox*, kChooserRows> m_modeCombos{};
    std::array<QComboBox*, kChooserRows> m_catalogueCombos{};
};

}  // namespace tolvek
