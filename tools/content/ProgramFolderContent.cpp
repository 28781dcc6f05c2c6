#include "ProgramFolderContent.h"

#include "AnswerPicture.h"
#include "Course.h"
#include "ItemArt.h"
#include "ItemCodes.h"
#include "JpegWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QSaveFile>

namespace {

class FolderWriter
{
public:
    FolderWriter(const QString &folder, QStringList *problems)
        : m_folder(folder), m_problems(problems)
    {
    }

    void writeBitmap(const QString &name, const QImage &picture)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "bmp");
        if (!writer.write(picture))
            problem(name, writer.errorString());
        else
            writeFile(name, buffer.data());
    }

    void writeJpeg(const QString &name, const QImage &picture)
    {
        const QByteArray bytes = encodeJpeg(picture, AnswerPictureQuality);
        if (bytes.isEmpty())
            problem(name, QStringLiteral("the picture cannot be encoded as JPEG"));
        else
            writeFile(name, bytes);
    }

    /// Leaves a file that already holds `bytes` untouched, so that every build can bring
    /// the folder up to date without rewriting it.
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        if (QFile present(m_folder.filePath(name));
            present.open(QIODevice::ReadOnly) && present.readAll() == bytes)
            return;
        QSaveFile file(m_folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            problem(name, file.errorString());
    }

    bool succeeded() const { return m_succeeded; }

private:
    void problem(const QString &name, const QString &why)
    {
        m_succeeded = false;
        if (m_problems)
            *m_problems << QStringLiteral("%1: %2").arg(m_folder.filePath(name), why);
    }

    QDir m_folder;
    QStringList *m_problems;
    bool m_succeeded = true;
};

void writeAnswerPictures(FolderWriter &writer, const Course &course)
{
    for (const Layout &entry : course.entries)
        writer.writeJpeg(pictureFileOf(course.kind, entry), answerPicture(entry.grid));
}

QStringList namesOf(const Course &course)
{
    QStringList names;
    for (const Layout &entry : course.entries)
        names << entry.name;
    return names;
}

QStringList picturesOf(const Course &course)
{
    QStringList pictures;
    for (const Layout &entry : course.entries)
        pictures << pictureFileOf(course.kind, entry);
    return pictures;
}

} // namespace

QImage itemBitmap(int code)
{
    return itemPicture(code).convertToFormat(QImage::Format_RGB888);
}

QByteArray listFileText(const QStringList &lines)
{
    QByteArray text;
    for (const QString &line : lines)
        text += line.toLatin1() + "\r\n";
    return text;
}

bool writeProgramFolderContent(const QString &folder, const Course &beginner,
                               const Course &advanced, QStringList *problems)
{
    if (!QDir().mkpath(folder)) {
        if (problems)
            *problems << QStringLiteral("%1: the folder cannot be made").arg(folder);
        return false;
    }
    FolderWriter writer(folder, problems);
    for (int code = 1; code <= LastItemCode; ++code)
        writer.writeBitmap(ItemBitmapFile(code).mid(1), itemBitmap(code));
    writeAnswerPictures(writer, beginner);
    writeAnswerPictures(writer, advanced);
    writer.writeFile(BeginnerNamesFile, listFileText(namesOf(beginner)));
    writer.writeFile(BeginnerPicturesFile, listFileText(picturesOf(beginner)));
    writer.writeFile(AdvancedNamesFile, listFileText(namesOf(advanced)));
    return writer.succeeded();
}
