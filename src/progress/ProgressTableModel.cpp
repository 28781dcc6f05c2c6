#include "ProgressTableModel.h"

#include <QLocale>

void ProgressTableModel::setEntries(QList<EntrySummary> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

int ProgressTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

int ProgressTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

namespace {

// The value a cell sorts by.
QVariant sortValue(const EntrySummary &entry, int column)
{
    switch (column) {
    case ProgressTableModel::Entry:
        return entry.entry;
    case ProgressTableModel::Attempts:
        return entry.attempts;
    case ProgressTableModel::FirstCorrect:
        return entry.firstCorrect;
    case ProgressTableModel::LastResult:
        return entry.lastVerdict;
    case ProgressTableModel::LastDate:
        return entry.lastTime;
    }
    return {};
}

} // namespace

QVariant ProgressTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const EntrySummary &entry = m_entries.at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case FirstCorrect:
            return entry.firstCorrect ? tr("yes") : tr("no");
        case LastResult:
            return verdictWords(entry.lastVerdict);
        case LastDate:
            return QLocale().toString(entry.lastTime.toLocalTime().date(), QLocale::ShortFormat);
        }
        // The entry's name and its attempts show as they sort.
        return sortValue(entry, index.column());
    }
    if (role == Qt::UserRole)
        return sortValue(entry, index.column());
    if (role == Qt::TextAlignmentRole && index.column() == Attempts)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ProgressTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Entry:
        return tr("Entry");
    case Attempts:
        return tr("Attempts");
    case FirstCorrect:
        return tr("Correct at first attempt");
    case LastResult:
        return tr("Last result");
    case LastDate:
        return tr("Last date");
    }
    return {};
}
