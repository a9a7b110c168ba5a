/*
 * Three small dialogs build a form whose boxes are tied through a FormBinder to member fields.
 * Each overrides accept() so the dialog closes only after the binder's take() succeeds and the
 * members pass the dialog's own checks. A refused value gets a warning and the cursor goes back to
 * the box. CAddOtherDlg returns its values as a Fighter of kind Other. CConditionDlg returns a
 * condition name and an optional round count. CAddMonstersDlg loads a monster catalogue into a
 * list, lets the user pick a row directly or through CMonsterSearchDlg, and returns the chosen
 * monster and a count.
 */
#include "ui/encounter/EncounterDialogs.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/FileIO.h"
#include "tools/MonsterFile.h"
#include "ui/common/Settings.h"
#include "ui/common/TextBridge.h"
#include "ui/monster/CMonsterSearchDlg.h"
#include "ui/services/Services.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/TextBoxes.h"

namespace tolvek {

namespace {

const DialogButtonsStyle kButtons{.cancelText = "Anuluj", .cancelName = "anuluj",
                                  .placement = DialogButtonsStyle::Placement::AtRight};

// Shows the warning, then moves focus to the box. The callers here ignore the false it returns and
// return from accept() themselves, so the dialog stays open.
bool Refuse(QWidget* parent, QWidget* box, const char* text) {
    Services::messages().warning(parent, QString::fromUtf8(text));
    box->setFocus();
    return false;
}

}  // namespace

// ---- "Dodaj innego" -------------------------------------------------------------

CAddOtherDlg::CAddOtherDlg(QWidget* parent) : QDialog(parent), m_binder(this) {
    setObjectName(QStringLiteral("CAddOtherDlg"));
    setWindowTitle(QStringLiteral("Dodaj innego"));
    QLineEdit* name = MakeTextBox(this, QStringLiteral("nazwa"), kMaxFighterName);
    name->setMinimumWidth(WidthOfChars(name, 30));
    QLineEdit* ez = MakeNumberBox(this, QStringLiteral("ez"));
    QLineEdit* ob = MakeNumberBox(this, QStringLiteral("ob"));
    QLineEdit* initiative = MakeNumberBox(this, QStringLiteral("inicjatywa"));
    auto* form = new QFormLayout;
    form->addRow(MakeLabel(this, "&Nazwa:", name), name);
    form->addRow(MakeLabel(this, "&EŻ:", ez), ez);
    form->addRow(MakeLabel(this, "&OB:", ob), ob);
    form->addRow(MakeLabel(this, "&Inicjatywa:", initiative), initiative);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    MakeDialogButtons(this, layout, kButtons);
    m_binder.bindText(name, m_name);
    m_binder.bindInt(ez, m_ez);
    m_binder.bindInt(ob, m_ob);
    m_binder.bindInt(initiative, m_initiative);
    // Called once, after every box of the dialog is bound, as the other two dialogs also do.
    m_binder.show();
}

void CAddOtherDlg::accept() {
    // When take() reports failure the dialog stays open and nothing more is checked; the name
    // check below reads m_name only after take() succeeded.
    if (!m_binder.take()) return;
    if (m_name.empty()) {
        // The name box is found by its objectName "nazwa" rather than kept in a member.
        Refuse(this, findChild<QWidget*>(QStringLiteral("nazwa")), "Podaj nazwę.");
        return;
    }
    QDialog::accept();
}

Fighter CAddOtherDlg::Result() const {
    Fighter f;
    f.name = m_name;
    f.kind = FighterKind::Other;
    // ezMax starts equal to ez, so the fighter starts full. Each number is clamped to
    // ±kMaxEncounterNumber; with that limit written as L, an ez of L+5 gives ez = ezMax = L, and
    // one of -L-5 gives -L.
    f.ez = f.ezMax = std::clamp(m_ez, -kMaxEncounterNumber, kMaxEncounterNumber);
    f.ob = std::clamp(m_ob, -kMaxEncounterNumber, kMaxEncounterNumber);
    f.initiative = std::clamp(m_initiative, -kMaxEncounterNumber, kMaxEncounterNumber);
    return f;
}

// ---- "Stan…" --------------------------------------------------------------------

CConditionDlg::CConditionDlg(const std::vector<std::string>& known, QWidget* parent)
    : QDialog(parent), m_binder(this) {
    setObjectName(QStringLiteral("CConditionDlg"));
    setWindowTitle(QStringLiteral("Stan"));
    QComboBox* name = MakeComboBox(this, "nazwa", true);
    for (const std::string& n : known) name->addItem(FromCp(n));
    // Starts with none of the known names selected, so nothing is proposed until the user picks or
    // types one.
    name->setCurrentIndex(-1);
    name->setMinimumWidth(WidthOfChars(name, 28));
    QCheckBox* timed = MakeCheckBox(this, "&Na rundy:", "naRundy");
    m_roundsBox = MakeNumberBox(this, QStringLiteral("rundy"), u"000000");
    connect(timed, &QCheckBox::toggled, m_roundsBox, &QWidget::setEnabled);
    auto* form = new QFormLayout;
    form->addRow(MakeLabel(this, "&Stan:", name), name);
    form->addRow(timed, m_roundsBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    MakeDialogButtons(this, layout, kButtons);
    m_binder.bindText(name, m_name);
    m_binder.bindCheck(timed, m_timed);
    m_binder.bindUInt(m_roundsBox, m_rounds);
    m_binder.show();
    // toggled fires only when the check box changes, so the starting state is set here from
    // m_timed; with its default of false the rounds box starts disabled.
    m_roundsBox->setEnabled(m_timed);
}

void CConditionDlg::accept() {
    if (!m_binder.take()) return;
    if (m_name.empty()) {
        Refuse(this, findChild<QWidget*>(QStringLiteral("nazwa")), "Podaj nazwę stanu.");
        return;
    }
    // Rounds are checked only when the condition is timed; for example 0 is refused. An untimed
    // condition passes with any number in the box, because Rounds() then returns nullopt.
    // kMaxEncounterNumber is cast to match the unsigned m_rounds.
    if (m_timed && (m_rounds < 1 || m_rounds > static_cast<std::uint32_t>(kMaxEncounterNumber))) {
        Refuse(this, m_roundsBox, "Liczba rund: od 1 do 1000000.");
        return;
    }
    QDialog::accept();
}

// ---- "Dodaj potwory…" ---------------------------------------------------------

CAddMonstersDlg::CAddMonstersDlg(QWidget* parent) : QDialog(parent), m_binder(this) {
    setObjectName(QStringLiteral("CAddMonstersDlg"));
    setWindowTitle(QStringLiteral("Dodaj potwory"));
    m_catalogueBox = MakeDisplayBox(this, QStringLiteral("katalog"));
    m_catalogueBox->setMinimumWidth(WidthOfChars(m_catalogueBox, 40));
    QPushButton* load = MakeButton(this, "&Wczytaj…", "wczytaj", false);
    m_monsterList = MakeListBox(this, "potwory", 12);
    QPushButton* search = MakeButton(this, "S&zukaj…", "szukaj", false);
    QLineEdit* count = MakeNumberBox(this, QStringLiteral("ile"), u"0000");
    connect(load, &QPushButton::clicked, this, &CAddMonstersDlg::OnLoad);
    connect(search, &QPushButton::clicked, this, &CAddMonstersDlg::OnSearch);
    // A double click goes through accept(), so it gets the same row and count checks as "OK".
    connect(m_monsterList, &QListWidget::itemDoubleClicked, this, &CAddMonstersDlg::accept);

    auto* catalogueRow = new QHBoxLayout;
    catalogueRow->addWidget(MakeLabel(this, "Katalog:", m_catalogueBox));
    catalogueRow->addWidget(m_catalogueBox, 1);
    catalogueRow->addWidget(load);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(search);
    countRow->addStretch();
    countRow->addWidget(MakeLabel(this, "&Ile:", count));
    countRow->addWidget(count);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(catalogueRow);
    layout->addWidget(MakeLabel(this, "&Potwór:", m_monsterList));
    layout->addWidget(m_monsterList, 1);
    layout->addLayout(countRow);
    MakeDialogButtons(this, layout, {.cancelText = "Anuluj", .cancelName = "anuluj",
                                     .placement = DialogButtonsStyle::Placement::AtRight});
    m_binder.bindUInt(count, m_count);
    m_binder.show();

    const QString last = Settings::Text(SettingKey::LastCatalogue);
    // A remembered catalogue that is no longer a file is skipped silently. Any other failure is
    // reported by LoadCatalogue.
    if (!last.isEmpty() && QFileInfo(last).isFile()) LoadCatalogue(last);
}

// Reads into a local vector first, so a failed load leaves m_monsters, the path box and the list
// as they were. After a success, the list rows mirror m_monsters one to one and in order. Chosen()
// and OnSearch rely on this.
void CAddMonstersDlg::LoadCatalogue(const QString& path) {
    std::vector<CMonster> monsters;
    const MonsterLoadOutcome outcome = LoadMonsterFile(ToPath(path), monsters);
    if (outcome.result != MonsterLoadResult::Loaded) {
        const std::string text =
            outcome.result == MonsterLoadResult::WrongKind
                ? outcome.message + ": " + Utf8ToCp1250Lossy(ToPath(path))
                : WithReason(std::string("Nie można otworzyć pliku: "_cp) + Utf8ToCp1250Lossy(ToPath(path)),
                             outcome.reason);
        // WrongKind shows the loader's own message followed by the path. Any other failure shows
        // "Nie można otworzyć pliku" with the path and the loader's reason. Both texts are built
        // in CP1250 and converted once, here.
        Services::messages().warning(this, FromCp(text));
        return;
    }
    m_monsters = std::move(monsters);
    m_catalogueBox->setText(path);
    m_monsterList->clear();
    for (const CMonster& m : m_monsters) m_monsterList->addItem(FromCp(m.m_nazwa));
    // Selects the first monster so that "OK" works without a click. An empty catalogue leaves no
    // row selected, and accept() then refuses.
    if (!m_monsters.empty()) m_monsterList->setCurrentRow(0);
}

void CAddMonstersDlg::OnLoad() {
    FileDialogRequest request;
    request.filters = ParseFileFilter(QString::fromUtf8("Katalog potworów (*.kcm)|*.kcm|Wszystkie pliki (*.*)|*.*||"));
    // The file dialog starts at the catalogue shown now, which is empty until one was loaded.
    request.initialName = m_catalogueBox->text();
    if (const std::optional<QString> chosen = Services::fileDialogs().openFileName(this, request))
        LoadCatalogue(*chosen);
}

void CAddMonstersDlg::OnSearch() {
    CMonsterSearchDlg search(m_monsters, this);
    if (search.exec() != QDialog::Accepted || !search.Chosen()) return;
    // The search runs over the same vector that fills the list, so its index is used directly as
    // the row.
    m_monsterList->setCurrentRow(static_cast<int>(*search.Chosen()));
}

const CMonster& CAddMonstersDlg::Chosen() const {
    // Valid only after accept() passed. With no row selected, currentRow() is -1 and at() throws
    // std::out_of_range.
    return m_monsters.at(static_cast<std::size_t>(m_monsterList->currentRow()));
}

void CAddMonstersDlg::accept() {
    if (!m_binder.take()) return;
    // The row must point into m_monsters.
    if (m_monsterList->currentRow() < 0 || m_monsterList->currentRow() >= static_cast<int>(m_monsters.size())) {
        Refuse(this, m_monsterList, "Wybierz potwora.");
        return;
    }
    // The count must lie from 1 to 100: 0 and 101 are both refused.
    if (m_count < 1 || m_count > 100) {
        Refuse(this, findChild<QWidget*>(QStringLiteral("ile")), "Ile potworów: od 1 do 100.");
        return;
    }
    QDialog::accept();
}

}  // namespace tolvek
