#include "FolderSwap.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdio> // renameat2
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const QString FolderSwap::StagingMark = QStringLiteral(".tessaran-content-staging");

namespace {

// A folder of more entries, or of folders nested deeper, is not a course folder, and is
// left alone.
constexpr int MaxEntries = 100000;
constexpr int MaxDepth = 8;

const QString StagingInfix = QStringLiteral(".staging-");

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The names in a folder, without "." and "..", at most MaxEntries of them; false when the
// folder cannot be read or holds more.
bool entriesOf(const QString &folder, QStringList *names)
{
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(encoded(folder).constData()),
                                                   &::closedir);
    if (!dir)
        return false;
    while (const dirent *entry = ::readdir(dir.get())) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name == u"." || name == u"..")
            continue;
        if (names->size() == MaxEntries)
            return false;
        *names << name;
    }
    return true;
}

bool statOf(const QString &path, struct stat *status)
{
    return ::lstat(encoded(path).constData(), status) == 0;
}

bool sameContents(const QString &a, const QString &b)
{
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) ||
        first.size() != second.size())
        return false;
    while (!first.atEnd())
        if (first.read(65536) != second.read(65536))
            return false;
    return true;
}

bool copyFile(const QString &from, const QString &to, mode_t mode)
{
    QFile source(from);
    QFile copy(to);
    if (!source.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(65536);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
            return false;
        if (copy.write(chunk) != chunk.size())
            return false;
    }
    return ::fchmod(copy.handle(), mode & 07777) == 0;
}

// Empties and removes a staging folder that was never swapped in: it holds only links to
// the folder's files, the folders made for them, and what the run wrote.
void removeStagingFolder(const QString &staging, int depth = 0)
{
    QStringList names;
    entriesOf(staging, &names);
    for (const QString &name : names) {
        const QString path = staging + u'/' + name;
        struct stat status;
        if (!statOf(path, &status))
            continue;
        if (!S_ISDIR(status.st_mode))
            ::unlink(encoded(path).constData());
        else if (depth < MaxDepth)
            removeStagingFolder(path, depth + 1);
    }
    ::rmdir(encoded(staging).constData());
}

// What is left of the old folder once the new one is in its place: files the new folder
// links to or replaced go, anything else (a folder, or a file made or saved while the run
// went on) is moved into the new folder.
void finishOldFolder(const QString &old, const QString &folder,
                     const std::function<bool(const QString &)> &replaced, QStringList *problems,
                     int depth = 0)
{
    QStringList names;
    entriesOf(old, &names);
    QStringList left;
    for (const QString &name : names) {
        const QString from = old + u'/' + name;
        const QString to = folder + u'/' + name;
        struct stat was, now;
        if (!statOf(from, &was))
            continue;
        const bool present = statOf(to, &now);
        bool gone = false;
        if (present && S_ISDIR(was.st_mode) && S_ISDIR(now.st_mode) && depth < MaxDepth) {
            finishOldFolder(
                from, to, [](const QString &) { return false; }, problems, depth + 1);
            gone = !QFileInfo::exists(from);
        } else if (present && was.st_dev == now.st_dev && was.st_ino == now.st_ino) {
            gone = ::unlink(encoded(from).constData()) == 0;
        } else if (present && !S_ISDIR(was.st_mode) &&
                   (replaced(name) ||
                    (S_ISREG(was.st_mode) && S_ISREG(now.st_mode) && sameContents(from, to)))) {
            gone = ::unlink(encoded(from).constData()) == 0;
        } else if (!present || (S_ISREG(was.st_mode) && S_ISREG(now.st_mode))) {
            // Not there, or saved anew in the old folder after it was linked.
            gone = ::rename(encoded(from).constData(), encoded(to).constData()) == 0;
        }
        if (!gone)
            left << name;
    }
    if (::rmdir(encoded(old).constData()) != 0 && problems)
        *problems << QStringLiteral("%1: the folder's old content could not all be cleared away; "
                                    "left there: %2")
                         .arg(old, left.join(QStringLiteral(", ")));
}

// A name a run writes into every course folder, when the run's own list is not known.
bool writtenByAnyRun(const QString &name)
{
    const QString lower = name.toLower();
    return lower.endsWith(u".jpg") || lower.endsWith(u".mol") || lower == u"alkanelist.txt" ||
           lower == u"alkanepic.txt" || lower == u"organicnames2.txt";
}

// Finishes or removes what a killed run left beside `folder` and in it.
void clearLeftovers(const QString &folder, QStringList *problems)
{
    ::unlink(encoded(folder + u'/' + FolderSwap::StagingMark).constData());
    const QFileInfo info(folder);
    const QString parent = info.path();
    const QString prefix = u'.' + info.fileName() + StagingInfix;
    QStringList names;
    entriesOf(parent, &names);
    for (const QString &name : names) {
        if (!name.startsWith(prefix) || name.size() != prefix.size() + 6)
            continue;
        const QString path = parent + u'/' + name;
        struct stat status;
        if (!statOf(path, &status) || !S_ISDIR(status.st_mode))
            continue;
        if (QFileInfo::exists(path + u'/' + FolderSwap::StagingMark))
            removeStagingFolder(path);
        else
            finishOldFolder(path, folder, writtenByAnyRun, problems);
    }
}

} // namespace

FolderSwap::FolderSwap(const QString &folder, QSet<QString> replaced)
    : m_folder(folder), m_replaced(std::move(replaced))
{
}

FolderSwap::~FolderSwap()
{
    if (!m_staging.isEmpty() && !m_committed)
        removeStaging();
}

void FolderSwap::removeStaging()
{
    removeStagingFolder(m_staging);
    m_staging.clear();
}

bool FolderSwap::prepare(const QStringList &names, QStringList *problems)
{
    const auto fail = [&](const QString &why) {
        if (problems)
            *problems << why;
        return false;
    };
    const std::unique_ptr<char, decltype(&std::free)> real(
        ::realpath(encoded(m_folder).constData(), nullptr), &std::free);
    if (!real)
        return fail(QStringLiteral("%1: %2").arg(m_folder, errorText(errno)));
    const QString shown = m_folder;
    m_folder = QFile::decodeName(real.get());
    struct stat folder;
    if (!statOf(m_folder, &folder) || !S_ISDIR(folder.st_mode))
        return fail(QStringLiteral("%1: not a folder").arg(shown));

    // Every name is checked before anything is written.
    const QFileInfo info(m_folder);
    const QString template_ = info.path() + QStringLiteral("/.") + info.fileName() + StagingInfix +
                              QStringLiteral("XXXXXX");
    if (encoded(QFileInfo(template_).fileName()).size() > NAME_MAX)
        return fail(QStringLiteral("%1: the folder's name is too long for the staging folder "
                                   "beside it, \"%2\", whose name may have at most %3 bytes")
                        .arg(shown, QFileInfo(template_).fileName())
                        .arg(NAME_MAX));
    for (const QString &name : names)
        if (const qsizetype length = encoded(template_ + u'/' + name).size(); length >= PATH_MAX)
            return fail(
                QStringLiteral("%1: the path of \"%2\" in the staging folder beside it would "
                               "have %3 bytes, and a path may have at most %4")
                    .arg(shown, name)
                    .arg(length)
                    .arg(PATH_MAX - 1));

    clearLeftovers(m_folder, problems);

    QByteArray path = encoded(template_);
    if (!::mkdtemp(path.data()))
        return fail(QStringLiteral("%1: the staging folder beside it cannot be made: %2")
                        .arg(shown, errorText(errno)));
    m_staging = QFile::decodeName(path);
    const int mark = ::open(encoded(m_staging + u'/' + StagingMark).constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (mark < 0) {
        fail(QStringLiteral("%1: %2").arg(m_staging, errorText(errno)));
        removeStaging();
        return false;
    }
    ::close(mark);
    // The new folder takes the old one's owner and permissions.
    if ((folder.st_uid != ::geteuid() || folder.st_gid != ::getegid()) &&
        ::chown(path.constData(), folder.st_uid, folder.st_gid) != 0) {
        fail(QStringLiteral("%1: the folder belongs to another user, and its new content could "
                            "not be given to them: %2")
                 .arg(shown, errorText(errno)));
        removeStaging();
        return false;
    }
    if (::chmod(path.constData(), folder.st_mode & 07777) != 0 || !linkKeptFiles(problems)) {
        fail(QStringLiteral("%1: the staging folder beside it cannot be filled: %2")
                 .arg(shown, errorText(errno)));
        removeStaging();
        return false;
    }
    return true;
}

bool FolderSwap::linkKeptFiles(QStringList *problems)
{
    int budget = MaxEntries;
    if (linkTree(m_folder, m_staging, 0, &budget))
        return true;
    if (problems && budget < 0)
        *problems << QStringLiteral("%1: the folder holds more than %2 entries, or folders "
                                    "nested more than %3 deep")
                         .arg(m_folder)
                         .arg(MaxEntries)
                         .arg(MaxDepth);
    return false;
}

bool FolderSwap::linkTree(const QString &from, const QString &to, int depth, int *budget)
{
    QStringList names;
    if (!entriesOf(from, &names))
        return false;
    *budget -= int(names.size());
    if (*budget < 0 || depth > MaxDepth)
        return *budget = -1, false;
    for (const QString &name : names) {
        if (depth == 0 && (name == StagingMark || m_replaced.contains(name.toLower())))
            continue;
        const QString source = from + u'/' + name;
        const QString target = to + u'/' + name;
        struct stat status;
        if (!statOf(source, &status))
            continue; // removed meanwhile
        if (S_ISREG(status.st_mode)) {
            if (::link(encoded(source).constData(), encoded(target).constData()) != 0 &&
                !copyFile(source, target, status.st_mode))
                return false;
        } else if (S_ISLNK(status.st_mode)) {
            char link[PATH_MAX];
            const ssize_t length = ::readlink(encoded(source).constData(), link, sizeof link - 1);
            if (length < 0)
                return false;
            link[length] = '\0';
            if (::symlink(link, encoded(target).constData()) != 0)
                return false;
        } else if (S_ISDIR(status.st_mode)) {
            if (::mkdir(encoded(target).constData(), 0700) != 0 ||
                !linkTree(source, target, depth + 1, budget) ||
                ::chmod(encoded(target).constData(), status.st_mode & 07777) != 0)
                return false;
        }
        // Anything else (a pipe, a socket) is moved over once the staging folder is in.
    }
    return true;
}

bool FolderSwap::commit(QStringList *problems)
{
    if (::renameat2(AT_FDCWD, encoded(m_staging).constData(), AT_FDCWD,
                    encoded(m_folder).constData(), RENAME_EXCHANGE) != 0) {
        if (problems)
            *problems << QStringLiteral("%1: the new content cannot be swapped in (%2); the folder "
                                        "is as it was")
                             .arg(m_folder, errorText(errno));
        removeStaging();
        return false;
    }
    m_committed = true;
    ::unlink(encoded(m_folder + u'/' + StagingMark).constData());
    finishOldFolder(
        m_staging, m_folder,
        [this](const QString &name) { return m_replaced.contains(name.toLower()); }, problems);
    return true;
}
