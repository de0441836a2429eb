#pragma once

#include <QByteArray>
#include <QFile>

namespace lumora::bench {

// The process's peak resident memory so far (VmHWM) in KiB, or -1 where /proc does not tell.
inline long peakResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace lumora::bench
