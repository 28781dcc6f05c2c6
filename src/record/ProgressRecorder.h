#pragma once

#include "CheckRecord.h"
#include "RecordStore.h"

#include <QObject>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

/// Writes the checks of a session to the progress record on a thread of its own, so that
/// CHECK never waits for the disk or for another program holding the file.
///
/// A row that cannot be written stays in memory and is tried again with the next check,
/// every RetrySeconds and when the recorder ends; each kind of problem is told once a
/// session through problem(). Each row is written in a transaction of its own, so that a
/// program killed while it writes loses at most the row it was writing. Nothing opens the
/// file before the first check.
class ProgressRecorder : public QObject
{
    Q_OBJECT

public:
    static constexpr int RetrySeconds = 10;

    /// Writes to `path` (empty for defaultProgressPath(), found when first needed) with
    /// `record`'s functions; with none, with those of the record's module, loaded by the
    /// writer at the first check.
    explicit ProgressRecorder(const QString &path, int busyTimeoutMs = DefaultBusyTimeoutMs,
                              QObject *parent = nullptr, const RecordFunctions *record = nullptr);
    /// Tries once more to write what is kept, then ends the writer.
    ~ProgressRecorder() override;

    QString path() const;
    /// Queues `row` to be written; returns at once.
    void record(const CheckRecord &row);
    /// Tries the kept rows again now.
    void retry();
    /// Waits until the writer has tried every row queued so far (written or kept).
    void waitForWriter();
    /// The rows not yet written, oldest first.
    QList<CheckRecord> unwrittenRows() const;

signals:
    /// A problem with the record, in one sentence naming the file; once for each kind.
    void problem(const QString &message);
    /// Rows have reached the file.
    void written();

private:
    void startWriter();
    void writeLoop();
    /// Writes the queued rows until one fails; false when one did.
    bool writeQueued(RecordStore &database);
    void report(const RecordStatus &status);

    QString m_path;
    int m_busyTimeoutMs;
    const RecordFunctions *m_record;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<CheckRecord> m_queue;
    bool m_tryNow = false;
    bool m_stopping = false;
    bool m_writing = false;
    std::set<RecordProblem> m_reported; ///< touched by the writer only
    std::thread m_writer;
};
