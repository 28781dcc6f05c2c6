#pragma once

#include "MessageRecorder.h"
#include "Toolkit.h"

#include <QStringList>
#include <QTemporaryDir>

/// A program folder made for one test, and a record of the messages the program shows.
class ProgramFolderFixture
{
public:
    ProgramFolderFixture();

    QString path() const { return m_dir.path(); }
    /// Writes `bytes` to `name` inside the folder.
    void write(const QString &name, const QByteArray &bytes) const;
    /// Messages shown since the fixture was made (or since the last take).
    QStringList takeMessages();
    const QStringList &messages() const { return m_recorder.messages; }

private:
    QTemporaryDir m_dir;
    MessageRecorder m_recorder;
    Toolkit::Replacement m_folder;
};
