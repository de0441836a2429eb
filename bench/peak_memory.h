#pragma once

#include <QByteArray>
#include <QFile>

namespace lumora::bench {

// A "<field>: <n> kB" line of /proc/self/status in KiB, or -1 where /proc does not tell.
inline long processStatusKiB(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The process's peak resident memory so far (VmHWM).
inline long peakResidentKiB() {
    return processStatusKiB("VmHWM");
}

// The process's resident memory now (VmRSS).
inline long residentKiB() {
    return processStatusKiB("VmRSS");
}

} // namespace lumora::bench
