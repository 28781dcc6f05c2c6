#include "TestSupport.h"

#include <QFile>
#include <QTest>

ProgramFolderFixture::ProgramFolderFixture() : m_folder({.programFolder = m_dir.path()}) {}

void ProgramFolderFixture::write(const QString &name, const QByteArray &bytes) const
{
    QFile file(m_dir.filePath(name));
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.fileName()));
    file.write(bytes);
}

QStringList ProgramFolderFixture::takeMessages()
{
    return std::exchange(m_recorder.messages, {});
}
