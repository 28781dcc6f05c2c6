#include "RecordStore.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStandardPaths>

#include <mutex>

QString defaultProgressPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/progress.sqlite");
}

const RecordFunctions *loadRecordModule(QString *error)
{
    static std::mutex loading;
    static const RecordFunctions *functions = nullptr;
    static QString failure;
    const std::lock_guard lock(loading);
    if (!functions && failure.isEmpty()) {
        // The executable's own folder, whatever folder the lists are read from.
        QLibrary module(QCoreApplication::applicationDirPath() + u'/' +
                        QLatin1String(RecordModuleFile));
        using Entry = const RecordFunctions *(*)();
        if (const auto entry = reinterpret_cast<Entry>(module.resolve(RecordModuleEntry)))
            functions = entry();
        else
            failure = module.errorString();
    }
    if (!functions && error)
        *error = failure;
    return functions;
}
