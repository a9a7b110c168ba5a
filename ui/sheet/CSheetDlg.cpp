#include "ui/sheet/CSheetDlg.h"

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
#include <QSettings>
#include <QVBoxLayout>

#include "core/Cp1250.h"
#include "core/Vocabulary.h"
#include "character/EquipmentChoice.h"
#include "sheet/LevelUp.h"
#include "sheet/SheetFile.h"
#include "sheet/TextExport.h"
#include "ui/common/TabOrder.h"
#include "ui/common/TextBridge.h"
#include "ui/equipment/CArmorDlg.h"
#include "ui/equipment/CWeaponDlg.h"
#include "ui/print/CharacterSheetPage.h"
#include "ui/services/Services.h"
#include "ui/sheet/CLevelUpDlg.h"
#include "ui/sheet/CLevelUpOneDlg.h"
#include "ui/widgets/AttributePanel.h"
#include "ui/widgets/Boxes.h"

namespace tolvek {

namespace {

constexpr const char* kCaption = "Wczytaj gracza";
// Remembered between runs: the characters opened last, the newest first.
constexpr const char* kRecentKey = "karta/ostatniePostacie";
constexpr int kRecentCount = 6;
constexpr std::string_view kPkcFilter = "Postać Kryształów Czasu (*.pkc)|*.pkc|"_cp;
constexpr std::string_view kTxtFilter = "Plik tekstowy (*.txt)|*.txt|Wszystkie pliki(*.*)|*.*||"_cp;

// The sheet's own labels of the attribute column.
struct AttributeLabel {
    Attribute attribute;
    const char* text;
};
constexpr AttributeLabel kAttributeLabels[] = {
    {kZYW, "ŻYW:"}, {kSF, "SF"},   {kZR, "ZR:"}, {kSZ, "SZ:"}, {kINT, "INT:"}, {kMD, "MD:"},
    {kUM, "UM:"},   {kPR, "PR:"},  {kCH, "CH:"}, {kWI, "WI:"}, {kZW, "ZW:"},
};

QLabel* Label(const char* text, QWidget* parent) { return new QLabel(QString::fromUtf8(text), parent); }

// A read-only box is only looked at: Tab passes it by.
QLineEdit* Box(const char* name, QWidget* parent, bool readOnly = false) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(readOnly);
    if (readOnly) SkipOnTab(box);
    return box;
}

QListWidget* List(const char* name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSortingEnabled(false);
    return list;
}

// The sheet has no default button: Enter is "Zamknij" (see keyPressEvent), so
// neither button may become the default one.
QPushButton* Button(const char* text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// The remembered characters whose files are still there; the others are forgotten.
QStringList RecentCharacters() {
    QSettings settings;
    const QStringList remembered = settings.value(QString::fromLatin1(kRecentKey)).toStringList();
    QStringList present;
    for (const QString& path : remembered)
        if (QFileInfo(path).isFile() && !present.contains(path)) present << path;
    if (present != remembered) settings.setValue(QString::fromLatin1(kRecentKey), present);
    return present;
}

void RememberCharacter(const QString& path) {
    QStringList recent = RecentCharacters();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > kRecentCount) recent.removeLast();
    QSettings().setValue(QString::fromLatin1(kRecentKey), recent);
}

// "&1 Bor.pkc   (/home/mg/postacie)": the file's name first, its folder after it.
QString RecentEntryText(int number, const QString& path, const QFontMetrics& metrics) {
    const QFileInfo file(path);
    const QString folder = metrics.elidedText(QDir::toNativeSeparators(file.absolutePath()), Qt::ElideMiddle,
                                              metrics.horizontalAdvance(QLatin1Char('x')) * 48);
    QString text = file.fileName() + QStringLiteral("   (") + folder + QLatin1Char(')');
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 ").arg(number) + text;
}

}  // namespace

CSheetDlg::CSheetDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CSheetDlg"));
    setWindowTitle(QString::fromUtf8(kCaption));
    m_form.setCentreNumbers(true);
    m_view.setCentreNumbers(true);

    // ---- Basic values ---------------------------------------------------------
    auto* basic = new QGroupBox(QString::fromUtf8("Współczynniki Podstawowe"), this);
    basic->setObjectName(QStringLiteral("podstawowe"));

    QLineEdit* imie = Box("imie", basic);
    QLineEdit* rasa = Box("rasa", basic, true);
    auto* top = new QHBoxLayout;
    top->addWidget(Label("Imie:", basic));
    top->addWidget(imie, 3);
    top->addSpacing(12);
    top->addWidget(Label("Rasa:", basic));
    top->addWidget(rasa, 2);

    AttributePanel::Options attributeOptions;
    attributeOptions.arrangement = AttributePanel::Arrangement::Column;
    attributeOptions.withResistances = false;
    auto* attributes = new AttributePanel(attributeOptions, basic);
    attributes->setObjectName(QStringLiteral("atrybuty"));
    for (const AttributeLabel& l : kAttributeLabels)
        attributes->attributeLabel(l.attribute)->setText(QString::fromUtf8(l.text));

    QLineEdit* profesja = Box("profesja", basic, true);
    QLineEdit* charakter = Box("charakter", basic, true);
    QLineEdit* ksp = Box("ksp", basic, true);
    QLineEdit* miejsceUr = Box("miejsceUr", basic, true);
    auto* origin = new QGridLayout;
    origin->addWidget(Label("Profesja:", basic), 0, 0);
    origin->addWidget(profesja, 0, 1);
    origin->addWidget(Label("Charakter:", basic), 1, 0);
    origin->addWidget(charakter, 1, 1);
    origin->addWidget(Label("KSP:", basic), 2, 0);
    origin->addWidget(ksp, 2, 1);
    origin->addWidget(Label("Miejsce Ur.", basic), 3, 0);
    origin->addWidget(miejsceUr, 3, 1);

    m_ulomnosci = List("ulomnosci", basic);
    m_zdolnosci = List("zdolnosci", basic);
    auto* handicapsAndAbilities = new QHBoxLayout;
    handicapsAndAbilities->addWidget(m_ulomnosci);
    handicapsAndAbilities->addWidget(m_zdolnosci);

    auto* besideAttributes = new QVBoxLayout;
    besideAttributes->addLayout(origin);
    besideAttributes->addSpacing(6);
    besideAttributes->addWidget(Label("Ułomności i Zdolności", basic));
    besideAttributes->addLayout(handicapsAndAbilities, 1);

    QLineEdit* wzrost = MakeNumberBox(basic, QStringLiteral("wzrost"));
    QLineEdit* waga = MakeNumberBox(basic, QStringLiteral("waga"));
    QLineEdit* wiek = MakeNumberBox(basic, QStringLiteral("wiek"));
    auto* body = new QHBoxLayout;
    body->addWidget(Label("Wzrost", basic));
    body->addWidget(wzrost);
    body->addSpacing(12);
    body->addWidget(Label("Waga", basic));
    body->addWidget(waga);
    body->addSpacing(12);
    body->addWidget(Label("Wiek", basic));
    body->addWidget(wiek);
    body->addStretch(1);

    AttributePanel::Options resistanceOptions;
    resistanceOptions.withAttributes = false;
    auto* resistances = new AttributePanel(resistanceOptions, basic);
    resistances->setObjectName(QStringLiteral("odpornosci"));

    m_zawody = List("zawody", basic);
    m_zawody->setMinimumWidth(m_zawody->fontMetrics().horizontalAdvance(QString::fromUtf8("Poszukiwacz skarbów")) + 24);
    auto* trades = new QVBoxLayout;
    trades->addWidget(Label("Zawody:", basic));
    trades->addWidget(m_zawody, 1);

    auto* lower = new QVBoxLayout;
    lower->addLayout(body);
    lower->addSpacing(6);
    lower->addWidget(resistances);
    lower->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(lower);
    bottom->addSpacing(12);
    bottom->addLayout(trades, 1);

    auto* basicLayout = new QGridLayout(basic);
    basicLayout->addLayout(top, 0, 0, 1, 2);
    basicLayout->addWidget(attributes, 1, 0, Qt::AlignTop | Qt::AlignLeft);
    basicLayout->addLayout(besideAttributes, 1, 1);
    basicLayout->addLayout(bottom, 2, 0, 1, 2);
    basicLayout->setColumnStretch(1, 1);

    // ---- Auxiliary values -------------------------------------------------------
    auto* auxiliary = new QGroupBox(QString::fromUtf8("Współczynniki Pomocnicze"), this);
    auxiliary->setObjectName(QStringLiteral("pomocnicze"));
    QLineEdit* ob = MakeNumberBox(auxiliary, QStringLiteral("ob"));
    QLineEdit* dochod = MakeNumberBox(auxiliary, QStringLiteral("dochod"));
    QLineEdit* gn = MakeNumberBox(auxiliary, QStringLiteral("gn"));
    QLineEdit* ez = MakeNumberBox(auxiliary, QStringLiteral("ez"));
    QLineEdit* poziom1 = MakeNumberBox(auxiliary, QStringLiteral("poziom1"), u"-000000", true);
    QLineEdit* poziom2 = MakeNumberBox(auxiliary, QStringLiteral("poziom2"), u"-000000", true);
    auto* values = new QGridLayout;
    values->addWidget(Label("OB:", auxiliary), 0, 0);
    values->addWidget(ob, 0, 1, Qt::AlignLeft);
    values->addWidget(Label("Dochód", auxiliary), 1, 0);
    values->addWidget(dochod, 1, 1, Qt::AlignLeft);
    values->addWidget(Label("GN:", auxiliary), 2, 0);
    values->addWidget(gn, 2, 1, Qt::AlignLeft);
    values->addWidget(Label("EŻ:", auxiliary), 3, 0);
    values->addWidget(ez, 3, 1, Qt::AlignLeft);
    auto* levels = new QHBoxLayout;
    levels->addWidget(poziom1);
    levels->addWidget(Label("/", auxiliary));
    levels->addWidget(poziom2);
    levels->addStretch(1);
    values->addWidget(Label("POZ:", auxiliary), 4, 0);
    values->addLayout(levels, 4, 1);

    QPushButton* zbroja = Button("&Zbroja i Tarcza", "zbrojaITarcza", auxiliary);
    QPushButton* bronie = Button("&Bronie", "bronie", auxiliary);
    connect(zbroja, &QPushButton::clicked, this, &CSheetDlg::OnZbrojaITarcza);
    connect(bronie, &QPushButton::clicked, this, &CSheetDlg::OnBronie);
    auto* auxiliaryLayout = new QVBoxLayout(auxiliary);
    auxiliaryLayout->addLayout(values);
    auxiliaryLayout->addStretch(1);
    auxiliaryLayout->addWidget(zbroja);
    auxiliaryLayout->addWidget(bronie);

    // Tab follows the layout: the name, the attribute column, the lists beside
    // it, the body row, the resistances, the trades, then the auxiliary column.
    std::vector<QWidget*> tabOrder = {imie};
    for (QLineEdit* box : attributes->findChildren<QLineEdit*>()) tabOrder.push_back(box);  // in display order
    tabOrder.insert(tabOrder.end(), {m_ulomnosci, m_zdolnosci, wzrost, waga, wiek});
    for (QLineEdit* box : resistances->findChildren<QLineEdit*>()) tabOrder.push_back(box);
    tabOrder.insert(tabOrder.end(), {m_zawody, ob, dochod, gn, ez, zbroja, bronie});
    SetTabOrder(tabOrder);
    SkipOnTab(poziom1);
    SkipOnTab(poziom2);

    auto* groups = new QHBoxLayout;
    groups->addWidget(basic, 1);
    groups->addWidget(auxiliary);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    buildMenu();
    layout->setMenuBar(m_menuBar);

    // ---- Binding ------------------------------------------------------------------
    // Taken in the order of the form: name, attributes, body, resistances, auxiliary.
    AttributeFields fields = AttributeFieldsOf(m_gracz);
    m_form.bindText(imie, m_gracz.m_imie);
    attributes->bind(m_form, fields);
    m_form.bindInt(wzrost, m_gracz.m_wzrost);
    m_form.bindInt(waga, m_gracz.m_waga);
    m_form.bindInt(wiek, m_gracz.m_wiek);
    resistances->bind(m_form, fields);
    m_form.bindInt(ob, m_gracz.m_ob);
    m_form.bindUInt(dochod, m_gracz.m_dochod);
    m_form.bindUInt(gn, m_gracz.m_gn);
    m_form.bindUInt(ez, m_gracz.m_ez);

    m_view.bindText(rasa, m_gracz.m_rasa);
    m_view.bindText(profesja, m_gracz.m_profesja);
    m_view.bindText(charakter, m_gracz.m_charakter);
    m_view.bindText(ksp, m_gracz.m_ksp);
    m_view.bindText(miejsceUr, m_gracz.m_miejsce_ur);
    m_view.bindUInt(poziom1, m_gracz.m_poziom1);
    m_view.bindUInt(poziom2, m_gracz.m_poziom2);

    showRecord();
}

void CSheetDlg::buildMenu() {
    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false);

    QMenu* plik = m_menuBar->addMenu(QStringLiteral("Plik"));
    QAction* otworz = plik->addAction(QString::fromUtf8("&Otwórz"));
    otworz->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(otworz, &QAction::triggered, this, &CSheetDlg::OnOtworz);
    m_recentMenu = plik->addMenu(QStringLiteral("Ostatnio otwierane"));
    m_recentMenu->setObjectName(QStringLiteral("ostatnie"));
    connect(m_recentMenu, &QMenu::aboutToShow, this, &CSheetDlg::fillRecentMenu);
    QAction* zapisz = plik->addAction(QStringLiteral("&Zapisz"));
    zapisz->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(zapisz, &QAction::triggered, this, &CSheetDlg::OnZapisz);
    // The window holds the two shortcuts too, so they work while no menu is open.
    addAction(otworz);
    addAction(zapisz);
    connect(plik->addAction(QStringLiteral("Z&apisz jako...")), &QAction::triggered, this, &CSheetDlg::OnZapiszJako);
    connect(plik->addAction(QStringLiteral("Eksportuj do txt...")), &QAction::triggered, this,
            &CSheetDlg::OnEksportuj);
    QAction* drukuj = plik->addAction(QString::fromUtf8("Drukuj kartę…"));
    drukuj->setObjectName(QStringLiteral("drukujKarteAction"));
    connect(drukuj, &QAction::triggered, this, &CSheetDlg::OnDrukujKarte);
    plik->addSeparator();
    connect(plik->addAction(QStringLiteral("Zamknij")), &QAction::triggered, this, &CSheetDlg::accept);

    QMenu* postac = m_menuBar->addMenu(QString::fromUtf8("Postać"));
    QMenu* wybierz = postac->addMenu(QStringLiteral("Wybierz"));
    connect(wybierz->addAction(QString::fromUtf8("Zbroję i tarczę")), &QAction::triggered, this,
            &CSheetDlg::OnZbrojaITarcza);
    connect(wybierz->addAction(QStringLiteral("Bronie")), &QAction::triggered, this, &CSheetDlg::OnBronie);
    connect(postac->addAction(QString::fromUtf8("Podnieś poziom")), &QAction::triggered, this,
            &CSheetDlg::OnPodniesPoziom);
    fillRecentMenu();
}

void CSheetDlg::fillRecentMenu() {
    m_recentMenu->clear();
    const QStringList recent = RecentCharacters();
    for (int i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        QAction* entry = m_recentMenu->addAction(RecentEntryText(i + 1, path, m_recentMenu->fontMetrics()));
        entry->setData(path);
        connect(entry, &QAction::triggered, this, [this, path] { openFile(path); });
    }
    m_recentMenu->setEnabled(!recent.isEmpty());
}

void CSheetDlg::setCurrentFile(const std::string& path) {
    m_sciezka = path;
    const QString shown = FromPath(path);
    setWindowTitle(QString::fromUtf8(kCaption) + QStringLiteral(" \u2014 ") + QFileInfo(shown).fileName());
    RememberCharacter(shown);
    fillRecentMenu();
}

int CSheetDlg::exec() {
    if (!m_openedOnce) {
        m_openedOnce = true;
        OnOtworz();
    }
    return QDialog::exec();
}

void CSheetDlg::showRecord() {
    m_form.show();
    m_view.show();
}

void CSheetDlg::clearLists() {
    m_ulomnosci->clear();
    m_zdolnosci->clear();
    m_zawody->clear();
}

void CSheetDlg::fillLists() {
    // Handicaps and abilities up to the first "[brak]", trades up to the first empty one.
    const std::string_view none = "[brak]"_cp;
    for (const std::string& name : m_gracz.m_ulomnosci) {
        if (name == none) break;
        m_ulomnosci->addItem(FromCp(name));
    }
    for (const std::string& name : m_gracz.m_zdolnosci) {
        if (name == none) break;
        m_zdolnosci->addItem(FromCp(name));
    }
    for (const std::string& name : m_gracz.m_zawody) {
        if (name.empty()) break;
        m_zawody->addItem(FromCp(name));
    }
}

void CSheetDlg::OnOtworz() {
    FileDialogRequest request;
    request.filters = ParseFileFilter(FromCp(kPkcFilter));
    request.defaultExtension = QStringLiteral("pkc");
    const std::optional<QString> chosen = Services::fileDialogs().openFileName(this, request);
    if (chosen) openFile(*chosen);
}

void CSheetDlg::OpenFile(const std::string& path) {
    m_openedOnce = true;
    openFile(FromPath(path));
}

void CSheetDlg::openFile(const QString& chosen) {
    // Read into a copy: a file that cannot be read or is too short changes
    // nothing, so the window goes on showing, and saving into, the character
    // it showed before.
    const std::string path = ToPath(chosen);
    CPlayer read = m_gracz;
    std::string error;
    if (LoadPkcFile(path, read, &error) != PkcLoadResult::Loaded) {
        Services::messages().error(this, FromCp(error));
        fillRecentMenu();  // a file that has gone leaves the list
        return;
    }
    m_gracz = std::move(read);
    m_gracz.UpdateDefence();
    m_gracz.UpdateDerived();
    clearLists();
    fillLists();
    showRecord();
    setCurrentFile(path);
}

void CSheetDlg::OnZapisz() {
    if (m_sciezka.empty()) {
        Services::messages().warning(this, FromCp(NoCurrentFileMessage()));
        return;
    }
    std::string refusal;
    if (!CanSaveOver(m_sciezka, &refusal)) {
        Services::messages().error(this, FromCp(refusal));
        return;
    }
    if (!m_form.take()) return;
    std::string error;
    if (!SaveExistingPkcFile(m_sciezka, m_gracz, &error)) Services::messages().error(this, FromCp(error));
}

void CSheetDlg::OnZapiszJako() {
    FileDialogRequest request;
    request.filters = ParseFileFilter(FromCp(kPkcFilter));
    request.defaultExtension = QStringLiteral("pkc");
    request.initialName = m_sciezka.empty() ? FromCp(m_gracz.m_imie) : FromPath(m_sciezka);
    request.confirmOverwrite = true;
    const std::optional<QString> chosen = Services::fileDialogs().saveFileName(this, request);
    if (!chosen) return;
    if (!m_form.take()) return;
    const std::string path = ToPath(*chosen);
    std::string error;
    if (!SavePkcFile(path, m_gracz, &error)) {
        Services::messages().error(this, FromCp(error));
        return;
    }
    setCurrentFile(path);
}

void CSheetDlg::OnEksportuj() {
    // The text is made from the record as it stands now, before the dialog.
    const std::string text = BuildTextExport(m_gracz);
    FileDialogRequest request;
    request.filters = ParseFileFilter(FromCp(kTxtFilter));
    request.defaultExtension = QStringLiteral("txt");
    request.confirmOverwrite = true;
    const std::optional<QString> chosen = Services::fileDialogs().saveFileName(this, request);
    if (!chosen) return;
    std::string error;
    if (!WriteTextExport(ToPath(*chosen), text, &error)) Services::messages().error(this, FromCp(error));
}

void CSheetDlg::OnDrukujKarte() {
    // The page shows the form as it stands, edits typed since the last save
    // included, but printing takes nothing into the record: the form is taken
    // into it, copied, and the record put back. A malformed number stops the
    // printing with its message, as it stops "&Zapisz".
    const CPlayer record = m_gracz;
    const bool taken = m_form.take();
    const CPlayer shown = m_gracz;
    m_gracz = record;
    if (!taken) return;
    Services::printer().preview(this, CharacterSheetJob(shown));
}

void CSheetDlg::OnZbrojaITarcza() {
    CArmorDlg dlg(m_gracz.m_zbroja, m_gracz.m_tarcza, this);
    if (dlg.exec() != QDialog::Accepted) return;
    CopyBackArmour(m_gracz, dlg.Zbroja(), dlg.Tarcza());
    showRecord();
}

void CSheetDlg::OnBronie() {
    CWeaponDlg dlg(m_gracz.m_bronie, this);
    if (dlg.exec() != QDialog::Accepted) return;
    CopyBackWeapons(m_gracz.m_bronie, dlg.Bronie());
}

void CSheetDlg::OnPodniesPoziom() {
    bool accepted = false;
    std::uint32_t first = 0, second = 0;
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
        if (!RaiseLevels(m_gracz, first, second, &refusal)) Services::messages().warning(this, FromCp(refusal));
    }
    // Shown again after OK and after Cancel alike: untaken edits are dropped.
    showRecord();
}

void CSheetDlg::accept() {
    if (m_form.take()) QDialog::accept();
}

void CSheetDlg::keyPressEvent(QKeyEvent* event) {
    // Enter is "Zamknij", except on a focused push button, which it presses.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
                button->click();
            else
                accept();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

}  // namespace tolvek
