#pragma once

// The process's resident memory as /proc/self/status reports it, for the checks that bound
// it and the benchmarks that print it.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <malloc.h>

#include <cstring>

/// Kilobytes of a field of /proc/self/status: "VmRSS:" the memory now, "VmHWM:" the peak
/// since the last resetPeakMemory(); -1 when the file or the field cannot be read.
inline qint64 processStatusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field)))
                .trimmed()
                .split(' ')
                .value(0)
                .toLongLong();
    return -1;
}

/// Kilobytes of the process's peak resident memory since the last resetPeakMemory().
inline qint64 peakMemoryKb()
{
    return processStatusKb("VmHWM:");
}

/// Starts the peak anew from the memory in use now.
inline void resetPeakMemory()
{
    // Memory freed before goes back to the system first, so the peak that starts here
    // belongs to what runs next.
    ::malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}
