#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace lumora::bench {

// Where a benchmark's probes run: the offscreen platform and the software scene graph, unless
// QT_QPA_PLATFORM / QT_QUICK_BACKEND say otherwise, so that runs on any machine compare.
inline QProcessEnvironment probeEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!env.contains(QStringLiteral("QT_QUICK_BACKEND")))
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    return env;
}

// Runs `program` in the probes' environment; its standard output, or nothing when it fails or
// outlasts `timeoutMs`.
inline std::optional<QByteArray> runProbe(const QString& program, const QStringList& arguments,
                                          int timeoutMs) {
    QProcess probe;
    probe.setProcessEnvironment(probeEnvironment());
    probe.start(program, arguments);
    if (!probe.waitForFinished(timeoutMs) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0)
        return std::nullopt;
    return probe.readAllStandardOutput();
}

// The "<name> <number>" lines of a probe's output, by name.
inline std::map<QByteArray, double> namedFigures(const QByteArray& output) {
    std::map<QByteArray, double> figures;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 2)
            figures[fields[0]] = fields[1].toDouble();
    }
    return figures;
}

template <typename T> T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace lumora::bench
