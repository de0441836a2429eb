// bench_memory: how much memory the console's pages take over a bare Qt Quick window.
//
// Spawns the start-up benchmark's floor (one QQuickView with one Rectangle, nothing of the console
// linked) and bench_memory_probe alternately, on the same platform plugin and scene-graph backend
// (offscreen and software unless QT_QPA_PLATFORM / QT_QUICK_BACKEND say otherwise), after one unmeasured
// run of each. The probe reports its peak resident memory with the dashboard of 10,000 participants
// shown, and again after showing every page once.
//
//   build/release/bench/memory/bench_memory [runs] [participants]   (default 5 runs, 10000)
//
// Prints the medians and their ratios to the floor. Exit status 1 when a run fails.
#include "../aim_table.h"
#include "../probe_runs.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

using lumora::bench::median;

namespace {

// The "<name> <KiB>" lines a program prints, by name.
std::optional<std::map<QByteArray, double>> run(const char* program, const QStringList& arguments) {
    const auto output = lumora::bench::runProbe(QString::fromUtf8(program), arguments, 300000);
    if (!output)
        return std::nullopt;
    return lumora::bench::namedFigures(*output);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QStringList probeArguments{QStringLiteral("--participants"),
                                     QString::number(argc > 2 ? std::max(1, atoi(argv[2])) : 10000)};
    std::vector<double> floor, dashboard, pages;
    run(FLOOR_PATH, {});
    run(PROBE_PATH, probeArguments);
    for (int i = 0; i < runs; ++i) {
        const auto bare = run(FLOOR_PATH, {});
        const auto probe = run(PROBE_PATH, probeArguments);
        if (!bare || !probe || !bare->count("frame") || !probe->count("dashboard") ||
            !probe->count("pages")) {
            std::fputs("bench_memory: a run failed\n", stderr);
            return 1;
        }
        floor.push_back(bare->at("frame"));
        dashboard.push_back(probe->at("dashboard"));
        pages.push_back(probe->at("pages"));
    }
    const double base = median(floor);
    std::printf("runs %d, %s participants; bare window %.0f KiB\n", runs, qPrintable(probeArguments.at(1)),
                base);
    std::printf("peak RSS, dashboard shown     %8.0f KiB  ratio %.2f\n", median(dashboard),
                median(dashboard) / base);
    std::printf("peak RSS, every page visited  %8.0f KiB  ratio %.2f\n", median(pages), median(pages) / base);
    lumora::bench::printAim("peak memory, dashboard of 10,000 / bare window", median(dashboard) / base, "x",
                            1.3);
    lumora::bench::printAim("peak memory after every page once / bare window", median(pages) / base, "x",
                            1.35);
    return 0;
}
