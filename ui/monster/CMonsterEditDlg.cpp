#include "ui/monster/CMonsterEditDlg.h"

#include <algorithm>
#include <array>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/Manual.h"
#include "ui/common/TextBridge.h"
#include "ui/equipment/EquipmentBoxes.h"
#include "ui/common/EnterKey.h"
#include "ui/monster/MonsterAttributeFields.h"
#include "ui/services/Services.h"
#include "ui/widgets/AttributePanel.h"
#include "ui/widgets/ColumnTitles.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/TextBoxes.h"

namespace tolvek {

namespace {

inline constexpr const char* kEditorCaption = "Nowy Potwór";

// The eight numbers of a weapon row, left to right.
struct WeaponColumn {
    const char* name;  // objectName suffix: "bron1Bgl"
    int CBron::*field;
};
constexpr WeaponColumn kWeaponColumns[] = {
    {"Bgl", &CBron::m_bgl},       {"Tr", &CBron::m_tr},         {"Op", &CBron::m_op},
    {"SkutTn", &CBron::m_skut_tn}, {"SkutKl", &CBron::m_skut_kl}, {"SkutOb", &CBron::m_skut_ob},
    {"ObPlus", &CBron::m_obplus}, {"At", &CBron::m_at},
};

// Titles over the name and the weapon numbers: the name is column 0.
constexpr ColumnTitle kWeaponTitles[] = {
    {"Nazwa", 0}, {"BGŁ", 1}, {"TR", 2}, {"Op", 3}, {"Skut TN / KŁ / OB", 4, 3}, {"OB+", 7}, {"AT", 8},
};

// Titles over the armour and shield boxes (name, two limits, OB+, three absorptions).
constexpr ColumnTitle kArmourTitles[] = {
    {"Nazwa:", 0}, {"Ogr.SZ /  ZR", 1, 2}, {"OB+", 3}, {"Wyp.: KL / TN /OBUCH", 4, 3},
};

// The widest texts of the number boxes: whole numbers, the limits, unsigned numbers.
constexpr QStringView kWholeWidest = u"-00000";
constexpr QStringView kLimitWidest = u"0.00000";
constexpr QStringView kUnsignedWidest = u"0000000000";

// An editable drop-down list of entries. Typed text that names no entry goes
// back to the chosen entry's text when the box is left, so what the list shows
// is always what OK stores.
QComboBox* ChoiceList(QWidget* parent, const MonsterListInfo& list) {
    QComboBox* box = MakeComboBox(parent, MonsterListName(list).toLatin1().constData(), true);
    for (std::string_view entry : list.entries) box->addItem(FromCp(entry));
    QObject::connect(box->lineEdit(), &QLineEdit::editingFinished, box, [box] {
        const int match = box->findText(box->currentText(), Qt::MatchFixedString);
        if (match >= 0) {
            box->setCurrentIndex(match);
            box->setEditText(box->itemText(match));
        } else {
            box->setEditText(box->itemText(box->currentIndex()));
        }
    });
    return box;
}

// The name box of the armour or the shield: every armour type's name fits.
QLineEdit* PieceNameBox(QWidget* parent, const QString& name) {
    QLineEdit* box = MakeTextBox(parent, name, kMonsterItemNameField);
    box->setMinimumWidth(ArmourNameWidth(box));
    return box;
}

// What the armour and the shield have alike, in row of grid: the row's title,
// then the boxes of the name, the two limits and OB+; prefix starts the boxes'
// names ("zbroja" makes "zbrojaNazwa", "zbrojaOgrSz", ...).
std::array<QLineEdit*, kShieldBoxes> AddPieceBoxes(QGridLayout* grid, QWidget* parent, int row, const char* title,
                                                   const QString& prefix) {
    grid->addWidget(MakeLabel(parent, title), row, 0);
    const std::array<QLineEdit*, kShieldBoxes> boxes = {
        PieceNameBox(parent, prefix + QStringLiteral("Nazwa")),
        MakeNumberBox(parent, prefix + QStringLiteral("OgrSz"), kLimitWidest),
        MakeNumberBox(parent, prefix + QStringLiteral("OgrZr"), kLimitWidest),
        MakeNumberBox(parent, prefix + QStringLiteral("ObPlus"), kWholeWidest),
    };
    for (std::size_t i = 0; i < boxes.size(); ++i) grid->addWidget(boxes[i], row, 1 + static_cast<int>(i));
    return boxes;
}

}  // namespace

CMonsterEditDlg::CMonsterEditDlg(const CMonster& monster, QWidget* parent)
    : QDialog(parent), m_monster(monster), m_binder(this) {
    setObjectName(QStringLiteral("CMonsterEditDlg"));
    setWindowTitle(QString::fromUtf8(kEditorCaption));
    SetHelpSection(this, "potwor");
    m_binder.setCentreNumbers(true);

    // Name and lists, the weapons, armour and shield beside OB/GN/EZ, then the
    // attributes beside the two texts. Boxes are made (so Tab goes) and bound
    // (so checked on OK) in this order.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildHeader());
    layout->addWidget(BuildWeapons());
    auto* middle = new QHBoxLayout;
    middle->addWidget(BuildArmour(), 0, Qt::AlignTop);
    middle->addWidget(BuildNumbers(), 0, Qt::AlignTop);
    middle->addStretch(1);
    layout->addLayout(middle);
    auto* lower = new QHBoxLayout;
    lower->addWidget(BuildAttributes(), 0, Qt::AlignTop);
    lower->addWidget(BuildTexts(), 1);
    layout->addLayout(lower, 1);
    // Neither button is the default: Enter presses the focused one only.
    MakeDialogButtons(this, layout,
                      {.placement = DialogButtonsStyle::Placement::AtRight, .okIsDefault = false});

    m_binder.show();
    m_nameBox->setFocus();
}

QWidget* CMonsterEditDlg::BuildHeader() {
    auto* part = new QWidget(this);
    auto* grid = new QGridLayout(part);
    grid->setContentsMargins(0, 0, 0, 0);

    m_nameBox = MakeTextBox(part, QStringLiteral("nazwa"), kMonsterNameField);
    grid->addWidget(MakeLabel(part, "Nazwa:", m_nameBox), 0, 0);
    grid->addWidget(m_nameBox, 0, 1);
    m_binder.bindText(m_nameBox, m_monster.m_nazwa);

    // The six lists in two columns of three, preset from the record's codes;
    // made row by row, so Tab goes left to right, then down.
    constexpr std::size_t kRows = 3;
    for (std::size_t cell = 0; cell < kMonsterLists.size(); ++cell) {
        const std::size_t i = (cell % 2) * kRows + cell / 2;
        const MonsterListInfo& list = kMonsterLists[i];
        QComboBox* box = ChoiceList(part, list);
        auto* label = new QLabel(FromCp(list.label), part);
        label->setObjectName(box->objectName() + QStringLiteral("Label"));
        label->setBuddy(box);
        const int row = 1 + static_cast<int>(i % kRows);
        const int column = 2 * static_cast<int>(i / kRows);
        grid->addWidget(label, row, column);
        grid->addWidget(box, row, column + 1);
        m_listCombos[i] = box;
        m_binder.bindIndex(box, m_monster.*(list.code));
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return part;
}

QWidget* CMonsterEditDlg::BuildWeapons() {
    auto* group = new QWidget(this);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(0, 0, 0, 0);
    AddColumnTitles(grid, group, kWeaponTitles, 0, 1);
    for (int row = 0; row < kMonsterWeaponRows; ++row) AddWeaponRow(grid, group, row);
    grid->setColumnStretch(1, 1);

    // The monster file keeps only the weapons' names.
    auto* note = new QLabel(QString::fromUtf8("Uwaga: plik z potworami przechowuje tylko nazwy broni. Liczby "
                                              "(BGŁ, TR, Op, Skut, OB+, AT) widać do ponownego wczytania pliku, "
                                              "potem są równe 0."),
                            group);
    note->setObjectName(QStringLiteral("uwagaBronie"));
    note->setWordWrap(true);
    grid->addWidget(note, kMonsterWeaponRows + 1, 0, 1, 2 + static_cast<int>(std::size(kWeaponColumns)));
    return group;
}

// Weapon row (0 at the top) in grid row + 1: its number, name and eight numbers.
void CMonsterEditDlg::AddWeaponRow(QGridLayout* grid, QWidget* parent, int row) {
    CBron& bron = m_monster.m_bronie[static_cast<std::size_t>(row)];
    const QString prefix = QStringLiteral("bron%1").arg(row + 1);
    grid->addWidget(new QLabel(QStringLiteral("%1.").arg(row + 1), parent), row + 1, 0);
    QLineEdit* name = MakeTextBox(parent, prefix + QStringLiteral("Nazwa"), kMonsterItemNameField);
    name->setMinimumWidth(WidthOfChars(name, 22));
    grid->addWidget(name, row + 1, 1);
    m_binder.bindText(name, bron.m_nazwa);
    int column = 2;
    for (const WeaponColumn& c : kWeaponColumns) {
        QLineEdit* box = MakeNumberBox(parent, prefix + QString::fromLatin1(c.name), kWholeWidest);
        grid->addWidget(box, row + 1, column++);
        m_binder.bindInt(box, bron.*(c.field));
    }
}

QWidget* CMonsterEditDlg::BuildTexts() {
    auto* part = new QWidget(this);
    auto* grid = new QGridLayout(part);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    std::size_t i = 0;
    for (const MonsterTextArea& a : MakeMonsterTextAreas(part, m_binder, m_monster, {"Wygląd", "Uwagi/zdolności"})) {
        m_texts[i++] = a.box;
        a.box->setTabChangesFocus(true);
        a.box->setMinimumHeight(a.box->fontMetrics().lineSpacing() * 4);
        a.box->setMinimumWidth(WidthOfChars(a.box, 36));
        grid->addWidget(a.label, row++, 0);
        grid->addWidget(a.box, row++, 0);
    }
    return part;
}

QWidget* CMonsterEditDlg::BuildArmour() {
    QGroupBox* group = MakeGroupBox(this, "Zbroja i tarcza", "zbrojaTarcza");
    auto* grid = new QGridLayout(group);
    AddColumnTitles(grid, group, kArmourTitles, 0, 1);

    const auto piece = AddPieceBoxes(grid, group, 1, "Zbroja", QStringLiteral("zbroja"));
    std::array<QLineEdit*, kArmourBoxes> armour{};
    std::copy(piece.begin(), piece.end(), armour.begin());
    constexpr const char* kAbsorptionBoxes[] = {"zbrojaWypKl", "zbrojaWypTn", "zbrojaWypObuch"};
    std::size_t next = piece.size();
    for (const char* name : kAbsorptionBoxes) {
        armour[next] = MakeNumberBox(group, QString::fromLatin1(name), kWholeWidest);
        grid->addWidget(armour[next], 1, 1 + static_cast<int>(next));
        ++next;
    }
    BindArmourBoxes(m_binder, armour, m_monster.m_zbroja);
    BindShieldBoxes(m_binder, AddPieceBoxes(grid, group, 2, "Tarcza", QStringLiteral("tarcza")), m_monster.m_tarcza);
    return group;
}

QWidget* CMonsterEditDlg::BuildNumbers() {
    // OB, GN and EZ are typed, unsigned.
    auto* part = new QWidget(this);
    auto* grid = new QGridLayout(part);
    grid->setContentsMargins(0, 8, 0, 0);
    int row = 0;
    for (const MonsterNumber& n : kMonsterNumbers) {
        QLineEdit* box = MakeNumberBox(part, QString::fromLatin1(n.name), kUnsignedWidest);
        grid->addWidget(MakeLabel(part, n.label, box), row, 0);
        grid->addWidget(box, row, 1);
        m_binder.bindUInt(box, m_monster.*(n.field));
        ++row;
    }
    return part;
}

QWidget* CMonsterEditDlg::BuildAttributes() {
    AttributePanel::Options options;
    options.arrangement = AttributePanel::Arrangement::TwoRows;
    options.withZw = false;
    auto* panel = new AttributePanel(options, this);
    panel->setObjectName(QStringLiteral("attributes"));
    panel->bind(m_binder, MonsterAttributeFields(m_monster));
    return panel;
}

void CMonsterEditDlg::accept() {
    if (!m_binder.take() || !TextsFitTheFile()) return;
    if (m_store && !m_store(m_monster)) return;
    QDialog::accept();
}

void CMonsterEditDlg::keyPressEvent(QKeyEvent* event) {
    if (!TakeEnterKey(this, event)) QDialog::keyPressEvent(event);
}

// The monster file keeps the appearance and the notes in fields of fixed size:
// a longer text would be cut without a word, so the user shortens it first.
bool CMonsterEditDlg::TextsFitTheFile() {
    struct TextLimit {
        const char* label;
        std::string CMonster::*field;
        std::size_t size;
    };
    constexpr TextLimit kLimits[] = {
        {"Wygląd", &CMonster::m_wyglad, kMonsterLookField},
        {"Uwagi/zdolności", &CMonster::m_uwagi, kMonsterNotesField},
    };
    for (std::size_t i = 0; i < m_texts.size(); ++i) {
        const TextLimit& limit = kLimits[i];
        const std::size_t length = (m_monster.*limit.field).size();
        if (length <= limit.size) continue;
        Services::messages().warning(
            this, QStringLiteral("Tekst w polu „%1” jest za długi: plik potworów mieści najwyżej %2 znaków "
                                 "(nowy wiersz liczy się za dwa), a wpisano %3. Skróć go.")
                      .arg(QString::fromUtf8(limit.label))
                      .arg(limit.size)
                      .arg(length));
        m_texts[i]->setFocus();
        return false;
    }
    return true;
}

}  // namespace tolvek
