#include "TestSupport.h"

#include "Toolkit.h"

#include <QFile>
#include <QTest>

ProgramFolderFixture::ProgramFolderFixture()
{
    Toolkit::setProgramFolder(m_dir.path());
}

ProgramFolderFixture::~ProgramFolderFixture()
{
    Toolkit::setProgramFolder({});
}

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
