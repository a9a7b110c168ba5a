#include "ui/options/COpcje_Pp2.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/widgets/ColumnTitles.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/TextBoxes.h"

namespace tolvek {

namespace {

// The six treasure rows, lettered "A" to "F": the chance left of the letter
// and the amount right of it in every row, under the titles "Szansa" and "Ilość".
constexpr int kRowsPerBlock = 3;  // "A"–"C" in the left block, "D"–"F" in the right one
constexpr ColumnTitle kTreasureTitles[] = {{"Szansa", 0}, {"Ilość", 2}};
constexpr int kFrameMargin = 9;

// The widest texts of the page's number boxes: unsigned numbers and the limits.
constexpr QStringView kUnsignedWidest = u"0000000000";
constexpr QStringView kLimitWidest = u"0.00000";

// The titles over what the armour and the shield have alike, and over the
// armour's three absorptions.
constexpr ColumnTitle kPieceTitles[] = {{"Nazwa:", 0}, {"Ogr.SZ /  ZR", 1, 2}, {"OB+", 3}};
constexpr ColumnTitle kAbsorptionTitles[] = {{"Wyp.: KL / TN /OBUCH", 4, 3}};

// What the armour and the shield have alike, in columns 0..3 of a grid: the
// titles over the name box, the two limit boxes and the defence bonus box.
// Piece is CZbroja or CTarcza; prefix starts the boxes' names ("zbroja" makes
// "zbrojaNazwa", "zbrojaOgrSz", ...).
template <typename Piece>
void AddPieceBoxes(QGridLayout* grid, QWidget* parent, const QString& prefix, Piece& piece, FormBinder& binder) {
    AddColumnTitles(grid, parent, kPieceTitles, 0, 0);
    QLineEdit* name = MakeTextBox(parent, prefix + QStringLiteral("Nazwa"));
    name->setFixedWidth(WidthOfChars(name, 24));
    QLineEdit* boxes[] = {
        name,
        MakeNumberBox(parent, prefix + QStringLiteral("OgrSz"), kLimitWidest),
        MakeNumberBox(parent, prefix + QStringLiteral("OgrZr"), kLimitWidest),
        MakeNumberBox(parent, prefix + QStringLiteral("BonusObrona"), kUnsignedWidest),
    };
    for (int i = 0; i < 4; ++i) grid->addWidget(boxes[i], 1, i);
    binder.bindText(boxes[0], piece.m_nazwa);
    binder.bindFloat(boxes[1], piece.m_ogr_sz);
    binder.bindFloat(boxes[2], piece.m_ogr_zr);
    binder.bindUInt(boxes[3], piece.m_obplus);
}

}  // namespace

COpcje_Pp2::COpcje_Pp2(QWidget* parent) : COpcjePage(QString::fromUtf8("Domyślne 2"), parent) {
    setObjectName(QStringLiteral("COpcje_Pp2"));
    m_binder.setCentreNumbers(true);
    auto* page = new QVBoxLayout(this);
    page->addWidget(BuildTreasure());
    page->addWidget(BuildArmour());
    page->addStretch(1);
}

QWidget* COpcje_Pp2::BuildTreasure() {
    auto* part = new QWidget(this);
    auto* layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MakeLabel(part, "Losowanie Skarbów"), 0, Qt::AlignHCenter);

    auto* grid = new QGridLayout;
    for (int block = 0; block < kTreasureTypes / kRowsPerBlock; ++block)
        AddColumnTitles(grid, part, kTreasureTitles, 0, 4 * block);
    for (int i = 0; i < kTreasureTypes; ++i) {
        const char letter = static_cast<char>('A' + i);
        const QString suffix = QString(QLatin1Char(letter)).toLower();
        QLineEdit* szansa = MakeNumberBox(part, QStringLiteral("szansa_") + suffix, kUnsignedWidest);
        QLineEdit* ilosc = MakeNumberBox(part, QStringLiteral("ilosc_") + suffix, kUnsignedWidest);
        const int row = 1 + i % kRowsPerBlock;
        const int column = 4 * (i / kRowsPerBlock);  // a spacer column between the blocks
        grid->addWidget(szansa, row, column);
        grid->addWidget(new QLabel(QString(QLatin1Char(letter)), part), row, column + 1, Qt::AlignHCenter);
        grid->addWidget(ilosc, row, column + 2);
        const std::size_t type = static_cast<std::size_t>(i);
        m_binder.bindUInt(szansa, m_szansa[type]);
        m_binder.bindUInt(ilosc, m_ilosc[type]);
    }
    grid->setColumnMinimumWidth(3, 24);
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addLayout(grid);
    centred->addStretch(1);
    layout->addLayout(centred);
    return part;
}

QWidget* COpcje_Pp2::BuildArmour() {
    auto* part = new QWidget(this);
    auto* layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);

    // The armour, in its frame.
    QGroupBox* frame = MakeGroupBox(part, "Zbroja", "zbroja");
    auto* armour = new QGridLayout(frame);
    armour->setContentsMargins(kFrameMargin, kFrameMargin, kFrameMargin, kFrameMargin);
    AddPieceBoxes(armour, frame, QStringLiteral("zbroja"), m_zbroja, m_binder);
    AddColumnTitles(armour, frame, kAbsorptionTitles, 0, 0);
    QLineEdit* wyparowania[] = {
        MakeNumberBox(frame, QStringLiteral("zbrojaWypKlute"), kUnsignedWidest),
        MakeNumberBox(frame, QStringLiteral("zbrojaWypTnace"), kUnsignedWidest),
        MakeNumberBox(frame, QStringLiteral("zbrojaWypObuchowe"), kUnsignedWidest),
    };
    for (int i = 0; i < 3; ++i) armour->addWidget(wyparowania[i], 1, 4 + i);
    armour->setColumnStretch(7, 1);
    m_binder.bindUInt(wyparowania[0], m_zbroja.m_wyp_kl);
    m_binder.bindUInt(wyparowania[1], m_zbroja.m_wyp_tn);
    m_binder.bindUInt(wyparowania[2], m_zbroja.m_wyp_obuch);
    layout->addWidget(frame);

    // The shield, under the frame, without one of its own.
    auto* shield = new QGridLayout;
    // The shield's boxes line up under the armour's.
    shield->setContentsMargins(kFrameMargin + 3, 0, kFrameMargin, 0);
    AddPieceBoxes(shield, part, QStringLiteral("tarcza"), m_tarcza, m_binder);
    shield->setColumnStretch(4, 1);
    layout->addLayout(shield);
    return part;
}

template <typename Page, typename Record, typename Copy>
void COpcje_Pp2::Fields(Page& page, Record& o, Copy copy) {
    copy(page.m_szansa, o.m_szansa);
    copy(page.m_ilosc, o.m_ilosc);
    copy(page.m_zbroja, o.m_zbroja);
    copy(page.m_tarcza, o.m_tarcza);
}

void COpcje_Pp2::CopyFrom(const COpcje& o) { Fields(*this, o, kIntoPage); }

void COpcje_Pp2::CopyInto(COpcje& o) const { Fields(*this, o, kIntoRecord); }

}  // namespace tolvek
