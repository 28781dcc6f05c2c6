#include "ProgressBenchmarks.h"

#include "ProgressCsv.h"
#include "ProgressDatabase.h"
#include "ProgressRecorder.h"
#include "Timing.h"
#include "frmProgress.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

constexpr int RecordRows = 100000;
// Each recorded check is also written, off the clock: a fixed number of them keeps the
// record, and the run, short.
constexpr int ChecksPerRun = 2000;

void registerChecks(const char *name, std::function<void(benchmark::State &)> run)
{
    benchmark::RegisterBenchmark(name, std::move(run))
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(ChecksPerRun);
}

std::unique_ptr<QTemporaryDir> folder;

QString path(const char *name)
{
    if (!folder)
        folder = std::make_unique<QTemporaryDir>();
    return folder->filePath(QString::fromLatin1(name));
}

CheckRecord check(int k)
{
    return {QDateTime::currentDateTimeUtc(),
            QStringLiteral("beginner"),
            QStringLiteral("entry %1").arg(k % 500),
            QStringLiteral("/usr/lib/tessaran"),
            k % 3 == 0 ? QStringLiteral("correct") : QStringLiteral("wrong_bond_count"),
            12.5,
            false};
}

// A record of 100,000 checks: 500 entries of each of two courses over 100 days, made once
// in one transaction (the program writes a transaction a check).
QString largeRecord()
{
    const QString file = path("large.sqlite");
    if (QFile::exists(file))
        return file;
    ProgressDatabase database(file);
    database.open();
    QSqlQuery query(database.connection());
    query.exec(QStringLiteral("BEGIN"));
    query.prepare(QStringLiteral("INSERT INTO checks (checked_at, course, entry, folder, verdict,"
                                 " seconds, answer_shown) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    const QDateTime first(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC);
    for (int k = 0; k < RecordRows; ++k) {
        query.addBindValue(first.addSecs(qint64(k) * 86 + k % 7).toString(Qt::ISODateWithMs));
        query.addBindValue(k % 2 ? QStringLiteral("advanced") : QStringLiteral("beginner"));
        query.addBindValue(QStringLiteral("entry %1").arg(k % 500));
        query.addBindValue(QStringLiteral("/usr/lib/tessaran"));
        query.addBindValue(k % 3 == 0 ? QStringLiteral("correct") : QStringLiteral("pieces"));
        query.addBindValue(10.0 + k % 50);
        query.addBindValue(k % 5 == 0 ? 1 : 0);
        query.exec();
    }
    query.exec(QStringLiteral("COMMIT"));
    return file;
}

} // namespace

void registerProgressBenchmarks()
{
    registerChecks("progress record a check", [](benchmark::State &state) {
        ProgressRecorder recorder(path("recorded.sqlite"), DefaultBusyTimeoutMs, nullptr,
                                  &linkedRecordFunctions());
        int k = 0;
        timeEach(state, [&] { recorder.record(check(k++)); });
        recorder.waitForWriter();
    });
    registerChecks("progress write a check", [](benchmark::State &state) {
        ProgressDatabase database(path("written.sqlite"));
        database.open();
        int k = 0;
        timeEach(state, [&] { database.append(check(k++)); });
    });
    registerTimed("progress window 100000 rows", [](benchmark::State &state) {
        ProgressWindowHost host;
        host.databasePath = largeRecord();
        std::unique_ptr<frmProgress> window;
        timeEach(
            state,
            [&] {
                window.reset();
                QCoreApplication::processEvents();
            },
            [&] {
                window = std::make_unique<frmProgress>(host);
                window->resize(900, 700);
                window->show();
                window->repaint();
            });
    });
    registerTimed("progress export 100000 rows", [](benchmark::State &state) {
        const QString record = largeRecord();
        const QString csv = path("export.csv");
        timeEach(state, [&] { exportProgress(record, csv); });
    });
}

void closeProgressBenchmarks()
{
    folder.reset();
}
