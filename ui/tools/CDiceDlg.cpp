#include "ui/tools/CDiceDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/Manual.h"
#include "ui/common/TabOrder.h"
#include "ui/common/TextBridge.h"
#include "ui/services/Services.h"
#include "ui/tools/DiceResultsView.h"
#include "ui/widgets/CommandButtons.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/ProgressDialog.h"

namespace tolvek {

namespace {

MessageIcon IconOf(DiceMessageIcon icon) {
    switch (icon) {
        case DiceMessageIcon::Information: return MessageIcon::Information;
        case DiceMessageIcon::Stop: return MessageIcon::Error;
        case DiceMessageIcon::None: break;
    }
    return MessageIcon::None;
}

}  // namespace

CDiceDlg::CDiceDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CDiceDlg"));
    setWindowTitle(QString::fromUtf8("Kości"));
    SetHelpSection(this, "kosci");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(BuildRollRow());
    m_wynikiView = Named(new DiceResultsView(this), "wyniki");
    layout->addWidget(m_wynikiView, 1);
    layout->addLayout(BuildStatisticsRow());
    layout->addLayout(BuildExitRow());
    resize(520, 360);
    OrderTabsByLayout(this);
    BindBoxes();
}

// The die box (with the check box under it), the number box, "Generuj" and "Czyść".
QGridLayout* CDiceDlg::BuildRollRow() {
    m_koscCombo = MakeComboBox(this, "kosc", true);  // Enter rolls; it adds nothing to the list
    AddComboEntries(m_koscCombo, kDieList, kDieList.size(), [](const DieListEntry& entry) { return entry.text; });
    m_koscCombo->setCurrentIndex(0);
    m_koscCombo->setMinimumWidth(m_koscCombo->fontMetrics().horizontalAdvance(QStringLiteral("K1000000")) + 40);
    m_iloscBox = MakeNumberBox(this, QStringLiteral("iloscRzutow"), u"0000000000");
    m_premiowanyCheck = MakeCheckBox(this, "Rzut Premiowany", "rzutPremiowany");

    // Every button is auto-default: Enter presses the button that has the focus,
    // and "Generuj" when a box has it.
    QPushButton* generuj = MakeButton(this, "&Generuj", "generuj");
    generuj->setDefault(true);
    QPushButton* czysc = MakeButton(this, "&Czyść", "czysc");
    connect(generuj, &QPushButton::clicked, this, &CDiceDlg::OnGeneruj);
    connect(czysc, &QPushButton::clicked, this, &CDiceDlg::OnCzysc);

    auto* row = new QGridLayout;
    row->addWidget(Named(MakeLabel(this, "Wybór kości:", m_koscCombo), "koscLabel"), 0, 0);
    row->addWidget(m_koscCombo, 0, 1);
    row->addWidget(Named(MakeLabel(this, "Ilość rzutów:", m_iloscBox), "iloscRzutowLabel"), 0, 2);
    row->addWidget(m_iloscBox, 0, 3);
    row->addWidget(generuj, 0, 4);
    row->addWidget(czysc, 0, 5);
    row->addWidget(m_premiowanyCheck, 1, 1, 1, 3);
    row->setColumnStretch(1, 1);
    return row;
}

QHBoxLayout* CDiceDlg::BuildStatisticsRow() {
    static constexpr CommandButton<CDiceDlg> kStatistics[] = {
        {"Śr&ednia", "srednia", &CDiceDlg::OnSrednia},
        {"&Suma", "suma", &CDiceDlg::OnSuma},
        {"Najwię&ksza", "najwieksza", &CDiceDlg::OnNajwieksza},
        {"Najm&niejsza", "najmniejsza", &CDiceDlg::OnNajmniejsza},
    };
    auto* row = new QHBoxLayout;
    for (QPushButton* button : MakeCommandButtons<CDiceDlg>(this, this, kStatistics)) row->addWidget(button);
    return row;
}

QHBoxLayout* CDiceDlg::BuildExitRow() {
    QPushButton* wyjscie = MakeButton(this, "&Wyjście", "wyjscie");
    connect(wyjscie, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(wyjscie);
    return row;
}

void CDiceDlg::BindBoxes() {
    // Reading order: the number of rolls first; when it is malformed the die
    // text and the check box are not read either.
    m_binder.setCentreNumbers(true);
    m_binder.bindUInt(m_iloscBox, m_form.count);
    m_binder.bindText(m_koscCombo, m_form.dieText);
    m_binder.bindCheck(m_premiowanyCheck, m_form.openEnded);
    m_binder.show();
}

void CDiceDlg::OnGeneruj() {
    // A malformed number of rolls has been reported by take(); the press goes on
    // with the previous fields.
    m_binder.take();
    const DieChoice choice = ChooseDie(FindDieListEntry(m_form.dieText), m_form.dieText, m_form.openEnded);
    if (!choice.die) {
        Services::messages().warning(this, FromCp(choice.message));
        return;
    }
    if (const std::string refusal = m_series.CheckRollCount(m_form.count); !refusal.empty()) {
        Services::messages().warning(this, FromCp(refusal));
        return;
    }
    RollPress(*choice.die, m_form.count);
    m_binder.show();
}

void CDiceDlg::RollPress(const DieSides& die, std::uint64_t count) {
    CDicePress press(m_series, die, count);
    if (press.Done()) return;
    m_wynikiView->appendEntries(press.Step());
    if (press.Done()) return;

    // More than one step: the rest behind a progress dialog that can stop it.
    const auto progress = MakeProgressDialog(this, "Rzucam kośćmi…", "postep", Qt::WindowModal);
    while (!press.Done()) {
        m_wynikiView->appendEntries(press.Step());
        progress->setValue(static_cast<int>(press.Rolled() * kProgressSteps / press.Count()));
        if (progress->wasCanceled()) break;
    }
}

void CDiceDlg::OnCzysc() {
    m_series.Clear();
    m_wynikiView->clearEntries();
    m_binder.show();
}

void CDiceDlg::ShowStatistic(const DiceMessage& message) {
    Services::messages().show(this, {FromCp(message.text), IconOf(message.icon)});
}

void CDiceDlg::OnSrednia() { ShowStatistic(m_series.Average()); }
void CDiceDlg::OnSuma() { ShowStatistic(m_series.Sum()); }
void CDiceDlg::OnNajwieksza() { ShowStatistic(m_series.Largest()); }
void CDiceDlg::OnNajmniejsza() { ShowStatistic(m_series.Smallest()); }

}  // namespace tolvek
