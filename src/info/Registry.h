#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

/// The registry as the system information launcher reads it: open a key, query one of its
/// values, close it. The calls and their results follow the operating system's own
/// (RegOpenKeyExA, RegQueryValueExA, RegCloseKey); texts are in the system's ANSI code page.
///
/// The program uses one instance, the operating system's registry; tests put a fake in its
/// place. Plain C++ with no Qt, so the Windows layer compiles on its own.
class Registry
{
public:
    using Status = std::int32_t;
    using Root = std::int32_t;
    using Handle = std::uintptr_t;

    static constexpr Status Success = 0;
    static constexpr Status FileNotFound = 2; ///< no such key or value
    static constexpr Status MoreData = 234;   ///< the value's data does not fit the buffer

    /// HKEY_LOCAL_MACHINE as the 32-bit number the launcher passes.
    static constexpr Root LocalMachine = static_cast<Root>(0x80000002u);
    /// Read control (0x20000) with query, set, create subkey, enumerate, notify and create link.
    static constexpr std::uint32_t RequiredAccess = 0x2003F;
    static constexpr std::uint32_t NoOptions = 0;

    static constexpr std::uint32_t TextType = 1; ///< REG_SZ: text ended by a NUL
    static constexpr std::uint32_t NumberType =
        4; ///< REG_DWORD: four bytes, least significant first

    struct OpenResult
    {
        Status status = FileNotFound;
        Handle key = 0; ///< valid only when status is Success
    };

    struct QueryResult
    {
        Status status = FileNotFound;
        std::uint32_t type = 0;
        std::uint32_t size = 0; ///< the value's length in bytes, even when it did not fit
    };

    virtual ~Registry() = default;

    virtual OpenResult open(Root root, const std::string &path, std::uint32_t options,
                            std::uint32_t access) = 0;
    /// Reads the value `name` of an open key into `buffer`. Data longer than the buffer gives
    /// MoreData, and the buffer's contents are then unspecified.
    virtual QueryResult queryValue(Handle key, const std::string &name,
                                   std::span<unsigned char> buffer) = 0;
    virtual void close(Handle key) = 0;

    /// The instance in use: the operating system's registry unless replaced.
    static Registry &instance();
    /// Puts `replacement` in use; null restores the operating system's registry.
    static void setInstance(Registry *replacement);

    /// The operating system's registry. Where there is none, every key is missing.
    static Registry &system();
};
