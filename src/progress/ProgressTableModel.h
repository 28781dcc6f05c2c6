#pragma once

#include "ProgressSummary.h"

#include <QAbstractTableModel>

/// The entries of one course, a row each: name, attempts, correct at the first attempt,
/// last result and last date. Qt::UserRole gives each cell's value to sort by.
class ProgressTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Entry, Attempts, FirstCorrect, LastResult, LastDate, ColumnCount };

    explicit ProgressTableModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    void setEntries(QList<EntrySummary> entries);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<EntrySummary> m_entries;
};
