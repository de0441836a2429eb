// Spawns the start-up probe alternately as the console and as a bare Qt Quick window and prints the
// medians and their ratios: start-up time (process start to first login frame) and peak memory.
// Targets: start-up ratio at most 1.5, memory ratio at most 1.3. Usage: bench_startup [runs]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

struct Sample {
    double ms;
    long hwmKiB;
};

std::optional<Sample> runProbe(bool bare) {
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    probe.start(QStringLiteral(PROBE_PATH), bare ? QStringList{QStringLiteral("--bare")} : QStringList{});
    if (!probe.waitForFinished(40000) || probe.exitCode() != 0)
        return std::nullopt;
    const double ms = clock.nsecsElapsed() / 1e6;
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n'))
        if (line.startsWith("hwm "))
            return Sample{ms, line.mid(4).toLong()};
    return std::nullopt;
}

template <typename T> T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    std::vector<double> appMs, bareMs;
    std::vector<long> appKiB, bareKiB;
    runProbe(true); // warm the file cache for both
    runProbe(false);
    for (int i = 0; i < runs; ++i) {
        const auto bare = runProbe(true);
        const auto console = runProbe(false);
        if (!bare || !console) {
            std::fputs("bench_startup: a probe run failed\n", stderr);
            return 1;
        }
        bareMs.push_back(bare->ms);
        bareKiB.push_back(bare->hwmKiB);
        appMs.push_back(console->ms);
        appKiB.push_back(console->hwmKiB);
    }
    const double startRatio = median(appMs) / median(bareMs);
    const double memoryRatio = double(median(appKiB)) / double(median(bareKiB));
    std::printf("runs %d\n", runs);
    std::printf("start-up  console %.1f ms  bare window %.1f ms  ratio %.2f (target <= 1.5) %s\n",
                median(appMs), median(bareMs), startRatio, startRatio <= 1.5 ? "ok" : "OVER");
    std::printf("peak RSS  console %ld KiB  bare window %ld KiB  ratio %.2f (target <= 1.3) %s\n",
                median(appKiB), median(bareKiB), memoryRatio, memoryRatio <= 1.3 ? "ok" : "OVER");
    return 0;
}
