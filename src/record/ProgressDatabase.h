#pragma once

#include "CheckRecord.h"

#include <QSqlDatabase>
#include <QString>

/// What went wrong with the progress record, if anything.
enum class RecordProblem {
    None,
    Locked,     ///< another program held it past the busy timeout
    ReadOnly,   ///< the file or its folder cannot be written
    Full,       ///< the disk is full or the file may not grow
    Damaged,    ///< not a database, or a damaged one; renamed and started again
    Newer,      ///< made by a newer version of the program: read, never written
    Unopenable, ///< cannot be opened or created at all
};

/// The outcome of an operation on the record, with the one sentence that tells the user.
struct RecordStatus
{
    RecordProblem problem = RecordProblem::None;
    QString message;
    bool ok() const { return problem == RecordProblem::None; }
};

/// One connection to the progress record, an SQLite file of one row per CHECK. It must
/// be used on the thread that made it.
///
/// The file is made with mode 0600 in a folder made 0700, journalled in WAL so that two
/// programs can write it, and waits up to the busy timeout for another writer. Its schema
/// version is `PRAGMA user_version`; opening migrates an older file step by step and opens
/// a newer one read-only. A file that is not a database, or is damaged, is renamed
/// "progress.sqlite.damaged-DATE" and a new one is started.
class ProgressDatabase
{
public:
    /// The schema this code writes.
    static constexpr int SchemaVersion = 2;
    static constexpr int DefaultBusyTimeoutMs = 2000;

    /// progress.sqlite in the user's data folder of the program (XDG_DATA_HOME/tessaran).
    static QString defaultPath();

    explicit ProgressDatabase(const QString &path, int busyTimeoutMs = DefaultBusyTimeoutMs);
    ~ProgressDatabase();
    ProgressDatabase(const ProgressDatabase &) = delete;
    ProgressDatabase &operator=(const ProgressDatabase &) = delete;

    enum class Use { Write, Read };

    /// Opens the file, making it when it is missing, and brings its schema up to date.
    /// To write, a file or folder that cannot be written is refused before SQLite opens
    /// it (which would leave its journal files read-only), and every page is read for damage
    /// (PRAGMA quick_check). A damaged file is renamed and a new one made: the status then
    /// says so, and the record is open.
    RecordStatus open(Use use = Use::Write);
    bool isOpen() const;
    /// Opened on a file of a newer schema: nothing is written.
    bool isReadOnly() const { return m_readOnly; }
    QString path() const { return m_path; }
    QSqlDatabase connection() const;

    /// Adds one row, in a transaction of its own.
    RecordStatus append(const CheckRecord &row);
    /// Every row, oldest first.
    QList<CheckRecord> rows() const;
    qint64 rowCount() const;
    /// Deletes every row.
    RecordStatus clear();
    /// Renames the file, found damaged while in use, and starts a new one.
    RecordStatus startAgain();
    void close();

    /// The sentence that tells the user of `problem` with the file `path`.
    static QString messageFor(RecordProblem problem, const QString &path,
                              const QString &renamedTo = QString());

private:
    RecordStatus openFile(Use use = Use::Write);
    RecordStatus migrate();
    RecordStatus failure(const class QSqlError &error) const;
    RecordStatus setAside();

    QString m_path;
    QString m_connection;
    int m_busyTimeoutMs;
    bool m_readOnly = false;
};
