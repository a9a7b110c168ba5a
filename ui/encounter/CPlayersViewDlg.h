#pragma once
// CPlayersViewDlg: "Walka — widok dla graczy", a second window for a second
// screen or a projector. It shows the turn order, whose turn it is and the
// round in a large font, and follows the "Walka" window (Refresh after every
// change). Characters show their EŻ; monsters and others only a word for
// their state ("zdrowy", "ranny", "ciężko ranny", "nieprzytomny", see
// StateOf in tools/Encounter.h).
//
// objectNames: "naglowek" (round and turn), "kolejnosc" (the list).

#include <QWidget>

#include "tools/Encounter.h"

class QLabel;
class QTableWidget;

namespace tolvek {

class CPlayersViewDlg : public QWidget {
    Q_OBJECT
public:
    explicit CPlayersViewDlg(const Encounter& encounter, QWidget* parent = nullptr);
    void Refresh();
    QSize sizeHint() const override;

    // The text a row shows in its state column.
    static QString StateText(const Fighter& fighter);

private:
    const Encounter& m_encounter;
    QLabel* m_headerLabel = nullptr;
    QTableWidget* m_orderTable = nullptr;
};

}  // namespace tolvek
