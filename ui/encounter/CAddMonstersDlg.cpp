/*
 * Picks a monster from a catalogue file and a count of it. The constructor lays out the rows and
 * binds the count box to m_count through the FormBinder. It then loads the catalogue stored under
 * LastCatalogue, but only when that file exists. LoadCatalogue replaces the list only after a load
 * that worked, so a failed load keeps the catalogue shown before. OnLoad and OnSearch feed
 * LoadCatalogue or move the current row. accept checks the binder, the row and the count, so
 * Chosen and Count can be trusted once the dialog returns Accepted.
 */
#include "ui/encounter/CAddMonstersDlg.h"

#include <string>

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/FileIO.h"
#include "tools/MonsterFile.h"
#include "ui/common/Settings.h"
#include "ui/common/TextBridge.h"
#include "ui/encounter/EncounterDialogParts.h"
#include "ui/monster/CMonsterSearchDlg.h"
#include "ui/services/Services.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/TextBoxes.h"

namespace tolvek {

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
    // A double-click goes through accept, so it meets the same checks as OK.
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
    MakeDialogButtons(this, layout, kEncounterDialogButtons);
    m_binder.bindUInt(count, m_count);
    m_binder.show();

    const QString last = Settings::Text(SettingKey::LastCatalogue);
    // A remembered file that is gone is skipped silently rather than reported, so the dialog opens
    // empty. LastCatalogue is only read here.
    if (!last.isEmpty() && QFileInfo(last).isFile()) LoadCatalogue(last);
}

void CAddMonstersDlg::LoadCatalogue(const QString& path) {
    std::vector<CMonster> monsters;
    const MonsterLoadOutcome outcome = LoadMonsterFile(ToPath(path), monsters);
    // A WrongKind result shows the loader's own message followed by the path. Any other failure
    // shows "cannot open" with the outcome's reason. The path is converted lossily to CP1250
    // because the text is built in CP1250 and turned back with FromCp.
    if (outcome.result != MonsterLoadResult::Loaded) {
        const std::string text =
            outcome.result == MonsterLoadResult::WrongKind
                ? outcome.message + ": " + Utf8ToCp1250Lossy(ToPath(path))
                : WithReason(std::string("Nie można otworzyć pliku: "_cp) + Utf8ToCp1250Lossy(ToPath(path)),
                             outcome.reason);
        Services::messages().warning(this, FromCp(text));
        return;
    }
    // Only here are the old monsters replaced; on failure the list and the catalogue box keep what
    // they held.
    m_monsters = std::move(monsters);
    m_catalogueBox->setText(path);
    m_monsterList->clear();
    for (const CMonster& m : m_monsters) m_monsterList->addItem(FromCp(m.m_nazwa));
    // The first monster becomes current, so OK works at once. An empty catalogue leaves no current
    // row, and accept then refuses.
    if (!m_monsters.empty()) m_monsterList->setCurrentRow(0);
}

void CAddMonstersDlg::OnLoad() {
    FileDialogRequest request;
    // A '|'-separated filter text, turned into filters by ParseFileFilter.
    request.filters = ParseFileFilter(QString::fromUtf8("Katalog potworów (*.kcm)|*.kcm|Wszystkie pliki (*.*)|*.*||"));
    // The file dialog starts at the current catalogue's path, or with no name when none is loaded.
    request.initialName = m_catalogueBox->text();
    if (const std::optional<QString> chosen = Services::fileDialogs().openFileName(this, request))
        LoadCatalogue(*chosen);
}

void CAddMonstersDlg::OnSearch() {
    CMonsterSearchDlg search(m_monsters, this);
    if (search.exec() != QDialog::Accepted || !search.Chosen()) return;
    // The list rows were added in m_monsters' order, so the search's index is also the row.
    m_monsterList->setCurrentRow(static_cast<int>(*search.Chosen()));
}

const CMonster& CAddMonstersDlg::Chosen() const {
    // at() throws when no row is current, because -1 converts to a huge size. After an accepted
    // dialog the row was checked to be in range.
    return m_monsters.at(static_cast<std::size_t>(m_monsterList->currentRow()));
}

void CAddMonstersDlg::accept() {
    if (!m_binder.take()) return;
    // The row is checked against m_monsters, not only against the list widget.
    if (m_monsterList->currentRow() < 0 || m_monsterList->currentRow() >= static_cast<int>(m_monsters.size())) {
        RefuseValue(this, m_monsterList, "Wybierz potwora.");
        return;
    }
    // m_count is unsigned, so only 1 to 100 passes. The refusal focuses the count box, found by
    // its objectName "ile".
    if (m_count < 1 || m_count > 100) {
        RefuseValue(this, findChild<QWidget*>(QStringLiteral("ile")), "Ile potworów: od 1 do 100.");
        return;
    }
    QDialog::accept();
}

}  // namespace tolvek
