#pragma once
// The fighters of an encounter as the "Walka" window's table shows them, and
// its log as a list. Both only read the encounter; edits of the three number
// columns are handed to the window (cellEdited), which makes them changes.
//
//   EncounterTableModel model(encounter);
//   model.refresh(wholeList);      // after every change of the encounter

#include <QAbstractListModel>
#include <QAbstractTableModel>

#include "tools/Encounter.h"

namespace tolvek {

enum EncounterColumn : int {
    kEncounterColumnInitiative,
    kEncounterColumnModifier,
    kEncounterColumnName,
    kEncounterColumnKind,
    kEncounterColumnEz,
    kEncounterColumnOb,
    kEncounterColumnConditions,
    kEncounterColumnCount
};

class EncounterTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit EncounterTableModel(const Encounter& encounter, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Rows came, went or moved (a reset), or only their values changed.
    void refresh(bool wholeList);

signals:
    // A number typed in an initiative, modifier or EŻ cell.
    void cellEdited(int row, int column, int value);
    // A cell that does not hold a whole number.
    void cellRefused(const QString& message);

private:
    const Encounter& m_encounter;
};

class EncounterLogModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit EncounterLogModel(const Encounter& encounter, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Follows the log: lines added or taken back at its end.
    void refresh();
    void reset();

private:
    const Encounter& m_encounter;
    int m_shown = 0;
};

}  // namespace tolvek
