#pragma once

#include <QString>

#include <stdexcept>

/// Finds the operating system's system information viewer through the registry and starts it.
namespace SystemInfo {

inline constexpr char UnavailableMessage[] = "System Information Is Unavailable At This Time";

/// Raised when a value's data fills the whole read buffer with no NUL to end it.
class UnterminatedValue : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Reads the value `SubKeyRef` of the key `KeyName` under `KeyRoot` into `KeyVal` as text:
/// a REG_SZ up to its first NUL, a REG_DWORD as signed decimal; other types leave `KeyVal`
/// as it was. False, with `KeyVal` empty, when the key or the value cannot be read or the
/// data is over 1024 bytes. Throws UnterminatedValue when the buffer holds no NUL.
bool GetKeyValue(const qint32 &KeyRoot, const QString &KeyName, const QString &SubKeyRef,
                 QString &KeyVal);

/// Starts the viewer the registry names, or shows UnavailableMessage when none can be
/// started. Traps every error on the way; the one place in the program that does.
void StartSysInfo();

} // namespace SystemInfo
