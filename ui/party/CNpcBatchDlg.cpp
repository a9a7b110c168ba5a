/*
 * Builds a dialog that collects the settings for a batch of NPCs. Each box is bound to a member
 * through m_binder: the constructor shows the members, and accept takes them back and checks the
 * count and the levels. Every choice list begins with "losowo", so the members hold list
 * positions, and Request turns them into codes. CodeOf maps position 0 (or none) to kRandomChoice
 * and position n to code n-1, so position 3 becomes 2. Sex has its own mapping.
 */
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
#include "ui/common/Manual.h"
#include "ui/common/TextBridge.h"
#include "ui/services/Services.h"
#include "ui/widgets/Controls.h"

namespace tolvek {

namespace {

// This is the first entry of every choice list, so list positions are one more than codes.
const char* const kRandom = "losowo";

// A list of "losowo" and then the count entries text(0) … text(count - 1).
QComboBox* MakeChoice(QWidget* parent, const char* name, int count, std::string_view (*text)(int)) {
    // The "losowo" entry goes in before the texts, which puts text(i) at position i+1.
    QComboBox* list = MakeComboBox(parent, name);
    list->addItem(QString::fromUtf8(kRandom));
    AddComboTexts(list, count, text);
    return list;
}

// Called for 0 and 1, the two entries of the sex list.
std::string_view SexLabel(int i) { return kSexLabels[static_cast<std::size_t>(i)]; }

// A list position to a code: 0 is "losowo".
int CodeOf(int position) { return position <= 0 ? kRandomChoice : position - 1; }

}  // namespace

CNpcBatchDlg::CNpcBatchDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CNpcBatchDlg"));
    setWindowTitle(QStringLiteral("Generuj NPC"));
    SetHelpSection(this, "npc");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(BuildForm());
    layout->addSpacing(8);
    MakeDialogButtons(this, layout,
                      {.cancelText = "Anuluj", .cancelName = "anuluj", .placement = DialogButtonsStyle::Placement::AtRight});
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Puts the members' starting values into the boxes: a count of 10, every list on "losowo",
    // levels 0 and the box unchecked.
    m_binder.show();
}

// The boxes, each bound as it is made: so Tab goes, and OK reads, top to bottom.
QFormLayout* CNpcBatchDlg::BuildForm() {
    // Must be set before any bindInt or bindUInt below, so it is in force for every number box.
    m_binder.setCentreNumbers(true);
    auto* form = new QFormLayout;
    const struct {
        const char* label;
        const char* name;
        int count;
        std::string_view (*text)(int);
        int* field;
    } kChoices[] = {
        {"Rasa:", "rasa", kRaceCount, RaceName, &m_race},
        {"Płeć:", "plec", 2, SexLabel, &m_sex},
        {"Profesja 1:", "profesja1", kProfessionCount, ProfessionName, &m_profession1},
        {"Profesja 2:", "profesja2", kProfessionCount + 1, ProfessionName, &m_profession2},
        {"Charakter:", "charakter", kAlignmentCount, AlignmentName, &m_alignment},
    };
    // The count box is made and bound first, which puts it at the top of the form and of the Tab
    // order.
    QLineEdit* ile = MakeNumberBox(this, QStringLiteral("ile"), u"00000");
    form->addRow(QStringLiteral("Ile postaci:"), ile);
    m_binder.bindInt(ile, m_count);
    for (const auto& choice : kChoices) {
        QComboBox* list = MakeChoice(this, choice.name, choice.count, choice.text);
        form->addRow(QString::fromUtf8(choice.label), list);
        // bindIndex stores the selected list position, not a code. Request converts it. The
        // "Profesja 2" list asks ProfessionName for one more entry than "Profesja 1".
        m_binder.bindIndex(list, *choice.field);
    }
    form->addRow(QStringLiteral("Poz 1:"), BuildLevels());
    QCheckBox* losuj = MakeCheckBox(this, "Losuj zdolności i Ułomności", "losuj");
    form->addRow(QString(), losuj);
    m_binder.bindCheck(losuj, m_drawTraits);
    return form;
}

// "Poz 1:" and "Poz 2:", the two starting levels, in one row.
QHBoxLayout* CNpcBatchDlg::BuildLevels() {
    QLineEdit* poziom1 = MakeNumberBox(this, QStringLiteral("poziom1"), u"00000");
    QLineEdit* poziom2 = MakeNumberBox(this, QStringLiteral("poziom2"), u"00000");
    auto* levels = new QHBoxLayout;
    levels->addWidget(poziom1);
    levels->addSpacing(12);
    levels->addWidget(MakeLabel(this, "Poz 2:"));
    levels->addWidget(poziom2);
    levels->addStretch(1);
    // The levels are bound as unsigned, so a negative entry cannot reach the members.
    m_binder.bindUInt(poziom1, m_levels1);
    m_binder.bindUInt(poziom2, m_levels2);
    return levels;
}

NpcBatchRequest CNpcBatchDlg::Request() const {
    NpcBatchRequest request;
    request.count = m_count;
    // CodeOf works the same for race, both professions and alignment. For example, position 0
    // gives kRandomChoice, and position 1 gives code 0.
    request.race = CodeOf(m_race);
    // Position 1 becomes kMale and position 2 kFemale; any other position means random. So the
    // first of kSexLabels is taken as male.
    request.sex = m_sex == 1 ? kMale : m_sex == 2 ? kFemale : kRandomChoice;
    request.profession1 = CodeOf(m_profession1);
    request.profession2 = CodeOf(m_profession2);
    request.alignment = CodeOf(m_alignment);
    request.levels1 = m_levels1;
    request.levels2 = m_levels2;
    request.drawTraits = m_drawTraits;
    return request;
}

void CNpcBatchDlg::accept() {
    if (!m_binder.take()) return;
    // Checked after take, so the typed value is tested. A count of 0 or above kMaxNpcBatch shows
    // the warning and keeps the dialog open for correction.
    if (m_count < 1 || m_count > kMaxNpcBatch) {
        Services::messages().warning(this, FromCp(kBadCountMessage));
        return;
    }
    // The levels are unsigned, so only the upper bound needs checking. Either level above
    // kMaxLevelsAtOnce refuses OK.
    if (m_levels1 > kMaxLevelsAtOnce || m_levels2 > kMaxLevelsAtOnce) {
        Services::messages().warning(this, FromCp(kTooManyLevelsMessage));
        return;
    }
    QDialog::accept();
}

}  // namespace tolvek
