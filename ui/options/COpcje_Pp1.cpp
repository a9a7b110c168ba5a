/*
 * Builds the "Domyślne 1" page. It has a grid of four combo boxes and a name box, a check box for
 * drawing handicaps and abilities, and two three-button print choices. Each control is bound to a
 * member of the page. Fields lists the member and record-field pairs once, and CopyFrom and
 * CopyInto run it with kIntoPage or kIntoRecord.
 */
#include "ui/options/COpcje_Pp1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/Opcje.h"
#include "ui/common/TextBridge.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/TextBoxes.h"

namespace tolvek {

namespace {

// A print setting: three option buttons "Pytaj", "Tak", "Nie" (0, 1, 2).
std::vector<QAbstractButton*> PrintChoice(QWidget* parent, QVBoxLayout* layout, const char* title, const char* name) {
    // The group's name also starts each button's name, for example "drukujBron" gives
    // "drukujBronPytaj".
    QGroupBox* group = MakeGroupBox(parent, title, name);
    auto* row = new QHBoxLayout(group);
    std::vector<QAbstractButton*> buttons;
    for (const char* text : {"Pytaj", "Tak", "Nie"}) {
        // The QByteArray temporary holds the joined name until the call returns.
        QRadioButton* button = MakeRadioButton(group, text, (QByteArray(name) + text).constData());
        row->addWidget(button);
        // Buttons are pushed in the order Pytaj, Tak, Nie, the order that gives the values 0, 1
        // and 2 bound by bindGroup.
        buttons.push_back(button);
    }
    row->addStretch(1);
    layout->addWidget(group);
    return buttons;
}

}  // namespace

COpcje_Pp1::COpcje_Pp1(QWidget* parent) : COpcjePage(QString::fromUtf8("Domyślne 1"), parent) {
    setObjectName(QStringLiteral("COpcje_Pp1"));
    auto* page = new QVBoxLayout(this);
    page->addLayout(BuildDefaultsGrid());

    QCheckBox* losuj = MakeCheckBox(this, "Domyślne ustawienie losowania ułomności i zdolności", "losujZDiUl");
    page->addWidget(losuj);
    m_binder.bindCheck(losuj, m_losuj);
    m_binder.bindGroup(PrintChoice(this, page, "Drukowanie Broni:", "drukujBron"), m_drukuj_bron);
    m_binder.bindGroup(PrintChoice(this, page, "Drukowanie ekwipunku", "drukujEkw"), m_drukuj_ekw);
    page->addStretch(1);
}

// The two professions, the race, the alignment and the name of a new character.
QGridLayout* COpcje_Pp1::BuildDefaultsGrid() {
    QComboBox* profesja1 = MakeComboBox(this, "profesja1");
    AddComboTexts(profesja1, kProfessionCount, ProfessionName);
    QComboBox* profesja2 = MakeComboBox(this, "profesja2");
    // kNoSecondProfession + 1 entries, so the last index equals kNoSecondProfession. Choosing it
    // stores that value, meaning no second profession.
    AddComboTexts(profesja2, kNoSecondProfession + 1, ProfessionName);  // the last: no second profession
    QComboBox* rasa = MakeComboBox(this, "rasa");
    // The combo's indexes follow the order of Races(), so m_rasa is a position in that list; the
    // same holds for Alignments() and m_charakter.
    AddComboEntries(rasa, Races(), Races().size(), [](const RaceInfo& race) { return race.name; });
    QComboBox* charakter = MakeComboBox(this, "charakter");
    AddComboEntries(charakter, Alignments(), Alignments().size(),
                    [](const AlignmentInfo& alignment) { return alignment.name; });
    QLineEdit* imie = MakeTextBox(this, QStringLiteral("imie"));

    auto* grid = new QGridLayout;
    grid->addWidget(MakeLabel(this, "Profesje:"), 0, 0);
    grid->addWidget(profesja1, 0, 1);
    grid->addWidget(MakeLabel(this, "---"), 0, 2, Qt::AlignHCenter);
    grid->addWidget(profesja2, 0, 3);
    grid->addWidget(MakeLabel(this, "Rasa:"), 1, 0);
    grid->addWidget(rasa, 1, 1);
    grid->addWidget(MakeLabel(this, "Charakter:"), 2, 0);
    grid->addWidget(charakter, 2, 1);
    grid->addWidget(MakeLabel(this, "Imie:"), 3, 0);
    grid->addWidget(imie, 3, 1);
    grid->setColumnStretch(4, 1);

    // All bindings refer to members of the page, so the binder writes only into the page. The
    // record changes only when CopyInto runs.
    m_binder.bindIndex(profesja1, m_profesja1);
    m_binder.bindIndex(profesja2, m_profesja2);
    m_binder.bindIndex(rasa, m_rasa);
    m_binder.bindIndex(charakter, m_charakter);
    m_binder.bindText(imie, m_imie);
    return grid;
}

// Page and Record are deduced with their constness. CopyFrom passes a const record and CopyInto a
// const page, so one list serves both directions, and a pair copied the wrong way fails to
// compile.
template <typename Page, typename Record, typename Copy>
void COpcje_Pp1::Fields(Page& page, Record& o, Copy copy) {
    copy(page.m_profesja1, o.m_domyslna_profesja1);
    copy(page.m_profesja2, o.m_domyslna_profesja2);
    copy(page.m_rasa, o.m_rasa);
    copy(page.m_charakter, o.m_charakter);
    copy(page.m_imie, o.m_imie);
    copy(page.m_losuj, o.m_losuj_ZDiUl);
    // The whole 0 … 2 choice goes to the field, not a yes or no.
    copy(page.m_drukuj_bron, o.m_drukuj_bron_pytaj);
    copy(page.m_drukuj_ekw, o.m_drukuj_ekw_pytaj);
}

void COpcje_Pp1::CopyFrom(const COpcje& o) { Fields(*this, o, kIntoPage); }

void COpcje_Pp1::CopyInto(COpcje& o) const { Fields(*this, o, kIntoRecord); }

}  // namespace tolvek
