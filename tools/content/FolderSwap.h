#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

/// Replaces the files a run writes into a folder in one step, so that a reader finds the
/// folder's old content or its new one and never a mixture, even when the run is killed.
///
/// Everything is written into a staging folder beside the folder, which first gets a hard
/// link to every file of the folder, its folders included, that the run does not replace
/// (a copy where no link can be made); at the end the two
/// folders are exchanged in one rename, and what is left of the old folder (the replaced
/// files) is removed, anything made in the folder meanwhile moved over. A run that fails
/// removes its staging folder; one that was killed leaves it for the next run, which
/// finishes or removes it before it starts.
class FolderSwap
{
public:
    /// The mark of a staging folder that has not been swapped in yet.
    static const QString StagingMark;

    /// `replaced` tells the names, in lower case, of the files the run writes.
    FolderSwap(const QString &folder, QSet<QString> replaced);
    ~FolderSwap();
    FolderSwap(const FolderSwap &) = delete;
    FolderSwap &operator=(const FolderSwap &) = delete;

    /// Checks that the files `names` can be written into the staging folder, clears away what
    /// an earlier run left, and makes the staging folder. False with the reasons in `problems`.
    bool prepare(const QStringList &names, QStringList *problems);

    /// The folder to write into, once prepared.
    QString staging() const { return m_staging; }

    /// Swaps the staging folder in. False, with the folder as it was, when it cannot be.
    bool commit(QStringList *problems);

private:
    bool linkKeptFiles(QStringList *problems);
    /// Links every file under `from` into `to`, making the folders between.
    bool linkTree(const QString &from, const QString &to, int depth, int *budget);
    void removeStaging();

    QString m_folder; ///< links resolved
    QSet<QString> m_replaced;
    QString m_staging;
    bool m_committed = false;
};
