#include "ui/party/CNpcBatchDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "character/Generation.h"
#include "core/Vocabulary.h"
#include "ui/common/TextBridge.h"
#include "ui/services/Services.h"
#include "ui/widgets/Boxes.h"

namespace tolvek {

namespace {

const char* const kRandom = "losowo";

QComboBox* MakeChoice(QWidget* parent, const char* name, int count, std::string_view (*text)(int)) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItem(QString::fromUtf8(kRandom));
    for (int i = 0; i < count; ++i) box->addItem(FromCp(text(i)));
    return box;
}

std::string_view SexLabel(int i) { return kSexLabels[static_cast<std::size_t>(i)]; }

// A list position to a code: 0 is "losowo".
int CodeOf(int position) { return position <= 0 ? kRandomChoice : position - 1; }

}  // namespace

CNpcBatchDlg::CNpcBatchDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CNpcBatchDlg"));
    setWindowTitle(QStringLiteral("Generuj NPC"));

    QLineEdit* ile = MakeNumberBox(this, QStringLiteral("ile"), u"00000");
    QComboBox* rasa = MakeChoice(this, "rasa", kRaceCount, RaceName);
    QComboBox* plec = MakeChoice(this, "plec", 2, SexLabel);
    QComboBox* profesja1 = MakeChoice(this, "profesja1", kProfessionCount, ProfessionName);
    QComboBox* profesja2 = MakeChoice(this, "profesja2", kProfessionCount + 1, ProfessionName);
    QComboBox* charakter = MakeChoice(this, "charakter", kAlignmentCount, AlignmentName);
    QLineEdit* poziom1 = MakeNumberBox(this, QStringLiteral("poziom1"), u"00000");
    QLineEdit* poziom2 = MakeNumberBox(this, QStringLiteral("poziom2"), u"00000");
    auto* losuj = new QCheckBox(QString::fromUtf8("Losuj zdolności i Ułomności"), this);
    losuj->setObjectName(QStringLiteral("losuj"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Ile postaci:"), ile);
    form->addRow(QStringLiteral("Rasa:"), rasa);
    form->addRow(QString::fromUtf8("Płeć:"), plec);
    form->addRow(QStringLiteral("Profesja 1:"), profesja1);
    form->addRow(QStringLiteral("Profesja 2:"), profesja2);
    form->addRow(QStringLiteral("Charakter:"), charakter);
    auto* levels = new QHBoxLayout;
    levels->addWidget(poziom1);
    levels->addSpacing(12);
    levels->addWidget(new QLabel(QStringLiteral("Poz 2:"), this));
    levels->addWidget(poziom2);
    levels->addStretch(1);
    form->addRow(QStringLiteral("Poz 1:"), levels);
    form->addRow(QString(), losuj);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    cancel->setObjectName(QStringLiteral("anuluj"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_binder.setCentreNumbers(true);
    m_binder.bindInt(ile, m_ile);
    m_binder.bindIndex(rasa, m_rasa);
    m_binder.bindIndex(plec, m_plec);
    m_binder.bindIndex(profesja1, m_profesja1);
    m_binder.bindIndex(profesja2, m_profesja2);
    m_binder.bindIndex(charakter, m_charakter);
    m_binder.bindUInt(poziom1, m_poziom1);
    m_binder.bindUInt(poziom2, m_poziom2);
    m_binder.bindCheck(losuj, m_losuj);
    m_binder.show();
}

NpcBatchRequest CNpcBatchDlg::Request() const {
    NpcBatchRequest request;
    request.count = m_ile;
    request.rasa = CodeOf(m_rasa);
    request.plec = m_plec == 1 ? kMale : m_plec == 2 ? kFemale : kRandomChoice;
    request.profesja1 = CodeOf(m_profesja1);
    request.profesja2 = CodeOf(m_profesja2);
    request.charakter = CodeOf(m_charakter);
    request.poz1 = m_poziom1;
    request.poz2 = m_poziom2;
    request.losujZDiUl = m_losuj;
    return request;
}

void CNpcBatchDlg::accept() {
    if (!m_binder.take()) return;
    if (m_ile < 1 || m_ile > kMaxNpcBatch) {
        Services::messages().warning(this, FromCp(kBadCountMessage));
        return;
    }
    if (m_poziom1 > kMaxLevelsAtOnce || m_poziom2 > kMaxLevelsAtOnce) {
        Services::messages().warning(this, FromCp(kTooManyLevelsMessage));
        return;
    }
    QDialog::accept();
}

}  // namespace tolvek
