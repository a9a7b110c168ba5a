#include "ui/character/CCharacterDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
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
#include "ui/common/TabOrder.h"
#include "ui/common/TextBridge.h"
#include "ui/equipment/CArmorDlg.h"
#include "ui/equipment/CWeaponDlg.h"
#include "ui/services/Services.h"
#include "ui/widgets/AttributePanel.h"
#include "ui/widgets/Boxes.h"

namespace tolvek {

namespace {

// The save dialog's filter.
constexpr std::string_view kPkcFilter = "Postać Kryształów Czasu (*.pkc)|*.pkc|"_cp;
constexpr const char* kPkcExtension = "pkc";

// Option-button positions.
constexpr int kMalePosition = 0;
constexpr int kFemalePosition = 1;
constexpr int kChoosePosition = 0;
constexpr int kRollPosition = 1;

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton* MakeButton(QWidget* parent, const char* text, const char* name) {
    return Named(new QPushButton(QString::fromUtf8(text), parent), name);
}

QComboBox* MakeList(QWidget* parent, const char* name, bool editable = false) {
    auto* list = Named(new QComboBox(parent), name);
    list->setMaxVisibleItems(20);
    if (editable) {
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);  // typed text never becomes an entry
    }
    return list;
}

template <typename Texts, typename Text>
void AddEntries(QComboBox* list, const Texts& entries, Text textOf, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) list->addItem(FromCp(textOf(entries[i])));
}

QLabel* MakeLabel(QWidget* parent, const char* text, QWidget* buddy) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setBuddy(buddy);
    return label;
}

QListWidget* MakeListBox(QWidget* parent, const char* name, int visibleRows) {
    auto* list = Named(new QListWidget(parent), name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFixedHeight(list->fontMetrics().height() * visibleRows + 2 * list->frameWidth() + 4);
    return list;
}

void FillListBox(QListWidget* list, const std::vector<std::string>& entries) {
    list->clear();
    for (const std::string& entry : entries) list->addItem(FromCp(entry));
}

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
    BuildControls();
    BindControls();
    ShowFields();
}

CCharacterDlg::~CCharacterDlg() = default;

void CCharacterDlg::BuildControls() {
    m_generuj = MakeButton(this, "Generuj", "generuj");
    m_generuj->setDefault(true);
    m_anuluj = MakeButton(this, "Anuluj", "anuluj");
    m_zapisz = MakeButton(this, "Zapisz", "zapisz");
    m_ulomnosciButton = MakeButton(this, "Ułomności", "ulomnosci");
    m_zdolnosciButton = MakeButton(this, "Zdolności", "zdolnosci");
    m_bronButton = MakeButton(this, "Broń", "bron");
    m_zbrojaButton = MakeButton(this, "Zbroja i Tarcza", "zbroja");

    auto* plec = Named(new QGroupBox(QStringLiteral("Płeć"), this), "plec");
    m_mezczyzna = Named(new QRadioButton(FromCp(kSexLabels[0]), plec), "mezczyzna");
    m_kobieta = Named(new QRadioButton(FromCp(kSexLabels[1]), plec), "kobieta");

    m_rasa = MakeList(this, "rasa");
    AddEntries(m_rasa, Races(), [](const RaceInfo& r) { return r.name; }, kRaceCount);
    m_profesja1 = MakeList(this, "profesja1");
    AddEntries(m_profesja1, Professions(), [](const ProfessionInfo& p) { return p.name; }, kProfessionCount);
    m_profesja2 = MakeList(this, "profesja2");
    AddEntries(m_profesja2, Professions(), [](const ProfessionInfo& p) { return p.name; }, kProfessionCount + 1);
    m_charakter = MakeList(this, "charakter");
    AddEntries(m_charakter, Alignments(), [](const AlignmentInfo& a) { return a.name; }, kAlignmentCount);
    m_poz1 = MakeNumberBox(this, QStringLiteral("poz1"));
    m_poz2 = MakeNumberBox(this, QStringLiteral("poz2"));

    auto* miejsce = Named(new QGroupBox(QStringLiteral("Miejsce Urodzenia"), this), "miejsceUrodzenia");
    m_miejsceUr = MakeList(miejsce, "miejsceUr", true);
    AddEntries(m_miejsceUr, Birthplaces(), [](std::string_view b) { return b; }, kBirthplaceCount);
    m_miejsceWybierz = Named(new QRadioButton(QStringLiteral("Wybierz"), miejsce), "miejsceWybierz");
    m_miejsceWylosuj = Named(new QRadioButton(QStringLiteral("Wylosuj "), miejsce), "miejsceWylosuj");

    auto* klasa = Named(new QGroupBox(QStringLiteral("Klasa społeczna"), this), "klasaSpoleczna");
    m_ksp = MakeList(klasa, "ksp", true);
    AddEntries(m_ksp, SocialClasses(), [](const SocialClassInfo& s) { return s.name; }, kSocialClassCount);
    m_kspWybierz = Named(new QRadioButton(QStringLiteral("Wybierz"), klasa), "kspWybierz");
    m_kspWylosuj = Named(new QRadioButton(QStringLiteral("Wylosuj "), klasa), "kspWylosuj");

    m_attributes = new AttributePanel(this);  // two rows: "Żyw" … "MD" over "UM" … "ZW"

    m_tytul = Named(new QLineEdit(this), "tytul");
    m_tytul->setReadOnly(true);
    m_tytul->setFixedWidth(m_tytul->fontMetrics().horizontalAdvance(FromCp("Księżna"_cp)) + 16);
    m_imie = Named(new QLineEdit(this), "imie");
    m_wzrost = MakeNumberBox(this, QStringLiteral("wzrost"));
    m_waga = MakeNumberBox(this, QStringLiteral("waga"));
    m_wiek = MakeNumberBox(this, QStringLiteral("wiek"));

    m_listaUlomnosci = MakeListBox(this, "listaUlomnosci", 5);
    m_listaZdolnosci = MakeListBox(this, "listaZdolnosci", 5);
    m_zawody = MakeListBox(this, "zawody", 5);
    m_uwagi = Named(new QPlainTextEdit(this), "uwagi");
    m_uwagi->setTabChangesFocus(true);
    m_uwagi->setFixedHeight(m_uwagi->fontMetrics().height() * 5 + 12);
    m_losujZDiUl = Named(new QCheckBox(QStringLiteral("Losuj zdolności i Ułomności"), this), "losujZDiUl");

    // ---- Layout --------------------------------------------------------------
    auto* plecLayout = new QVBoxLayout(plec);
    plecLayout->addWidget(m_mezczyzna);
    plecLayout->addWidget(m_kobieta);
    plecLayout->addStretch(1);

    auto* choice = new QGridLayout;
    choice->addWidget(MakeLabel(this, "Rasa:", m_rasa), 0, 0);
    choice->addWidget(m_rasa, 0, 1);
    choice->addWidget(MakeLabel(this, "Profesja 1:", m_profesja1), 1, 0);
    choice->addWidget(m_profesja1, 1, 1);
    choice->addWidget(MakeLabel(this, "Poz 1:", m_poz1), 1, 2);
    choice->addWidget(m_poz1, 1, 3);
    choice->addWidget(MakeLabel(this, "Profesja 2:", m_profesja2), 2, 0);
    choice->addWidget(m_profesja2, 2, 1);
    choice->addWidget(MakeLabel(this, "Poz 2:", m_poz2), 2, 2);
    choice->addWidget(m_poz2, 2, 3);
    choice->addWidget(MakeLabel(this, "Charakter:", m_charakter), 3, 0);
    choice->addWidget(m_charakter, 3, 1);

    for (auto [group, list, choose, roll] :
         {std::tuple{miejsce, m_miejsceUr, m_miejsceWybierz, m_miejsceWylosuj},
          std::tuple{klasa, m_ksp, m_kspWybierz, m_kspWylosuj}}) {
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

    auto* top = new QHBoxLayout;
    top->addWidget(plec);
    top->addLayout(choice);
    top->addSpacing(8);
    top->addLayout(origin, 1);

    auto* person = new QHBoxLayout;
    person->addWidget(MakeLabel(this, "Imie:", m_imie));
    person->addWidget(m_tytul);
    person->addWidget(m_imie, 1);
    person->addSpacing(12);
    for (auto [text, box] : {std::pair{"Wzrost:", m_wzrost}, std::pair{"Waga:", m_waga}, std::pair{"Wiek:", m_wiek}}) {
        person->addWidget(MakeLabel(this, text, box));
        person->addWidget(box);
    }

    auto* lists = new QGridLayout;
    lists->addWidget(m_ulomnosciButton, 0, 0);
    lists->addWidget(m_listaUlomnosci, 1, 0);
    lists->addWidget(m_zdolnosciButton, 0, 1);
    lists->addWidget(m_listaZdolnosci, 1, 1);
    auto* zawodyLabel = MakeLabel(this, "Zawody:", m_zawody);
    lists->addWidget(zawodyLabel, 0, 2, Qt::AlignLeft | Qt::AlignBottom);
    lists->addWidget(m_zawody, 1, 2);
    for (int column = 0; column < 3; ++column) lists->setColumnStretch(column, 1);

    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addLayout(person);
    left->addWidget(m_attributes);
    left->addLayout(lists);
    left->addWidget(MakeLabel(this, "Uwagi:", m_uwagi));
    left->addWidget(m_uwagi);
    left->addWidget(m_losujZDiUl);

    auto* right = new QVBoxLayout;
    right->addWidget(m_generuj);
    right->addWidget(m_zapisz);
    right->addSpacing(12);
    right->addWidget(m_bronButton);
    right->addWidget(m_zbrojaButton);
    right->addStretch(1);
    right->addWidget(m_anuluj);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addSpacing(8);
    layout->addLayout(right);

    // Tab follows the layout: the choices, the name row, the numbers, the lists
    // and notes, then the buttons on the right. The title is only shown.
    SkipOnTab(m_tytul);
    std::vector<QWidget*> tabOrder = {m_mezczyzna, m_kobieta, m_rasa, m_profesja1, m_poz1, m_profesja2, m_poz2,
                                      m_charakter, m_miejsceUr, m_miejsceWybierz, m_miejsceWylosuj,
                                      m_ksp, m_kspWybierz, m_kspWylosuj, m_imie, m_wzrost, m_waga, m_wiek};
    for (QLineEdit* box : m_attributes->findChildren<QLineEdit*>()) tabOrder.push_back(box);  // in display order
    tabOrder.insert(tabOrder.end(), {m_ulomnosciButton, m_zdolnosciButton, m_listaUlomnosci, m_listaZdolnosci, m_zawody,
                                     m_uwagi, m_losujZDiUl, m_generuj, m_zapisz, m_bronButton, m_zbrojaButton, m_anuluj});
    SetTabOrder(tabOrder);

    connect(m_generuj, &QPushButton::clicked, this, &CCharacterDlg::OnGeneruj);
    connect(m_anuluj, &QPushButton::clicked, this, &CCharacterDlg::reject);
    connect(m_zapisz, &QPushButton::clicked, this, &CCharacterDlg::OnZapisz);
    connect(m_ulomnosciButton, &QPushButton::clicked, this, &CCharacterDlg::OnUlomnosci);
    connect(m_zdolnosciButton, &QPushButton::clicked, this, &CCharacterDlg::OnZdolnosci);
    connect(m_bronButton, &QPushButton::clicked, this, &CCharacterDlg::OnBron);
    connect(m_zbrojaButton, &QPushButton::clicked, this, &CCharacterDlg::OnZbroja);
}

void CCharacterDlg::BindControls() {
    CharacterForm& form = *m_form;
    CPlayer& player = form.m_player;
    m_binder.setCentreNumbers(true);
    m_binder.bindGroup({m_mezczyzna, m_kobieta}, m_plec);
    m_binder.bindIndex(m_rasa, form.m_rasa);
    m_binder.bindIndex(m_profesja1, form.m_profesja1);
    m_binder.bindIndex(m_profesja2, form.m_profesja2);
    m_binder.bindIndex(m_charakter, form.m_charakter);
    m_binder.bindUInt(m_poz1, form.m_poz1);
    m_binder.bindUInt(m_poz2, form.m_poz2);
    // Only the chosen entry of the two origin lists counts, never typed text.
    m_binder.bindIndex(m_miejsceUr, form.m_miejsce_ur);
    m_binder.bindGroup({m_miejsceWybierz, m_miejsceWylosuj}, m_miejsceTryb);
    m_binder.bindIndex(m_ksp, form.m_ksp);
    m_binder.bindGroup({m_kspWybierz, m_kspWylosuj}, m_kspTryb);
    m_attributes->bind(m_binder, AttributeFieldsOf(player));
    m_binder.bindText(m_tytul, form.m_tytul);
    m_binder.bindText(m_imie, player.m_imie);
    m_binder.bindInt(m_wzrost, player.m_wzrost);
    m_binder.bindInt(m_waga, player.m_waga);
    m_binder.bindInt(m_wiek, player.m_wiek);
    m_binder.bindText(m_uwagi, player.m_opis);
    m_binder.bindCheck(m_losujZDiUl, form.m_losuj_ZDiUl);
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
    FillListBox(m_zawody, m_form->m_zawody);
    FillListBox(m_listaUlomnosci, HandicapListNames(*m_form));
    FillListBox(m_listaZdolnosci, AbilityListNames(*m_form));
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

    FileDialogRequest request;
    request.filters = ParseFileFilter(FromCp(kPkcFilter));
    request.defaultExtension = QString::fromLatin1(kPkcExtension);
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
    FillListBox(m_listaUlomnosci, HandicapListNames(*m_form));
}

void CCharacterDlg::OnZdolnosci() {
    CAbilityDlg chooser(this);
    if (chooser.exec() != QDialog::Accepted) return;
    TakeChosenAbilities(*m_form, chooser.Codes());
    FillListBox(m_listaZdolnosci, AbilityListNames(*m_form));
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
