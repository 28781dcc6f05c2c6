#include "ProgramFolder.h"

#include "Toolkit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace ProgramFolder {

namespace {

bool isAbsoluteName(const QString &name)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    return name.startsWith(u'/') || name.startsWith(u'\\') || drive.match(name).hasMatch();
}

bool hasParentPart(const QString &name)
{
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QStringList parts = name.split(separators);
    return parts.contains(QStringLiteral(".."));
}

bool liesInside(const QString &path, const QString &folder)
{
    const QString real = QFileInfo(path).canonicalFilePath();
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty() || realFolder.isEmpty())
        return true; // nothing there to read: the caller reports it missing
    return real.startsWith(realFolder + u'/');
}

} // namespace

Resolved resolve(const QString &name)
{
    const QString folder = Toolkit::programFolder();
    Resolved resolved{folder + u'/' + name, false};
    if (isAbsoluteName(name) || hasParentPart(name) || !liesInside(resolved.path, folder))
        resolved.refused = true;
    return resolved;
}

ListFile readListFile(const QString &fileName, qint64 budget)
{
    ListFile list;
    list.path = Toolkit::programFolder() + u'/' + fileName;
    const QFileInfo info(list.path);
    if (!info.exists()) {
        list.status = ListFile::Status::Missing;
        return list;
    }
    if (!info.isFile() || !liesInside(list.path, Toolkit::programFolder())) {
        list.status = ListFile::Status::NotAFile;
        return list;
    }
    QFile file(list.path);
    if (!file.open(QIODevice::ReadOnly)) {
        list.status = ListFile::Status::Unreadable;
        return list;
    }
    // One byte over the budget tells a file that fills it exactly from a longer one.
    list.bytes = file.read(budget + 1);
    if (list.bytes.size() > budget) {
        list.bytes.truncate(budget);
        list.truncated = true;
    }
    if (file.error() != QFileDevice::NoError)
        list.status = ListFile::Status::Unreadable;
    return list;
}

} // namespace ProgramFolder
