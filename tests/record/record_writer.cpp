// A program that records checks, for the tests of two programs writing at once, of a kill in
// the middle of the writes and of the CSV export.
//
//   record_writer recorder PATH COUNT TAG   records COUNT checks of entries "TAG i" through
//                                           the recorder, as the program does, and ends
//   record_writer direct PATH COUNT TAG     appends them one by one and prints each number
//                                           once its row is committed
//   record_writer row PATH ENTRY VERDICT SECONDS ANSWER_SHOWN COURSE FOLDER
//                                           records one check with these fields
#include "ProgressDatabase.h"
#include "ProgressRecorder.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

CheckRecord check(const QString &entry, const QString &verdict)
{
    return {QDateTime::currentDateTimeUtc(),
            QStringLiteral("beginner"),
            entry,
            QStringLiteral("/opt/tessaran"),
            verdict,
            1.5,
            false};
}

} // namespace

int main(int argc, char *argv[])
{
    // The test that starts it runs as "nobody" with root's real user id, as if setuid.
    QCoreApplication::setSetuidAllowed(true);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5)
        return 2;
    const QString mode = args.at(1);
    const QString path = args.at(2);
    if (mode == QLatin1String("row")) {
        if (args.size() != 9)
            return 2;
        ProgressRecorder recorder(path, DefaultBusyTimeoutMs, nullptr, &linkedRecordFunctions());
        recorder.record({QDateTime::currentDateTimeUtc(), args.at(7), args.at(3), args.at(8),
                         args.at(4), args.at(5).toDouble(), args.at(6) == QLatin1String("1")});
        recorder.waitForWriter();
        return recorder.unwrittenRows().isEmpty() ? 0 : 1;
    }
    const int count = args.at(3).toInt();
    const QString tag = args.at(4);
    if (mode == QLatin1String("recorder")) {
        ProgressRecorder recorder(path, DefaultBusyTimeoutMs, nullptr, &linkedRecordFunctions());
        QObject::connect(&recorder, &ProgressRecorder::problem, [](const QString &message) {
            std::fprintf(stderr, "%s\n", qPrintable(message));
        });
        for (int i = 0; i < count; ++i)
            recorder.record(
                check(QStringLiteral("%1 %2").arg(tag).arg(i), QStringLiteral("correct")));
        recorder.waitForWriter();
        QCoreApplication::processEvents();
        return recorder.unwrittenRows().isEmpty() ? 0 : 1;
    }
    if (mode == QLatin1String("direct")) {
        ProgressDatabase database(path);
        if (!database.open().ok())
            return 1;
        for (int i = 0; i < count; ++i) {
            if (!database
                     .append(check(QStringLiteral("%1 %2").arg(tag).arg(i),
                                   QStringLiteral("loose_bond")))
                     .ok())
                return 1;
            std::printf("%d\n", i);
            std::fflush(stdout);
        }
        return 0;
    }
    return 2;
}
