/*
 * Builds the character-creation window, binds its boxes to a CharacterForm opened from the
 * options, and sends each button to a character-engine call. The constructor must build the
 * controls, then bind them, then show the form, because binding needs the widget pointers and
 * showing needs the bindings. Every command first reads the boxes into the form through the
 * FormBinder, translating the three option-button positions into form values. It then calls the
 * engine, shows the returned rule messages as warning boxes and redisplays the form. The chooser
 * windows copy their results back into the form or its player.
 */
#include "ui/character/CCharacterDlg.h"

#include <iterator>
#include <tuple>
#include <utility>

#include <QCheckBox>
#include <QAction>
#include <QComboBox>
#include <QDir>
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
#include "character/Generation.h"
#include "character/Player.h"
#include "core/FileIO.h"
#include "equipment/EquipmentChoice.h"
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
#include "ui/widgets/Controls.h"
#include "ui/widgets/NumberBoxes.h"
#include "ui/widgets/TextBoxes.h"

namespace tolvek {

namespace {

// Option-button positions.
constexpr int kMalePosition = 0;
// These are the positions inside the option-button groups bound in BindControls. ReadControls and
// ShowFields translate them to and from the form's kMale/kFemale and OriginMode values.
constexpr int kFemalePosition = 1;
constexpr int kChoosePosition = 0;
constexpr int kRollPosition = 1;

// The rule messages of "Generuj" and "Zapisz": warning boxes, system-modal where flagged.
void ShowRuleMessages(QWidget* parent, const Messages& messages) {
    // Each message gets its own box, shown one after another in list order. An empty list shows
    // nothing.
    for (const RuleMessage& message : messages)
        Services::messages().warning(parent, FromCp(message.text),
                                     message.systemModal ? Modality::System : Modality::Window);
}

}  // namespace

CCharacterDlg::CCharacterDlg(const COpcje& opcje, QWidget* parent)
    : QDialog(parent), m_options(opcje), m_form(std::make_unique<CharacterForm>(OpenCharacterForm(opcje))),
      m_binder(this) {
    setWindowTitle(QString::fromUtf8(kCharacterCaption));
    SetHelpSection(this, "tworzenie");
    // BuildControls has to come first because BindControls takes the widget pointers, which are
    // nullptr until built. ShowFields comes last because it fills the bound widgets from the form
    // that m_form already holds; members are initialised in declaration order, so m_form exists
    // before m_binder.
    BuildControls();
    BindControls();
    ShowFields();
}

CCharacterDlg::~CCharacterDlg() = default;

void CCharacterDlg::keyPressEvent(QKeyEvent* event) {
    // Any key that TakeEnterKey does not consume goes to QDialog's own handling, where Escape
    // rejects the window.
    if (!TakeEnterKey(this, event)) QDialog::keyPressEvent(event);
}

void CCharacterDlg::BuildControls() {
    // The buttons must exist before BuildListsGrid and BuildButtonColumn place them; otherwise
    // those layouts would receive null pointers.
    BuildButtons();
    QGroupBox* plec = BuildSexGroup();
    QGridLayout* choice = BuildChoiceGrid();
    QVBoxLayout* origin = BuildOriginGroups();
    m_attributePanel = new AttributePanel(this);  // two rows: "Żyw" … "MD" over "UM" … "ZW"
    QHBoxLayout* person = BuildPersonRow();
    QGridLayout* lists = BuildListsGrid();
    m_notesText = Named(new QPlainTextEdit(this), "uwagi");
    m_notesText->setTabChangesFocus(true);
    // The height is five text lines plus 12 px for the frame. For example, a font line height of
    // 15 px gives 87 px.
    m_notesText->setFixedHeight(m_notesText->fontMetrics().height() * 5 + 12);
    m_drawTraitsCheck = MakeCheckBox(this, "Losuj zdolności i Ułomności", "losujZDiUl");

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
    left->addWidget(MakeLabel(this, "Uwagi:", m_notesText));
    left->addWidget(m_notesText);
    left->addWidget(m_drawTraitsCheck);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addSpacing(8);
    layout->addLayout(BuildButtonColumn());
    // The tab order is set last, once every control it lists has been created.
    SetTabOrderOfControls();
}

void CCharacterDlg::BuildButtons() {
    struct ButtonDecl {
        QPushButton** button;
        const char* text;
        const char* name;
        void (CCharacterDlg::*onClicked)();
    };
    // Each row pairs a member pointer to fill with a pointer-to-member handler. "Anuluj" goes to
    // QDialog::reject, so it closes the window with the Rejected result.
    const ButtonDecl buttons[] = {
        {&m_generateButton, "&Generuj", "generuj", &CCharacterDlg::OnGenerate},
        {&m_cancelButton, "&Anuluj", "anuluj", &CCharacterDlg::reject},
        {&m_saveButton, "&Zapisz", "zapisz", &CCharacterDlg::OnSave},
        {&m_handicapsButton, "&Ułomności", "ulomnosci", &CCharacterDlg::OnHandicaps},
        {&m_abilitiesButton, "Z&dolności", "zdolnosci", &CCharacterDlg::OnAbilities},
        {&m_weaponsButton, "&Broń", "bron", &CCharacterDlg::OnWeapons},
        {&m_armourButton, "Zbroja i &Tarcza", "zbroja", &CCharacterDlg::OnArmourAndShield},
    };
    for (const ButtonDecl& decl : buttons) {
        *decl.button = MakeButton(this, decl.text, decl.name, false);
        // The pointer is dereferenced only after MakeButton has stored the button through it, so
        // connect sees the new widget.
        connect(*decl.button, &QPushButton::clicked, this, decl.onClicked);
    }
    // No default button: Enter in a typed box never rolls the character over
    // what was typed (EnterKey.h); Alt+G generates, Ctrl+S (or Alt+Z) saves.
    auto* save = new QAction(this);
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, &CCharacterDlg::OnSave);
    // The action has no text and is in no menu. Adding it to the dialog is what makes its Save
    // shortcut active while this window has focus.
    addAction(save);
}

QGroupBox* CCharacterDlg::BuildSexGroup() {
    QGroupBox* plec = MakeGroupBox(this, "Płeć", "plec");
    // The radios are added in kSexLabels order, so index 0 is position kMalePosition and index 1
    // is kFemalePosition. bindGroup relies on this order.
    m_maleRadio = Named(new QRadioButton(FromCp(kSexLabels[0]), plec), "mezczyzna");
    m_femaleRadio = Named(new QRadioButton(FromCp(kSexLabels[1]), plec), "kobieta");
    auto* layout = new QVBoxLayout(plec);
    layout->addWidget(m_maleRadio);
    layout->addWidget(m_femaleRadio);
    layout->addStretch(1);
    return plec;
}

QGridLayout* CCharacterDlg::BuildChoiceGrid() {
    m_raceCombo = MakeComboBox(this, "rasa");
    AddComboEntries(m_raceCombo, Races(), kRaceCount, [](const RaceInfo& r) { return r.name; });
    m_profession1Combo = MakeComboBox(this, "profesja1");
    AddComboEntries(m_profession1Combo, Professions(), kProfessionCount, [](const ProfessionInfo& p) { return p.name; });
    m_profession2Combo = MakeComboBox(this, "profesja2");
    // The second profession list takes one entry more than the first, so its indices run from 0 to
    // kProfessionCount while the first stops at kProfessionCount - 1.
    AddComboEntries(m_profession2Combo, Professions(), kProfessionCount + 1,
                    [](const ProfessionInfo& p) { return p.name; });
    m_alignmentCombo = MakeComboBox(this, "charakter");
    AddComboEntries(m_alignmentCombo, Alignments(), kAlignmentCount, [](const AlignmentInfo& a) { return a.name; });
    m_levels1Box = MakeNumberBox(this, QStringLiteral("poz1"));
    m_levels2Box = MakeNumberBox(this, QStringLiteral("poz2"));

    // Each row: a list with its label, and on two rows a level box with its label.
    struct ChoiceRow {
        const char* label;
        QWidget* list;
        const char* levelLabel;
        QWidget* level;
    };
    const ChoiceRow rows[] = {
        {"Rasa:", m_raceCombo, nullptr, nullptr},
        {"Profesja 1:", m_profession1Combo, "Poz 1:", m_levels1Box},
        {"Profesja 2:", m_profession2Combo, "Poz 2:", m_levels2Box},
        {"Charakter:", m_alignmentCombo, nullptr, nullptr},
    };
    auto* grid = new QGridLayout;
    for (int r = 0; r < static_cast<int>(std::size(rows)); ++r) {
        grid->addWidget(MakeLabel(this, rows[r].label, rows[r].list), r, 0);
        grid->addWidget(rows[r].list, r, 1);
        // Race and alignment have no level box, so their rows leave columns 2 and 3 empty.
        if (rows[r].level == nullptr) continue;
        grid->addWidget(MakeLabel(this, rows[r].levelLabel, rows[r].level), r, 2);
        grid->addWidget(rows[r].level, r, 3);
    }
    return grid;
}

QVBoxLayout* CCharacterDlg::BuildOriginGroups() {
    QGroupBox* miejsce = MakeGroupBox(this, "Miejsce Urodzenia", "miejsceUrodzenia");
    m_birthplaceCombo = MakeComboBox(miejsce, "miejsceUr", true);
    AddComboEntries(m_birthplaceCombo, Birthplaces(), kBirthplaceCount, [](std::string_view b) { return b; });
    m_birthplaceChooseRadio = MakeRadioButton(miejsce, "Wybierz", "miejsceWybierz");
    m_birthplaceDrawRadio = MakeRadioButton(miejsce, "Wylosuj ", "miejsceWylosuj");

    QGroupBox* klasa = MakeGroupBox(this, "Klasa społeczna", "klasaSpoleczna");
    m_socialClassCombo = MakeComboBox(klasa, "ksp", true);
    AddComboEntries(m_socialClassCombo, SocialClasses(), kSocialClassCount, [](const SocialClassInfo& s) { return s.name; });
    m_socialClassChooseRadio = MakeRadioButton(klasa, "Wybierz", "kspWybierz");
    m_socialClassDrawRadio = MakeRadioButton(klasa, "Wylosuj ", "kspWylosuj");

    // Each group: its list over the two modes.
    for (auto [group, list, choose, roll] :
         {std::tuple{miejsce, m_birthplaceCombo, m_birthplaceChooseRadio, m_birthplaceDrawRadio},
          std::tuple{klasa, m_socialClassCombo, m_socialClassChooseRadio, m_socialClassDrawRadio}}) {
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
    m_titleBox = MakeDisplayBox(this, QStringLiteral("tytul"));
    // The title box is fixed to the width of the sample text plus 16 px for the frame and margins,
    // because it is display-only and has no stretch.
    m_titleBox->setFixedWidth(m_titleBox->fontMetrics().horizontalAdvance(FromCp("Księżna"_cp)) + 16);
    m_nameBox = MakeTextBox(this, QStringLiteral("imie"));
    m_heightBox = MakeNumberBox(this, QStringLiteral("wzrost"));
    m_weightBox = MakeNumberBox(this, QStringLiteral("waga"));
    m_ageBox = MakeNumberBox(this, QStringLiteral("wiek"));

    auto* person = new QHBoxLayout;
    person->addWidget(MakeLabel(this, "Imie:", m_nameBox));
    person->addWidget(m_titleBox);
    person->addWidget(m_nameBox, 1);
    person->addSpacing(12);
    for (auto [text, box] :
         {std::pair{"Wzrost:", m_heightBox}, std::pair{"Waga:", m_weightBox}, std::pair{"Wiek:", m_ageBox}}) {
        person->addWidget(MakeLabel(this, text, box));
        person->addWidget(box);
    }
    return person;
}

QGridLayout* CCharacterDlg::BuildListsGrid() {
    m_handicapsList = MakeListBox(this, "listaUlomnosci", 5);
    m_abilitiesList = MakeListBox(this, "listaZdolnosci", 5);
    m_tradesList = MakeListBox(this, "zawody", 5);

    auto* lists = new QGridLayout;
    lists->addWidget(m_handicapsButton, 0, 0);
    lists->addWidget(m_handicapsList, 1, 0);
    lists->addWidget(m_abilitiesButton, 0, 1);
    lists->addWidget(m_abilitiesList, 1, 1);
    lists->addWidget(MakeLabel(this, "Zawody:", m_tradesList), 0, 2, Qt::AlignLeft | Qt::AlignBottom);
    lists->addWidget(m_tradesList, 1, 2);
    // Equal stretch makes the three list columns share the width evenly, whatever their contents.
    for (int column = 0; column < 3; ++column) lists->setColumnStretch(column, 1);
    return lists;
}

QVBoxLayout* CCharacterDlg::BuildButtonColumn() {
    auto* column = new QVBoxLayout;
    column->addWidget(m_generateButton);
    column->addWidget(m_saveButton);
    column->addSpacing(12);
    column->addWidget(m_weaponsButton);
    column->addWidget(m_armourButton);
    column->addStretch(1);
    column->addWidget(m_cancelButton);
    return column;
}

void CCharacterDlg::SetTabOrderOfControls() {
    // Tab follows the layout: the choices, the name row, the numbers, the lists
    // and notes, then the buttons on the right. The title is only shown.
    SkipOnTab(m_titleBox);
    std::vector<QWidget*> tabOrder = {
        m_maleRadio, m_femaleRadio, m_raceCombo, m_profession1Combo, m_levels1Box, m_profession2Combo, m_levels2Box,
        m_alignmentCombo, m_birthplaceCombo, m_birthplaceChooseRadio, m_birthplaceDrawRadio, m_socialClassCombo,
        m_socialClassChooseRadio, m_socialClassDrawRadio, m_nameBox, m_heightBox, m_weightBox, m_ageBox};
    // The attribute panel's boxes are appended between the person row and the lists, so the whole
    // window forms one tab chain.
    for (QLineEdit* box : m_attributePanel->findChildren<QLineEdit*>()) tabOrder.push_back(box);  // in display order
    tabOrder.insert(tabOrder.end(), {m_handicapsButton, m_abilitiesButton, m_handicapsList, m_abilitiesList,
                                     m_tradesList, m_notesText, m_drawTraitsCheck, m_generateButton, m_saveButton,
                                     m_weaponsButton, m_armourButton, m_cancelButton});
    // SetTabOrder receives the full sequence in one call, so the order of this vector is the order
    // the user tabs through.
    SetTabOrder(tabOrder);
}

void CCharacterDlg::BindControls() {
    CharacterForm& form = *m_form;
    CPlayer& player = form.m_player;
    m_binder.setCentreNumbers(true);
    // The three option groups bind to the int positions, not to the form. ReadControls and
    // ShowFields copy those positions into the form's enum fields.
    m_binder.bindGroup({m_maleRadio, m_femaleRadio}, m_sex);
    m_binder.bindIndex(m_raceCombo, form.m_rasa);
    m_binder.bindIndex(m_profession1Combo, form.m_profesja1);
    m_binder.bindIndex(m_profession2Combo, form.m_profesja2);
    m_binder.bindIndex(m_alignmentCombo, form.m_charakter);
    m_binder.bindUInt(m_levels1Box, form.m_levels1);
    m_binder.bindUInt(m_levels2Box, form.m_levels2);
    // Only the chosen entry of the two origin lists counts, never typed text.
    m_binder.bindIndex(m_birthplaceCombo, form.m_miejsce_ur);
    m_binder.bindGroup({m_birthplaceChooseRadio, m_birthplaceDrawRadio}, m_birthplaceMode);
    m_binder.bindIndex(m_socialClassCombo, form.m_ksp);
    m_binder.bindGroup({m_socialClassChooseRadio, m_socialClassDrawRadio}, m_socialClassMode);
    // The panel binds each of its own boxes to the matching player attribute field.
    m_attributePanel->bind(m_binder, AttributeFieldsOf(player));
    m_binder.bindText(m_titleBox, form.m_tytul);
    m_binder.bindText(m_nameBox, player.m_imie);
    m_binder.bindInt(m_heightBox, player.m_wzrost);
    m_binder.bindInt(m_weightBox, player.m_waga);
    m_binder.bindInt(m_ageBox, player.m_wiek);
    m_binder.bindText(m_notesText, player.m_opis);
    m_binder.bindCheck(m_drawTraitsCheck, form.m_losuj_ZDiUl);
}

void CCharacterDlg::ReadControls() {
    // A malformed number box shows its message and takes the focus; the boxes
    // after it keep their fields, and the command that reads goes on.
    m_binder.take();
    CharacterForm& form = *m_form;
    // For example, with "Kobieta" checked, take sets m_sex to 1, and form.m_plec becomes kFemale.
    // Any other position gives kMale.
    form.m_plec = m_sex == kFemalePosition ? kFemale : kMale;
    form.m_birthplaceMode = m_birthplaceMode == kChoosePosition ? OriginMode::Choose : OriginMode::Roll;
    form.m_socialClassMode = m_socialClassMode == kChoosePosition ? OriginMode::Choose : OriginMode::Roll;
}

void CCharacterDlg::ShowFields() {
    const CharacterForm& form = *m_form;
    // Any m_plec other than kFemale shows as "Mężczyzna", and any mode other than Choose shows as
    // "Wylosuj ". The positions are set before m_binder.show() so the radios display them.
    m_sex = form.m_plec == kFemale ? kFemalePosition : kMalePosition;
    m_birthplaceMode = form.m_birthplaceMode == OriginMode::Choose ? kChoosePosition : kRollPosition;
    m_socialClassMode = form.m_socialClassMode == OriginMode::Choose ? kChoosePosition : kRollPosition;
    m_binder.show();
    // The three list boxes are not bound, so they are filled from the form separately after the
    // bound widgets.
    ShowLists();
}

void CCharacterDlg::ShowLists() {
    FillListBox(m_tradesList, m_form->m_zawody);
    FillListBox(m_handicapsList, HandicapListNames(*m_form));
    FillListBox(m_abilitiesList, AbilityListNames(*m_form));
}

void CCharacterDlg::OnGenerate() {
    ReadControls();
    // The messages are shown even when nothing was generated. The fields are redisplayed only on
    // success, so after a refusal the boxes keep what the user typed.
    const GenerateOutcome outcome = PressGenerate(*m_form, m_options);
    ShowRuleMessages(this, outcome.messages);
    if (outcome.generated) ShowFields();
}

void CCharacterDlg::OnSave() {
    ReadControls();
    const SaveCheck check = PrepareSave(*m_form);
    // The warnings are shown before the refusal test, so they appear whether or not the save goes
    // on.
    ShowRuleMessages(this, check.messages);
    if (check.refused) return;

    FileDialogRequest request = CharacterFileRequest();
    // The dialog proposes the character's name from the prepared record as the file name, and asks
    // before overwriting an existing file.
    request.initialName = FromCp(check.record.m_imie);
    request.confirmOverwrite = true;
    const std::optional<QString> path = Services::fileDialogs().saveFileName(this, request);
    if (!path) return;
    // The character may not take the place of the options file it is made by.
    if (IsSameFile(m_options.FileName(), ToPath(*path))) {
        Services::messages().error(this, QString::fromUtf8("„%1” to ten sam plik co plik opcji „%2”: nic nie zapisano.")
                                             .arg(QDir::toNativeSeparators(*path), FromPath(m_options.FileName())));
        return;
    }

    std::string error;
    // SavePkcFile writes the prepared record, not the form. ShowFields runs whether or not the
    // write succeeded, so the boxes show the form as it stands after PrepareSave.
    if (!SavePkcFile(ToPath(*path), check.record, &error)) Services::messages().error(this, FromCp(error));
    ShowFields();
}

void CCharacterDlg::OnHandicaps() {
    CHandicapDlg chooser(this);
    // A cancelled chooser leaves the form unchanged.
    if (chooser.exec() != QDialog::Accepted) return;
    TakeChosenHandicaps(*m_form, chooser.Codes());
    // Only the handicap list is refilled. The other boxes are untouched, so values typed but not
    // yet read stay as they are.
    FillListBox(m_handicapsList, HandicapListNames(*m_form));
}

void CCharacterDlg::OnAbilities() {
    CAbilityDlg chooser(this);
    if (chooser.exec() != QDialog::Accepted) return;
    TakeChosenAbilities(*m_form, chooser.Codes());
    // As with handicaps, only the ability list is redrawn after the chosen codes are taken into
    // the form.
    FillListBox(m_abilitiesList, AbilityListNames(*m_form));
}

void CCharacterDlg::OnWeapons() {
    // The chooser starts from the player's current weapons. They are written back only when it is
    // accepted, and no box shows weapons, so nothing is redrawn.
    CWeaponDlg chooser(m_form->m_player.m_bronie, this);
    if (chooser.exec() != QDialog::Accepted) return;
    CopyBackWeapons(m_form->m_player.m_bronie, chooser.Weapons());
}

void CCharacterDlg::OnArmourAndShield() {
    CArmorDlg chooser(m_form->m_player.m_zbroja, m_form->m_player.m_tarcza, this);
    if (chooser.exec() != QDialog::Accepted) return;
    CopyBackArmour(m_form->m_player, chooser.Armour(), chooser.Shield());
    // Unlike the weapon chooser, this one redraws every bound box and list after the armour and
    // shield are copied back, so any value typed but not yet read is replaced by the form's value.
    ShowFields();
}

}  // namespace tolvek
