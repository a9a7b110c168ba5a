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

namespace tolvek {

namespace {

QComboBox* DropDown(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// A print setting: three option buttons "Pytaj", "Tak", "Nie" (0, 1, 2).
std::vector<QAbstractButton*> PrintChoice(QWidget* parent, QVBoxLayout* layout, const char* title, const char* name) {
    auto* group = new QGroupBox(QString::fromUtf8(title), parent);
    group->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(group);
    std::vector<QAbstractButton*> buttons;
    for (const char* text : {"Pytaj", "Tak", "Nie"}) {
        auto* button = new QRadioButton(QString::fromLatin1(text), group);
        button->setObjectName(QString::fromLatin1(name) + QString::fromLatin1(text));
        row->addWidget(button);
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
    auto* grid = new QGridLayout;

    QComboBox* profesja1 = DropDown(this, "profesja1");
    QComboBox* profesja2 = DropDown(this, "profesja2");
    for (int code = 0; code <= kNoSecondProfession; ++code) {
        const QString name = FromCp(ProfessionName(code));
        if (code < kProfessionCount) profesja1->addItem(name);
        profesja2->addItem(name);
    }
    QComboBox* rasa = DropDown(this, "rasa");
    for (const RaceInfo& race : Races()) rasa->addItem(FromCp(race.name));
    QComboBox* charakter = DropDown(this, "charakter");
    for (const AlignmentInfo& alignment : Alignments()) charakter->addItem(FromCp(alignment.name));
    auto* imie = new QLineEdit(this);
    imie->setObjectName(QStringLiteral("imie"));

    grid->addWidget(new QLabel(QStringLiteral("Profesje:"), this), 0, 0);
    grid->addWidget(profesja1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("---"), this), 0, 2, Qt::AlignHCenter);
    grid->addWidget(profesja2, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Rasa:"), this), 1, 0);
    grid->addWidget(rasa, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Charakter:"), this), 2, 0);
    grid->addWidget(charakter, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Imie:"), this), 3, 0);
    grid->addWidget(imie, 3, 1);
    grid->setColumnStretch(4, 1);
    page->addLayout(grid);

    auto* losuj = new QCheckBox(QString::fromUtf8("Domyślne ustawienie losowania ułomności i zdolności"), this);
    losuj->setObjectName(QStringLiteral("losujZDiUl"));
    page->addWidget(losuj);

    const auto bron = PrintChoice(this, page, "Drukowanie Broni:", "drukujBron");
    const auto ekw = PrintChoice(this, page, "Drukowanie ekwipunku", "drukujEkw");
    page->addStretch(1);

    m_binder.bindIndex(profesja1, m_profesja1);
    m_binder.bindIndex(profesja2, m_profesja2);
    m_binder.bindIndex(rasa, m_rasa);
    m_binder.bindIndex(charakter, m_charakter);
    m_binder.bindText(imie, m_imie);
    m_binder.bindCheck(losuj, m_losuj);
    m_binder.bindGroup(bron, m_drukujBron);
    m_binder.bindGroup(ekw, m_drukujEkw);
}

template <typename Page, typename Record, typename Copy>
void COpcje_Pp1::Fields(Page& page, Record& o, Copy copy) {
    copy(page.m_profesja1, o.m_domyslna_profesja1);
    copy(page.m_profesja2, o.m_domyslna_profesja2);
    copy(page.m_rasa, o.m_rasa);
    copy(page.m_charakter, o.m_charakter);
    copy(page.m_imie, o.m_imie);
    copy(page.m_losuj, o.m_losuj_ZDiUl);
    copy(page.m_drukujBron, o.m_drukuj_bron_pytaj);
    copy(page.m_drukujEkw, o.m_drukuj_ekw_pytaj);
}

void COpcje_Pp1::CopyFrom(const COpcje& o) { Fields(*this, o, kIntoPage); }

void COpcje_Pp1::CopyInto(COpcje& o) const { Fields(*this, o, kIntoRecord); }

}  // namespace tolvek
