/*
 * Shows and edits one character record, m_gracz, in a dialog with a menu. The constructor builds
 * the basic and auxiliary groups, fixes the Tab order, adds the menu bar, binds the controls and
 * shows the record. Two FormBinders share the record. m_form holds the editable boxes and is taken
 * into the record before saving, printing or closing. m_view only shows values that change through
 * loading and the equipment and level dialogs. A load reads into a copy and replaces the record
 * only on success, and the first exec() asks for a file before the window appears.
 */
#include "ui/sheet/CSheetDlg.h"

#include <iterator>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/Opcje.h"
#include "core/Vocabulary.h"
#include "equipment/EquipmentChoice.h"
#include "print/CharacterSheetPage.h"
#include "sheet/LevelUp.h"
#include "sheet/SheetFile.h"
#include "sheet/TextExport.h"
#include "ui/common/EnterKey.h"
#include "ui/common/Manual.h"
#include "ui/common/RecentFiles.h"
#include "ui/common/TabOrder.h"
#include "ui/common/TextBridge.h"
#include "ui/equipment/CArmorDlg.h"
#include "ui/equipment/CWeaponDlg.h"
#include "ui/services/Services.h"
#include "ui/sheet/CLevelUpDlg.h"
#include "ui/sheet/CLevelUpOneDlg.h"
#include "ui/widgets/AttributePanel.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/NumberBoxes.h"
#include "ui/widgets/TextBoxes.h"

namespace tolvek {

namespace {

// The title shown alone until a file is loaded or saved; SetCurrentFile then adds the file name
// after it.
constexpr const char* kCaption = "Wczytaj gracza";
// Converted with FromCp and split into dialog filters by ParseFileFilter in OnExport; the UTF-8
// filter is added after these.
constexpr std::string_view kTxtFilter = "Plik tekstowy (*.txt)|*.txt|Wszystkie pliki(*.*)|*.*||"_cp;

// The sheet's own labels of the attribute column.
struct AttributeLabel {
    Attribute attribute;
    const char* text;
};
// Each entry only replaces the text of the panel's own label for one attribute; the panel decides
// where each label sits.
constexpr AttributeLabel kAttributeLabels[] = {
    {kZYW, "ŻYW:"}, {kSF, "SF"},   {kZR, "ZR:"}, {kSZ, "SZ:"}, {kINT, "INT:"}, {kMD, "MD:"},
    {kUM, "UM:"},   {kPR, "PR:"},  {kCH, "CH:"}, {kWI, "WI:"}, {kZW, "ZW:"},
};

// A box the user only looks at: read-only, and Tab passes it by.
QLineEdit* ShownBox(QWidget* parent, const char* name) {
    QLineEdit* box = MakeDisplayBox(parent, QString::fromLatin1(name));
    SkipOnTab(box);
    return box;
}

// A box and its label: the label's text, the box's objectName and the member it goes to.
struct LabelledBox {
    const char* label;
    const char* name;
    // Points at the CSheetDlg member to fill, so one loop can create a box, store it in its member
    // and place it.
    QLineEdit** box;
};

}  // namespace

// Order matters here. The builders create every control, SetTabOrderOfControls needs all of them,
// and BindControls must run before ShowRecord copies the record into the boxes. opcje may be null;
// printing then uses the default sections without asking.
CSheetDlg::CSheetDlg(QWidget* parent, const COpcje* opcje) : QDialog(parent), m_options(opcje) {
    setObjectName(QStringLiteral("CSheetDlg"));
    setWindowTitle(QString::fromUtf8(kCaption));
    SetHelpSection(this, "karta");

    // The basic group gets stretch 1, so spare width goes to it and the auxiliary column keeps its
    // natural width.
    auto* groups = new QHBoxLayout;
    groups->addWidget(BuildBasicGroup(), 1);
    groups->addWidget(BuildAuxiliaryGroup());
    SetTabOrderOfControls();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    BuildMenu();
    // Set as the layout's menu bar, it sits above the groups instead of taking a row among them.
    layout->setMenuBar(m_menuBar);

    BindControls();
    ShowRecord();
}

QGroupBox* CSheetDlg::BuildBasicGroup() {
    QGroupBox* basic = MakeGroupBox(this, "Współczynniki Podstawowe", "podstawowe");
    QHBoxLayout* nameRow = BuildNameRow(basic);
    AttributePanel* attributes = BuildAttributeColumn(basic);
    QVBoxLayout* besideAttributes = BuildOriginColumn(basic);
    QHBoxLayout* lowerRow = BuildLowerRow(basic);

    // The name row and the lower row span both columns; column 1 gets the spare width, so the
    // origin column and its lists grow while the attribute column stays put.
    auto* layout = new QGridLayout(basic);
    layout->addLayout(nameRow, 0, 0, 1, 2);
    layout->addWidget(attributes, 1, 0, Qt::AlignTop | Qt::AlignLeft);
    layout->addLayout(besideAttributes, 1, 1);
    layout->addLayout(lowerRow, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    return basic;
}

QHBoxLayout* CSheetDlg::BuildNameRow(QWidget* group) {
    m_nameBox = MakeTextBox(group, QStringLiteral("imie"));
    // The race is only shown: it is bound to m_view, so taking the form never writes it.
    m_raceBox = ShownBox(group, "rasa");
    auto* row = new QHBoxLayout;
    row->addWidget(MakeLabel(group, "Imie:"));
    // The name gets three parts of the spare width for every two the race gets.
    row->addWidget(m_nameBox, 3);
    row->addSpacing(12);
    row->addWidget(MakeLabel(group, "Rasa:"));
    row->addWidget(m_raceBox, 2);
    return row;
}

AttributePanel* CSheetDlg::BuildAttributeColumn(QWidget* group) {
    AttributePanel::Options options;
    options.arrangement = AttributePanel::Arrangement::Column;
    // The resistances live on the second panel in BuildLowerRow, so this column holds the
    // attributes only.
    options.withResistances = false;
    m_attributePanel = Named(new AttributePanel(options, group), "atrybuty");
    for (const AttributeLabel& l : kAttributeLabels)
        m_attributePanel->attributeLabel(l.attribute)->setText(QString::fromUtf8(l.text));
    return m_attributePanel;
}

QVBoxLayout* CSheetDlg::BuildOriginColumn(QWidget* group) {
    // Each row writes its new box into the member through its pointer, so all four members are set
    // once the loop below ends.
    const LabelledBox rows[] = {{"Profesja:", "profesja", &m_professionBox},
                                {"Charakter:", "charakter", &m_alignmentBox},
                                {"KSP:", "ksp", &m_socialClassBox},
                                {"Miejsce Ur.", "miejsceUr", &m_birthplaceBox}};
    auto* origin = new QGridLayout;
    for (int r = 0; r < static_cast<int>(std::size(rows)); ++r) {
        *rows[r].box = ShownBox(group, rows[r].name);
        origin->addWidget(MakeLabel(group, rows[r].label), r, 0);
        origin->addWidget(*rows[r].box, r, 1);
    }

    m_handicapsList = MakeListBox(group, "ulomnosci");
    m_abilitiesList = MakeListBox(group, "zdolnosci");
    auto* handicapsAndAbilities = new QHBoxLayout;
    handicapsAndAbilities->addWidget(m_handicapsList);
    handicapsAndAbilities->addWidget(m_abilitiesList);

    auto* column = new QVBoxLayout;
    column->addLayout(origin);
    column->addSpacing(6);
    column->addWidget(MakeLabel(group, "Ułomności i Zdolności"));
    // Stretch 1 gives the two lists the column's leftover height.
    column->addLayout(handicapsAndAbilities, 1);
    return column;
}

QHBoxLayout* CSheetDlg::BuildLowerRow(QWidget* group) {
    QHBoxLayout* body = BuildBodyRow(group);
    AttributePanel::Options options;
    options.withAttributes = false;
    // A second panel with the attributes turned off shows only the resistances; BindControls binds
    // both panels to the same AttributeFields.
    m_resistancePanel = Named(new AttributePanel(options, group), "odpornosci");

    m_tradesList = MakeListBox(group, "zawody");
    // The minimum width fits one long trade name plus a margin, measured in the list's own font.
    m_tradesList->setMinimumWidth(
        m_tradesList->fontMetrics().horizontalAdvance(QString::fromUtf8("Poszukiwacz skarbów")) + 24);
    // A long trade wraps onto a second line rather than hiding behind a scroll bar.
    m_tradesList->setWordWrap(true);
    m_tradesList->setTextElideMode(Qt::ElideNone);
    // Adjust lays the items out again when the list is resized, so the wrapping follows the new
    // width.
    m_tradesList->setResizeMode(QListView::Adjust);
    m_tradesList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* trades = new QVBoxLayout;
    trades->addWidget(MakeLabel(group, "Zawody:"));
    trades->addWidget(m_tradesList, 1);

    auto* left = new QVBoxLayout;
    left->addLayout(body);
    left->addSpacing(6);
    left->addWidget(m_resistancePanel);
    // The stretch keeps the body row and the resistances at the top of the left column.
    left->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addLayout(left);
    row->addSpacing(12);
    row->addLayout(trades, 1);
    return row;
}

QHBoxLayout* CSheetDlg::BuildBodyRow(QWidget* group) {
    const LabelledBox fields[] = {
        {"Wzrost", "wzrost", &m_heightBox}, {"Waga", "waga", &m_weightBox}, {"Wiek", "wiek", &m_ageBox}};
    auto* row = new QHBoxLayout;
    for (const LabelledBox& field : fields) {
        *field.box = MakeNumberBox(group, QString::fromLatin1(field.name));
        // Spacing goes only between fields: the first field finds the row empty and gets none.
        if (row->count() > 0) row->addSpacing(12);
        row->addWidget(MakeLabel(group, field.label));
        row->addWidget(*field.box);
    }
    row->addStretch(1);
    return row;
}

QGroupBox* CSheetDlg::BuildAuxiliaryGroup() {
    QGroupBox* auxiliary = MakeGroupBox(this, "Współczynniki Pomocnicze", "pomocnicze");
    QGridLayout* values = BuildValuesGrid(auxiliary);

    // The sheet has no default button: Enter is "Zamknij" (see keyPressEvent),
    // so neither button may become the default one.
    m_armourButton = MakeButton(auxiliary, "&Zbroja i Tarcza", "zbrojaITarcza", false);
    m_weaponsButton = MakeButton(auxiliary, "&Bronie", "bronie", false);
    connect(m_armourButton, &QPushButton::clicked, this, &CSheetDlg::OnArmourAndShield);
    connect(m_weaponsButton, &QPushButton::clicked, this, &CSheetDlg::OnWeapons);

    auto* layout = new QVBoxLayout(auxiliary);
    layout->addLayout(values);
    layout->addStretch(1);
    layout->addWidget(m_armourButton);
    layout->addWidget(m_weaponsButton);
    return auxiliary;
}

QGridLayout* CSheetDlg::BuildValuesGrid(QWidget* group) {
    const LabelledBox rows[] = {{"OB:", "ob", &m_obBox},
                                {"Dochód", "dochod", &m_incomeBox},
                                {"GN:", "gn", &m_gnBox},
                                {"EŻ:", "ez", &m_ezBox}};
    auto* values = new QGridLayout;
    for (int r = 0; r < static_cast<int>(std::size(rows)); ++r) {
        *rows[r].box = MakeNumberBox(group, QString::fromLatin1(rows[r].name));
        values->addWidget(MakeLabel(group, rows[r].label), r, 0);
        values->addWidget(*rows[r].box, r, 1, Qt::AlignLeft);
    }

    // "POZ:" the levels of the two professions, only shown.
    m_level1Box = MakeNumberBox(group, QStringLiteral("poziom1"), u"-000000", true);
    // Bound to m_view in BindControls, so taking the form never writes the levels; OnLevelUp is
    // where they change.
    m_level2Box = MakeNumberBox(group, QStringLiteral("poziom2"), u"-000000", true);
    auto* levels = new QHBoxLayout;
    levels->addWidget(m_level1Box);
    levels->addWidget(MakeLabel(group, "/"));
    levels->addWidget(m_level2Box);
    levels->addStretch(1);
    // The levels take the row after the last table row: four rows fill rows 0 to 3, so "POZ:" goes
    // on row 4.
    const int levelRow = static_cast<int>(std::size(rows));
    values->addWidget(MakeLabel(group, "POZ:"), levelRow, 0);
    values->addLayout(levels, levelRow, 1);
    return values;
}

void CSheetDlg::SetTabOrderOfControls() {
    // Tab follows the layout: the name, the attribute column, the lists beside
    // it, the body row, the resistances, the trades, then the auxiliary column.
    std::vector<QWidget*> tabOrder = {m_nameBox};
    for (QLineEdit* box : m_attributePanel->findChildren<QLineEdit*>()) tabOrder.push_back(box);  // in display order
    tabOrder.insert(tabOrder.end(), {m_handicapsList, m_abilitiesList, m_heightBox, m_weightBox, m_ageBox});
    for (QLineEdit* box : m_resistancePanel->findChildren<QLineEdit*>()) tabOrder.push_back(box);
    tabOrder.insert(tabOrder.end(), {m_tradesList, m_obBox, m_incomeBox, m_gnBox, m_ezBox, m_armourButton,
                                     m_weaponsButton});
    // SetTabOrder chains the widgets in this vector's order. The two level boxes are not in it and
    // are marked to be skipped.
    SetTabOrder(tabOrder);
    SkipOnTab(m_level1Box);
    SkipOnTab(m_level2Box);
}

// Both binders hold references into m_gracz. Loading assigns a new value to the same member, so
// the bindings made here go on pointing at the current character.
void CSheetDlg::BindControls() {
    // Taken in the order of the form: name, attributes, body, resistances, auxiliary.
    m_form.setCentreNumbers(true);
    // One AttributeFields serves both panels: the attribute column binds the attributes and the
    // resistance panel binds the resistances.
    AttributeFields fields = AttributeFieldsOf(m_gracz);
    m_form.bindText(m_nameBox, m_gracz.m_imie);
    m_attributePanel->bind(m_form, fields);
    m_form.bindInt(m_heightBox, m_gracz.m_wzrost);
    m_form.bindInt(m_weightBox, m_gracz.m_waga);
    m_form.bindInt(m_ageBox, m_gracz.m_wiek);
    m_resistancePanel->bind(m_form, fields);
    m_form.bindInt(m_obBox, m_gracz.m_ob);
    // Income, GN and EZ are bound as unsigned numbers, while OB, height, weight and age above are
    // bound as signed ones.
    m_form.bindUInt(m_incomeBox, m_gracz.m_dochod);
    m_form.bindUInt(m_gnBox, m_gracz.m_gn);
    m_form.bindUInt(m_ezBox, m_gracz.m_ez);

    // m_view is shown but never taken in this file, so text in its boxes cannot reach the record.
    m_view.setCentreNumbers(true);
    m_view.bindText(m_raceBox, m_gracz.m_rasa);
    m_view.bindText(m_professionBox, m_gracz.m_profesja);
    m_view.bindText(m_alignmentBox, m_gracz.m_charakter);
    m_view.bindText(m_socialClassBox, m_gracz.m_ksp);
    m_view.bindText(m_birthplaceBox, m_gracz.m_miejsce_ur);
    m_view.bindUInt(m_level1Box, m_gracz.m_poziom1);
    m_view.bindUInt(m_level2Box, m_gracz.m_poziom2);
}

void CSheetDlg::BuildMenu() {
    m_menuBar = new QMenuBar(this);
    // Not native, so the bar stays inside the dialog, where the layout places it.
    m_menuBar->setNativeMenuBar(false);
    BuildFileMenu(m_menuBar->addMenu(QStringLiteral("Plik")));

    QMenu* postac = m_menuBar->addMenu(QString::fromUtf8("Postać"));
    QMenu* wybierz = postac->addMenu(QStringLiteral("Wybierz"));
    connect(wybierz->addAction(QString::fromUtf8("Zbroję i tarczę")), &QAction::triggered, this,
            &CSheetDlg::OnArmourAndShield);
    connect(wybierz->addAction(QStringLiteral("Bronie")), &QAction::triggered, this, &CSheetDlg::OnWeapons);
    connect(postac->addAction(QString::fromUtf8("Podnieś poziom")), &QAction::triggered, this,
            &CSheetDlg::OnLevelUp);
}

void CSheetDlg::BuildFileMenu(QMenu* plik) {
    QAction* otworz = plik->addAction(QString::fromUtf8("&Otwórz"));
    otworz->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(otworz, &QAction::triggered, this, &CSheetDlg::OnOpen);
    m_recentMenu = plik->addMenu(QStringLiteral("Ostatnio otwierane"));
    m_recentMenu->setObjectName(QStringLiteral("ostatnie"));
    // The temporary RecentFiles attaches the menu. Choosing an entry calls LoadFile with its path,
    // the same path that Open takes after the file dialog.
    RecentFiles(SettingKey::RecentCharacters).AttachMenu(m_recentMenu, plik,
                                                         [this](const QString& path) { LoadFile(path); });
    QAction* zapisz = plik->addAction(QStringLiteral("&Zapisz"));
    zapisz->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(zapisz, &QAction::triggered, this, &CSheetDlg::OnSave);
    // The window holds the two shortcuts too, so they work while no menu is open.
    addAction(otworz);
    addAction(zapisz);
    connect(plik->addAction(QStringLiteral("Z&apisz jako...")), &QAction::triggered, this, &CSheetDlg::OnSaveAs);
    connect(plik->addAction(QStringLiteral("Eksportuj do txt...")), &QAction::triggered, this,
            &CSheetDlg::OnExport);
    QAction* drukuj = plik->addAction(QString::fromUtf8("Drukuj kartę…"));
    drukuj->setObjectName(QStringLiteral("drukujKarteAction"));
    connect(drukuj, &QAction::triggered, this, &CSheetDlg::OnPrintCard);
    plik->addSeparator();
    // "Zamknij" goes through accept(), so a malformed number keeps the window open, just as Enter
    // does.
    connect(plik->addAction(QStringLiteral("Zamknij")), &QAction::triggered, this, &CSheetDlg::accept);
}

// Called only after a successful load or "Z&apisz jako...", so m_sciezka, the title and the recent
// list name a file that was just read or written. The title becomes the caption, an em dash, and
// the file name without its folders.
void CSheetDlg::SetCurrentFile(const std::string& path) {
    m_sciezka = path;
    const QString shown = FromPath(path);
    setWindowTitle(QString::fromUtf8(kCaption) + QStringLiteral(" \u2014 ") + QFileInfo(shown).fileName());
    RecentFiles(SettingKey::RecentCharacters).Add(shown);
}

// The first exec() asks for a file before the window shows, and cancelling leaves the starting
// record on screen. OpenFile sets the flag itself, so a window opened on a given file does not ask
// again.
int CSheetDlg::exec() {
    if (!m_openedOnce) {
        m_openedOnce = true;
        OnOpen();
    }
    return QDialog::exec();
}

void CSheetDlg::ShowRecord() {
    // Copies the record into every bound box of both binders, which drops anything typed but not
    // yet taken.
    m_form.show();
    m_view.show();
}

// The three lists belong to neither binder, so a load clears them and refills them by hand.
void CSheetDlg::ClearLists() {
    m_handicapsList->clear();
    m_abilitiesList->clear();
    m_tradesList->clear();
}

void CSheetDlg::FillLists() {
    // Handicaps and abilities up to the first "[brak]", trades up to the first empty one.
    const std::string_view none = "[brak]"_cp;
    // Example: handicaps {"A", "[brak]", "B"} show only A. A trade list whose first entry is empty
    // shows nothing.
    for (const std::string& name : m_gracz.m_ulomnosci) {
        if (name == none) break;
        m_handicapsList->addItem(FromCp(name));
    }
    for (const std::string& name : m_gracz.m_zdolnosci) {
        if (name == none) break;
        m_abilitiesList->addItem(FromCp(name));
    }
    for (const std::string& name : m_gracz.m_zawody) {
        if (name.empty()) break;
        m_tradesList->addItem(FromCp(name));
    }
}

void CSheetDlg::OnOpen() {
    // An empty optional means the dialog was cancelled, and the record stays as it was.
    const std::optional<QString> chosen = Services::fileDialogs().openFileName(this, CharacterFileRequest());
    if (chosen) LoadFile(*chosen);
}

void CSheetDlg::OpenFile(const std::string& path) {
    // Setting the flag stops the next exec() from asking for a file on top of this one.
    m_openedOnce = true;
    LoadFile(FromPath(path));
}

void CSheetDlg::LoadFile(const QString& chosen) {
    // Read into a copy: a file that cannot be read or is too short changes
    // nothing, so the window goes on showing, and saving into, the character
    // it showed before.
    const std::string path = ToPath(chosen);
    CPlayer read = m_gracz;
    std::string error;
    if (LoadPkcFile(path, read, &error) != PkcLoadResult::Loaded) {
        Services::messages().error(this, FromCp(error));
        return;
    }
    m_gracz = std::move(read);
    // Defence and the derived values are worked out again from the loaded data before anything is
    // shown.
    m_gracz.UpdateDefence();
    m_gracz.UpdateDerived();
    // Cleared first because FillLists only appends.
    ClearLists();
    FillLists();
    ShowRecord();
    // Last, so the title and the recent list change only once the load has gone through.
    SetCurrentFile(path);
}

void CSheetDlg::OnSave() {
    // With no file yet, saving asks where, as "Z&apisz jako..." does.
    if (m_sciezka.empty()) {
        OnSaveAs();
        return;
    }
    std::string refusal;
    // Asked before the form is taken, so a refused file leaves the typed edits out of the record.
    if (!CanSaveOver(m_sciezka, &refusal)) {
        Services::messages().error(this, FromCp(refusal));
        return;
    }
    // A failed take stops here, and nothing is written.
    if (!m_form.take()) return;
    std::string error;
    if (!SaveExistingPkcFile(m_sciezka, m_gracz, &error)) Services::messages().error(this, FromCp(error));
}

void CSheetDlg::OnSaveAs() {
    FileDialogRequest request = CharacterFileRequest();
    // The starting name is the current file or, with no file yet, the character's name.
    request.initialName = m_sciezka.empty() ? FromCp(m_gracz.m_imie) : FromPath(m_sciezka);
    request.confirmOverwrite = true;
    const std::optional<QString> chosen = Services::fileDialogs().saveFileName(this, request);
    if (!chosen) return;
    // The form is taken only after a path is chosen, so cancelling the dialog keeps the typed
    // edits out of the record.
    if (!m_form.take()) return;
    const std::string path = ToPath(*chosen);
    std::string error;
    if (!SavePkcFile(path, m_gracz, &error)) {
        Services::messages().error(this, FromCp(error));
        return;
    }
    // Only a successful write makes the new path current; after a failed one, "&Zapisz" still
    // writes to the old file.
    SetCurrentFile(path);
}

void CSheetDlg::OnExport() {
    // The text is made from the record as it stands now, before the dialog.
    // The file is offered under the character's name, in CP1250 or in UTF-8.
    const std::string text = BuildTextExport(m_gracz);
    // Receives, through request.chosenFilter, the index of the filter the user picked.
    int kind = 0;
    FileDialogRequest request;
    request.filters = ParseFileFilter(FromCp(kTxtFilter));
    // Appended after the filters parsed from kTxtFilter, so the UTF-8 filter is the last one in
    // the list.
    request.filters.push_back(Utf8TextFilter());
    request.defaultExtension = QStringLiteral("txt");
    // Slashes become dashes so the name is not read as a folder path: "Ala/Ola" is offered as
    // "Ala-Ola".
    request.initialName = FromCp(m_gracz.m_imie).trimmed().replace(QLatin1Char('/'), QLatin1Char('-'));
    request.confirmOverwrite = true;
    request.chosenFilter = &kind;
    const std::optional<QString> chosen = Services::fileDialogs().saveFileName(this, request);
    if (!chosen) return;
    // The chosen filter decides the encoding, not the file's extension.
    const bool utf8 = request.filters[static_cast<std::size_t>(kind)] == Utf8TextFilter();
    // The text may not take the place of the character file it comes from.
    if (!m_sciezka.empty() && IsSameFile(m_sciezka, ToPath(*chosen))) {
        Services::messages().error(this, QString::fromUtf8("„%1” to ten sam plik co plik postaci „%2”: nic nie zapisano.")
                                             .arg(QDir::toNativeSeparators(*chosen), QDir::toNativeSeparators(FromPath(m_sciezka))));
        return;
    }
    std::string error;
    // The text is built in CP1250 and converted only when the UTF-8 filter was picked.
    if (!WriteTextExport(ToPath(*chosen), utf8 ? Cp1250ToUtf8(text) : text, &error))
        Services::messages().error(this, FromCp(error));
}

void CSheetDlg::OnPrintCard() {
    // The page shows the form as it stands, edits typed since the last save
    // included, but printing takes nothing into the record: the form is taken
    // into it, copied, and the record put back. A malformed number stops the
    // printing with its message, as it stops "&Zapisz".
    const CPlayer record = m_gracz;
    const bool taken = m_form.take();
    const CPlayer shown = m_gracz;
    // The record is put back before the take's result is checked, so even a failed take leaves
    // m_gracz as it was.
    m_gracz = record;
    if (!taken) return;
    // The options' print settings: "Tak" prints, "Nie" leaves out, "Pytaj" asks.
    const auto include = [this](int stored, const char* question) {
        // stored is the option's raw value; PrintSettingFrom turns it into one of the three
        // settings.
        switch (PrintSettingFrom(stored)) {
            case PrintSetting::Yes: return true;
            case PrintSetting::No: return false;
            case PrintSetting::Ask: break;
        }
        return Services::messages().askYesNo(this, QString::fromUtf8(question));
    };
    // With no options, the sections keep their defaults and no question is asked.
    CardSections sections;
    if (m_options) {
        sections.weapons = include(m_options->m_drukuj_bron_pytaj, kAskPrintWeapons);
        sections.equipment = include(m_options->m_drukuj_ekw_pytaj, kAskPrintEquipment);
    }
    Services::printer().preview(this, CharacterSheetJob(shown, sections));
}

void CSheetDlg::OnArmourAndShield() {
    // The dialog works on the armour and shield passed here. Its results are copied back only on
    // OK, and ShowRecord then refreshes the boxes, dropping any untaken edits.
    CArmorDlg dlg(m_gracz.m_zbroja, m_gracz.m_tarcza, this);
    if (dlg.exec() != QDialog::Accepted) return;
    CopyBackArmour(m_gracz, dlg.Armour(), dlg.Shield());
    ShowRecord();
}

void CSheetDlg::OnWeapons() {
    CWeaponDlg dlg(m_gracz.m_bronie, this);
    if (dlg.exec() != QDialog::Accepted) return;
    // There is no ShowRecord here, so text typed in the form stays in its boxes.
    CopyBackWeapons(m_gracz.m_bronie, dlg.Weapons());
}

void CSheetDlg::OnLevelUp() {
    bool accepted = false;
    std::uint32_t first = 0, second = 0;
    // kNoSecondProfession picks the one-box dialog, and second then stays 0.
    if (m_gracz.m_profesja2_int == kNoSecondProfession) {
        CLevelUpOneDlg dlg(this);
        accepted = dlg.exec() == QDialog::Accepted;
        first = dlg.Levels();
    } else {
        CLevelUpDlg dlg(this);
        accepted = dlg.exec() == QDialog::Accepted;
        first = dlg.First();
        second = dlg.Second();
    }
    if (accepted) {
        std::string refusal;
        // RaiseLevels can refuse counts the dialog allowed; its reason is shown as a warning.
        if (!RaiseLevels(m_gracz, first, second, &refusal)) Services::messages().warning(this, FromCp(refusal));
    }
    // Shown again after OK and after Cancel alike: untaken edits are dropped.
    ShowRecord();
}

// Closing needs a successful take, so after an Accepted exec() the record holds the edits; a
// malformed number keeps the window open.
void CSheetDlg::accept() {
    if (m_form.take()) QDialog::accept();
}

void CSheetDlg::keyPressEvent(QKeyEvent* event) {
    // Enter is "Zamknij", except on a focused push button, which it presses.
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    // Keys that TakeEnterKey leaves alone return false here and reach QDialog's own handling.
    if (plain && TakeEnterKey(this, event, [this] { accept(); })) return;
    QDialog::keyPressEvent(event);
}

}  // namespace tolvek
