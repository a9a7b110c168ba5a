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

#include "ui/common/TextBridge.h"
#include "ui/services/Services.h"
#include "ui/tools/DiceResultsView.h"
#include "ui/common/TabOrder.h"
#include "ui/widgets/Boxes.h"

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

// Steps of the progress bar.
constexpr int kProgressSteps = 1000;

}  // namespace

CDiceDlg::CDiceDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CDiceDlg"));
    setWindowTitle(QString::fromUtf8("Kości"));

    m_kosc = new QComboBox(this);
    m_kosc->setObjectName(QStringLiteral("kosc"));
    m_kosc->setEditable(true);
    m_kosc->setInsertPolicy(QComboBox::NoInsert);  // Enter rolls; it adds nothing to the list
    for (const DieListEntry& entry : kDieList) m_kosc->addItem(FromCp(entry.text));
    m_kosc->setCurrentIndex(0);
    m_kosc->setMinimumWidth(m_kosc->fontMetrics().horizontalAdvance(QStringLiteral("K1000000")) + 40);

    m_ilosc = MakeNumberBox(this, QStringLiteral("iloscRzutow"), u"0000000000");

    m_premiowany = new QCheckBox(QStringLiteral("Rzut Premiowany"), this);
    m_premiowany->setObjectName(QStringLiteral("rzutPremiowany"));

    auto* generuj = new QPushButton(QStringLiteral("Generuj"), this);
    generuj->setObjectName(QStringLiteral("generuj"));
    generuj->setDefault(true);
    auto* czysc = new QPushButton(QString::fromUtf8("Czyść"), this);
    czysc->setObjectName(QStringLiteral("czysc"));

    m_wyniki = new DiceResultsView(this);
    m_wyniki->setObjectName(QStringLiteral("wyniki"));

    const struct {
        const char* name;
        const char* text;
        void (CDiceDlg::*handler)();
    } kStatistics[] = {
        {"srednia", "Średnia", &CDiceDlg::OnSrednia},
        {"suma", "Suma", &CDiceDlg::OnSuma},
        {"najwieksza", "Największa", &CDiceDlg::OnNajwieksza},
        {"najmniejsza", "Najmniejsza", &CDiceDlg::OnNajmniejsza},
    };
    auto* statistics = new QHBoxLayout;
    for (const auto& s : kStatistics) {
        auto* button = new QPushButton(QString::fromUtf8(s.text), this);
        button->setObjectName(QString::fromLatin1(s.name));
        connect(button, &QPushButton::clicked, this, s.handler);
        statistics->addWidget(button);
    }

    auto* wyjscie = new QPushButton(QString::fromUtf8("Wyjście"), this);
    wyjscie->setObjectName(QStringLiteral("wyjscie"));
    // Every button is auto-default: Enter presses the button that has the focus,
    // and "Generuj" when a box has it.

    connect(generuj, &QPushButton::clicked, this, &CDiceDlg::OnGeneruj);
    connect(czysc, &QPushButton::clicked, this, &CDiceDlg::OnCzysc);
    connect(wyjscie, &QPushButton::clicked, this, &QDialog::accept);

    // Top row: the die box (with the check box under it), the number box,
    // "Generuj" and "Czyść".
    auto* top = new QGridLayout;
    auto* koscLabel = new QLabel(QString::fromUtf8("Wybór kości:"), this);
    koscLabel->setObjectName(QStringLiteral("koscLabel"));
    koscLabel->setBuddy(m_kosc);
    auto* iloscLabel = new QLabel(QString::fromUtf8("Ilość rzutów:"), this);
    iloscLabel->setObjectName(QStringLiteral("iloscRzutowLabel"));
    iloscLabel->setBuddy(m_ilosc);
    top->addWidget(koscLabel, 0, 0);
    top->addWidget(m_kosc, 0, 1);
    top->addWidget(iloscLabel, 0, 2);
    top->addWidget(m_ilosc, 0, 3);
    top->addWidget(generuj, 0, 4);
    top->addWidget(czysc, 0, 5);
    top->addWidget(m_premiowany, 1, 1, 1, 3);
    top->setColumnStretch(1, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(wyjscie);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_wyniki, 1);
    layout->addLayout(statistics);
    layout->addLayout(bottom);
    resize(520, 360);
    OrderTabsByLayout(this);

    // Reading order: the number of rolls first; when it is malformed the die
    // text and the check box are not read either.
    m_binder.setCentreNumbers(true);
    m_binder.bindUInt(m_ilosc, m_form.count);
    m_binder.bindText(m_kosc, m_form.dieText);
    m_binder.bindCheck(m_premiowany, m_form.openEnded);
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

void CDiceDlg::RollPress(const DieSpec& die, std::uint64_t count) {
    CDicePress press(m_series, die, count);
    if (press.Done()) return;
    m_wyniki->appendEntries(press.Step());
    if (press.Done()) return;

    // More than one step: the rest behind a progress dialog that can stop it.
    QProgressDialog progress(QString::fromUtf8("Rzucam kośćmi…"), QString::fromUtf8("Przerwij"), 0,
                             kProgressSteps, this);
    progress.setObjectName(QStringLiteral("postep"));
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setValue(0);
    while (!press.Done()) {
        m_wyniki->appendEntries(press.Step());
        progress.setValue(static_cast<int>(press.Rolled() * kProgressSteps / press.Count()));
        if (progress.wasCanceled()) break;
    }
}

void CDiceDlg::OnCzysc() {
    m_series.Clear();
    m_wyniki->clearEntries();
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
