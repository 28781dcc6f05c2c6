#include "Registry.h"

#ifdef _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

HKEY toKey(Registry::Handle handle)
{
    return reinterpret_cast<HKEY>(handle);
}

class WindowsRegistry final : public Registry
{
public:
    OpenResult open(Root root, const std::string &path, std::uint32_t options,
                    std::uint32_t access) override
    {
        // Root keys are 32-bit constants widened with their sign: HKEY_LOCAL_MACHINE is
        // (HKEY)(ULONG_PTR)(LONG)0x80000002.
        const HKEY rootKey = reinterpret_cast<HKEY>(static_cast<LONG_PTR>(root));
        HKEY key = nullptr;
        const LONG status = RegOpenKeyExA(rootKey, path.c_str(), options, access, &key);
        if (status != ERROR_SUCCESS)
            return {static_cast<Status>(status), 0};
        return {Success, reinterpret_cast<Handle>(key)};
    }

    QueryResult queryValue(Handle key, const std::string &name,
                           std::span<unsigned char> buffer) override
    {
        DWORD type = 0;
        DWORD size = static_cast<DWORD>(buffer.size());
        const LONG status =
            RegQueryValueExA(toKey(key), name.c_str(), nullptr, &type, buffer.data(), &size);
        return {static_cast<Status>(status), static_cast<std::uint32_t>(type),
                static_cast<std::uint32_t>(size)};
    }

    void close(Handle key) override { RegCloseKey(toKey(key)); }
};

} // namespace

Registry &Registry::system()
{
    static WindowsRegistry registry;
    return registry;
}

#else

namespace {

// No registry on this platform: every key is missing, so the launcher shows its message.
class NoRegistry final : public Registry
{
public:
    OpenResult open(Root, const std::string &, std::uint32_t, std::uint32_t) override
    {
        return {FileNotFound, 0};
    }

    QueryResult queryValue(Handle, const std::string &, std::span<unsigned char>) override
    {
        return {FileNotFound, 0, 0};
    }

    void close(Handle) override {}
};

} // namespace

Registry &Registry::system()
{
    static NoRegistry registry;
    return registry;
}

#endif
