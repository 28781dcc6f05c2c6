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
    const QString path = Toolkit::programFolder() + u'/' + fileName;
    const QFileInfo info(path);
    if (!info.exists()) {
        list.status = ListFile::Status::Missing;
        return list;
    }
    if (!info.isFile() || !liesInside(path, Toolkit::programFolder())) {
        list.status = ListFile::Status::NotAFile;
        return list;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        list.status = ListFile::Status::Unreadable;
        return list;
    }
    // One byte over the budget tells a file that fills it exactly from a longer one.
    QByteArray bytes = file.read(budget + 1);
    if (bytes.size() > budget) {
        bytes.truncate(budget);
        list.truncated = true;
    }
    list.bytes = bytes.toStdString();
    if (file.error() != QFileDevice::NoError)
        list.status = ListFile::Status::Unreadable;
    return list;
}

ListFiles &listFiles()
{
    class FolderListFiles : public ListFiles
    {
    public:
        ListFile read(const std::string &fileName) override
        {
            return readListFile(QString::fromStdString(fileName));
        }
    };
    static FolderListFiles files;
    return files;
}

} // namespace ProgramFolder
