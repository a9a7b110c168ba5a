/*
 * Fills a dark, large-font window that lists the encounter's fighters in turn order, with a header
 * naming the round and whose turn it is. The constructor sets the fonts, the palette and a
 * four-column read-only table, then calls Refresh once. Each later Refresh reads the referenced
 * Encounter again, so the window keeps no copy of the fighters. Only a reference is held, so the
 * Encounter must outlive the window.
 */
#include "ui/encounter/CPlayersViewDlg.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/common/Manual.h"
#include "ui/common/TextBridge.h"
#include "ui/widgets/Controls.h"

namespace tolvek {

namespace {

// Base point size for the whole window. The header adds 6 to it, giving 28 pt bold.
constexpr int kFontPoints = 22;
// Added to each cell's measured text width in its size hint, so the columns sized to their
// contents keep space between them.
constexpr int kColumnGap = 32;  // pixels between the texts of two columns

}  // namespace

CPlayersViewDlg::CPlayersViewDlg(const Encounter& encounter, QWidget* parent)
    : QWidget(parent, Qt::Window), m_encounter(encounter) {
    setObjectName(QStringLiteral("CPlayersViewDlg"));
    setWindowTitle(QString::fromUtf8("Walka — widok dla graczy"));
    SetHelpSection(this, "walka-gracze");
    QFont big = font();
    big.setPointSize(kFontPoints);
    setFont(big);
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x28));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x28));
    dark.setColor(QPalette::AlternateBase, QColor(0x2c, 0x2c, 0x36));
    dark.setColor(QPalette::Text, Qt::white);
    setPalette(dark);
    setAutoFillBackground(true);

    m_headerLabel = Named(new QLabel(this), "naglowek");
    QFont header = big;
    header.setPointSize(kFontPoints + 6);
    header.setBold(true);
    m_headerLabel->setFont(header);
    // Columns: 0 is the turn marker, 1 the name, 2 the conditions and 3 the state.
    m_orderTable = Named(new QTableWidget(0, 4, this), "kolejnosc");
    m_orderTable->setHorizontalHeaderLabels(
        {QString(), QString::fromUtf8("Imię"), QStringLiteral("Stany"), QStringLiteral("")});
    m_orderTable->verticalHeader()->hide();
    m_orderTable->horizontalHeader()->hide();
    m_orderTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Every column fits its contents except the name column, which takes the width that is left
    // over.
    m_orderTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_orderTable->setWordWrap(false);
    m_orderTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_orderTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_orderTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_orderTable->setFocusPolicy(Qt::NoFocus);
    m_orderTable->setShowGrid(false);
    m_orderTable->setAlternatingRowColors(true);
    m_orderTable->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_headerLabel);
    layout->addWidget(m_orderTable, 1);
    // Row height is the large font's line height plus 14 pixels of padding.
    m_orderTable->verticalHeader()->setDefaultSectionSize(QFontMetrics(big).height() + 14);
    resize(sizeHint());
    Refresh();
}

// A conscious character shows numbers, e.g. "EŻ 7 / 12". An unconscious character and every
// monster or other fighter shows the word from StateOf.
QString CPlayersViewDlg::StateText(const Fighter& fighter) {
    if (fighter.kind == FighterKind::Character && !fighter.Unconscious())
        return QString::fromUtf8("EŻ %1 / %2").arg(fighter.ez).arg(fighter.ezMax);
    return FromCp(FighterStateText(StateOf(fighter)));
}

QSize CPlayersViewDlg::sizeHint() const { return {900, 600}; }

void CPlayersViewDlg::Refresh() {
    const std::vector<Fighter>& fighters = m_encounter.Fighters();
    const int turn = m_encounter.Turn();
    QString header = QStringLiteral("Runda %1").arg(m_encounter.Round());
    // A negative turn means no fighter has the turn, and the header stays "Runda N". Otherwise the
    // turn indexes Fighters() unchecked, so it must be below their count.
    if (turn >= 0) header += QString::fromUtf8(" — tura: ") + FromCp(fighters[static_cast<std::size_t>(turn)].name);
    m_headerLabel->setText(header);
    // Matches the row count to the fighter count. Items of rows that remain are reused below, and
    // new rows start without items.
    m_orderTable->setRowCount(static_cast<int>(fighters.size()));
    for (int r = 0; r < static_cast<int>(fighters.size()); ++r) {
        const Fighter& f = fighters[static_cast<std::size_t>(r)];
        const bool current = r == turn;
        const QString cells[4] = {current ? QString::fromUtf8("▶") : QString(), FromCp(f.name),
                                  FromCp(ConditionsText(f)), StateText(f)};
        for (int c = 0; c < 4; ++c) {
            QTableWidgetItem* item = m_orderTable->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                m_orderTable->setItem(r, c, item);
            }
            item->setText(cells[c]);
            if (c == 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The font is rebuilt for every cell, so bold from the row that was current before is
            // cleared.
            QFont font = this->font();
            font.setBold(current);
            item->setFont(font);
            // Room between the columns, so that conditions and states never run together.
            const QFontMetrics metrics(font);
            item->setSizeHint(QSize(metrics.horizontalAdvance(cells[c]) + kColumnGap, metrics.height()));
            // Grey for an unconscious fighter wins even on its own turn. Otherwise the current
            // fighter is gold and the rest are white.
            item->setForeground(f.Unconscious() ? QColor(0x80, 0x80, 0x80)
                                : current       ? QColor(0xff, 0xd0, 0x40)
                                                : QColor(Qt::white));
            item->setBackground(current ? QColor(0x40, 0x38, 0x20) : QColor(Qt::transparent));
        }
    }
    // Keeps the current fighter visible when the list is taller than the window.
    if (turn >= 0) m_orderTable->scrollToItem(m_orderTable->item(turn, 1));
}

}  // namespace tolvek
