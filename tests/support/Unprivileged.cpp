#include "Unprivileged.h"

#include <QDirIterator>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

Unprivileged::Unprivileged(const QString &folder)
{
    if (::geteuid() != 0)
        return;
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody) {
        m_valid = false;
        return;
    }
    using P = QFileDevice;
    const QFileDevice::Permissions readable =
        P::ReadOwner | P::WriteOwner | P::ReadGroup | P::ReadOther;
    QFile::setPermissions(folder, readable | P::ExeOwner | P::ExeGroup | P::ExeOther);
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo file(entries.next());
        // Qt adds what the user running may do; only the file's own bits tell a locked file.
        const QFileDevice::Permissions own =
            file.permissions() & ~(P::ReadUser | P::WriteUser | P::ExeUser);
        if (file.isSymLink() || own == QFileDevice::Permissions())
            continue;
        QFile::setPermissions(file.filePath(),
                              file.isDir() ? readable | P::ExeOwner | P::ExeGroup | P::ExeOther
                                           : readable);
    }
    // The group first: once the user is nobody, the group can no longer be changed.
    m_dropped = ::setegid(nobody->pw_gid) == 0 && ::seteuid(nobody->pw_uid) == 0;
    m_valid = m_dropped;
}

Unprivileged::~Unprivileged()
{
    if (!m_dropped)
        return;
    if (::seteuid(0) != 0 || ::setegid(0) != 0)
        qFatal("cannot return to root after running as nobody");
}
