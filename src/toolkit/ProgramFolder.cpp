#include "ProgramFolder.h"

#include "FolderFile.h"
#include "Toolkit.h"

namespace ProgramFolder {

namespace {

ListFile::Status statusOf(FolderFile::Problem problem)
{
    using Problem = FolderFile::Problem;
    using Status = ListFile::Status;
    switch (problem) {
    case Problem::None:
        return Status::Ok;
    case Problem::Missing:
        return Status::Missing;
    case Problem::NotAFile:
        return Status::NotAFile;
    case Problem::Outside:
        return Status::Outside;
    case Problem::NameTooLong:
    case Problem::TooLarge:
    case Problem::Unreadable:
        break;
    }
    return Status::Unreadable;
}

} // namespace

ListFile readListFile(const QString &fileName, qint64 budget)
{
    FolderFile file(Toolkit::programFolder(), fileName);
    ListFile list;
    const QByteArray bytes = file.read(budget, &list.truncated);
    list.status = statusOf(file.problem());
    list.bytes = bytes.toStdString();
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
