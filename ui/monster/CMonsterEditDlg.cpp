#include "ui/monster/CMonsterEditDlg.h"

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

#include "ui/common/TextBridge.h"
#include "ui/monster/EnterKey.h"
#include "ui/monster/MonsterAttributeFields.h"
#include "ui/services/Services.h"
#include "ui/widgets/AttributePanel.h"
#include "ui/widgets/Boxes.h"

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

// Titles over the weapon numbers: text, first number column, columns spanned.
struct ColumnTitle {
    const char* text;
    int column;
    int span;
};
constexpr ColumnTitle kWeaponTitles[] = {
    {"BGŁ", 0, 1}, {"TR", 1, 1}, {"Op", 2, 1}, {"Skut TN / KŁ / OB", 3, 3}, {"OB+", 6, 1}, {"AT", 7, 1},
};

// Titles over the armour and shield boxes (name, two limits, OB+, three absorptions).
constexpr ColumnTitle kArmourTitles[] = {
    {"Nazwa:", 0, 1}, {"Ogr.SZ /  ZR", 1, 2}, {"OB+", 3, 1}, {"Wyp.: KL / TN /OBUCH", 4, 3},
};

// The widest texts of the number boxes: whole numbers, the limits, unsigned numbers.
constexpr QStringView kWholeWidest = u"-00000";
constexpr QStringView kLimitWidest = u"0.00000";
constexpr QStringView kUnsignedWidest = u"0000000000";

QString ListName(std::string_view key) {
    QString name = QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
    if (name.endsWith(QStringLiteral("_int"))) name.chop(4);
    return name;
}

QLineEdit* TextBox(QWidget* parent, const QString& name, std::size_t field) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(static_cast<int>(field));  // the file keeps no more
    return box;
}

// An editable drop-down list of entries. Typed text that names no entry goes
// back to the chosen entry's text when the box is left, so what the list shows
// is always what OK stores.
QComboBox* ChoiceList(QWidget* parent, const MonsterListInfo& list) {
    auto* box = new QComboBox(parent);
    box->setObjectName(ListName(list.key));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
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

}  // namespace

CMonsterEditDlg::CMonsterEditDlg(const CMonster& monster, QWidget* parent)
    : QDialog(parent), m_monster(monster), m_binder(this) {
    setObjectName(QStringLiteral("CMonsterEditDlg"));
    setWindowTitle(QString::fromUtf8(kEditorCaption));
    m_binder.setCentreNumbers(true);

    // Name and lists, the weapons, armour and shield beside OB/GN/EZ, then the
    // attributes beside the two texts. Boxes are bound (and so checked on OK) in
    // this order.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildHeader());
    layout->addWidget(buildWeapons());
    auto* middle = new QHBoxLayout;
    middle->addWidget(buildArmour(), 0, Qt::AlignTop);
    middle->addWidget(buildNumbers(), 0, Qt::AlignTop);
    middle->addStretch(1);
    layout->addLayout(middle);
    auto* lower = new QHBoxLayout;
    lower->addWidget(buildAttributes(), 0, Qt::AlignTop);
    lower->addWidget(buildTexts(), 1);
    layout->addLayout(lower, 1);

    // Neither button is the default: Enter presses the focused one only.
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &CMonsterEditDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    m_binder.show();
    findChild<QLineEdit*>(QStringLiteral("nazwa"))->setFocus();
}

QWidget* CMonsterEditDlg::buildHeader() {
    auto* part = new QWidget(this);
    auto* grid = new QGridLayout(part);
    grid->setContentsMargins(0, 0, 0, 0);

    auto* nazwa = TextBox(part, QStringLiteral("nazwa"), kMonsterNameField);
    auto* nazwaLabel = new QLabel(QStringLiteral("Nazwa:"), part);
    nazwaLabel->setBuddy(nazwa);
    grid->addWidget(nazwaLabel, 0, 0);
    grid->addWidget(nazwa, 0, 1);
    m_binder.bindText(nazwa, m_monster.m_nazwa);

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
        m_lists[i] = box;
        m_binder.bindIndex(box, m_monster.*(list.code));
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return part;
}

QWidget* CMonsterEditDlg::buildWeapons() {
    auto* group = new QWidget(this);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* nameTitle = new QLabel(QStringLiteral("Nazwa"), group);
    grid->addWidget(nameTitle, 0, 1, Qt::AlignHCenter | Qt::AlignBottom);
    for (const ColumnTitle& t : kWeaponTitles)
        grid->addWidget(new QLabel(QString::fromUtf8(t.text), group), 0, 2 + t.column, 1, t.span,
                        Qt::AlignHCenter | Qt::AlignBottom);
    for (int row = 0; row < kMonsterWeaponRows; ++row) {
        CBron& bron = m_monster.m_bronie[static_cast<std::size_t>(row)];
        const QString prefix = QStringLiteral("bron%1").arg(row + 1);
        grid->addWidget(new QLabel(QStringLiteral("%1.").arg(row + 1), group), row + 1, 0);
        auto* name = TextBox(group, prefix + QStringLiteral("Nazwa"), kMonsterItemNameField);
        name->setMinimumWidth(name->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 22);
        grid->addWidget(name, row + 1, 1);
        m_binder.bindText(name, bron.m_nazwa);
        int column = 2;
        for (const WeaponColumn& c : kWeaponColumns) {
            QLineEdit* box = MakeNumberBox(group, prefix + QString::fromLatin1(c.name), kWholeWidest);
            grid->addWidget(box, row + 1, column++);
            m_binder.bindInt(box, bron.*(c.field));
        }
    }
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

QWidget* CMonsterEditDlg::buildTexts() {
    auto* part = new QWidget(this);
    auto* grid = new QGridLayout(part);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    std::size_t i = 0;
    for (const MonsterTextArea& a : MakeMonsterTextAreas(part, m_binder, m_monster, {"Wygląd", "Uwagi/zdolności"})) {
        m_texts[i++] = a.box;
        a.box->setTabChangesFocus(true);
        a.box->setMinimumHeight(a.box->fontMetrics().lineSpacing() * 4);
        a.box->setMinimumWidth(a.box->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 36);
        grid->addWidget(a.label, row++, 0);
        grid->addWidget(a.box, row++, 0);
    }
    return part;
}

QWidget* CMonsterEditDlg::buildArmour() {
    auto* group = new QGroupBox(QStringLiteral("Zbroja i tarcza"), this);
    auto* grid = new QGridLayout(group);
    for (const ColumnTitle& t : kArmourTitles)
        grid->addWidget(new QLabel(QString::fromUtf8(t.text), group), 0, 1 + t.column, 1, t.span,
                        Qt::AlignHCenter | Qt::AlignBottom);

    CZbroja& zbroja = m_monster.m_zbroja;
    CTarcza& tarcza = m_monster.m_tarcza;
    const auto nameBox = [group](const char* name) {
        QLineEdit* box = TextBox(group, QString::fromLatin1(name), kMonsterItemNameField);
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 18);
        return box;
    };
    const auto limitBox = [group](const char* name) {
        return MakeNumberBox(group, QString::fromLatin1(name), kLimitWidest);
    };

    grid->addWidget(new QLabel(QStringLiteral("Zbroja"), group), 1, 0);
    QLineEdit* armour[] = {
        nameBox("zbrojaNazwa"),
        limitBox("zbrojaOgrSz"),
        limitBox("zbrojaOgrZr"),
        MakeNumberBox(group, QStringLiteral("zbrojaObPlus"), kWholeWidest),
        MakeNumberBox(group, QStringLiteral("zbrojaWypKl"), kWholeWidest),
        MakeNumberBox(group, QStringLiteral("zbrojaWypTn"), kWholeWidest),
        MakeNumberBox(group, QStringLiteral("zbrojaWypObuch"), kWholeWidest),
    };
    for (int i = 0; i < 7; ++i) grid->addWidget(armour[i], 1, 1 + i);
    m_binder.bindText(armour[0], zbroja.m_nazwa);
    m_binder.bindFloat(armour[1], zbroja.m_ogr_sz);
    m_binder.bindFloat(armour[2], zbroja.m_ogr_zr);
    m_binder.bindInt(armour[3], zbroja.m_obplus);
    m_binder.bindInt(armour[4], zbroja.m_wyp_kl);
    m_binder.bindInt(armour[5], zbroja.m_wyp_tn);
    m_binder.bindInt(armour[6], zbroja.m_wyp_obuch);

    grid->addWidget(new QLabel(QStringLiteral("Tarcza"), group), 2, 0);
    QLineEdit* shield[] = {
        nameBox("tarczaNazwa"),
        limitBox("tarczaOgrSz"),
        limitBox("tarczaOgrZr"),
        MakeNumberBox(group, QStringLiteral("tarczaObPlus"), kWholeWidest),
    };
    for (int i = 0; i < 4; ++i) grid->addWidget(shield[i], 2, 1 + i);
    m_binder.bindText(shield[0], tarcza.m_nazwa);
    m_binder.bindFloat(shield[1], tarcza.m_ogr_sz);
    m_binder.bindFloat(shield[2], tarcza.m_ogr_zr);
    m_binder.bindInt(shield[3], tarcza.m_obplus);
    return group;
}

QWidget* CMonsterEditDlg::buildNumbers() {
    // OB, GN and EZ are typed, unsigned.
    auto* part = new QWidget(this);
    auto* grid = new QGridLayout(part);
    grid->setContentsMargins(0, 8, 0, 0);
    struct Unsigned {
        const char* label;
        const char* name;
        std::uint32_t CMonster::*field;
    };
    constexpr Unsigned kUnsigned[] = {
        {"OB", "ob", &CMonster::m_ob}, {"GN", "gn", &CMonster::m_gn}, {"EZ", "ez", &CMonster::m_ez}};
    int row = 0;
    for (const Unsigned& u : kUnsigned) {
        QLineEdit* box = MakeNumberBox(part, QString::fromLatin1(u.name), kUnsignedWidest);
        auto* label = new QLabel(QString::fromLatin1(u.label), part);
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        m_binder.bindUInt(box, m_monster.*(u.field));
        ++row;
    }
    return part;
}

QWidget* CMonsterEditDlg::buildAttributes() {
    AttributePanel::Options options;
    options.arrangement = AttributePanel::Arrangement::TwoRows;
    options.withZw = false;
    auto* panel = new AttributePanel(options, this);
    panel->setObjectName(QStringLiteral("attributes"));
    panel->bind(m_binder, MonsterAttributeFields(m_monster));
    return panel;
}

void CMonsterEditDlg::accept() {
    if (!m_binder.take() || !textsFitTheFile()) return;
    if (m_store && !m_store(m_monster)) return;
    QDialog::accept();
}

void CMonsterEditDlg::keyPressEvent(QKeyEvent* event) {
    if (!TakeEnterKey(this, event)) QDialog::keyPressEvent(event);
}

// The monster file keeps the appearance and the notes in fields of fixed size:
// a longer text would be cut without a word, so the user shortens it first.
bool CMonsterEditDlg::textsFitTheFile() {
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
