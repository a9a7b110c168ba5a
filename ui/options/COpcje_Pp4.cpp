#include "ui/options/COpcje_Pp4.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/options/COpcjeAttributeBonusPage.h"

namespace tolvek {

namespace {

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
    BindCells(m_binder, m_men);
    BindCells(m_womenBinder, m_women);

    auto* sexes = new QWidget(this);
    sexes->setObjectName(QStringLiteral("plec"));
    auto* row = new QHBoxLayout(sexes);
    row->setContentsMargins(0, 0, 0, 0);
    m_menButton = new QRadioButton(QString::fromUtf8("Mężczyźni"), sexes);
    m_menButton->setObjectName(QStringLiteral("mezczyzni"));
    m_womenButton = new QRadioButton(QStringLiteral("Kobiety"), sexes);
    m_womenButton->setObjectName(QStringLiteral("kobiety"));
    m_menButton->setChecked(true);
    row->addWidget(m_menButton);
    row->addWidget(m_womenButton);
    row->addStretch(1);
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, sexes);

    connect(m_menButton, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ShowSex(kMale);
    });
    connect(m_womenButton, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ShowSex(kFemale);
    });
}

void COpcje_Pp4::CopyFrom(const COpcje& opcje) {
    for (int r = 0; r < kRows; ++r) {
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

void COpcje_Pp4::ShowData() { Binder(m_plec).show(); }

bool COpcje_Pp4::TakeData() { return Binder(m_plec).take(); }

bool COpcje_Pp4::ShowSex(unsigned char plec) {
    plec = plec == kFemale ? kFemale : kMale;
    if (plec != m_plec) {
        if (!TakeData()) {
            // The bad box stays on screen with the sex it belongs to.
            const QSignalBlocker quietMen(m_menButton), quietWomen(m_womenButton);
            (m_plec == kMale ? m_menButton : m_womenButton)->setChecked(true);
            if (QWidget* bad = Binder(m_plec).lastFailure()) bad->setFocus();
            return false;
        }
        m_plec = plec;
        ShowData();
    }
    const QSignalBlocker quietMen(m_menButton), quietWomen(m_womenButton);
    (plec == kMale ? m_menButton : m_womenButton)->setChecked(true);
    return true;
}

}  // namespace tolvek
