#pragma once
// PartyTableModel: the rows of the party window, one per character file of
// the folder, with the columns of PartyColumns(); PartyFilterModel sorts them
// by any column and keeps the rows that hold a typed text.

#include <string>
#include <vector>

#include <QAbstractTableModel>
#include <QDateTime>
#include <QSortFilterProxyModel>

#include "character/PartyRoster.h"

namespace tolvek {

class PartyTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const PartyEntry& entry(int row) const { return m_rows[static_cast<std::size_t>(row)].entry; }
    const std::vector<std::string>& files() const { return m_files; }
    int rowOf(const std::string& file) const;

    // Empties the table.
    void clear();
    // Puts the row of entry.file in, replacing the one there.
    void put(PartyEntry entry, const QDateTime& modified, qint64 size);
    // Takes the file's row out.
    void remove(const std::string& file);
    // Whether the row of the file was read from a file of this time and size.
    bool isCurrent(const std::string& file, const QDateTime& modified, qint64 size) const;

private:
    struct Row {
        PartyEntry entry;
        QDateTime modified;
        qint64 size = -1;
    };
    std::vector<Row> m_rows;
    std::vector<std::string> m_files;  // the file of each row, in row order
};

class PartyFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Keeps the rows whose name, race, profession or file name hold the text
    // (case and Polish marks ignored).
    void setSearchText(const QString& text);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const PartyTableModel* Party() const;
    std::string m_search;  // CP1250
};

}  // namespace tolvek
