#include "ProgressCsv.h"

#include "ProgressDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlQuery>
#include <QVariant>

#include <cstdio>

namespace {

const QString Header = QStringLiteral("time,course,entry,folder,verdict,seconds,answer_shown\r\n");

// Written out in pieces of about this size, so that a long record never sits in memory.
constexpr qsizetype ChunkBytes = 1 << 16;

} // namespace

QString csvCell(const QString &text)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    const bool formula = !text.isEmpty() && formulaStarts.contains(text.front());
    const bool quoted = formula || text.contains(u',') || text.contains(u'"') ||
                        text.contains(u'\n') || text.contains(u'\r');
    if (!quoted)
        return text;
    QString cell = text;
    cell.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QStringLiteral("\"%1%2\"").arg(formula ? QStringLiteral("'") : QString(), cell);
}

bool writeProgressCsv(const QSqlDatabase &database, QIODevice &out)
{
    QByteArray chunk = Header.toUtf8();
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (query.exec(QStringLiteral("SELECT checked_at, course, entry, folder, verdict, seconds,"
                                  " answer_shown FROM checks ORDER BY id"))) {
        QString line;
        while (query.next()) {
            line = csvCell(query.value(0).toString());
            for (int column = 1; column <= 4; ++column)
                line += u',' + csvCell(query.value(column).toString());
            line += u',' + QString::number(query.value(5).toDouble());
            line += query.value(6).toInt() != 0 ? QStringLiteral(",yes\r\n")
                                                : QStringLiteral(",no\r\n");
            chunk += line.toUtf8();
            if (chunk.size() >= ChunkBytes) {
                if (out.write(chunk) != chunk.size())
                    return false;
                chunk.clear();
            }
        }
    }
    return out.write(chunk) == chunk.size();
}

QString exportProgress(const QString &databasePath, const QString &csvPath)
{
    const QString shown = QDir::toNativeSeparators(csvPath);
    std::unique_ptr<ProgressDatabase> database;
    if (QFileInfo::exists(databasePath)) {
        database = std::make_unique<ProgressDatabase>(databasePath);
        const RecordStatus status = database->open(ProgressDatabase::Use::Read);
        if (!database->isOpen())
            return status.message;
    }
    const auto write = [&](QIODevice &out) {
        return database ? writeProgressCsv(database->connection(), out)
                        : out.write(Header.toUtf8()) == Header.size();
    };
    if (csvPath == QLatin1String("-")) {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || !write(out))
            return QStringLiteral("The progress could not be written to the standard output.");
        return QString();
    }
    QSaveFile out(csvPath);
    if (!out.open(QIODevice::WriteOnly) || !write(out) || !out.commit())
        return QStringLiteral("The progress could not be written to %1: %2.")
            .arg(shown, out.errorString());
    return QString();
}
