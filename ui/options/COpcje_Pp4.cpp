/*
 * Edits the racial base attribute values of the nine races. It keeps the men's and women's values
 * in two arrays that share one grid of boxes through two binders. CopyFrom fills both arrays from
 * the record, and CopyInto writes each array back into its own sex's rows. ShowData and TakeData
 * move values only between the boxes and the array of the sex now chosen (m_plec). The radio
 * buttons call ShowSex, which takes the boxes into the old set before it shows the new one.
 */
#include "ui/options/COpcje_Pp4.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/options/COpcjeAttributeBonusPage.h"
#include "ui/widgets/Controls.h"

namespace tolvek {

namespace {

// These are the grid's row labels with their race codes, in the grid's row order, so the order
// decides which race each row edits.
constexpr COpcjeTablePage::Row kPageRows[COpcjeTablePage::kRows] = {
    {"Ludzie", kCzlowiek}, {"Półelfy", kPolElf},         {"Elfy", kElf},
    {"Półorki", kPolOrk},  {"Półolbrzymy", kPolOlbrzym}, {"Krasnoludy", kKrasnolud},
    {"Gnomy", kGnom},      {"Hobbici", kHobbit},         {"Reptilioni", kReptilion},
};

}  // namespace

COpcje_Pp4::COpcje_Pp4(QWidget* parent)
    : COpcjeTablePage({"Wspólczynniki rasowe", "Bazowe wartości rasowe współczynników", "Rasa:", nullptr,
                       COpcjeAttributeBonusPage::AttributeColumns(), kPageRows},
                      parent),
      m_womenBinder(this) {
    setObjectName(QStringLiteral("COpcje_Pp4"));
    m_binder.setCentreNumbers(true);
    m_womenBinder.setCentreNumbers(true);
    // Both binders are bound to the same boxes, so only the binder of the shown sex may show or
    // take values at any time.
    BindCells(m_binder, m_men);
    BindCells(m_womenBinder, m_women);

    // The cast relies on the base page laying itself out with a QVBoxLayout. Index 1 places the
    // row of buttons just after the layout's first item.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, BuildSexChoice());
}

// "Mężczyźni" and "Kobiety", under the title.
QWidget* COpcje_Pp4::BuildSexChoice() {
    QWidget* sexes = Named(new QWidget(this), "plec");
    auto* row = new QHBoxLayout(sexes);
    row->setContentsMargins(0, 0, 0, 0);
    m_menRadio = MakeRadioButton(sexes, "Mężczyźni", "mezczyzni");
    m_womenRadio = MakeRadioButton(sexes, "Kobiety", "kobiety");
    m_menRadio->setChecked(true);
    row->addWidget(m_menRadio);
    row->addWidget(m_womenRadio);
    row->addStretch(1);
    // toggled also fires with false on the button that turns off, and that call is ignored, so
    // each switch runs ShowSex once.
    connect(m_menRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ShowSex(kMale);
    });
    connect(m_womenRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ShowSex(kFemale);
    });
    return sexes;
}

void COpcje_Pp4::CopyFrom(const COpcje& opcje) {
    for (int r = 0; r < kRows; ++r) {
        // RaceBase is read here and assigned through in CopyInto, so both sexes are copied in one
        // pass. The boxes change only when ShowData runs.
        m_men[static_cast<std::size_t>(r)] = opcje.RaceBase(RowCode(r), kMale);
        m_women[static_cast<std::size_t>(r)] = opcje.RaceBase(RowCode(r), kFemale);
    }
}

void COpcje_Pp4::CopyInto(COpcje& opcje) const {
    for (int r = 0; r < kRows; ++r) {
        opcje.RaceBase(RowCode(r), kMale) = m_men[static_cast<std::size_t>(r)];
        opcje.RaceBase(RowCode(r), kFemale) = m_women[static_cast<std::size_t>(r)];
    }
}

// Only the shown sex's binder moves values, so the other array keeps what CopyFrom or the last
// switch left in it.
void COpcje_Pp4::ShowData() { Binder(m_plec).show(); }

bool COpcje_Pp4::TakeData() { return Binder(m_plec).take(); }

bool COpcje_Pp4::ShowSex(unsigned char plec) {
    // Any value other than kFemale counts as kMale.
    plec = plec == kFemale ? kFemale : kMale;
    if (plec != m_plec) {
        // If the take fails, the old sex's button is checked again with signals blocked, so the
        // reverted toggle does not call ShowSex again.
        if (!TakeData()) {
            // The bad box stays on screen with the sex it belongs to.
            const QSignalBlocker quietMen(m_menRadio), quietWomen(m_womenRadio);
            (m_plec == kMale ? m_menRadio : m_womenRadio)->setChecked(true);
            if (QWidget* bad = Binder(m_plec).lastFailure()) bad->setFocus();
            return false;
        }
        m_plec = plec;
        ShowData();
    }
    // The button is checked even when the sex has not changed, so a direct call also leaves the
    // buttons in step. Signals are blocked to avoid re-entering this method.
    const QSignalBlocker quietMen(m_menRadio), quietWomen(m_womenRadio);
    (plec == kMale ? m_menRadio : m_womenRadio)->setChecked(true);
    return true;
}

}  // namespace tolvek
