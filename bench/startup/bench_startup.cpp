// bench_startup: how much dearer the console's start is than the least a Qt Quick window costs.
//
// Spawns the console's probe (bench_startup_probe, built like main()) and the floor
// (bench_startup_floor: one QQuickView showing one Rectangle, nothing of the console linked)
// alternately, on the same platform plugin (QT_QPA_PLATFORM, "offscreen" unless set), after one
// unmeasured start of each to warm the file cache. Both are measured in two settings:
//   - without a keyring: no session bus, so the console's restore fails at once;
//   - with a keyring: a private session bus with an unlocked, empty gnome-keyring, so the restore
//     asks the keyring and finds nothing. The benchmark runs itself inside tests/with-keyring.sh
//     for this; the keyring-less starts are given no bus address.
// Each start is timed from QProcess::start to the arrival of the probe's report lines: the console's
// first frame (whatever the gate shows first) and its first frame showing the login screen, and the
// floor's first frame. Peak memory is VmHWM at the login screen's frame (the floor's: at its frame).
//
// Build and run (a Release build gives the figures that count):
//   cmake --preset release && cmake --build --preset release --target bench_startup
//   build/release/bench/startup/bench_startup [runs]      (runs: default 7; odd counts give a true median)
// For each setting it prints the medians of the console and the floor and their ratio: first frame,
// login screen (target <= 1.5) and peak RSS (target <= 1.3), with "ok" or "OVER" after a target.
// Exit status 1 when a start fails; the ratios do not set the exit status.
#include "../aim_table.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Sample {
    double firstMs = -1; // the first frame
    double loginMs = -1; // the first frame showing the login screen (the floor: its frame)
    long hwmKiB = -1;    // peak RSS at that frame
};

// Reads the report lines as they arrive: "first <KiB>" and "login <KiB>" from the console's probe,
// "frame <KiB>" from the floor. The clock stops at the last report: tear-down is not part of starting.
std::optional<Sample> start(const QString& program, const QProcessEnvironment& environment) {
    QProcess probe;
    probe.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    probe.start(program, {});
    Sample sample;
    QByteArray output;
    while (sample.loginMs < 0 && probe.waitForReadyRead(40000)) {
        const double now = clock.nsecsElapsed() / 1e6;
        output += probe.readAllStandardOutput();
        for (qsizetype end = output.indexOf('\n'); end >= 0; end = output.indexOf('\n')) {
            const QList<QByteArray> report = output.left(end).split(' ');
            output.remove(0, end + 1);
            const bool floorFrame = report.first() == "frame";
            if (floorFrame || report.first() == "first")
                sample.firstMs = now;
            if (floorFrame || report.first() == "login") {
                sample.loginMs = now;
                sample.hwmKiB = report.value(1).toLong();
            }
        }
    }
    if (!probe.waitForFinished(40000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0 || sample.loginMs < 0 || sample.firstMs < 0)
        return std::nullopt;
    return sample;
}

template <typename T> T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Series {
    std::vector<double> firstMs, loginMs;
    std::vector<long> hwmKiB;
    void add(const Sample& sample) {
        firstMs.push_back(sample.firstMs);
        loginMs.push_back(sample.loginMs);
        hwmKiB.push_back(sample.hwmKiB);
    }
};

const char* verdict(double ratio, double target) {
    return ratio <= target ? "ok" : "OVER";
}

void report(const char* setting, const Series& console, const Series& floor) {
    const double floorMs = median(floor.loginMs);
    const double first = median(console.firstMs);
    const double login = median(console.loginMs);
    const long consoleKiB = median(console.hwmKiB);
    const long floorKiB = median(floor.hwmKiB);
    const double memory = double(consoleKiB) / double(floorKiB);
    std::printf("%s\n", setting);
    std::printf("  first frame   console %7.1f ms   floor %7.1f ms   ratio %.2f\n", first, floorMs,
                first / floorMs);
    std::printf("  login screen  console %7.1f ms   floor %7.1f ms   ratio %.2f (target <= 1.5) %s\n", login,
                floorMs, login / floorMs, verdict(login / floorMs, 1.5));
    std::printf("  peak RSS      console %7ld KiB  floor %7ld KiB  ratio %.2f (target <= 1.3) %s\n",
                consoleKiB, floorKiB, memory, verdict(memory, 1.3));
    const std::string prefix = std::string("start-up ") + setting + ", ";
    lumora::bench::printAim((prefix + "first frame / minimal executable").c_str(), first / floorMs, "x", 1.3);
    lumora::bench::printAim((prefix + "login screen / minimal executable").c_str(), login / floorMs, "x",
                            1.5);
    lumora::bench::printAim((prefix + "peak memory / minimal executable").c_str(), memory, "x", 1.3);
}

} // namespace

int main(int argc, char* argv[]) {
    // The keyring setting needs a private session bus with a throw-away keyring: run inside one.
    if (qEnvironmentVariableIsEmpty("LUMORA_IN_KEYRING_SESSION")) {
        std::vector<char*> wrapped{const_cast<char*>(KEYRING_WRAPPER), const_cast<char*>("/proc/self/exe")};
        char self[4096];
        const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
        if (length > 0) {
            self[length] = '\0';
            wrapped[1] = self;
        }
        wrapped.insert(wrapped.end(), argv + 1, argv + argc);
        wrapped.push_back(nullptr);
        execv(KEYRING_WRAPPER, wrapped.data());
        std::perror("bench_startup: " KEYRING_WRAPPER);
        return 1;
    }

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    QProcessEnvironment withKeyring = QProcessEnvironment::systemEnvironment();
    if (!withKeyring.contains(QStringLiteral("QT_QPA_PLATFORM")))
        withKeyring.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcessEnvironment withoutKeyring = withKeyring;
    withoutKeyring.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));

    const QString console = QStringLiteral(PROBE_PATH);
    const QString floor = QStringLiteral(FLOOR_PATH);
    struct Setting {
        const char* name;
        QProcessEnvironment environment;
        Series console, floor;
    };
    std::vector<Setting> settings{{"without keyring", withoutKeyring, {}, {}},
                                  {"with keyring", withKeyring, {}, {}}};
    for (const Setting& setting : settings) { // warm the file cache
        start(floor, setting.environment);
        start(console, setting.environment);
    }
    for (int i = 0; i < runs; ++i) {
        for (Setting& setting : settings) {
            const auto floorSample = start(floor, setting.environment);
            const auto consoleSample = start(console, setting.environment);
            if (!floorSample || !consoleSample) {
                std::fprintf(stderr, "bench_startup: a start failed (%s)\n", setting.name);
                return 1;
            }
            setting.floor.add(*floorSample);
            setting.console.add(*consoleSample);
        }
    }
    std::printf("runs %d; floor: one QQuickView showing one Rectangle\n", runs);
    for (const Setting& setting : settings)
        report(setting.name, setting.console, setting.floor);
    return 0;
}
