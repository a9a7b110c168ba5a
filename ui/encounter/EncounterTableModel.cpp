/*
 * Two read-only Qt models over a borrowed Encounter: a table with one row per fighter and the
 * columns of EncounterColumn, and a list of the log lines. Every value is computed from the
 * encounter at call time. The encounter must outlive both models, and the owner calls refresh
 * after each change. An accepted edit is only passed on through cellEdited; the model never
 * changes the encounter. The log model remembers how many lines it has announced, so refresh can
 * report additions or removals at the end.
 */
#include "ui/encounter/EncounterTableModel.h"

#include <array>

#include <QBrush>
#include <QFont>
#include <QPalette>
#include <QApplication>

#include "core/NumberText.h"
#include "ui/common/FormBinder.h"
#include "ui/common/TextBridge.h"

namespace tolvek {

namespace {

// Sized by kEncounterColumnCount, so the headers follow the order of the enum.
constexpr std::array<const char*, kEncounterColumnCount> kHeaders = {
    "Inicjatywa", "Mod.", "Imię", "Rodzaj", "EŻ", "OB", "Stany",
};

// Only the initiative, modifier and EŻ cells accept typing.
bool Editable(int column) {
    return column == kEncounterColumnInitiative || column == kEncounterColumnModifier || column == kEncounterColumnEz;
}

}  // namespace

EncounterTableModel::EncounterTableModel(const Encounter& encounter, QObject* parent)
    : QAbstractTableModel(parent), m_encounter(encounter) {}

int EncounterTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_encounter.Fighters().size());
}

int EncounterTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kEncounterColumnCount;
}

QVariant EncounterTableModel::data(const QModelIndex& index, int role) const {
    // Rejects an index past the current fighters, for example one asked for after the encounter
    // shrank but before refresh ran.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Fighter& f = m_encounter.Fighters()[static_cast<std::size_t>(index.row())];
    const bool turn = index.row() == m_encounter.Turn();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case kEncounterColumnInitiative: return f.initiative;
        case kEncounterColumnModifier:
            // Editing receives the bare number. The display shows a plus sign on positive values:
            // 3 shows as "+3", 0 as "0" and -2 as "-2".
            return role == Qt::EditRole ? QVariant(f.modifier)
                                        : QVariant(f.modifier > 0 ? QStringLiteral("+%1").arg(f.modifier)
                                                                  : QString::number(f.modifier));
        case kEncounterColumnName: return (turn ? QString::fromUtf8("▶ ") : QString()) + FromCp(f.name);
        case kEncounterColumnKind: return FromCp(FighterKindText(f.kind));
        case kEncounterColumnEz:
            // An EŻ of 7 out of 10 shows as "7 / 10", while the editor receives 7.
            return role == Qt::EditRole ? QVariant(f.ez) : QVariant(QStringLiteral("%1 / %2").arg(f.ez).arg(f.ezMax));
        case kEncounterColumnOb: return f.ob;
        case kEncounterColumnConditions: {
            QString text = FromCp(ConditionsText(f));
            if (f.Unconscious())
                text = text.isEmpty() ? QStringLiteral("nieprzytomny") : QStringLiteral("nieprzytomny, ") + text;
            return text;
        }
        default: return {};
        }
    case Qt::TextAlignmentRole:
        if (index.column() == kEncounterColumnName || index.column() == kEncounterColumnConditions ||
            index.column() == kEncounterColumnKind)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // Unconsciousness greys the whole row and takes precedence over the red below.
        if (f.Unconscious()) return QBrush(QApplication::palette().color(QPalette::Disabled, QPalette::Text));
        // The conditions cell turns red when any timed condition has 0 or fewer rounds left.
        for (const FighterCondition& c : f.conditions)
            if (c.rounds && *c.rounds <= 0 && index.column() == kEncounterColumnConditions)
                return QBrush(QColor(0xb0, 0, 0));
        return {};
    case Qt::BackgroundRole:
        if (turn) return QBrush(QColor(0xff, 0xf0, 0xb0));
        return {};
    case Qt::FontRole:
        if (turn) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::ToolTipRole:
        if (f.file) return QString::fromUtf8("Plik: %1 (dwuklik otwiera kartę)").arg(FromPath(*f.file));
        return {};
    default: return {};
    }
}

QVariant EncounterTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kEncounterColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(kHeaders[static_cast<std::size_t>(section)]);
}

Qt::ItemFlags EncounterTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && Editable(index.column())) flags |= Qt::ItemIsEditable;
    return flags;
}

bool EncounterTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !Editable(index.column())) return false;
    // Parses the text with a minus sign allowed. Text that is not a number, such as "abc", or one
    // beyond ±kMaxEncounterNumber is refused with a message and the edit is not taken.
    const std::optional<std::int64_t> n = BoxWholeNumber(ToCp(value.toString()), BoxSign::Minus);
    if (!n || *n < -kMaxEncounterNumber || *n > kMaxEncounterNumber) {
        emit cellRefused(WholeNumberRangeMessage(-kMaxEncounterNumber, kMaxEncounterNumber));
        return false;
    }
    // Returns true although the encounter is unchanged: the window applies the value and then
    // calls refresh.
    emit cellEdited(index.row(), index.column(), static_cast<int>(*n));
    return true;
}

void EncounterTableModel::refresh(bool wholeList) {
    if (wholeList) {
        beginResetModel();
        endResetModel();
        return;
    }
    // Marks every cell as changed. An empty table emits nothing, because index(-1, …) would be
    // invalid.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, kEncounterColumnCount - 1));
}

// ---- The log ------------------------------------------------------------------

EncounterLogModel::EncounterLogModel(const Encounter& encounter, QObject* parent)
    : QAbstractListModel(parent), m_encounter(encounter), m_shown(static_cast<int>(encounter.Log().size())) {}

int EncounterLogModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_shown; }

QVariant EncounterLogModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_shown) return {};
    return FromCp(m_encounter.Log()[static_cast<std::size_t>(index.row())]);
}

void EncounterLogModel::refresh() {
    const int now = static_cast<int>(m_encounter.Log().size());
    // Assumes the log changes only at its end. With 5 lines shown and 7 in the log, rows 5 to 6
    // are inserted. With 3 in the log, rows 3 to 4 are removed.
    if (now > m_shown) {
        beginInsertRows({}, m_shown, now - 1);
        m_shown = now;
        endInsertRows();
    } else if (now < m_shown) {
        beginRemoveRows({}, now, m_shown - 1);
        m_shown = now;
        endRemoveRows();
    }
}

// For a replaced encounter, whose log does not continue the lines shown before.
void EncounterLogModel::reset() {
    beginResetModel();
    m_shown = static_cast<int>(m_encounter.Log().size());
    endResetModel();
}

}  // namespace tolvek
