#pragma once

#include "Registry.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <map>

/// One value stored in the fake registry.
struct StoredValue
{
    QString key;
    QString name;
    quint32 type = Registry::TextType;
    QByteArray data;
};
Q_DECLARE_METATYPE(StoredValue)

/// A registry of a few values that behaves as the system's does for the calls the launcher
/// makes, and records them: which keys were asked for, and which stay open.
class FakeRegistry : public Registry
{
public:
    explicit FakeRegistry(QList<StoredValue> values = {}) : m_values(std::move(values)) {}

    OpenResult open(Root root, const std::string &path, std::uint32_t options,
                    std::uint32_t access) override
    {
        if (root != LocalMachine || options != NoOptions || access != RequiredAccess)
            ++badOpens;
        const QString key = QString::fromStdString(path);
        keysAsked << key;
        const bool exists = std::any_of(m_values.cbegin(), m_values.cend(),
                                        [&](const StoredValue &v) { return v.key == key; });
        if (!exists)
            return {FileNotFound, 0};
        const Handle handle = ++m_lastHandle;
        m_openKeys[handle] = key;
        return {Success, handle};
    }

    QueryResult queryValue(Handle handle, const std::string &name,
                           std::span<unsigned char> buffer) override
    {
        const QString valueName = QString::fromStdString(name);
        const auto key = m_openKeys.find(handle);
        if (key == m_openKeys.end())
            return {FileNotFound, 0, 0};
        const auto value = std::find_if(m_values.cbegin(), m_values.cend(), [&](const auto &v) {
            return v.key == key->second && v.name == valueName;
        });
        if (value == m_values.cend())
            return {FileNotFound, 0, 0};
        const auto size = static_cast<std::uint32_t>(value->data.size());
        // As the system does, data that does not fit may still leave bytes in the buffer.
        std::copy_n(value->data.cbegin(), std::min<std::size_t>(size, buffer.size()),
                    buffer.begin());
        return {size > buffer.size() ? MoreData : Success, value->type, size};
    }

    void close(Handle handle) override
    {
        if (m_openKeys.erase(handle) == 0)
            ++badCloses;
    }

    int openKeyCount() const { return static_cast<int>(m_openKeys.size()); }

    QStringList keysAsked; ///< every key asked for, found or not, in order
    int badOpens = 0;      ///< opens with another root, options or access than the launcher's
    int badCloses = 0;     ///< closes of a key that was not open

private:
    QList<StoredValue> m_values;
    std::map<Handle, QString> m_openKeys;
    Handle m_lastHandle = 0;
};

/// Puts a fake registry in use for the lifetime of this object.
class RegistryReplacement
{
public:
    explicit RegistryReplacement(Registry &fake) { Registry::setInstance(&fake); }
    ~RegistryReplacement() { Registry::setInstance(nullptr); }
    RegistryReplacement(const RegistryReplacement &) = delete;
    RegistryReplacement &operator=(const RegistryReplacement &) = delete;
};
