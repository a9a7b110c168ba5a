/*
 * Runs the monster manager window: a control panel on the left (the "Przeglądaj" list, eight
 * command buttons and the path box) and a read-only panel on the right whose boxes FormBinder
 * binds to m_shown, m_lines and m_alignmentText. A change of the path text goes through
 * OnPathChanged to ReloadMonsters, which reads the file into m_potwory, lists the names and shows
 * the first monster. ShowMonster copies the monster at m_biezacy into the bound fields, pushes
 * them to the boxes with m_binder.show() and re-enables the commands. Every change goes through
 * Store, which asks MonsterWriteRefusal first and writes only when there is no refusal; each
 * successful change ends in a reload.
 */
#include "ui/monster/CMonsterManagerDlg.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "print/MonsterCardPage.h"
#include "tools/MonsterFile.h"
#include "ui/common/EnterKey.h"
#include "ui/common/Manual.h"
#include "ui/common/Settings.h"
#include "ui/common/TextBridge.h"
#include "ui/monster/CMonsterEditDlg.h"
#include "ui/monster/CMonsterSearchDlg.h"
#include "ui/monster/MonsterAttributeFields.h"
#include "ui/services/Services.h"
#include "ui/widgets/AttributePanel.h"
#include "ui/widgets/CommandButtons.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/TextBoxes.h"

namespace tolvek {

namespace {

inline constexpr const char* kManagerCaption = "Postać";

// The buttons of the control panel, in rows of three.
constexpr CommandButton<CMonsterManagerDlg> kButtons[] = {
    {"Nowy", "nowy", &CMonsterManagerDlg::OnNew},
    {"Edytuj", "edytuj", &CMonsterManagerDlg::OnEdit},
    {"&Usuń", "usun", &CMonsterManagerDlg::OnDelete},
    {"Szukaj", "szukaj", &CMonsterManagerDlg::OnSearch},
    {"Zapisz", "zapisz", &CMonsterManagerDlg::OnSave},
    {"Wczytaj", "wczytaj", &CMonsterManagerDlg::OnLoad},
    {"Duplikuj", "duplikuj", &CMonsterManagerDlg::OnDuplicate},
    {"Karta potwora", "karta", &CMonsterManagerDlg::OnMonsterCard},
};
// Buttons fill the grid row by row: button i goes to row i / 3, column i % 3, so "Duplikuj" (i =
// 6) lands at row 2, column 0 and "Karta potwora" at row 2, column 1.
constexpr int kButtonsPerRow = 3;

// The open and save dialogs' filter: monster catalogues, then every file.
constexpr std::string_view kCatalogueFilter = "Katalog potworów (*.kcm)|*.kcm|Wszystkie pliki (*.*)|*.*||"_cp;
// CatalogueRequest uses this as the default extension that the file dialogs add to a bare name.
constexpr const char* kCatalogueExtension = "kcm";

// The one-line display boxes of the "Potwór" group, top to bottom.
struct LineBox {
    const char* label;
    const char* name;
};
// BuildLines pairs entry k of this table with the k-th field of its own lineFields array, so the
// two must keep the same five entries in the same order.
constexpr LineBox kLineBoxes[] = {
    {"Zbroja", "zbroja"}, {"Tarcza", "tarcza"}, {"Bron 1:", "bron1"}, {"Bron 2:", "bron2"}, {"Bron 3:", "bron3"},
};

// Finds the list whose code is the alignment member, so the alignment can be shown by its entry
// text; if no list matches, the first list is used.
const MonsterListInfo& AlignmentList() {
    for (const MonsterListInfo& list : kMonsterLists)
        if (list.code == &CMonster::m_charakter_int) return list;
    return kMonsterLists.front();
}

}  // namespace

// m_potwory starts with one default monster, so ShowMonster has a record to show before any
// catalogue loads; HasShownMonster still treats it as no monster because m_catalogueLoaded is
// false.
CMonsterManagerDlg::CMonsterManagerDlg(QWidget* parent) : QDialog(parent), m_potwory(1), m_binder(this) {
    setObjectName(QStringLiteral("CMonsterManagerDlg"));
    setWindowTitle(QString::fromUtf8(kManagerCaption));
    SetHelpSection(this, "potwory");

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(BuildControlPanel(), 0);
    layout->addWidget(BuildMonsterPanel(), 1);

    // The one new record first, then a load of the empty path, which finds nothing.
    ShowMonster();
    ReloadMonsters();
    // Then the catalogue of the last visit, when it is still there.
    const QString last = Settings::Text(SettingKey::LastCatalogue);
    // setText fires textChanged and so loads the file; this works only because BuildControlPanel
    // has already connected the path box.
    if (!last.isEmpty() && QFileInfo(last).isFile()) m_pathBox->setText(last);
    m_pathBox->setFocus();
}

QWidget* CMonsterManagerDlg::BuildControlPanel() {
    QGroupBox* group = MakeGroupBox(this, "Panel sterowania potworami", "panelSterowania");
    auto* layout = new QVBoxLayout(group);

    m_browseCombo = MakeComboBox(group, "przegladaj", true);
    m_browseCombo->setMinimumContentsLength(24);
    layout->addWidget(MakeLabel(group, "Przeglądaj", m_browseCombo));
    layout->addWidget(m_browseCombo);
    // ReloadMonsters blocks this signal while it clears and refills the list, so OnBrowse runs
    // only on the user's choices and on ShowChosen.
    connect(m_browseCombo, &QComboBox::currentIndexChanged, this, &CMonsterManagerDlg::OnBrowse);

    // No default button: Enter presses the focused one (EnterKey.h).
    auto* buttons = new QGridLayout;
    int i = 0;
    for (QPushButton* button : MakeCommandButtons<CMonsterManagerDlg>(this, group, kButtons, false)) {
        buttons->addWidget(button, i / kButtonsPerRow, i % kButtonsPerRow);
        ++i;
    }
    layout->addLayout(buttons);

    m_pathBox = MakeTextBox(group, QStringLiteral("sciezka"));
    layout->addWidget(MakeLabel(group, "Plik z potworami:", m_pathBox));
    layout->addWidget(m_pathBox);
    // The catalogue is reloaded on every keystroke, so a partly typed path is read too;
    // ReloadMonsters stays silent when such a path opens nothing.
    connect(m_pathBox, &QLineEdit::textChanged, this, &CMonsterManagerDlg::OnPathChanged);
    layout->addStretch(1);
    return group;
}

// The monster shown: its name and alignment, the armour, shield and weapon
// lines, the two texts, OB/GN/EZ and the attributes, all read-only.
QWidget* CMonsterManagerDlg::BuildMonsterPanel() {
    QGroupBox* group = MakeGroupBox(this, "Potwór", "potwor");
    // Kept so ShowMonster can clear every box of this panel when there is no monster to show.
    m_monsterPanel = group;
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(BuildLines(group));
    layout->addLayout(BuildTexts(group), 1);
    layout->addLayout(BuildNumbers(group));

    AttributePanel::Options options;
    options.arrangement = AttributePanel::Arrangement::TwoRows;
    // No ZW box here, matching MonsterAttributeFields, which removes the ZW field from the bound
    // set.
    options.withZw = false;
    options.readOnly = true;
    auto* panel = new AttributePanel(options, group);
    panel->setObjectName(QStringLiteral("attributes"));
    // The panel is bound to m_shown, so it shows whatever ShowMonster last copied there once
    // m_binder.show() runs.
    panel->bind(m_binder, MonsterAttributeFields(m_shown));
    layout->addWidget(panel);
    return group;
}

QGridLayout* CMonsterManagerDlg::BuildLines(QWidget* group) {
    QLineEdit* nazwa = MakeDisplayBox(group, QStringLiteral("nazwa"));
    QLineEdit* charakter = MakeDisplayBox(group, QStringLiteral("charakter"));
    QLabel* nazwaLabel = MakeLabel(group, "Nazwa:", nazwa);
    QLabel* charakterLabel = MakeLabel(group, "Charakter:", charakter);
    auto* top = new QHBoxLayout;
    top->addWidget(nazwa, 1);
    top->addWidget(charakterLabel);
    top->addWidget(charakter, 1);
    auto* lines = new QGridLayout;
    lines->addWidget(nazwaLabel, 0, 0);
    lines->addLayout(top, 0, 1);
    m_binder.bindText(nazwa, m_shown.m_nazwa);
    m_binder.bindText(charakter, m_alignmentText);

    std::string* lineFields[] = {&m_lines.armour, &m_lines.shield, &m_lines.weapons[0], &m_lines.weapons[1],
                                 &m_lines.weapons[2]};
    // Row 0 holds the name and alignment, so the line boxes start at row 1 and use row - 1 as
    // their index into lineFields.
    int row = 1;
    for (const LineBox& l : kLineBoxes) {
        QLineEdit* box = MakeDisplayBox(group, QString::fromLatin1(l.name));
        box->setMinimumWidth(WidthOfChars(this, 64));
        lines->addWidget(MakeLabel(group, l.label, box), row, 0);
        lines->addWidget(box, row, 1);
        m_binder.bindText(box, *lineFields[row - 1]);
        ++row;
    }
    return lines;
}

QGridLayout* CMonsterManagerDlg::BuildTexts(QWidget* group) {
    auto* texts = new QGridLayout;
    int column = 0;
    // Two areas come back in the order of the labels: the appearance text in column 0 and the
    // notes in column 1, each with its label above the box.
    for (const MonsterTextArea& a : MakeMonsterTextAreas(group, m_binder, m_shown, {"Wygląd:", "Uwagi/Zdolności:"})) {
        a.box->setReadOnly(true);
        a.box->setMinimumHeight(fontMetrics().lineSpacing() * 5);
        texts->addWidget(a.label, 0, column);
        texts->addWidget(a.box, 1, column);
        ++column;
    }
    return texts;
}

QHBoxLayout* CMonsterManagerDlg::BuildNumbers(QWidget* group) {
    auto* numbers = new QHBoxLayout;
    for (const MonsterNumber& n : kMonsterNumbers) {
        QLineEdit* box = MakeNumberBox(group, QString::fromLatin1(n.name), u"0000000000", true);
        box->setAlignment(Qt::AlignCenter);
        numbers->addWidget(MakeLabel(group, n.label, box));
        numbers->addWidget(box);
        // Each box is bound through the member pointer to the matching unsigned field of m_shown
        // (OB, GN, EZ in kMonsterNumbers order).
        m_binder.bindUInt(box, m_shown.*(n.field));
    }
    numbers->addStretch(1);
    return numbers;
}

void CMonsterManagerDlg::OnPathChanged(const QString& text) {
    // m_sciezka follows the box's text, so every later write goes to the file the box names now.
    m_sciezka = ToPath(text);
    ReloadMonsters();
}

void CMonsterManagerDlg::OnBrowse(int index) {
    // A negative index (an emptied list) is treated as 0; ShowMonster then shows empty boxes if
    // m_potwory has no monster.
    m_biezacy = index < 0 ? 0 : index;
    ShowMonster();
}

void CMonsterManagerDlg::ReloadMonsters(bool reportWrongKind) {
    {
        // Blocked so clearing does not call OnBrowse, and through it ShowMonster, before the file
        // is read.
        const QSignalBlocker quiet(m_browseCombo);
        m_browseCombo->clear();
    }
    const MonsterLoadOutcome outcome = LoadMonsterFile(m_sciezka, m_potwory);
    switch (outcome.result) {
        case MonsterLoadResult::Loaded: {
            {
                const QSignalBlocker quiet(m_browseCombo);
                for (const CMonster& m : m_potwory) m_browseCombo->addItem(FromCp(m.m_nazwa));
                // -1 for an empty catalogue, so the list shows no entry; ShowMonster then finds
                // nothing at 0 and clears the boxes.
                m_browseCombo->setCurrentIndex(m_potwory.empty() ? -1 : 0);
            }
            m_catalogueLoaded = true;
            // Every successful load goes back to the first monster, whatever position was shown
            // before.
            m_biezacy = 0;
            ShowMonster();
            RememberCatalogue();
            break;
        }
        case MonsterLoadResult::WrongKind:
            if (reportWrongKind) Services::messages().error(this, FromCp(outcome.message));
            break;
        case MonsterLoadResult::NotOpened:
            // Silent: the path box reloads on every keystroke, so paths that open nothing are
            // common while typing.
            break;
    }
}

void CMonsterManagerDlg::ShowMonster() {
    // The bounds check covers both an empty catalogue and a position left over after the list
    // shrank.
    if (m_biezacy >= 0 && static_cast<std::size_t>(m_biezacy) < m_potwory.size()) {
        m_shown = m_potwory[static_cast<std::size_t>(m_biezacy)];
        m_lines = BuildMonsterLines(m_shown);
        // The alignment is stored as a code; the display shows its entry text from the alignment
        // list.
        m_alignmentText = std::string(MonsterListEntry(AlignmentList(), m_shown.m_charakter_int));
        m_binder.show();
    } else {
        // No monster to show: an empty catalogue shows empty boxes.
        for (QLineEdit* box : m_monsterPanel->findChildren<QLineEdit*>()) box->clear();
        for (QPlainTextEdit* box : m_monsterPanel->findChildren<QPlainTextEdit*>()) box->clear();
    }
    // Runs on both branches, so the buttons follow every change of the monster shown.
    UpdateCommands();
}

bool CMonsterManagerDlg::HasShownMonster() const {
    // m_catalogueLoaded keeps the one default record of a fresh window from counting as a monster.
    return m_catalogueLoaded && m_biezacy >= 0 && static_cast<std::size_t>(m_biezacy) < m_potwory.size();
}

void CMonsterManagerDlg::UpdateCommands() {
    // The commands that work on the monster shown wait for a catalogue with one.
    const bool shown = HasShownMonster();
    // These object names are the ones kButtons gives the buttons; a button not found is skipped.
    for (const char* name : {"edytuj", "usun", "duplikuj", "karta"})
        if (auto* button = findChild<QPushButton*>(QString::fromLatin1(name))) button->setEnabled(shown);
    // "Szukaj" needs only a non-empty loaded catalogue, not a valid m_biezacy.
    if (auto* search = findChild<QPushButton*>(QStringLiteral("szukaj")))
        search->setEnabled(m_catalogueLoaded && !m_potwory.empty());
}

void CMonsterManagerDlg::RememberCatalogue() const {
    // The absolute form is stored, so a relative path typed in the box still finds the file the
    // next time the window opens.
    Settings::Set(SettingKey::LastCatalogue, QFileInfo(FromPath(m_sciezka)).absoluteFilePath());
}

bool CMonsterManagerDlg::Store(QWidget* parent, const std::function<MonsterSaveOutcome()>& write) {
    // The refusal is checked before the write; when it refuses, write is never called.
    if (const std::optional<std::string> refusal = MonsterWriteRefusal(m_sciezka)) {
        Services::messages().error(parent, FromCp(*refusal));
        return false;
    }
    // parent is the editor when the call comes from one, so the error shows over the window that
    // stays open.
    const MonsterSaveOutcome saved = write();
    if (!saved.ok) Services::messages().error(parent, FromCp(saved.message));
    return saved.ok;
}

void CMonsterManagerDlg::AddThroughEditor(const CMonster& monster) {
    // The path is read again from the box, so the append goes to the file it names at this moment.
    m_sciezka = ToPath(m_pathBox->text());
    CMonsterEditDlg editor(monster, this);
    // The lambda holds editor by reference; this is valid because it runs only inside
    // editor.exec(), while editor is still alive. Returning false keeps the editor open with what
    // was typed.
    editor.SetStore([this, &editor](const CMonster& typed) {
        return Store(&editor, [this, &typed] { return AppendMonster(m_sciezka, typed); });
    });
    if (editor.exec() != QDialog::Accepted) return;
    // After an append the file is read again, so the list gains the new name and the first monster
    // is shown.
    ReloadMonsters();
}

void CMonsterManagerDlg::OnNew() { AddThroughEditor(CMonster{}); }

void CMonsterManagerDlg::OnDuplicate() {
    // The copy is only the editor's starting point; OK appends it as a new monster and leaves the
    // original unchanged.
    if (HasShownMonster()) AddThroughEditor(m_potwory[static_cast<std::size_t>(m_biezacy)]);
}

void CMonsterManagerDlg::OnEdit() {
    m_sciezka = ToPath(m_pathBox->text());
    if (!HasShownMonster()) return;
    // Captured by value so the store lambda rewrites the position that was shown when the editor
    // opened.
    const auto at = static_cast<std::size_t>(m_biezacy);
    CMonsterEditDlg editor(m_potwory[at], this);
    editor.SetStore([this, &editor, at](const CMonster& typed) {
        // The change is made on a copy, so a refused or failed write leaves m_potwory untouched
        // while the editor stays open.
        std::vector<CMonster> changed = m_potwory;
        changed[at] = typed;
        if (!Store(&editor, [this, &changed] { return RewriteMonsterFile(m_sciezka, changed); })) return false;
        m_potwory = std::move(changed);
        return true;
    });
    if (editor.exec() != QDialog::Accepted) return;
    ReloadMonsters();
}

void CMonsterManagerDlg::OnDelete() {
    if (!HasShownMonster()) return;
    m_sciezka = ToPath(m_pathBox->text());
    std::vector<CMonster> rest = m_potwory;
    // Safe only after HasShownMonster has confirmed that m_biezacy is inside m_potwory.
    rest.erase(rest.begin() + m_biezacy);
    // A delete that cannot be written keeps the monster, listed and shown.
    if (!Store(this, [this, &rest] { return RewriteMonsterFile(m_sciezka, rest); })) return;
    m_potwory = std::move(rest);
    // For example, deleting position 2 of three monsters leaves two, so m_biezacy (2) is reset to
    // 0.
    if (static_cast<std::size_t>(m_biezacy) >= m_potwory.size()) m_biezacy = 0;
    ReloadMonsters();
    // An empty list box means either an empty catalogue or a reload that did not load; in the
    // second case nothing has refreshed the display, so ShowMonster does it from m_potwory.
    if (m_browseCombo->count() == 0) ShowMonster();
}

void CMonsterManagerDlg::OnSearch() {
    if (!m_catalogueLoaded) return;
    CMonsterSearchDlg search(m_potwory, this);
    if (search.exec() != QDialog::Accepted) return;
    // Chosen() is empty when the window closed without a monster picked.
    if (const std::optional<std::size_t> chosen = search.Chosen()) ShowChosen(*chosen);
}

void CMonsterManagerDlg::ShowChosen(std::size_t index) {
    if (index >= m_potwory.size()) return;
    // When the list holds one entry per monster, selecting the entry goes through OnBrowse;
    // otherwise the monster is shown directly.
    if (static_cast<std::size_t>(m_browseCombo->count()) == m_potwory.size()) {
        m_browseCombo->setCurrentIndex(static_cast<int>(index));  // shows it
        return;
    }
    // The list box is empty when the path names no catalogue: show it directly.
    m_biezacy = static_cast<int>(index);
    ShowMonster();
}

FileDialogRequest CMonsterManagerDlg::CatalogueRequest() const {
    FileDialogRequest request;
    request.filters = ParseFileFilter(FromCp(kCatalogueFilter));
    request.defaultExtension = QString::fromLatin1(kCatalogueExtension);
    request.initialName = m_pathBox->text();
    return request;
}

void CMonsterManagerDlg::OnLoad() {
    const FileDialogRequest request = CatalogueRequest();
    const std::optional<QString> chosen = Services::fileDialogs().openFileName(this, request);
    if (!chosen) return;
    // setText with unchanged text emits no textChanged, so the reload is called directly to read
    // the file again.
    if (*chosen == m_pathBox->text())
        OnPathChanged(*chosen);  // the same name: read it again
    else
        m_pathBox->setText(*chosen);
}

void CMonsterManagerDlg::OnSave() {
    FileDialogRequest request = CatalogueRequest();
    // Only saving asks before replacing an existing file; loading uses the same request without
    // this.
    request.confirmOverwrite = true;
    const std::optional<QString> chosen = Services::fileDialogs().saveFileName(this, request);
    if (!chosen) return;
    const std::string path = ToPath(*chosen);
    // The same refusal check that Store makes, but run against the chosen path instead of
    // m_sciezka.
    if (const std::optional<std::string> refusal = MonsterWriteRefusal(path)) {
        Services::messages().error(this, FromCp(*refusal));
        return;
    }
    const MonsterSaveOutcome saved = RewriteMonsterFile(path, m_potwory);
    if (!saved.ok) {
        Services::messages().error(this, FromCp(saved.message));
        return;
    }
    // The catalogue is now that file: the path box names it and reads it.
    if (*chosen == m_pathBox->text())
        OnPathChanged(*chosen);
    else
        m_pathBox->setText(*chosen);
}

void CMonsterManagerDlg::OnMonsterCard() {
    // Prints the catalogue's own record at m_biezacy, not the display copy in m_shown.
    if (HasShownMonster()) Services::printer().preview(this, MonsterCardJob(m_potwory[static_cast<std::size_t>(m_biezacy)]));
}

void CMonsterManagerDlg::keyPressEvent(QKeyEvent* event) {
    // Any key TakeEnterKey does not take (Escape among them) gets QDialog's default handling.
    if (!TakeEnterKey(this, event)) QDialog::keyPressEvent(event);
}

}  // namespace tolvek
