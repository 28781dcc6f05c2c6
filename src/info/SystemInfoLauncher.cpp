#include "SystemInfoLauncher.h"

#include "NumberText.h"
#include "Registry.h"
#include "Toolkit.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace SystemInfo {

namespace {

const QString ViewerPathKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString ViewerFolderKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString ViewerProgram = QStringLiteral("\\MSINFO32.EXE");

// A value's data must fit in this; a longer one counts as missing.
constexpr std::size_t ValueBufferSize = 1024;
using ValueBuffer = std::array<unsigned char, ValueBufferSize>;

// Closes an open key on every way out, the raised error among them.
class OpenKey
{
public:
    OpenKey(Registry &registry, Registry::Handle key) : m_registry(registry), m_key(key) {}
    ~OpenKey() { m_registry.close(m_key); }
    OpenKey(const OpenKey &) = delete;
    OpenKey &operator=(const OpenKey &) = delete;

    Registry::Handle handle() const { return m_key; }

private:
    Registry &m_registry;
    Registry::Handle m_key;
};

std::int32_t littleEndianNumber(const ValueBuffer &data)
{
    const std::uint32_t bits = std::uint32_t{data[0]} | std::uint32_t{data[1]} << 8 |
                               std::uint32_t{data[2]} << 16 | std::uint32_t{data[3]} << 24;
    return static_cast<std::int32_t>(bits);
}

// The program file the registry names: try 1 as read, else try 2's folder if the viewer is
// there. Empty when neither leads anywhere.
QString viewerPath()
{
    const qint32 root = Registry::LocalMachine;
    QString path;
    if (GetKeyValue(root, ViewerPathKey, QStringLiteral("PATH"), path))
        return path;
    if (!GetKeyValue(root, ViewerFolderKey, QStringLiteral("MSINFO"), path))
        return {};
    const QString candidate = path + ViewerProgram;
    return Toolkit::fileExists(candidate) ? candidate : QString();
}

bool startViewer()
{
    const QString path = viewerPath();
    // The path is started as one program file, never handed to a shell, so a value that is
    // not an existing file (a command line, an empty text) counts as a failure.
    return !path.isEmpty() && Toolkit::fileExists(path) && Toolkit::startProgram(path);
}

} // namespace

bool GetKeyValue(const qint32 &KeyRoot, const QString &KeyName, const QString &SubKeyRef,
                 QString &KeyVal)
{
    Registry &registry = Registry::instance();
    const Registry::OpenResult opened =
        registry.open(KeyRoot, KeyName.toLocal8Bit().toStdString(), Registry::NoOptions,
                      Registry::RequiredAccess);
    if (opened.status != Registry::Success) {
        KeyVal.clear();
        return false;
    }
    const OpenKey key(registry, opened.key);

    ValueBuffer data{}; // all NUL
    const Registry::QueryResult value =
        registry.queryValue(key.handle(), SubKeyRef.toLocal8Bit().toStdString(), data);
    if (value.status != Registry::Success) {
        KeyVal.clear();
        return false;
    }

    const auto end = std::find(data.begin(), data.end(), 0);
    if (end == data.end())
        throw UnterminatedValue("registry value data has no terminating NUL");
    const QByteArray text(reinterpret_cast<const char *>(data.data()), end - data.begin());

    switch (value.type) {
    case Registry::TextType:
        KeyVal = QString::fromLocal8Bit(text);
        break;
    case Registry::NumberType:
        KeyVal = QString::fromStdString(plainNumberText(littleEndianNumber(data)));
        break;
    default:
        break;
    }
    return true;
}

void StartSysInfo()
{
    bool started = false;
    try {
        started = startViewer();
    } catch (...) {
        // Whatever went wrong on the way ends in the one message below.
        started = false;
    }
    if (!started)
        Toolkit::showMessage(QString::fromLatin1(UnavailableMessage));
}

} // namespace SystemInfo
