#include "ui/character/CCharacterDlg.h"

#include <iterator>
#include <tuple>
#include <utility>

#include <QCheckBox>
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "character/CharacterForm.h"
#include "character/EquipmentChoice.h"
#include "character/Generation.h"
#include "character/Player.h"
#include "ui/character/CAbilityDlg.h"
#include "ui/character/CHandicapDlg.h"
#include "ui/common/EnterKey.h"
#include "ui/common/Manual.h"
#include "ui/common/TabOrder.h"
#include "ui/common/TextBridge.h"
#include "ui/equipment/CArmorDlg.h"
#include "ui/equipment/CWeaponDlg.h"
#include "ui/services/Services.h"
#include "ui/widgets/AttributePanel.h"
#include "ui/widgets/Boxes.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/TextBoxes.h"

namespace tolvek {

namespace {

// Option-button positions.
constexpr int kMalePosition = 0;
constexpr int kFemalePosition = 1;
constexpr int kChoosePosition = 0;
constexpr int kRollPosition = 1;

// The rule messages of "Generuj" and "Zapisz": warning boxes, system-modal where flagged.
void ShowRuleMessages(QWidget* parent, const Messages& messages) {
    for (const RuleMessage& message : messages)
        Services::messages().warning(parent, FromCp(message.text),
                                     message.systemModal ? Modality::System : Modality::Window);
}

}  // namespace

CCharacterDlg::CCharacterDlg(const COpcje& opcje, QWidget* parent)
    : QDialog(parent), m_opcje(opcje), m_form(std::make_unique<CharacterForm>(OpenCharacterForm(opcje))),
      m_binder(this) {
    setWindowTitle(QString::fromUtf8(kCharacterCaption));
    SetHelpSection(this, "tworzenie");
    BuildControls();
    BindControls();
    ShowFields();
}

CCharacterDlg::~CCharacterDlg() = default;

void CCharacterDlg::keyPressEvent(QKeyEvent* event) {
    if (!TakeEnterKey(this, event)) QDialog::keyPressEvent(event);
}

void CCharacterDlg::BuildControls() {
    BuildButtons();
    QGroupBox* plec = BuildSexGroup();
    QGridLayout* choice = BuildChoiceGrid();
    QVBoxLayout* origin = BuildOriginGroups();
    m_attributePanel = new AttributePanel(this);  // two rows: "Żyw" … "MD" over "UM" … "ZW"
    QHBoxLayout* person = BuildPersonRow();
    QGridLayout* lists = BuildListsGrid();
    m_uwagiText = Named(new QPlainTextEdit(this), "uwagi");
    m_uwagiText->setTabChangesFocus(true);
    m_uwagiText->setFixedHeight(m_uwagiText->fontMetrics().height() * 5 + 12);
    m_losujZDiUlCheck = MakeCheckBox(this, "Losuj zdolności i Ułomności", "losujZDiUl");

    auto* top = new QHBoxLayout;
    top->addWidget(plec);
    top->addLayout(choice);
    top->addSpacing(8);
    top->addLayout(origin, 1);

    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addLayout(person);
    left->addWidget(m_attributePanel);
    left->addLayout(lists);
    left->addWidget(MakeLabel(this, "Uwagi:", m_uwagiText));
    left->addWidget(m_uwagiText);
    left->addWidget(m_losujZDiUlCheck);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addSpacing(8);
    layout->addLayout(BuildButtonColumn());
    SetTabOrderOfControls();
}

void CCharacterDlg::BuildButtons() {
    struct ButtonDecl {
        QPushButton** button;
        const char* text;
        const char* name;
        void (CCharacterDlg::*onClicked)();
    };
    const ButtonDecl buttons[] = {
        {&m_generujButton, "&Generuj", "generuj", &CCharacterDlg::OnGeneruj},
        {&m_anulujButton, "&Anuluj", "anuluj", &CCharacterDlg::reject},
        {&m_zapiszButton, "&Zapisz", "zapisz", &CCharacterDlg::OnZapisz},
        {&m_ulomnosciButton, "&Ułomności", "ulomnosci", &CCharacterDlg::OnUlomnosci},
        {&m_zdolnosciButton, "Z&dolności", "zdolnosci", &CCharacterDlg::OnZdolnosci},
        {&m_bronButton, "&Broń", "bron", &CCharacterDlg::OnBron},
        {&m_zbrojaButton, "Zbroja i &Tarcza", "zbroja", &CCharacterDlg::OnZbroja},
    };
    for (const ButtonDecl& decl : buttons) {
        *decl.button = MakeButton(this, decl.text, decl.name, false);
        connect(*decl.button, &QPushButton::clicked, this, decl.onClicked);
    }
    // No default button: Enter in a typed box never rolls the character over
    // what was typed (EnterKey.h); Alt+G generates, Ctrl+S (or Alt+Z) saves.
    auto* save = new QAction(this);
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, &CCharacterDlg::OnZapisz);
    addAction(save);
}

QGroupBox* CCharacterDlg::BuildSexGroup() {
    QGroupBox* plec = MakeGroupBox(this, "Płeć", "plec");
    m_mezczyznaRadio = Named(new QRadioButton(FromCp(kSexLabels[0]), plec), "mezczyzna");
    m_kobietaRadio = Named(new QRadioButton(FromCp(kSexLabels[1]), plec), "kobieta");
    auto* layout = new QVBoxLayout(plec);
    layout->addWidget(m_mezczyznaRadio);
    layout->addWidget(m_kobietaRadio);
    layout->addStretch(1);
    return plec;
}

QGridLayout* CCharacterDlg::BuildChoiceGrid() {
    m_rasaCombo = MakeComboBox(this, "rasa");
    AddComboEntries(m_rasaCombo, Races(), kRaceCount, [](const RaceInfo& r) { return r.name; });
    m_profesja1Combo = MakeComboBox(this, "profesja1");
    AddComboEntries(m_profesja1Combo, Professions(), kProfessionCount, [](const ProfessionInfo& p) { return p.name; });
    m_profesja2Combo = MakeComboBox(this, "profesja2");
    AddComboEntries(m_profesja2Combo, Professions(), kProfessionCount + 1,
                    [](const ProfessionInfo& p) { return p.name; });
    m_charakterCombo = MakeComboBox(this, "charakter");
    AddComboEntries(m_charakterCombo, Alignments(), kAlignmentCount, [](const AlignmentInfo& a) { return a.name; });
    m_poz1Box = MakeNumberBox(this, QStringLiteral("poz1"));
    m_poz2Box = MakeNumberBox(this, QStringLiteral("poz2"));

    // Each row: a list with its label, and on two rows a level box with its label.
    struct ChoiceRow {
        const char* label;
        QWidget* list;
        const char* levelLabel;
        QWidget* level;
    };
    const ChoiceRow rows[] = {
        {"Rasa:", m_rasaCombo, nullptr, nullptr},
        {"Profesja 1:", m_profesja1Combo, "Poz 1:", m_poz1Box},
        {"Profesja 2:", m_profesja2Combo, "Poz 2:", m_poz2Box},
        {"Charakter:", m_charakterCombo, nullptr, nullptr},
    };
    auto* grid = new QGridLayout;
    for (int r = 0; r < static_cast<int>(std::size(rows)); ++r) {
        grid->addWidget(MakeLabel(this, rows[r].label, rows[r].list), r, 0);
        grid->addWidget(rows[r].list, r, 1);
        if (rows[r].level == nullptr) continue;
        grid->addWidget(MakeLabel(this, rows[r].levelLabel, rows[r].level), r, 2);
        grid->addWidget(rows[r].level, r, 3);
    }
    return grid;
}

QVBoxLayout* CCharacterDlg::BuildOriginGroups() {
    QGroupBox* miejsce = MakeGroupBox(this, "Miejsce Urodzenia", "miejsceUrodzenia");
    m_miejsceUrCombo = MakeComboBox(miejsce, "miejsceUr", true);
    AddComboEntries(m_miejsceUrCombo, Birthplaces(), kBirthplaceCount, [](std::string_view b) { return b; });
    m_miejsceWybierzRadio = MakeRadioButton(miejsce, "Wybierz", "miejsceWybierz");
    m_miejsceWylosujRadio = MakeRadioButton(miejsce, "Wylosuj ", "miejsceWylosuj");

    QGroupBox* klasa = MakeGroupBox(this, "Klasa społeczna", "klasaSpoleczna");
    m_kspCombo = MakeComboBox(klasa, "ksp", true);
    AddComboEntries(m_kspCombo, SocialClasses(), kSocialClassCount, [](const SocialClassInfo& s) { return s.name; });
    m_kspWybierzRadio = MakeRadioButton(klasa, "Wybierz", "kspWybierz");
    m_kspWylosujRadio = MakeRadioButton(klasa, "Wylosuj ", "kspWylosuj");

    // Each group: its list over the two modes.
    for (auto [group, list, choose, roll] :
         {std::tuple{miejsce, m_miejsceUrCombo, m_miejsceWybierzRadio, m_miejsceWylosujRadio},
          std::tuple{klasa, m_kspCombo, m_kspWybierzRadio, m_kspWylosujRadio}}) {
        auto* layout = new QVBoxLayout(group);
        layout->addWidget(list);
        auto* modes = new QHBoxLayout;
        modes->addWidget(choose);
        modes->addWidget(roll);
        modes->addStretch(1);
        layout->addLayout(modes);
    }
    auto* origin = new QVBoxLayout;
    origin->addWidget(miejsce);
    origin->addWidget(klasa);
    return origin;
}

QHBoxLayout* CCharacterDlg::BuildPersonRow() {
    m_tytulBox = MakeDisplayBox(this, QStringLiteral("tytul"));
    m_tytulBox->setFixedWidth(m_tytulBox->fontMetrics().horizontalAdvance(FromCp("Księżna"_cp)) + 16);
    m_imieBox = MakeTextBox(this, QStringLiteral("imie"));
    m_wzrostBox = MakeNumberBox(this, QStringLiteral("wzrost"));
    m_wagaBox = MakeNumberBox(this, QStringLiteral("waga"));
    m_wiekBox = MakeNumberBox(this, QStringLiteral("wiek"));

    auto* person = new QHBoxLayout;
    person->addWidget(MakeLabel(this, "Imie:", m_imieBox));
    person->addWidget(m_tytulBox);
    person->addWidget(m_imieBox, 1);
    person->addSpacing(12);
    for (auto [text, box] :
         {std::pair{"Wzrost:", m_wzrostBox}, std::pair{"Waga:", m_wagaBox}, std::pair{"Wiek:", m_wiekBox}}) {
        person->addWidget(MakeLabel(this, text, box));
        person->addWidget(box);
    }
    return person;
}

QGridLayout* CCharacterDlg::BuildListsGrid() {
    m_ulomnosciList = MakeListBox(this, "listaUlomnosci", 5);
    m_zdolnosciList = MakeListBox(this, "listaZdolnosci", 5);
    m_zawodyList = MakeListBox(this, "zawody", 5);

    auto* lists = new QGridLayout;
    lists->addWidget(m_ulomnosciButton, 0, 0);
    lists->addWidget(m_ulomnosciList, 1, 0);
    lists->addWidget(m_zdolnosciButton, 0, 1);
    lists->addWidget(m_zdolnosciList, 1, 1);
    lists->addWidget(MakeLabel(this, "Zawody:", m_zawodyList), 0, 2, Qt::AlignLeft | Qt::AlignBottom);
    lists->addWidget(m_zawodyList, 1, 2);
    for (int column = 0; column < 3; ++column) lists->setColumnStretch(column, 1);
    return lists;
}

QVBoxLayout* CCharacterDlg::BuildButtonColumn() {
    auto* column = new QVBoxLayout;
    column->addWidget(m_generujButton);
    column->addWidget(m_zapiszButton);
    column->addSpacing(12);
    column->addWidget(m_bronButton);
    column->addWidget(m_zbrojaButton);
    column->addStretch(1);
    column->addWidget(m_anulujButton);
    return column;
}

void CCharacterDlg::SetTabOrderOfControls() {
    // Tab follows the layout: the choices, the name row, the numbers, the lists
    // and notes, then the buttons on the right. The title is only shown.
    SkipOnTab(m_tytulBox);
    std::vector<QWidget*> tabOrder = {
        m_mezczyznaRadio, m_kobietaRadio, m_rasaCombo, m_profesja1Combo, m_poz1Box, m_profesja2Combo, m_poz2Box,
        m_charakterCombo, m_miejsceUrCombo, m_miejsceWybierzRadio, m_miejsceWylosujRadio, m_kspCombo,
        m_kspWybierzRadio, m_kspWylosujRadio, m_imieBox, m_wzrostBox, m_wagaBox, m_wiekBox};
    for (QLineEdit* box : m_attributePanel->findChildren<QLineEdit*>()) tabOrder.push_back(box);  // in display order
    tabOrder.insert(tabOrder.end(), {m_ulomnosciButton, m_zdolnosciButton, m_ulomnosciList, m_zdolnosciList,
                                     m_zawodyList, m_uwagiText, m_losujZDiUlCheck, m_generujButton, m_zapiszButton,
                                     m_bronButton, m_zbrojaButton, m_anulujButton});
    SetTabOrder(tabOrder);
}

void CCharacterDlg::BindControls() {
    CharacterForm& form = *m_form;
    CPlayer& player = form.m_player;
    m_binder.setCentreNumbers(true);
    m_binder.bindGroup({m_mezczyznaRadio, m_kobietaRadio}, m_plec);
    m_binder.bindIndex(m_rasaCombo, form.m_rasa);
    m_binder.bindIndex(m_profesja1Combo, form.m_profesja1);
    m_binder.bindIndex(m_profesja2Combo, form.m_profesja2);
    m_binder.bindIndex(m_charakterCombo, form.m_charakter);
    m_binder.bindUInt(m_poz1Box, form.m_poz1);
    m_binder.bindUInt(m_poz2Box, form.m_poz2);
    // Only the chosen entry of the two origin lists counts, never typed text.
    m_binder.bindIndex(m_miejsceUrCombo, form.m_miejsce_ur);
    m_binder.bindGroup({m_miejsceWybierzRadio, m_miejsceWylosujRadio}, m_miejsceTryb);
    m_binder.bindIndex(m_kspCombo, form.m_ksp);
    m_binder.bindGroup({m_kspWybierzRadio, m_kspWylosujRadio}, m_kspTryb);
    m_attributePanel->bind(m_binder, AttributeFieldsOf(player));
    m_binder.bindText(m_tytulBox, form.m_tytul);
    m_binder.bindText(m_imieBox, player.m_imie);
    m_binder.bindInt(m_wzrostBox, player.m_wzrost);
    m_binder.bindInt(m_wagaBox, player.m_waga);
    m_binder.bindInt(m_wiekBox, player.m_wiek);
    m_binder.bindText(m_uwagiText, player.m_opis);
    m_binder.bindCheck(m_losujZDiUlCheck, form.m_losuj_ZDiUl);
}

void CCharacterDlg::ReadControls() {
    // A malformed number box shows its message and takes the focus; the boxes
    // after it keep their fields, and the command that reads goes on.
    m_binder.take();
    CharacterForm& form = *m_form;
    form.m_plec = m_plec == kFemalePosition ? kFemale : kMale;
    form.m_miejsce_tryb = m_miejsceTryb == kChoosePosition ? OriginMode::Choose : OriginMode::Roll;
    form.m_ksp_tryb = m_kspTryb == kChoosePosition ? OriginMode::Choose : OriginMode::Roll;
}

void CCharacterDlg::ShowFields() {
    const CharacterForm& form = *m_form;
    m_plec = form.m_plec == kFemale ? kFemalePosition : kMalePosition;
    m_miejsceTryb = form.m_miejsce_tryb == OriginMode::Choose ? kChoosePosition : kRollPosition;
    m_kspTryb = form.m_ksp_tryb == OriginMode::Choose ? kChoosePosition : kRollPosition;
    m_binder.show();
    ShowLists();
}

void CCharacterDlg::ShowLists() {
    FillListBox(m_zawodyList, m_form->m_zawody);
    FillListBox(m_ulomnosciList, HandicapListNames(*m_form));
    FillListBox(m_zdolnosciList, AbilityListNames(*m_form));
}

void CCharacterDlg::OnGeneruj() {
    ReadControls();
    const GenerateOutcome outcome = PressGenerate(*m_form, m_opcje);
    ShowRuleMessages(this, outcome.messages);
    if (outcome.generated) ShowFields();
}

void CCharacterDlg::OnZapisz() {
    ReadControls();
    const SaveCheck check = PrepareSave(*m_form);
    ShowRuleMessages(this, check.messages);
    if (check.refused) return;

    FileDialogRequest request = CharacterFileRequest();
    request.initialName = FromCp(check.record.m_imie);
    request.confirmOverwrite = true;
    const std::optional<QString> path = Services::fileDialogs().saveFileName(this, request);
    if (!path) return;

    std::string error;
    if (!SavePkcFile(ToPath(*path), check.record, &error)) Services::messages().error(this, FromCp(error));
    ShowFields();
}

void CCharacterDlg::OnUlomnosci() {
    CHandicapDlg chooser(this);
    if (chooser.exec() != QDialog::Accepted) return;
    TakeChosenHandicaps(*m_form, chooser.Codes());
    FillListBox(m_ulomnosciList, HandicapListNames(*m_form));
}

void CCharacterDlg::OnZdolnosci() {
    CAbilityDlg chooser(this);
    if (chooser.exec() != QDialog::Accepted) return;
    TakeChosenAbilities(*m_form, chooser.Codes());
    FillListBox(m_zdolnosciList, AbilityListNames(*m_form));
}

void CCharacterDlg::OnBron() {
    CWeaponDlg chooser(m_form->m_player.m_bronie, this);
    if (chooser.exec() != QDialog::Accepted) return;
    CopyBackWeapons(m_form->m_player.m_bronie, chooser.Bronie());
}

void CCharacterDlg::OnZbroja() {
    CArmorDlg chooser(m_form->m_player.m_zbroja, m_form->m_player.m_tarcza, this);
    if (chooser.exec() != QDialog::Accepted) return;
    CopyBackArmour(m_form->m_player, chooser.Zbroja(), chooser.Tarcza());
    ShowFields();
}

}  // namespace tolvek
