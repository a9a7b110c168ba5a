/*
 * Builds the dice window and runs its presses. The constructor lays out the roll row, the results
 * view, the statistics buttons and the exit row, then binds the count box, die box and check box
 * to m_form. "Generuj" takes the form into m_form, turns the die text into a die, checks the count
 * against m_series, rolls step by step into the results view and shows the form again. "Czyść"
 * empties both m_series and the view. The statistics buttons only report what m_series already
 * holds.
 */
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

// Any icon value not listed, like None, ends up as MessageIcon::None.
MessageIcon IconOf(DiceMessageIcon icon) {
    switch (icon) {
        case DiceMessageIcon::Information: return MessageIcon::Information;
        case DiceMessageIcon::Stop: return MessageIcon::Error;
        case DiceMessageIcon::None: break;
    }
    return MessageIcon::None;
}

}  // namespace

// BindBoxes must come after the build calls, because it binds to the boxes those calls create.
CDiceDlg::CDiceDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CDiceDlg"));
    setWindowTitle(QString::fromUtf8("Kości"));
    SetHelpSection(this, "kosci");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(BuildRollRow());
    m_resultsView = Named(new DiceResultsView(this), "wyniki");
    layout->addWidget(m_resultsView, 1);
    layout->addLayout(BuildStatisticsRow());
    layout->addLayout(BuildExitRow());
    resize(520, 360);
    OrderTabsByLayout(this);
    BindBoxes();
}

// The die box (with the check box under it), the number box, "Generuj" and "Czyść".
QGridLayout* CDiceDlg::BuildRollRow() {
    m_dieCombo = MakeComboBox(this, "kosc", true);  // Enter rolls; it adds nothing to the list
    AddComboEntries(m_dieCombo, kDieList, kDieList.size(), [](const DieListEntry& entry) { return entry.text; });
    m_dieCombo->setCurrentIndex(0);
    // Wide enough to show "K1000000", plus 40 pixels for the arrow and margins.
    m_dieCombo->setMinimumWidth(m_dieCombo->fontMetrics().horizontalAdvance(QStringLiteral("K1000000")) + 40);
    m_countBox = MakeNumberBox(this, QStringLiteral("iloscRzutow"), u"0000000000");
    m_openEndedCheck = MakeCheckBox(this, "Rzut Premiowany", "rzutPremiowany");

    // Every button is auto-default: Enter presses the button that has the focus,
    // and "Generuj" when a box has it.
    QPushButton* generuj = MakeButton(this, "&Generuj", "generuj");
    generuj->setDefault(true);
    QPushButton* czysc = MakeButton(this, "&Czyść", "czysc");
    connect(generuj, &QPushButton::clicked, this, &CDiceDlg::OnGenerate);
    connect(czysc, &QPushButton::clicked, this, &CDiceDlg::OnClear);

    auto* row = new QGridLayout;
    row->addWidget(Named(MakeLabel(this, "Wybór kości:", m_dieCombo), "koscLabel"), 0, 0);
    row->addWidget(m_dieCombo, 0, 1);
    row->addWidget(Named(MakeLabel(this, "Ilość rzutów:", m_countBox), "iloscRzutowLabel"), 0, 2);
    row->addWidget(m_countBox, 0, 3);
    row->addWidget(generuj, 0, 4);
    row->addWidget(czysc, 0, 5);
    // The check box spans columns 1 to 3 on the second row, so it sits under the die box.
    row->addWidget(m_openEndedCheck, 1, 1, 1, 3);
    row->setColumnStretch(1, 1);
    return row;
}

QHBoxLayout* CDiceDlg::BuildStatisticsRow() {
    static constexpr CommandButton<CDiceDlg> kStatistics[] = {
        {"Śr&ednia", "srednia", &CDiceDlg::OnAverage},
        {"&Suma", "suma", &CDiceDlg::OnSum},
        {"Najwię&ksza", "najwieksza", &CDiceDlg::OnLargest},
        {"Najm&niejsza", "najmniejsza", &CDiceDlg::OnSmallest},
    };
    auto* row = new QHBoxLayout;
    // Adds one button per table entry, in table order.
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
    m_binder.bindUInt(m_countBox, m_form.count);
    m_binder.bindText(m_dieCombo, m_form.dieText);
    m_binder.bindCheck(m_openEndedCheck, m_form.openEnded);
    // Fills the boxes from m_form's starting values.
    m_binder.show();
}

void CDiceDlg::OnGenerate() {
    // A malformed number of rolls has been reported by take(); the press goes on
    // with the previous fields.
    m_binder.take();
    // ChooseDie gets both the list entry matched by the text and the raw text, so a die that is
    // not on the list can still be chosen. When no die comes back, its message is shown and
    // nothing is rolled.
    const DieChoice choice = ChooseDie(FindDieListEntry(m_form.dieText), m_form.dieText, m_form.openEnded);
    if (!choice.die) {
        Services::messages().warning(this, FromCp(choice.message));
        return;
    }
    // A non-empty refusal means the series will not take this many rolls; nothing is rolled.
    if (const std::string refusal = m_series.CheckRollCount(m_form.count); !refusal.empty()) {
        Services::messages().warning(this, FromCp(refusal));
        return;
    }
    RollPress(*choice.die, m_form.count);
    // Writes m_form back into the boxes after the roll.
    m_binder.show();
}

void CDiceDlg::RollPress(const DieSides& die, std::uint64_t count) {
    DicePress press(m_series, die, count);
    // A press that is done before its first step appends nothing and opens no dialog.
    if (press.Done()) return;
    // The first step runs without a dialog, so a press that finishes in one step never shows
    // progress.
    m_resultsView->appendEntries(press.Step());
    if (press.Done()) return;

    // More than one step: the rest behind a progress dialog that can stop it.
    const auto progress = MakeProgressDialog(this, "Rzucam kośćmi…", "postep", Qt::WindowModal);
    while (!press.Done()) {
        m_resultsView->appendEntries(press.Step());
        // The bar's share is rolls made over rolls asked. For example, 250 of 1000 gives a quarter
        // of kProgressSteps. The multiplication comes before the division so the integer result
        // keeps its precision.
        progress->setValue(static_cast<int>(press.Rolled() * kProgressSteps / press.Count()));
        // Cancel is checked only after a step, so that step's rolls are already appended and stay
        // in the series.
        if (progress->wasCanceled()) break;
    }
}

void CDiceDlg::OnClear() {
    // The series is cleared along with the view, so the statistics and the count bound start over.
    m_series.Clear();
    m_resultsView->clearEntries();
    m_binder.show();
}

void CDiceDlg::ShowStatistic(const DiceMessage& message) {
    Services::messages().show(this, {FromCp(message.text), IconOf(message.icon)});
}

void CDiceDlg::OnAverage() { ShowStatistic(m_series.Average()); }
void CDiceDlg::OnSum() { ShowStatistic(m_series.Sum()); }
void CDiceDlg::OnLargest() { ShowStatistic(m_series.Largest()); }
void CDiceDlg::OnSmallest() { ShowStatistic(m_series.Smallest()); }

}  // namespace tolvek
