// bench_startup: how much dearer the console's start is than a bare Qt Quick window's.
//
// Spawns bench_startup_probe alternately as the console and (--bare) as an empty 1280x820 Qt Quick
// window, both on the same platform plugin (QT_QPA_PLATFORM, "offscreen" unless set) and so the same
// scene-graph backend, after one unmeasured start of each to warm the file cache. Each start is timed
// from QProcess::start to the probe's report line, which the probe writes on its first frame (for the
// console: the first frame showing the login card), so the time is start-up only, not tear-down.
// Peak memory is the probe's own VmHWM at that frame.
//
// Build and run (a Release build gives the figures that count):
//   cmake --preset release -B build/rel -DLUMORA_BUILD_BENCH=ON
//   cmake --build build/rel --target bench_startup
//   build/rel/bench/startup/bench_startup [runs]      (runs: default 7; odd counts give a true median)
// It prints the run count, then one line each for start-up and peak RSS: the console's median, the bare
// window's median, their ratio, the target (start-up <= 1.5, memory <= 1.3) and "ok" or "OVER".
// Exit status 1 when a probe fails; the ratios do not set the exit status.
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
    // The clock stops when the report arrives: the probe's exit (engine and window tear-down) is not
    // part of starting.
    std::optional<Sample> sample;
    QByteArray output;
    while (!sample && probe.waitForReadyRead(40000)) {
        output += probe.readAllStandardOutput();
        const qsizetype start = output.indexOf("hwm ");
        const qsizetype end = start < 0 ? -1 : output.indexOf('\n', start);
        if (end >= 0)
            sample = Sample{clock.nsecsElapsed() / 1e6, output.mid(start + 4, end - start - 4).toLong()};
    }
    if (!probe.waitForFinished(40000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return std::nullopt;
    return sample;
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
