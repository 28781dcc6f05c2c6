#pragma once

#include <QString>

#include <sys/types.h>

/// Root reads every file whatever its permissions, so a check that a file cannot be read
/// runs as the unprivileged user "nobody" while this lives (nothing changes for any other
/// user). `folder` and everything in it, made by root, become readable to that user,
/// except the files whose permissions are all taken away.
class Unprivileged
{
public:
    explicit Unprivileged(const QString &folder);
    ~Unprivileged();
    Unprivileged(const Unprivileged &) = delete;
    Unprivileged &operator=(const Unprivileged &) = delete;

    /// False when the switch was needed and failed.
    bool isValid() const { return m_valid; }

private:
    bool m_dropped = false;
    bool m_valid = true;
};
