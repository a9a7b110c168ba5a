#include "ui/options/COpcje_Pp2.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/widgets/Boxes.h"

namespace tolvek {

namespace {

// The six treasure rows: a box left of the letter and one right of it. Row "C"
// has the amount on the left and the chance on the right.
struct TreasureRow {
    char letter;
    bool amountLeft;
};
constexpr TreasureRow kTreasureRows[kTreasureTypes] = {
    {'A', false}, {'B', false}, {'C', true}, {'D', false}, {'E', false}, {'F', false},
};
constexpr int kRowsPerBlock = 3;  // "A"–"C" in the left block, "D"–"F" in the right one
constexpr int kFrameMargin = 9;

// The widest texts of the page's number boxes: unsigned numbers and the limits.
constexpr QStringView kUnsignedWidest = u"0000000000";
constexpr QStringView kLimitWidest = u"0.00000";

QLineEdit* NameBox(QWidget* parent, const QString& name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 24);
    return box;
}

QLabel* Title(QWidget* parent, const char* text) {
    return new QLabel(QString::fromUtf8(text), parent);
}

}  // namespace

COpcje_Pp2::COpcje_Pp2(QWidget* parent) : COpcjePage(QString::fromUtf8("Domyślne 2"), parent) {
    setObjectName(QStringLiteral("COpcje_Pp2"));
    m_binder.setCentreNumbers(true);
    auto* page = new QVBoxLayout(this);
    page->addWidget(buildTreasure());
    page->addWidget(buildArmour());
    page->addStretch(1);
}

QWidget* COpcje_Pp2::buildTreasure() {
    auto* part = new QWidget(this);
    auto* layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = Title(part, "Losowanie Skarbów");
    layout->addWidget(title, 0, Qt::AlignHCenter);

    auto* grid = new QGridLayout;
    for (int i = 0; i < kTreasureTypes; ++i) {
        const TreasureRow& t = kTreasureRows[i];
        const QString suffix = QString(QLatin1Char(t.letter)).toLower();
        QLineEdit* szansa = MakeNumberBox(part, QStringLiteral("szansa_") + suffix, kUnsignedWidest);
        QLineEdit* ilosc = MakeNumberBox(part, QStringLiteral("ilosc_") + suffix, kUnsignedWidest);
        QLineEdit* left = t.amountLeft ? ilosc : szansa;
        QLineEdit* right = t.amountLeft ? szansa : ilosc;
        const int row = i % kRowsPerBlock;
        const int column = 4 * (i / kRowsPerBlock);  // a spacer column between the blocks
        grid->addWidget(left, row, column);
        grid->addWidget(new QLabel(QString(QLatin1Char(t.letter)), part), row, column + 1, Qt::AlignHCenter);
        grid->addWidget(right, row, column + 2);
        const std::size_t type = static_cast<std::size_t>(i);
        m_binder.bindUInt(left, t.amountLeft ? m_ilosc[type] : m_szansa[type]);
        m_binder.bindUInt(right, t.amountLeft ? m_szansa[type] : m_ilosc[type]);
    }
    grid->setColumnMinimumWidth(3, 24);
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addLayout(grid);
    centred->addStretch(1);
    layout->addLayout(centred);
    return part;
}

QWidget* COpcje_Pp2::buildArmour() {
    auto* part = new QWidget(this);
    auto* layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);

    // The armour, in its frame.
    auto* frame = new QGroupBox(QStringLiteral("Zbroja"), part);
    frame->setObjectName(QStringLiteral("zbroja"));
    auto* armour = new QGridLayout(frame);
    armour->setContentsMargins(kFrameMargin, kFrameMargin, kFrameMargin, kFrameMargin);
    armour->addWidget(Title(frame, "Nazwa:"), 0, 0, Qt::AlignHCenter | Qt::AlignBottom);
    armour->addWidget(Title(frame, "Ogr.SZ /  ZR"), 0, 1, 1, 2, Qt::AlignHCenter | Qt::AlignBottom);
    armour->addWidget(Title(frame, "OB+"), 0, 3, Qt::AlignHCenter | Qt::AlignBottom);
    armour->addWidget(Title(frame, "Wyp.: KL / TN /OBUCH"), 0, 4, 1, 3, Qt::AlignHCenter | Qt::AlignBottom);
    QLineEdit* zbroja[] = {
        NameBox(frame, QStringLiteral("zbrojaNazwa")),
        MakeNumberBox(frame, QStringLiteral("zbrojaOgrSz"), kLimitWidest),
        MakeNumberBox(frame, QStringLiteral("zbrojaOgrZr"), kLimitWidest),
        MakeNumberBox(frame, QStringLiteral("zbrojaBonusObrona"), kUnsignedWidest),
        MakeNumberBox(frame, QStringLiteral("zbrojaWypKlute"), kUnsignedWidest),
        MakeNumberBox(frame, QStringLiteral("zbrojaWypTnace"), kUnsignedWidest),
        MakeNumberBox(frame, QStringLiteral("zbrojaWypObuchowe"), kUnsignedWidest),
    };
    for (int i = 0; i < 7; ++i) armour->addWidget(zbroja[i], 1, i);
    armour->setColumnStretch(7, 1);
    m_binder.bindText(zbroja[0], m_zbroja.m_nazwa);
    m_binder.bindFloat(zbroja[1], m_zbroja.m_ogr_sz);
    m_binder.bindFloat(zbroja[2], m_zbroja.m_ogr_zr);
    m_binder.bindUInt(zbroja[3], m_zbroja.m_obplus);
    m_binder.bindUInt(zbroja[4], m_zbroja.m_wyp_kl);
    m_binder.bindUInt(zbroja[5], m_zbroja.m_wyp_tn);
    m_binder.bindUInt(zbroja[6], m_zbroja.m_wyp_obuch);
    layout->addWidget(frame);

    // The shield, under the frame, without one of its own.
    auto* shield = new QGridLayout;
    // The shield's boxes line up under the armour's.
    shield->setContentsMargins(kFrameMargin + 3, 0, kFrameMargin, 0);
    shield->addWidget(Title(part, "Nazwa:"), 0, 0, Qt::AlignHCenter | Qt::AlignBottom);
    shield->addWidget(Title(part, "Ogr.SZ /  ZR"), 0, 1, 1, 2, Qt::AlignHCenter | Qt::AlignBottom);
    shield->addWidget(Title(part, "OB+"), 0, 3, Qt::AlignHCenter | Qt::AlignBottom);
    QLineEdit* tarcza[] = {
        NameBox(part, QStringLiteral("tarczaNazwa")),
        MakeNumberBox(part, QStringLiteral("tarczaOgrSz"), kLimitWidest),
        MakeNumberBox(part, QStringLiteral("tarczaOgrZr"), kLimitWidest),
        MakeNumberBox(part, QStringLiteral("tarczaBonusObrona"), kUnsignedWidest),
    };
    for (int i = 0; i < 4; ++i) shield->addWidget(tarcza[i], 1, i);
    shield->setColumnStretch(4, 1);
    m_binder.bindText(tarcza[0], m_tarcza.m_nazwa);
    m_binder.bindFloat(tarcza[1], m_tarcza.m_ogr_sz);
    m_binder.bindFloat(tarcza[2], m_tarcza.m_ogr_zr);
    m_binder.bindUInt(tarcza[3], m_tarcza.m_obplus);
    layout->addLayout(shield);
    return part;
}

void COpcje_Pp2::CopyFrom(const COpcje& o) {
    m_szansa = o.m_szansa;
    m_ilosc = o.m_ilosc;
    m_zbroja = o.m_zbroja;
    m_tarcza = o.m_tarcza;
}

void COpcje_Pp2::CopyInto(COpcje& o) const {
    o.m_szansa = m_szansa;
    o.m_ilosc = m_ilosc;
    o.m_zbroja = m_zbroja;
    o.m_tarcza = m_tarcza;
}

}  // namespace tolvek
