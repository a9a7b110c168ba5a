/*
 * Holds the party rows in two vectors kept in the same order: m_rows (the entry with the file's
 * time and size when read) and m_files (only the file names, for lookup). rowOf finds a row by a
 * linear search of m_files, and put, remove and clear change both vectors together inside Qt's
 * begin/end or dataChanged signals so attached views stay in step. PartyFilterModel reads entries
 * by source row for its sorting and filtering.
 */
#include "ui/party/PartyTableModel.h"

#include <algorithm>

#include <QBrush>
#include <QColor>

#include "ui/common/TextBridge.h"

namespace tolvek {

int PartyTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int PartyTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kPartyColumnCount; }

QVariant PartyTableModel::data(const QModelIndex& index, int role) const {
    // A row past the end, or an invalid index, gives an empty value for every role.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const PartyEntry& e = entry(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // The file column is converted as a path; every other column comes from PartyCellText as
        // CP1250 text.
        if (column == kPartyColumnFile) return FromPath(e.file);
        return FromCp(PartyCellText(e, column));
    case Qt::ToolTipRole:
        // An unreadable row shows its error as the tooltip of every column.
        if (!e.readable) return FromCp(e.error);
        if (column == kPartyColumnName || column == kPartyColumnProfession) return FromCp(PartyCellText(e, column));
        return {};
    case Qt::ForegroundRole:
        if (!e.readable) return QBrush(QColor(0xb0, 0x00, 0x00));
        return {};
    case Qt::TextAlignmentRole:
        // Numbers are right-aligned and text left-aligned, by the column's numeric flag in
        // PartyColumns().
        if (PartyColumns()[static_cast<std::size_t>(column)].numeric)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant PartyTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and roles other than display are left to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= kPartyColumnCount) return {};
    return FromCp(PartyColumns()[static_cast<std::size_t>(section)].header);
}

int PartyTableModel::rowOf(const std::string& file) const {
    const auto it = std::find(m_files.begin(), m_files.end(), file);
    // The position in m_files is the row, since both vectors are kept parallel; -1 when the file
    // has no row.
    return it == m_files.end() ? -1 : static_cast<int>(it - m_files.begin());
}

void PartyTableModel::clear() {
    beginResetModel();
    m_rows.clear();
    m_files.clear();
    endResetModel();
}

void PartyTableModel::put(PartyEntry entry, const QDateTime& modified, qint64 size) {
    const int row = rowOf(entry.file);
    // A known file keeps its row position and only its cells are reported changed, so the view's
    // selection and sort position are not reset.
    if (row >= 0) {
        m_rows[static_cast<std::size_t>(row)] = {std::move(entry), modified, size};
        emit dataChanged(index(row, 0), index(row, kPartyColumnCount - 1));
        return;
    }
    // A new file is appended as the last source row; the proxy places it by the current sort.
    const int end = rowCount();
    beginInsertRows(QModelIndex(), end, end);
    m_files.push_back(entry.file);
    m_rows.push_back({std::move(entry), modified, size});
    endInsertRows();
}

void PartyTableModel::remove(const std::string& file) {
    const int row = rowOf(file);
    if (row < 0) return;
    beginRemoveRows(QModelIndex(), row, row);
    // Both vectors are erased at the same position to keep them parallel.
    m_rows.erase(m_rows.begin() + row);
    m_files.erase(m_files.begin() + row);
    endRemoveRows();
}

bool PartyTableModel::isCurrent(const std::string& file, const QDateTime& modified, qint64 size) const {
    const int row = rowOf(file);
    // A file without a row is never current.
    if (row < 0) return false;
    const Row& r = m_rows[static_cast<std::size_t>(row)];
    return r.modified == modified && r.size == size;
}

// ---- PartyFilterModel ----------------------------------------------------------

const PartyTableModel* PartyFilterModel::Party() const { return static_cast<const PartyTableModel*>(sourceModel()); }

void PartyFilterModel::setSearchText(const QString& text) {
    // The search is trimmed and converted to CP1250 once, and invalidateFilter then reruns
    // filterAcceptsRow on every row.
    m_search = ToCp(text.trimmed());
    invalidateFilter();
}

bool PartyFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    // The indices are source indices, so their rows are entries of the table; the column of the
    // left index is the sorted column.
    return PartyLess(Party()->entry(left.row()), Party()->entry(right.row()), left.column());
}

bool PartyFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    return PartyMatches(Party()->entry(sourceRow), m_search);
}

}  // namespace tolvek
